/*
 * Builds a baccarat table in memory and checks what the table manager finds in it, shows on it and
 * sends to its marking cards. SetUp creates the avatars, markers and templates under the names the
 * manager looks for, and only then binds the manager to them, so objects a test adds later may
 * need a second binding. The seat data is static and outlives a manager, which is why it is reset
 * before and after each test. Log lines are collected in a list, so tests can check that bad input
 * is reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CameraProjection.h"
#include "engine/Log.h"
#include "engine/Operations.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIWidget.h"

using table::AVATAR_TYPE;
using table::BaccaratCard;
using table::CARD_NUMBER;
using table::CARD_POSITION_NAME;
using table::CARD_RESULT_TYPE;
using table::CARD_SHAPE;
using table::SPOT_TYPE;
using M = table::BaccaratTableManager;
namespace scene = table::scene;

namespace {
// Stands in for a marking card: records the operations the table calls.
class PaperRecorder : public engine::ComponentOf<PaperRecorder> {
 public:
  std::vector<std::string> calls;
  void hand(const engine::Value& v) {
    // The hand arrives in a generic value. If it holds another type, "bad hand" is recorded, so a
    // wrong argument shows up in the comparison of the calls.
    auto hand = v.as<table::MarkingCardHand>();
    calls.push_back(hand ? "hand " + std::to_string(static_cast<int>(hand->result)) +
                               (hand->didUserWin ? " won" : "")
                         : "bad hand");
  }
  void fromServer(int result) { calls.push_back("server " + std::to_string(result)); }
  void clear() { calls.push_back("clear"); }
  void natural(int n) { calls.push_back("natural " + std::to_string(n)); }
  // The manager reaches the card through these operation names and needs no knowledge of this
  // class; the names must be the ones the table sends.
  static void registerOperations(engine::Operations<PaperRecorder>& ops) {
    ops.add(table::kAddHandFromTableOperation, &PaperRecorder::hand);
    ops.add(table::kResultFromServerOperation, &PaperRecorder::fromServer);
    ops.add(table::kClearMarkingCardOperation, &PaperRecorder::clear);
    ops.add(table::kUpdateNaturalCountOperation, &PaperRecorder::natural);
  }
};

struct TableScene : ::testing::Test {
  engine::World world;
  engine::GameObject* root = nullptr;
  M* manager = nullptr;
  engine::Log::Sink previous;
  std::vector<std::string> log;

  engine::GameObject* add(const std::string& name, engine::GameObject* parent) {
    return world.createObject(name, &parent->transform());
  }
  // The tag is what ties a label to its purpose; the object's name is built from it only for
  // readability.
  ui::UILabel* label(engine::GameObject* parent, const char* tag) {
    auto* object = add(std::string("Label ") + tag, parent);
    object->setTag(tag);
    return object->addComponent<ui::UILabel>();
  }

  void SetUp() override {
    // The sink captures this fixture, so TearDown must put the previous one back before the
    // fixture is gone.
    previous =
        engine::Log::setSink([this](engine::LogLevel, std::string_view l) { log.emplace_back(l); });
    root = world.createObject("Table Root");
    for (const char* name : scene::kAvatarNames) {
      auto* avatar = add(name, root);
      label(avatar, scene::kAvatarNickTag);
      // Nicknames are written to all labels with the tag, nested ones included, whereas a chip
      // update touches only the first. Two labels of each kind make that difference visible.
      label(add("Nested", avatar), scene::kAvatarNickTag);
      label(avatar, scene::kAvatarChipTag);
      label(avatar, scene::kAvatarChipTag);
      add(scene::kAvatarTextureName, avatar)->addComponent<ui::UISprite>();
      auto* header = add(scene::kAvatarHeaderName, avatar);
      header->addComponent<ui::UISprite>();
      // Headers start hidden, so one that is active later was switched on by the manager.
      header->setActive(false);
    }
    // Each object's x is its own number, so a test can tell from a position which one it was
    // given.
    for (int i = 0; i < scene::kChipAnimationObjCount; ++i)
      add(scene::kChipAnimationObjPrefix + std::to_string(i), root)->transform().localPosition = {
          static_cast<float>(i), -385, 2};
    for (const char* spot : {scene::kPlayerCardSpotName, scene::kBankerCardSpotName}) {
      auto* s = add(spot, root);
      for (const char* p : scene::kCardPositionNames) add(p, s);
    }
    // One template for each of the 52 cards, named by the card itself, so the lookup and the scene
    // share the same spelling.
    for (int shape = 0; shape < 4; ++shape)
      for (int n = 1; n <= 13; ++n)
        world.createTemplate(
            BaccaratCard(static_cast<CARD_SHAPE>(shape), static_cast<CARD_NUMBER>(n))
                .cardTextureName());
    for (int level = 1; level <= 3; ++level)
      world.createTemplate(scene::kFreeChipTemplatePrefix + std::to_string(level));
    // Only this amount gets a template, which leaves the others to show what happens when none
    // exists.
    world.createTemplate(std::string(scene::kPurchasedChipTemplatePrefix) + "CHIP_800000");
    for (int i = 0; i < scene::kScoreCount; ++i) {
      add(scene::kPlayerScorePrefix + std::to_string(i), root);
      add(scene::kBankerScorePrefix + std::to_string(i), root);
    }
    // Marker i stands at x = 10i, so a returned position of 50 means marker 5.
    for (int i = 0; i < scene::kSqueezeMyOpenCount; ++i)
      add(scene::kSqueezeMyOpenPrefix + std::to_string(i), root)->transform().localPosition = {
          static_cast<float>(i * 10), 0, 0};
    // These run from x = -60 in steps of 10 at y = 100, which keeps them apart from the player's
    // own markers at y = 0.
    for (int i = 0; i < scene::kSqueezeOtherOpenCount; ++i)
      add(scene::kSqueezeOtherOpenPrefix + std::to_string(i), root)->transform().localPosition = {
          static_cast<float>(i * 10 - 60), 100, 0};
    manager = root->addComponent<M>();
    // Seat data left over from an earlier test would otherwise show up on the avatars of this one.
    manager->initSeatData();
    // Binding comes last because the manager looks up the avatars, markers and scores that were
    // created above.
    manager->bindSeatsAndCards(root->transform());
  }
  void TearDown() override {
    manager->initSeatData();
    engine::Log::setSink(previous);
  }
  void seat(AVATAR_TYPE avatar, int showIndex, int seatIndex, const char* nick) {
    table::SeatData data;
    data._strNickname = nick;
    data._iShowIndex = showIndex;
    data._iSeatIndex = seatIndex;
    data._lChipHoldingAmount = 1234567;
    data._eUserType = avatar;
    manager->allocateSeatData(avatar, data);
  }
  // Hidden labels are included. The order follows the hierarchy: nickname, nested nickname, then
  // the two chip labels.
  std::vector<ui::UILabel*> labels(AVATAR_TYPE avatar) {
    return manager->findAvatar(avatar)->gameObject().getComponentsInChildren<ui::UILabel>(true);
  }
  ui::UISprite* header(AVATAR_TYPE avatar) {
    return manager->_avatarHeaderSprites[static_cast<std::size_t>(avatar)];
  }
};
}  // namespace

TEST_F(TableScene, AvatarsByTypeAndNone) {
  // The dealer and COUNT have no avatar object, and the lookup answers both with null.
  EXPECT_EQ(manager->findAvatar(AVATAR_TYPE::AvatarDealer), nullptr);
  EXPECT_EQ(manager->findAvatar(AVATAR_TYPE::COUNT), nullptr);
  EXPECT_EQ(manager->findPlayerAvatar()->gameObject().name(), "AvatarPlayer");
  auto all = manager->findAllAvatars();
  ASSERT_EQ(all.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(all[i]->gameObject().name(), scene::kAvatarNames[i]);
  EXPECT_NE(manager->findAvatarTexutre(AVATAR_TYPE::Avatar4), nullptr);
}

TEST_F(TableScene, AvatarLabelsShowTheSeat) {
  seat(AVATAR_TYPE::Avatar2, 1, 3, "[ff0000]Kim");
  manager->enableAvatar(AVATAR_TYPE::Avatar2, true);
  auto l = labels(AVATAR_TYPE::Avatar2);  // nick, nested nick, chip, chip
  EXPECT_EQ(l[0]->text, "[ff0000]Kim");
  EXPECT_FALSE(l[0]->supportEncoding) << "a nickname is shown literally";
  EXPECT_EQ(l[1]->text, "[ff0000]Kim");
  EXPECT_EQ(l[2]->text, "1,234,567");
  EXPECT_EQ(l[3]->text, "1,234,567");
  // Changing the seat data alone leaves the labels as they are; they follow only when the update
  // is called.
  M::_seatDatas[1]._lChipHoldingAmount = 5;
  manager->updateAvatarChipAmountLabel(AVATAR_TYPE::Avatar2);
  EXPECT_EQ(l[2]->text, "5");
  EXPECT_EQ(l[3]->text, "1,234,567") << "only the first chip label";
}

TEST_F(TableScene, DriversMarkHeadersAndNicknames) {
  seat(AVATAR_TYPE::AvatarPlayer, 0, 7, "me");
  seat(AVATAR_TYPE::Avatar2, 1, 3, "two");
  // Avatar1's show index is 3, the same as Avatar2's seat index. Drivers are matched by seat
  // index, so a mix-up of the two would mark the wrong avatar.
  seat(AVATAR_TYPE::Avatar1, 3, 5, "one");
  struct Case {
    int player, banker;
    AVATAR_TYPE red, yellow;  // COUNT: none
  };
  const Case cases[] = {
      {-1, -1, AVATAR_TYPE::COUNT, AVATAR_TYPE::COUNT},
      {3, 5, AVATAR_TYPE::Avatar2, AVATAR_TYPE::Avatar1},
      {7, 7, AVATAR_TYPE::AvatarPlayer, AVATAR_TYPE::COUNT},  // both: red
      {-1, 3, AVATAR_TYPE::COUNT, AVATAR_TYPE::Avatar2},
      {55, -1, AVATAR_TYPE::COUNT, AVATAR_TYPE::COUNT},  // nobody holds 55
  };
  // The cases run on the same manager without a reset, so each one also proves that the marks of
  // the one before are taken away. In the last case nobody matches 55, and Avatar2's mark must
  // vanish.
  for (const Case& c : cases) {
    manager->updateAvatarAsDriver(c.player, c.banker);
    for (int i = 0; i < 5; ++i) {
      const auto avatar = static_cast<AVATAR_TYPE>(i);
      const bool driver = avatar == c.red || avatar == c.yellow;
      EXPECT_EQ(header(avatar)->gameObject().activeSelf(), driver) << c.player << "," << i;
      if (driver) {
        EXPECT_EQ(header(avatar)->spriteName,
                  avatar == c.red ? scene::kPlayerDriverSprite : scene::kBankerDriverSprite);
      }
      // A driver's nickname is darkened: the red channel is 0 for a driver and 1 for everyone
      // else.
      const float shade = driver ? 0.0f : 1.0f;
      EXPECT_EQ(labels(avatar)[0]->color.r, shade) << c.player << "," << c.banker << "," << i;
    }
  }
}

TEST_F(TableScene, ChipEffectObjectsAndTemplates) {
  auto objects = manager->findChipAnimationObjsForAvatar(AVATAR_TYPE::Avatar4);
  ASSERT_EQ(objects.size(), 3u);
  // Each avatar owns three consecutive objects; for Avatar4 these are 9, 10 and 11.
  EXPECT_EQ(objects[0]->gameObject().name(), "ChipAnimationObj9");
  // The object was created at y = -385 and is now at y = 60, while x and z are unchanged. The
  // manager has moved it to the avatar's height.
  EXPECT_EQ(objects[2]->localPosition, glm::vec3(11, 60, 2));
  EXPECT_TRUE(manager->findChipAnimationObjsForAvatar(AVATAR_TYPE::COUNT).empty());
  EXPECT_TRUE(manager->findChipAnimationObjsForAvatar(AVATAR_TYPE::AvatarDealer).empty());

  EXPECT_EQ(manager->findChipPurchasedTemplateForAvatarEffect(800000)->name(),
            "PurchasedChip_CHIP_800000");
  EXPECT_EQ(manager->findChipPurchasedTemplateForAvatarEffect(100000), nullptr) << "no template";
  EXPECT_EQ(manager->findChipPurchasedTemplateForAvatarEffect(8000000), nullptr);

  struct Case {
    int level;
    const char* expected;  // nullptr: none
  };
  // Level 0 is treated as level 1. Negative levels and levels above the last template give none,
  // and the largest int must not overflow on the way to that answer.
  for (const Case& c : {Case{0, "FreeChip1"}, Case{1, "FreeChip1"}, Case{3, "FreeChip3"},
                        Case{4, nullptr}, Case{-2, nullptr}, Case{2147483647, nullptr}}) {
    M::_seatDatas[0]._iLevel = c.level;
    engine::GameObject* tpl =
        manager->findFreeChipsTemplateForAvatarEffect(AVATAR_TYPE::AvatarPlayer);
    EXPECT_EQ(tpl ? tpl->name() : "none", c.expected ? c.expected : "none") << c.level;
  }
}

TEST_F(TableScene, CardPlacesCardsAndTemplates) {
  EXPECT_EQ(manager->findCardPositionOf(CARD_POSITION_NAME::Card2_Position, SPOT_TYPE::Banker),
            manager->findBankerCardPosition(CARD_POSITION_NAME::Card2_Position));
  EXPECT_EQ(
      manager->findPlayerCardPosition(CARD_POSITION_NAME::Card3_Position)->gameObject().name(),
      "Card3_Position");
  // The log is emptied so that the count below covers only the line from the invalid side.
  log.clear();
  EXPECT_EQ(manager->findCardPositionOf(CARD_POSITION_NAME::Card1_Position, SPOT_TYPE::Tie),
            nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Invalid Card position input: Select only Player or Banker");
  // The three positions are numbered from 0, so 3 is the first value out of range.
  EXPECT_EQ(manager->findPlayerCardPosition(static_cast<CARD_POSITION_NAME>(3)), nullptr);

  engine::Transform* place = manager->findPlayerCardPosition(CARD_POSITION_NAME::Card1_Position);
  // The place exists but holds no card yet, which is null and not an error.
  EXPECT_EQ(manager->findCard(SPOT_TYPE::Player, CARD_POSITION_NAME::Card1_Position), nullptr);
  const BaccaratCard king(CARD_SHAPE::s, CARD_NUMBER::King);
  engine::GameObject* tpl = manager->findCardTemplateByCard(king);
  ASSERT_NE(tpl, nullptr);
  // The name is made of the shape's letter and the number in two digits: the king of s gives
  // "card_s13", the two of c gives "card_c02".
  EXPECT_EQ(tpl->name(), "card_s13");
  EXPECT_EQ(manager->findCardTemplateByCard(BaccaratCard(CARD_SHAPE::c, CARD_NUMBER::Two))->name(),
            "card_c02");
  EXPECT_EQ(manager->findCardTemplateByCard(BaccaratCard(CARD_SHAPE::COUNT, CARD_NUMBER::Ace)),
            nullptr);

  // An untagged child comes first under the place, so findCard has to go by the tag and cannot
  // simply take the first child.
  auto* other = world.createObject("Marker", place);
  auto* card = world.createObject("Dealt", place);
  card->setTag(M::TAG_CARD);
  auto* back = world.createObject(scene::kCardBackName, &card->transform());
  back->addComponent<ui::UISprite>()->spriteName = scene::kCardBackSprite;
  auto* face = world.createObject(scene::kCardFaceName, &card->transform());
  face->addComponent<ui::UISprite>();
  (void)other;
  EXPECT_EQ(manager->findCard(SPOT_TYPE::Player, CARD_POSITION_NAME::Card1_Position), card);
  // The back was created before the face, so changing the first sprite found would be wrong. Only
  // the face takes the new picture.
  manager->changeCardTexture(card, BaccaratCard(CARD_SHAPE::h, CARD_NUMBER::Ace));
  EXPECT_EQ(face->getComponent<ui::UISprite>()->spriteName, "card_h01");
  EXPECT_EQ(back->getComponent<ui::UISprite>()->spriteName, scene::kCardBackSprite);
}

TEST_F(TableScene, ResultPicturesShowOneTotal) {
  // Showing one total hides the other nine of that side, so a previous total never stays visible
  // beside it.
  manager->enableCardResultTexture(CARD_RESULT_TYPE::Player, 7);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(manager->_playerScores[i]->activeSelf(), i == 7) << i;
    EXPECT_TRUE(manager->_bankerScores[i]->activeSelf()) << "the other side is left alone";
  }
  manager->disableCardResultTexture(CARD_RESULT_TYPE::Banker);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(manager->_bankerScores[i]->activeSelf());
  log.clear();
  // No picture exists for 12. The side is cleared completely and one line is logged, so the old 7
  // does not remain.
  manager->enableCardResultTexture(CARD_RESULT_TYPE::Player, 12);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(manager->_playerScores[i]->activeSelf());
  EXPECT_EQ(log.size(), 1u);
  // COUNT names no side, so nothing can be shown and the call only adds a second log line.
  manager->enableCardResultTexture(CARD_RESULT_TYPE::COUNT, 3);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TableScene, MySqueezeMarkersBySideAndPosition) {
  // The banker's three markers follow the player's three, so the banker's third card is marker 3 +
  // 2 = 5, at x = 50.
  EXPECT_EQ(
      manager->findMySqueezeCardPosition(SPOT_TYPE::Banker, CARD_POSITION_NAME::Card3_Position),
      glm::vec3(50, 0, 0));
  EXPECT_EQ(
      manager->findMySqueezeCardPosition(SPOT_TYPE::Player, CARD_POSITION_NAME::Card2_Position),
      glm::vec3(10, 0, 0));
  EXPECT_EQ(manager->findMySqueezeCardPosition(SPOT_TYPE::Tie, CARD_POSITION_NAME::Card1_Position),
            std::nullopt);
}

TEST_F(TableScene, OtherSqueezeMarkerIsProjectedOntoTheTable) {
  auto* gui = world.createObject("GUI Camera")->addComponent<engine::Camera>();
  gui->orthographicSize = 320;
  auto* over = world.createObject("Over 2D Camera")->addComponent<engine::Camera>();
  over->orthographicSize = 320;
  // Both cameras have the same size and look along z from different depths, so a marker keeps its
  // x and y when it is carried from one view to the other.
  over->transform().localPosition = {0, 0, -500};
  manager->guiCamera = gui;
  manager->worldCameraOver2D = over;
  auto* felt = world.createObject("Felt");
  // The box is 2 deep around z = 10, so a ray from the camera at z = -500 meets its front at 10 -
  // 1 = 9.
  felt->transform().localPosition = {0, 0, 10};
  felt->addComponent<engine::Collider>()->size = {2000, 2000, 2};
  // This box lies nearer to the camera than the felt and would be hit first. It must be left out
  // because of its layer.
  auto* overlay = world.createObject("Overlay");
  overlay->setLayer(DefineManager::CustomLayers::worldCameraOver2DLayer());
  overlay->addComponent<engine::Collider>()->size = {2000, 2000, 2};

  struct Case {
    AVATAR_TYPE avatar;
    CARD_POSITION_NAME position;
    float x;  // marker m x 3 + p sits at 10 (m x 3 + p) - 60
  };
  // Avatar1, Avatar2, Avatar4 and Avatar5 count as m = 0 to 3, and p is the card's place from 0.
  // Avatar4's third card is marker 2 x 3 + 2 = 8, at 80 - 60 = 20.
  for (const Case& c : {Case{AVATAR_TYPE::Avatar1, CARD_POSITION_NAME::Card1_Position, -60},
                        Case{AVATAR_TYPE::Avatar2, CARD_POSITION_NAME::Card2_Position, -20},
                        Case{AVATAR_TYPE::Avatar4, CARD_POSITION_NAME::Card3_Position, 20},
                        Case{AVATAR_TYPE::Avatar5, CARD_POSITION_NAME::Card3_Position, 50}}) {
    // Tie is accepted here, unlike for the player's own markers: another player's marker depends
    // on the avatar and the card only.
    auto hit = manager->findOtherSqueezeCardPosition(c.avatar, SPOT_TYPE::Tie, c.position);
    ASSERT_TRUE(hit) << static_cast<int>(c.avatar);
    EXPECT_NEAR(hit->x, c.x, 1e-3f);
    EXPECT_NEAR(hit->y, 100, 1e-3f);
    EXPECT_NEAR(hit->z, 9, 1e-3f) << "the felt, not the overlay layer";
  }
  for (AVATAR_TYPE none :
       {AVATAR_TYPE::AvatarPlayer, AVATAR_TYPE::AvatarDealer, AVATAR_TYPE::COUNT})
    EXPECT_EQ(manager->findOtherSqueezeCardPosition(none, SPOT_TYPE::Player,
                                                    CARD_POSITION_NAME::Card1_Position),
              std::nullopt);
}

TEST_F(TableScene, MarkingCardsGetEveryHand) {
  std::vector<PaperRecorder*> papers;
  // With two cards on the table, an implementation that reaches only the first one fails.
  for (int i = 0; i < 2; ++i) {
    auto* paper = world.createObject("Paper");
    paper->setTag(scene::kTableMarkingCardTag);
    papers.push_back(paper->addComponent<PaperRecorder>());
  }
  // The cards were created after SetUp had bound the scene, so the manager learns of them only by
  // binding again.
  manager->bindSeatsAndCards(root->transform());
  manager->updateMarkingCard(static_cast<table::MarkingCardResult>(1),
                             static_cast<table::MarkingCardPair>(3), true, true);
  manager->updateMarkingCardWithResultFromServer(21);
  manager->updateNaturalCount(4);
  manager->clearMarkingCard();
  for (PaperRecorder* paper : papers)
    EXPECT_EQ(paper->calls,
              (std::vector<std::string>{"hand 1 won", "server 21", "natural 4", "clear"}));
}

TEST_F(TableScene, CameraShakeReturnsToTheOrigin) {
  auto* camera = world.createObject("Main Camera")->addComponent<engine::Camera>();
  camera->transform().localPosition = {0, 10, -120};
  manager->mainCamera = camera;
  // Without the second camera the adjustment still has to work on the main one.
  manager->worldCameraOver2D = nullptr;
  // The ratio is 1.33, so the camera moves to z = 98 with a field of view of 29. The shake's
  // origin must follow, or the shake would end at the old place.
  manager->adjustCameraView({1024, 768});  // 4:3
  EXPECT_EQ(camera->transform().localPosition.z, 98);
  EXPECT_EQ(engine::CameraLens::of(*camera).fieldOfView, 29);
  EXPECT_EQ(manager->_kCameraOrigin, glm::vec3(0, 10, 98));
  // Put back by hand, because the wide view at ratio 1.78 leaves the camera where it is; the
  // origin must still be read anew and become -120.
  camera->transform().localPosition.z = -120;
  manager->adjustCameraView({1920, 1080});
  EXPECT_EQ(camera->transform().localPosition.z, -120) << "a wide screen keeps its view";
  EXPECT_EQ(manager->_kCameraOrigin, glm::vec3(0, 10, -120));

  manager->startCoroutine(manager->performCameraShakingEffect());
  float highest = 10;
  // Thirty frames of 0.01 s give the shake 0.3 s, enough to rise and come back.
  for (int frame = 0; frame < 30; ++frame) {
    world.step(0.01f);
    highest = std::max(highest, camera->transform().position().y);
  }
  // The shake lifts the camera by about 4 from y = 10. The tolerance is wide because frames sample
  // the movement and can miss its exact peak.
  EXPECT_NEAR(highest, 14, 0.5f);
  EXPECT_NEAR(camera->transform().position().y, 10, 1e-3f);
}
