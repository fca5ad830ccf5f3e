/*
 * Builds the baccarat table scene in a real engine world and checks the resulting object tree:
 * names, tags, captions, chips, cards, sprites and layout. The fixture's build() loads a scene for
 * one round, runs one frame and lists the objects it finds; the tests then look things up by name
 * in that list and read their components. Expected amounts come from settling the same round again
 * with table::settleRound, so scene and rules are compared. Device, key-value store, ratio and UI
 * root are process-wide state, so a test that changes the device must register it before build()
 * and clear it before the device goes out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/TableScene.h"
#include "table/BaccaratTableManager.h"
#include "table/PlayerChipInfo.h"
#include "table/TableSceneNames.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using engine::GameObject;
using engine::Transform;
using table::BET_SPOT_NAME;
namespace names = table::scene;

namespace {

// Every object under `from`, inactive ones included, depth first.
void collect(Transform& from, std::vector<GameObject*>& out) {
  // The parent goes in before its children, so a search that starts at an object can also find
  // that object itself.
  out.push_back(&from.gameObject());
  for (Transform* child : from.children()) collect(*child, out);
}

// Takes names that hold both marks: in "Chip_25(Clone)" the digits run from index 5 up to index 7,
// giving 25. If no digits stand there, from_chars leaves n untouched and the result is -1, which
// no real chip is worth, so the sum it enters comes out wrong and the test notices.
std::int64_t chipAmount(const std::string& name) {
  // "Chip_25(Clone)": the amount between "_" and "(".
  const std::size_t start = name.find('_') + 1;
  const std::size_t end = name.find('(');
  std::int64_t n = -1;
  std::from_chars(name.data() + start, name.data() + end, n);
  return n;
}

class TableSceneTest : public ::testing::Test {
 protected:
  TableSceneTest() {
    // The members are already constructed when this body runs, so the address of the store is
    // valid. The two resets drop what an earlier test in the same process left behind.
    engine::Services::setKeyValueStore(&store);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }
  ~TableSceneTest() override {
    // The world quits while the store is still registered. The static lists are emptied next, as
    // they would otherwise carry entries from this world into the following test.
    if (scene) scene->quit();
    table::BaccaratTableManager::SettingHasChanged.clear();
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    engine::Services::setKeyValueStore(nullptr);
  }

  // A fresh world for each round.
  void build(const table::TableRoundInput& round) {
    // The old world is told to quit before its replacement is made. The assignment below
    // constructs the new world first and destroys the old one after that.
    if (scene) scene->quit();
    scene = std::make_unique<engine::World>();
    // These pointers belong to the world just destroyed, so they must go before anything searches
    // the list.
    objects.clear();
    scene->loadScene([&](engine::World& w) { scenes::buildTableScene(w, round); });
    // One frame lets the components start, and the list is taken only afterwards. An object
    // created later than this is missing from it, and named() without a parent will not find it.
    scene->step(1.0f / 60);
    for (GameObject* root : scene->rootObjects()) collect(root->transform(), objects);
  }

  // The one object of that name under the parent (anywhere when none); fails the test otherwise.
  GameObject* named(const std::string& name, GameObject* parent = nullptr) {
    std::vector<GameObject*> found;
    std::vector<GameObject*> pool;
    // With a parent the live tree is walked afresh, the parent itself included; without one the
    // list made by build() is used.
    if (parent)
      collect(parent->transform(), pool);
    else
      pool = objects;
    for (GameObject* o : pool)
      if (o->name() == name) found.push_back(o);
    // A wrong count is recorded without stopping the test. The first match is still returned when
    // there are several, and null when there is none, so callers that go on to use the object
    // assert on it first.
    EXPECT_EQ(found.size(), 1u) << name;
    return found.empty() ? nullptr : found.front();
  }

  // Looks at direct children only and picks them by tag, so captions or other decorations on a
  // spot are not counted as chips.
  std::vector<GameObject*> chipsOn(GameObject* spot) {
    std::vector<GameObject*> chips;
    for (Transform* child : spot->transform().children())
      if (child->gameObject().tag() == "Chip") chips.push_back(&child->gameObject());
    return chips;
  }

  std::int64_t valueOn(GameObject* spot) {
    std::int64_t sum = 0;
    for (GameObject* chip : chipsOn(spot)) sum += chipAmount(chip->name());
    return sum;
  }

  // The store is declared before the scene and is therefore destroyed after it.
  engine::MemoryKeyValueStore store;
  std::unique_ptr<engine::World> scene;
  std::vector<GameObject*> objects;
};

TEST_F(TableSceneTest, EveryObjectTheTableOperationsFindIsThere) {
  build(scenes::sampleTableRound());
  for (const char* name : names::kAvatarNames) {
    SCOPED_TRACE(name);
    GameObject* avatar = named(name);
    ASSERT_TRUE(avatar);
    ASSERT_TRUE(named(names::kAvatarTextureName, avatar));
    GameObject* header = named(names::kAvatarHeaderName, avatar);
    ASSERT_TRUE(header && header->getComponent<ui::UISprite>());
    int nick = 0, chip = 0;
    std::vector<GameObject*> inside;
    collect(avatar->transform(), inside);
    // Nickname and amount labels are found by tag, not by name, and an object counts only if it
    // also has a label. The counters must end at exactly one, so a missing label and a second one
    // both fail.
    for (GameObject* o : inside) {
      auto* label = o->getComponent<ui::UILabel>();
      if (o->tag() == names::kAvatarNickTag && label) {
        ++nick;
        EXPECT_FALSE(label->supportEncoding) << "a nickname is user text";
      }
      chip += o->tag() == names::kAvatarChipTag && label;
    }
    EXPECT_EQ(nick, 1);
    EXPECT_EQ(chip, 1);
  }
  // The results are dropped on purpose in these loops: named() itself records a failure unless
  // exactly one object has the name.
  for (int i = 0; i < names::kChipAnimationObjCount; ++i)
    named(names::kChipAnimationObjPrefix + std::to_string(i));
  for (int i = 0; i < names::kSqueezeMyOpenCount; ++i)
    named(names::kSqueezeMyOpenPrefix + std::to_string(i));
  for (int i = 0; i < names::kSqueezeOtherOpenCount; ++i)
    named(names::kSqueezeOtherOpenPrefix + std::to_string(i));
  for (int i = 0; i < 5; ++i) named("ChipCollectingSpot" + std::to_string(i));
  for (const char* name : {"BSO_Player", "BSO_Banker", "BSO_PlayerPair", "BSO_BankerPair",
                           "BSO_Tie", "SameBetButton", "DealButton", "PassButton", "ClearButton"})
    named(name);
  GameObject* tray = named("PlayerChipSpotHolder");
  ASSERT_TRUE(tray);
  // The slots are searched under the tray alone, so an object with the same name elsewhere would
  // not disturb the count. Each slot starts with exactly one chip.
  for (const char* slot : {"Spot1", "Spot2", "Spot3", "Spot4", "Spot5"}) {
    GameObject* s = named(slot, tray);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tag(), "Player Chip Placeable");
    EXPECT_EQ(chipsOn(s).size(), 1u) << slot;
  }
}

TEST_F(TableSceneTest, BetSpotsCarryTheirLimitTagsInEveryGroup) {
  build(scenes::sampleTableRound());
  // Ten groups in all: bets and payouts for the player, and the same two for each of the four
  // others.
  std::vector<std::string> groups = {"MyBetSpots", "MyPaySpots"};
  for (int show = 1; show <= 4; ++show) {
    groups.push_back("OtherBetSpots" + std::to_string(show));
    groups.push_back("OtherPaySpots" + std::to_string(show));
  }
  // The order matters: the index into this array is also the index into table::kMultipleChipSpots
  // below.
  const char* spots[] = {"BankerSpot", "BankerPairSpot", "PlayerSpot", "PlayerPairSpot", "TieSpot"};
  for (const std::string& group : groups) {
    GameObject* g = named(group);
    ASSERT_TRUE(g) << group;
    // Pay groups are checked for having the five spots, while the placeable tags are demanded of
    // the betting groups only. "OtherBetSpots1" contains "Bet", "OtherPaySpots1" does not.
    const bool betting = group.find("Bet") != std::string::npos;
    for (int i = 0; i < 5; ++i) {
      GameObject* spot = named(spots[i], g);
      ASSERT_TRUE(spot) << group << " " << spots[i];
      if (betting) {
        EXPECT_EQ(spot->tag(), table::kMultipleChipSpots[static_cast<std::size_t>(i)]
                                   ? "Multiple Chip Placeable"
                                   : "Single Chip Placeable")
            << group << " " << spots[i];
      }
    }
  }
}

// After the payout: the lost stakes are gone, the others and the winnings lie
// as the largest chips of their amounts, a few at most, below the captions.
TEST_F(TableSceneTest, TheRoundsBetsAndWinningsLieAsChipsOnTheSpots) {
  const table::TableRoundInput round = scenes::sampleTableRound();
  build(round);
  const table::PayoutReport report = table::settleRound(round);
  GameObject* bets = named("MyBetSpots");
  GameObject* pays = named("MyPaySpots");
  ASSERT_TRUE(bets && pays);
  const table::PlayerChipInfo tray(round.trayChips);
  constexpr std::size_t kShown = 5;
  // The value that should be visible for an amount. It is split into the tray's chips as the rules
  // do it, and the first five are added up; an amount that needs more chips is shown as less than
  // it is, so the comparison must use this sum and not the amount.
  const auto shownOf = [&](std::int64_t amount) {
    const auto chips = tray.split(amount).chips;
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < chips.size() && k < kShown; ++k) sum += chips[k];
    return sum;
  };
  const auto& lost = report.losingSpots;
  const char* spots[] = {"BankerSpot", "BankerPairSpot", "PlayerSpot", "PlayerPairSpot", "TieSpot"};
  int kept = 0, collected = 0;
  for (int i = 0; i < 5; ++i) {
    const auto spot = static_cast<BET_SPOT_NAME>(i);
    const bool lostSpot = std::find(lost.begin(), lost.end(), spot) != lost.end();
    const std::int64_t stake = report.placed.amountOn(spot);
    GameObject* onSpot = named(spots[i], bets);
    // A losing spot must be bare even though report.placed still holds its stake; a spot without a
    // bet gives 0 by way of an empty split.
    EXPECT_EQ(valueOn(onSpot), lostSpot ? 0 : shownOf(stake)) << spots[i];
    EXPECT_LE(chipsOn(onSpot).size(), kShown) << spots[i];
    kept += !lostSpot && stake > 0;
    collected += lostSpot && stake > 0;
  }
  // These two guard the sample round itself. If it had no kept or no lost stakes, the loop above
  // would compare zeros and prove nothing.
  EXPECT_GE(kept, 2) << "the sample keeps stakes on several spots";
  EXPECT_GE(collected, 1) << "the sample loses a stake";
  // A fixed figure beside the computed ones, so that a mistake shared by the scene and the
  // splitting rule still shows.
  EXPECT_EQ(valueOn(named("BankerSpot", bets)), 1650) << "five chips show it whole";
  ASSERT_FALSE(report.payouts.empty());
  for (const table::SpotPayout& payout : report.payouts) {
    // The spot's enum value is used as the index into the names, so the array has to follow the
    // order of BET_SPOT_NAME.
    GameObject* paid = named(spots[static_cast<int>(payout.spot)], pays);
    EXPECT_EQ(valueOn(paid), shownOf(payout.winnings));
    EXPECT_LE(chipsOn(paid).size(), kShown);
  }
}

namespace {
// Reports a chosen language and screen size, with the safe area equal to the whole screen.
// Services is given a plain pointer to it, so the object has to outlive the scene built under it.
class LanguageDevice final : public engine::DeviceInfo {
 public:
  explicit LanguageDevice(std::string tag, int width = 960, int height = 640)
      : tag(std::move(tag)) {
    screenInfo.width = screenInfo.safeWidth = width;
    screenInfo.height = screenInfo.safeHeight = height;
  }
  std::string preferredLanguage() const override { return tag; }
  engine::ScreenInfo screen() const override { return screenInfo; }
  std::string tag;
  engine::ScreenInfo screenInfo;
};

// A sprite's rectangle on the screen: x0, y0, x1, y1.
glm::vec4 screenRect(const GameObject& object) {
  // The object must have a sprite. Its position is taken as the middle of the rectangle, and half
  // the scaled size is laid off on both sides: a width of 100 at a scale of 0.5 reaches 25 to the
  // left and right. The result is in world units, not pixels.
  const auto* sprite = object.getComponent<ui::UISprite>();
  const glm::vec2 centre(object.transform().position());
  const glm::vec2 half =
      glm::vec2(sprite->width, sprite->height) * glm::vec2(object.transform().lossyScale()) / 2.0f;
  return {centre - half, centre + half};
}

bool inside(const glm::vec4& inner, const glm::vec4& outer) {
  // Touching edges count as inside, and there is no tolerance; a caller that needs slack widens
  // the outer rectangle.
  return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w;
}

bool overlap(const glm::vec4& a, const glm::vec4& b) {
  // The comparisons are strict, so two rectangles that merely share an edge do not overlap.
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}
}  // namespace

// Every caption comes from the app's text tables, in the device's language.
TEST_F(TableSceneTest, TheCaptionsAreInTheAppsLanguage) {
  struct Case {
    const char* tag;
    std::vector<std::string> spots;  // by BET_SPOT_NAME
    std::string deal, clear;
  };
  const Case cases[] = {
      {"en", {"BANKER", "B PAIR", "PLAYER", "P PAIR", "TIE"}, "DEAL", "CLEAR"},
      {"zh-TW", {"莊", "莊對", "閒", "閒對", "和"}, "發牌", "清除"},
      {"zh-CN", {"庄", "庄对", "闲", "闲对", "和"}, "发牌", "清除"},
  };
  const char* spots[] = {"BankerSpot", "BankerPairSpot", "PlayerSpot", "PlayerPairSpot", "TieSpot"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    LanguageDevice device(c.tag);
    engine::Services::setDeviceInfo(&device);
    build(scenes::sampleTableRound());
    GameObject* bets = named("MyBetSpots");
    for (int i = 0; i < 5; ++i) {
      GameObject* title = named("SpotTitle", named(spots[i], bets));
      ASSERT_TRUE(title);
      EXPECT_EQ(title->getComponent<ui::UILabel>()->text, c.spots[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(named("Text", named("DealButton"))->getComponent<ui::UILabel>()->text, c.deal);
    EXPECT_EQ(named("Text", named("ClearButton"))->getComponent<ui::UILabel>()->text, c.clear);
    // The scene goes first, while the device is still registered; then the pointer is cleared,
    // before the device is destroyed at the end of this pass.
    scene->quit();
    scene.reset();
    engine::Services::setDeviceInfo(nullptr);
  }
}

// On a landscape and on a portrait screen: the felt fits the screen, and the
// bet spots, keys, tray, seats and the marking card lie inside its rim,
// the spots apart from each other.
TEST_F(TableSceneTest, TheTableFitsTheScreenAndEverythingLiesInsideTheRim) {
  for (const auto& [width, height] :
       {std::pair{960, 640}, std::pair{1920, 1080}, std::pair{800, 1280}, std::pair{900, 1200}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    LanguageDevice device("en", width, height);
    engine::Services::setDeviceInfo(&device);
    // The constructor resets these once per test, but here the screen changes with each pass, so
    // values worked out for the previous size must be dropped before building.
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    build(scenes::sampleTableRound());
    const glm::vec4 felt = screenRect(*named("Felt"));
    // The UI root measures the screen in pixels.
    const glm::vec2 pixel(named("UI Root")->transform().lossyScale());
    // The screen is centred on the origin and converted to world units to match screenRect(): 960
    // pixels become 480 to each side, times the world size of one pixel.
    const glm::vec4 screen(-width / 2.0f * pixel.x, -height / 2.0f * pixel.y,
                           width / 2.0f * pixel.x, height / 2.0f * pixel.y);
    // The felt may stick out by one pixel on each side, which absorbs rounding.
    EXPECT_TRUE(inside(felt, screen + glm::vec4(-pixel, pixel)));
    EXPECT_GT((felt.z - felt.x) * (felt.w - felt.y),
              0.6f * (screen.z - screen.x) * (screen.w - screen.y))
        << "it fills the screen";
    // The rim is 14 units on a felt 944 wide, or 624 wide when the screen is upright, and grows
    // with the felt: a landscape felt measuring 1888 has a rim of 28.
    const float rim = 14 * (felt.z - felt.x) / (height > width ? 624 : 944);
    const glm::vec4 inner = felt + glm::vec4(rim, rim, -rim, -rim);
    std::vector<glm::vec4> spots;
    for (const char* spot :
         {"BankerSpot", "BankerPairSpot", "PlayerSpot", "PlayerPairSpot", "TieSpot"})
      spots.push_back(screenRect(*named("Area", named(spot, named("MyBetSpots")))));
    for (std::size_t i = 0; i < spots.size(); ++i) {
      EXPECT_TRUE(inside(spots[i], inner)) << i;
      for (std::size_t j = i + 1; j < spots.size(); ++j)
        EXPECT_FALSE(overlap(spots[i], spots[j])) << i << j;
    }
    for (const char* key : {"DealButton", "ClearButton"})
      EXPECT_TRUE(inside(screenRect(*named(key)), inner)) << key;
    // The first and the last slot stand for the row.
    for (const char* slot : {"Spot1", "Spot5"})
      EXPECT_TRUE(inside(screenRect(*named(slot, named("PlayerChipSpotHolder"))), inner)) << slot;
    for (int show = 1; show <= 4; ++show)
      for (const char* spot : {"BankerPairSpot", "PlayerPairSpot"})
        EXPECT_TRUE(inside(
            screenRect(*named("Area", named(spot, named("OtherBetSpots" + std::to_string(show))))),
            inner))
            << show << spot;
    // The marking card's six rows: its road frame's shown part.
    GameObject* frame = named("OriginalFrame");
    // The frame's content may be larger than what is seen, so the clip it inherits from the panels
    // above is measured, not its own size.
    const auto clip = ui::inheritedClip(*frame);
    ASSERT_TRUE(clip);
    const glm::vec4 card(clip->x0, clip->y0, clip->x1, clip->y1);
    EXPECT_TRUE(inside(card, inner));
    // The six rows come to 6 * 17 + 6 = 108 units. Against the felt's height that is about 0.173
    // in landscape (108 / 624) and 0.114 upright (108 / 944), give or take 0.02.
    EXPECT_NEAR((card.w - card.y) / (felt.w - felt.y),
                (6 * 17 + 6) / (height > width ? 944.0f : 624.0f), 0.02f);
    scene->quit();
    scene.reset();
    engine::Services::setDeviceInfo(nullptr);
  }
}

TEST_F(TableSceneTest, CardsAreDealtFaceUpAndTheTotalsShown) {
  table::TableRoundInput round = scenes::sampleTableRound();
  // The three rounds cover each outcome once, and with them a pair on one side, on both and on
  // neither.
  for (const auto& [result, pair] : std::vector<std::pair<BET_SPOT_NAME, table::PAIR_RESULT>>{
           {BET_SPOT_NAME::BankerSpot, table::PAIR_RESULT::BankerPair},
           {BET_SPOT_NAME::PlayerSpot, table::PAIR_RESULT::Both},
           {BET_SPOT_NAME::TieSpot, table::PAIR_RESULT::None}}) {
    SCOPED_TRACE(static_cast<int>(result));
    round.result = result;
    round.pairResult = pair;
    build(round);
    int totals[2] = {0, 0};
    const char* sides[] = {names::kPlayerCardSpotName, names::kBankerCardSpotName};
    std::string firstRank[2];
    for (int side = 0; side < 2; ++side) {
      GameObject* place = named(sides[side]);
      ASSERT_TRUE(place);
      // Counts the cards over all positions of this side, so the first and second cards are the
      // ones met first in the order of kCardPositionNames. A position may be empty, as when no
      // third card is drawn.
      int dealt = 0;
      for (const char* position : names::kCardPositionNames) {
        GameObject* p = named(position, place);
        ASSERT_TRUE(p);
        for (Transform* child : p->transform().children()) {
          GameObject& card = child->gameObject();
          ASSERT_EQ(card.tag(), names::kCardTag);
          ++dealt;
          // "card_h04(Clone)": its face shows, its back does not.
          const int rank = std::stoi(card.name().substr(6, 2));
          // Ranks 1 to 9 count at face value, while 10 to 13 count nothing.
          totals[side] += rank < 10 ? rank : 0;
          if (dealt == 1) firstRank[side] = card.name().substr(6, 2);
          // "Both" makes either side paired; otherwise only the side named by the result is. With
          // BankerPair the player's first two ranks must therefore differ.
          const bool paired =
              pair == table::PAIR_RESULT::Both ||
              pair == (side == 0 ? table::PAIR_RESULT::PlayerPair : table::PAIR_RESULT::BankerPair);
          if (dealt == 2) {
            EXPECT_EQ(firstRank[side] == card.name().substr(6, 2), paired);
          }
          auto* face = named(names::kCardFaceName, &card)->getComponent<ui::UISprite>();
          auto* back = named(names::kCardBackName, &card)->getComponent<ui::UISprite>();
          EXPECT_TRUE(face->visible());
          EXPECT_FALSE(back->visible());
          // The first eight characters, such as "card_h04", are the sprite's name as well, so the
          // picture agrees with the rank counted above.
          EXPECT_EQ(face->spriteName, card.name().substr(0, 8));
        }
      }
      EXPECT_GE(dealt, 2);
      // Only the last digit counts: 7 and 8 make 15, which scores 5. Of the score objects just the
      // one with that number may be active.
      totals[side] %= 10;
      const char* prefix = side == 0 ? names::kPlayerScorePrefix : names::kBankerScorePrefix;
      for (int n = 0; n < names::kScoreCount; ++n)
        EXPECT_EQ(named(prefix + std::to_string(n))->activeSelf(), n == totals[side]);
    }
    // The totals come from the cards on the table, so these checks show that the dealt hands
    // really lead to the result asked for.
    if (result == BET_SPOT_NAME::TieSpot) {
      EXPECT_EQ(totals[0], totals[1]);
    }
    if (result == BET_SPOT_NAME::PlayerSpot) {
      EXPECT_GT(totals[0], totals[1]);
    }
    if (result == BET_SPOT_NAME::BankerSpot) {
      EXPECT_LT(totals[0], totals[1]);
    }
  }
}

TEST_F(TableSceneTest, TheFiftyTwoCardTemplatesAndEverySpriteExist) {
  build(scenes::sampleTableRound());
  int cards = 0;
  // Templates are kept apart from the scene's root objects, so the list made by build() does not
  // contain them.
  for (GameObject* t : scene->templateRoots()) {
    if (t->tag() != names::kCardTag) continue;
    ++cards;
    std::vector<GameObject*> parts;
    collect(t->transform(), parts);
    // The order of the children is fixed too: back first, face second.
    ASSERT_EQ(t->transform().children().size(), 2u);
    EXPECT_EQ(t->transform().children()[0]->gameObject().name(), names::kCardBackName);
    EXPECT_EQ(t->transform().children()[1]->gameObject().name(), names::kCardFaceName);
  }
  EXPECT_EQ(cards, 52);
  const char suits[] = {'c', 'h', 'd', 's'};
  for (char suit : suits)
    for (int rank = 1; rank <= 13; ++rank) {
      // Ranks below ten get a leading zero, as in "card_c07" and "card_c12". The count above
      // catches a surplus card, this search a missing one.
      const std::string name =
          std::string("card_") + suit + (rank < 10 ? "0" : "") + std::to_string(rank);
      bool found = false;
      for (GameObject* t : scene->templateRoots()) found |= t->name() == name;
      EXPECT_TRUE(found) << name;
    }
  // Every picture the scene and its templates name is drawn by the atlas.
  const ui::SpriteAtlas atlas = art::gameAtlas(1);
  // A copy, so that adding the templates' parts leaves the fixture's own list as build() made it.
  // Inactive objects are in it too, so pictures not shown yet are checked as well.
  std::vector<GameObject*> all = objects;
  for (GameObject* t : scene->templateRoots()) collect(t->transform(), all);
  for (GameObject* o : all)
    if (auto* sprite = o->getComponent<ui::UISprite>()) {
      EXPECT_TRUE(atlas.find(sprite->spriteName)) << o->name() << ": " << sprite->spriteName;
    }
}

}  // namespace

TEST_F(TableSceneTest, AvatarsShowTheirSeatsAndTwoOfThemDriveTheCards) {
  table::TableRoundInput round = scenes::sampleTableRound();
  build(round);
  // The player's amount depends on how the round ends, so it is worked out from the same round;
  // the other seats have fixed amounts.
  const std::int64_t holding = table::settleRound(round).holdingAfterPayout;
  struct Expected {
    const char* avatar;
    const char* nickname;
    std::string chips;
    bool driver;
  };
  const Expected cases[] = {{"AvatarPlayer", "You", std::to_string(holding), true},
                            {"Avatar2", "Mei", "12500", true},
                            {"Avatar4", "Kenji", "880", false},
                            {"Avatar1", "Ana", "41230", false},
                            {"Avatar5", "Luca", "3075", false}};
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.avatar);
    GameObject* avatar = named(e.avatar);
    ASSERT_TRUE(avatar);
    std::string chips = named("ChipAmount", avatar)->getComponent<ui::UILabel>()->text;
    // The label may group its digits, so "12,500" is compared as "12500".
    std::erase(chips, ',');
    EXPECT_EQ(named("Nickname", avatar)->getComponent<ui::UILabel>()->text, e.nickname);
    EXPECT_EQ(chips, e.chips);
    // The header is present on every avatar listed here but visible only on the two that drive the
    // cards.
    EXPECT_EQ(named(names::kAvatarHeaderName, avatar)->getComponent<ui::UISprite>()->visible(),
              e.driver);
  }
}

TEST_F(TableSceneTest, TheTablesMarkingCardIsBoundAndShowsTheShoe) {
  build(scenes::sampleTableRound());
  auto* manager = scene->findObjectOfType<table::BaccaratTableManager>();
  ASSERT_TRUE(manager);
  // Exactly one card may be bound, since the checks below look at the front one alone.
  ASSERT_EQ(manager->_markingCards.size(), 1u);
  GameObject* card = manager->_markingCards.front().get();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->tag(), names::kTableMarkingCardTag);
  auto* paper = card->getComponent<roads::BaccaratMarkingCard>();
  ASSERT_TRUE(paper);
  EXPECT_TRUE(paper->isMarkingCardDisplaying());
  // Every pair of bindings the seats and chips need is filled too.
  EXPECT_EQ(manager->_avatarList.size(), 5u);
  EXPECT_EQ(manager->_cardTemplates.size(), 52u);
  for (const auto& t : manager->_cardTemplates) EXPECT_TRUE(t);
  EXPECT_EQ(manager->baccaratBettingChipSpots.size(), 5u);
  // Four other players with five spots each make 20. The size alone would also accept empty
  // references, so each entry is tested after it.
  EXPECT_EQ(manager->_baccaratOthersBettingChipSpots.size(), 20u);
  for (const auto& spot : manager->_baccaratOthersBettingChipSpots) EXPECT_TRUE(spot);
}
