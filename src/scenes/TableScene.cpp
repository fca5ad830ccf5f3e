#include "scenes/TableScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "art/TableArt.h"
#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/PaperBuilder.h"
#include "scenes/SceneWidgets.h"
#include "table/BaccaratCard.h"
#include "table/BaccaratTableManager.h"
#include "table/ChipAmountConverter.h"
#include "table/PlayerChipInfo.h"
#include "table/SeatData.h"
#include "table/TableChipTypes.h"
#include "table/TableSceneNames.h"
#include "ui/DesignScreen.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;
using glm::vec3;
using table::AVATAR_TYPE;
using table::BET_SPOT_NAME;
using table::PAIR_RESULT;
namespace names = table::scene;

using Manager = table::BaccaratTableManager;

// Drawing order.
constexpr int kDepthFelt = 0;
// The gaps between these depths are partly used: an avatar's header and the tray's value labels
// both sit at 7, and the digits on a score at 13. Chips at 5 must stay above the spot texts and
// below the tray values.
constexpr int kDepthSpot = 2;
constexpr int kDepthSpotText = 3;
constexpr int kDepthChip = 5;
constexpr int kDepthAvatar = 6;
constexpr int kDepthAvatarText = 8;
constexpr int kDepthCard = 10;
constexpr int kDepthCardFace = 11;
constexpr int kDepthScore = 12;

// How many chips a stack shows at most (the label under the spot gives the
// whole amount): as many as stay below the spot's captions, and on the other
// players' small spots below the local player's amounts.
constexpr std::size_t kMaxChipsShown = 5;
constexpr std::size_t kMaxOtherChipsShown = 4;

const Color kGold{0.93f, 0.8f, 0.42f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kPlayerBlue{0.35f, 0.6f, 1, 1};
const Color kBankerRed{1, 0.38f, 0.36f, 1};
const Color kTieGreen{0.55f, 0.92f, 0.55f, 1};

// The client denominations of the chip templates, smallest first.
constexpr std::array<std::int64_t, 20> kDenominations = {
    1,     5,      10,     25,      50,      100,      500,      1000,      5000,      10000,
    50000, 100000, 500000, 1000000, 5000000, 10000000, 50000000, 100000000, 500000000, 1000000000};

std::size_t chipColour(std::int64_t amount) {
  // 1, 5, 25, 100, 500, 1K, 5K, then blue.
  constexpr std::array<std::int64_t, 7> kBreaks = {5, 25, 100, 500, 1000, 5000, 10000};
  // The index is the number of breaks at or below the amount: 1 passes none and gives 0, 25 passes
  // 5 and 25 and gives 2, and 10000 or more passes all seven and gives 7. An amount between breaks
  // takes the lower colour, so 10 looks like 5.
  return static_cast<std::size_t>(std::upper_bound(kBreaks.begin(), kBreaks.end(), amount) -
                                  kBreaks.begin());
}

// The avatar type at each show position; position 0 is the local player.
AVATAR_TYPE avatarAt(std::size_t show) {
  return Manager::userTypeByShowIndex(static_cast<int>(show));
}

// kSeatX is indexed by show position while the avatar objects are named by type, so placing an
// avatar needs this conversion.
std::size_t showIndexOf(AVATAR_TYPE type) {
  return static_cast<std::size_t>(Manager::showIndexOfAvatar(type));
}

constexpr std::size_t kSeats = 5;

// A caption from the text tables, in the app's language.
std::string caption(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// Where everything lies, in design units of the table (y up, origin at the
// felt's centre): the landscape table on a 960 x 640 design screen, and the
// portrait one on 640 x 960, its bet spots in two rows and its seats closer.
struct SpotPlace {
  vec2 centre;
  float width;
};

struct TableLayout {
  vec2 design;  // the design screen
  vec2 felt;
  float cardSideX, cardY, titleY, scoreY;
  vec2 shoe;
  std::array<SpotPlace, 5> spots;  // in kMySpots order
  std::array<float, 5> seatX;      // by show position
  float seatY;
  float otherSpotsY, otherSpotScale, otherSpotSpacing;
  float trayY;
  vec2 dealKey, clearKey;
  vec2 cardTopLeft;  // the marking card's first cell
  int cardColumns;
};

const TableLayout kLandscape{
    .design = {960, 640},
    .felt = {944, 624},
    .cardSideX = 170,
    .cardY = 225,
    .titleY = 288,
    .scoreY = 160,
    .shoe = {390, 230},
    .spots = {{{{-345, 80}, 120},
               {{-187, 80}, 172},
               {{0, 80}, 180},
               {{187, 80}, 172},
               {{345, 80}, 120}}},
    .seatX = {0, -185, -355, 185, 355},
    .seatY = -135,
    .otherSpotsY = -51,
    .otherSpotScale = 0.6f,
    .otherSpotSpacing = 32,
    .trayY = -268,
    .dealKey = {300, -250},
    .clearKey = {390, -250},
    .cardTopLeft = {-444, 288},
    .cardColumns = 9,
};

const TableLayout kPortrait{
    .design = {640, 960},
    .felt = {624, 944},
    .cardSideX = 150,
    .cardY = 255,
    .titleY = 322,
    .scoreY = 185,
    .shoe = {236, 400},
    // The pairs and Tie above, Player and Banker below.
    .spots = {{{{-200, 105}, 180},
               {{-148, -30}, 284},
               {{0, 105}, 190},
               {{148, -30}, 284},
               {{200, 105}, 180}}},
    .seatX = {0, -120, -240, 120, 240},
    .seatY = -235,
    .otherSpotsY = -150,
    .otherSpotScale = 0.4f,
    .otherSpotSpacing = 22,
    .trayY = -372,
    .dealKey = {236, -345},
    .clearKey = {236, -400},
    .cardTopLeft = {-292, 450},
    .cardColumns = 20,
};

const TableLayout& layoutForScreen() {
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  return screen.pixelHeight() > screen.pixelWidth() ? kPortrait : kLandscape;
}

// The names run from table_chip_0 to table_chip_7, so the atlas needs all eight pictures.
std::string chipSprite(std::int64_t amount) {
  return "table_chip_" + std::to_string(chipColour(amount));
}

struct Builder {
  World& world;
  Transform& root;
  const TableLayout& layout;

  ui::UILabel* label(Transform& parent, const std::string& name, vec2 at, const std::string& text,
                     int fontSize, const Color& colour, int depth, int width = 160) {
    ui::UILabel* l = addLabel(world, parent, name, text, at, width, fontSize, colour, depth);
    l->bold = true;
    return l;
  }
};

// --- templates

void addChipTemplates(World& world) {
  // The amount at the end of the name is what tells these templates apart: 10000 and every larger
  // denomination share picture 7.
  for (std::int64_t amount : kDenominations) {
    GameObject* chip = world.createTemplate(names::kChipTemplatePrefix + std::to_string(amount));
    chip->setTag(Manager::TAG_CHIP);
    addSprite(*chip, chipSprite(amount), {40, 30}, kDepthChip);
  }
  // The avatars' purchase and refill effects show a chip of their own.
  for (int i = 0; i < static_cast<int>(table::PURCHASED_CHIP_TYPE::COUNT); ++i) {
    // Casting the counter to the enum needs its values to run from 0 to COUNT without gaps. All of
    // these use the picture for 10000, whatever their type.
    GameObject* chip = world.createTemplate(
        names::kPurchasedChipTemplatePrefix +
        std::string(engine::enumName(static_cast<table::PURCHASED_CHIP_TYPE>(i))));
    addSprite(*chip, chipSprite(10000), {40, 30}, kDepthChip);
  }
  for (int level = 1; level <= names::kFreeChipTemplateCount; ++level) {
    GameObject* chip = world.createTemplate(names::kFreeChipTemplatePrefix + std::to_string(level));
    // Level times 100 serves only to choose a colour: level 1 counts as 100 and takes picture 3,
    // and 500 would be the first to take picture 4.
    addSprite(*chip, chipSprite(static_cast<std::int64_t>(level) * 100), {40, 30}, kDepthChip);
  }
}

std::string cardTextureName(int suit, int rank) {
  return table::BaccaratCard(static_cast<table::CARD_SHAPE>(suit),
                             static_cast<table::CARD_NUMBER>(rank))
      .cardTextureName();
}

// A card: its back first, its face second; a template shows its back.
void addCardTemplates(World& world) {
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) {
      const std::string name = cardTextureName(suit, rank);
      GameObject* card = world.createTemplate(name);
      card->setTag(names::kCardTag);
      GameObject* back = addObject(world, card->transform(), names::kCardBackName, glm::vec2(0));
      addSprite(*back, names::kCardBackSprite, art::kCardSpriteSize, kDepthCard);
      GameObject* face = addObject(world, card->transform(), names::kCardFaceName, glm::vec2(0));
      addSprite(*face, name, art::kCardSpriteSize, kDepthCardFace)->setVisible(false);
    }
}

// --- the dealer's half: cards, result pictures, the shoe

struct DealtCard {
  int suit;  // c h d s
  int rank;
};

// Two-card hands that give the round's result and pairs: a winner of 8
// over a 6, or a 6 each for a tie.
std::array<std::vector<DealtCard>, 2> handsFor(BET_SPOT_NAME result, PAIR_RESULT pair) {
  const bool playerPair = pair == PAIR_RESULT::PlayerPair || pair == PAIR_RESULT::Both;
  const bool bankerPair = pair == PAIR_RESULT::BankerPair || pair == PAIR_RESULT::Both;
  // Both hands total 8: 4 + 4 when paired, 3 + 5 when not.
  const auto eight = [](bool paired) {
    return paired ? std::vector<DealtCard>{{1, 4}, {3, 4}} : std::vector<DealtCard>{{0, 3}, {2, 5}};
  };
  // All four hands total 6 modulo 10: 8 + 8 = 16, 3 + 3, 6 with a king worth 0, and 2 + 4. `other`
  // selects a second set, so that the two hands of a tie have no card in common.
  const auto six = [](bool paired, bool other) {
    if (paired)
      return other ? std::vector<DealtCard>{{1, 8}, {3, 8}}
                   : std::vector<DealtCard>{{0, 3}, {2, 3}};
    return other ? std::vector<DealtCard>{{2, 6}, {0, 13}} : std::vector<DealtCard>{{1, 2}, {3, 4}};
  };
  if (result == BET_SPOT_NAME::PlayerSpot) return {eight(playerPair), six(bankerPair, true)};
  if (result == BET_SPOT_NAME::BankerSpot) return {six(playerPair, false), eight(bankerPair)};
  // Any result other than a Player or Banker win ends here and is dealt as a tie.
  return {six(playerPair, false), six(bankerPair, true)};
}

// Baccarat counting: tens and court cards are worth 0 and only the last digit counts, so two
// eights make 16 and score 6.
int handTotal(const std::vector<DealtCard>& hand) {
  int total = 0;
  for (const DealtCard& c : hand) total += c.rank < 10 ? c.rank : 0;
  return total % 10;
}

// A card from its template, face up, through the manager's card operations.
void dealCard(Manager& manager, table::SPOT_TYPE side, int position, const DealtCard& card) {
  const table::BaccaratCard dealt(static_cast<table::CARD_POSITION_NAME>(position), side,
                                  static_cast<table::CARD_SHAPE>(card.suit),
                                  static_cast<table::CARD_NUMBER>(card.rank));
  Transform* place = manager.findCardPositionOf(dealt.CardPositionName(), side);
  const GameObject* original = manager.findCardTemplateByCard(dealt);
  // A missing place or template skips this card without a message. The rest of the hand is still
  // dealt, and dealHands still asks for the score of the full hand.
  if (!place || !original) return;
  GameObject* object = manager.world().instantiate(*original, place);
  manager.changeCardTexture(object, dealt);
  // The copy starts with its back showing, as the template does. Visibility is set by child name,
  // which turns the face on and the back off in one pass; children without a sprite are passed
  // over.
  for (Transform* child : object->transform().children())
    if (auto* sprite = child->gameObject().getComponent<ui::UISprite>())
      sprite->setVisible(child->gameObject().name() == names::kCardFaceName);
}

void addCardSide(Builder& b, const char* spotName, float x, int side) {
  const float y = b.layout.cardY;
  GameObject* spot = addObject(b.world, b.root, spotName, {x, y});
  for (std::size_t p = 0; p < names::kCardPositionNames.size(); ++p) {
    const vec2 at(-66.0f + 66.0f * static_cast<float>(p), 0);
    addObject(b.world, spot->transform(), names::kCardPositionNames[p], at);
    // The squeeze marker of this card: side x 3 + position.
    addObject(b.world, b.root, names::kSqueezeMyOpenPrefix + std::to_string(side * 3 + p),
              vec2(x, y) + at);
  }
}

void addScores(Builder& b, const char* prefix, float x, const Color& colour) {
  for (int n = 0; n < names::kScoreCount; ++n) {
    GameObject* score =
        addObject(b.world, b.root, prefix + std::to_string(n), {x, b.layout.scoreY});
    addSprite(*score, "table_score", {38, 38}, kDepthScore, colour);
    b.label(score->transform(), "Total", {0, 0}, std::to_string(n), 24, kWhite, kDepthScore + 1,
            38);
  }
}

void addDealerSide(Builder& b) {
  const TableLayout& l = b.layout;
  addCardSide(b, names::kPlayerCardSpotName, -l.cardSideX, 0);
  addCardSide(b, names::kBankerCardSpotName, l.cardSideX, 1);
  b.label(b.root, "PlayerTitle", {-l.cardSideX, l.titleY}, caption("STR_TABLE_PLAYER_TITLE"), 22,
          kPlayerBlue, kDepthSpotText);
  b.label(b.root, "BankerTitle", {l.cardSideX, l.titleY}, caption("STR_TABLE_BANKER_TITLE"), 22,
          kBankerRed, kDepthSpotText);
  addScores(b, names::kPlayerScorePrefix, -l.cardSideX, {0.16f, 0.38f, 0.82f, 1});
  addScores(b, names::kBankerScorePrefix, l.cardSideX, {0.8f, 0.16f, 0.16f, 1});
  // The shoe: a few backs, one on another.
  GameObject* shoe = addObject(b.world, b.root, "Shoe", l.shoe);
  for (int i = 0; i < 4; ++i) {
    GameObject* back = addObject(b.world, shoe->transform(), "ShoeCard", {i * 3.0f, i * 2.0f});
    addSprite(*back, names::kCardBackSprite, art::kCardSpriteSize, kDepthCard);
  }
}

// --- chips and spots

// Lays the amount on the spot with the manager's chip operation, as at
// most kMaxChipsShown chips (the label gives the whole amount).
void layChips(Manager& manager, Transform* spot, std::int64_t amount,
              std::size_t maxChips = kMaxChipsShown) {
  // The largest chips of the whole split: a cut stack is a display choice, not a
  // payout left short, so the split's own cap (and its warning) is not used.
  const std::vector<std::int64_t> chips = manager.playerChipInfo.split(amount).chips;
  std::int64_t shown = 0;
  for (std::size_t k = 0; k < chips.size() && k < maxChips; ++k) shown += chips[k];
  if (shown > 0) manager.generateChipsOnSpotOfAmount(spot, shown, false);
}

struct SpotLook {
  BET_SPOT_NAME spot;
  const char* title;  // a text key
  const char* odds;
  Color colour;
};

const std::array<SpotLook, 5> kMySpots = {{
    {BET_SPOT_NAME::PlayerPairSpot, "STR_TABLE_PLAYER_PAIR", "11:1", kPlayerBlue},
    {BET_SPOT_NAME::PlayerSpot, "STR_TABLE_PLAYER", "1:1", kPlayerBlue},
    {BET_SPOT_NAME::TieSpot, "STR_TABLE_TIE", "8:1", kTieGreen},
    {BET_SPOT_NAME::BankerSpot, "STR_TABLE_BANKER", "1:1", kBankerRed},
    {BET_SPOT_NAME::BankerPairSpot, "STR_TABLE_BANKER_PAIR", "11:1", kBankerRed},
}};

const char* spotTag(BET_SPOT_NAME spot) {
  return table::kMultipleChipSpots[static_cast<std::size_t>(spot)] ? Manager::kMultiBetSpotTag
                                                                   : Manager::kSingleBetSpotTag;
}

bool lostSpot(const table::PayoutReport& report, BET_SPOT_NAME spot) {
  const auto& lost = report.losingSpots;
  return std::find(lost.begin(), lost.end(), spot) != lost.end();
}

// Zero or less gives an empty text, so a spot without a bet shows no number.
std::string amountText(std::int64_t amount) {
  return amount > 0 ? table::ChipAmountConverter::thousandsSeparator(amount) : "";
}

// The spot's picture: captions in its top third, chips below them.
constexpr float kSpotHeight = 112;
constexpr float kStackBaseY = 37;  // the first chip's centre below the spot's centre

// Each spot's transform is where its chips stack; its picture and labels lie
// in "Area" around it: the bet on the left of the spot, the winnings on its right.
void addMySpots(Builder& b, const table::PayoutReport& report) {
  GameObject* bets = addObject(b.world, b.root, names::kMyBetSpotsName, {0, 0});
  GameObject* pays = addObject(b.world, b.root, names::kMyPaySpotsName, {0, 0});
  for (std::size_t k = 0; k < kMySpots.size(); ++k) {
    const SpotLook& look = kMySpots[k];
    const SpotPlace& place = b.layout.spots[k];
    const auto i = static_cast<std::size_t>(look.spot);
    const vec2 stack(place.width / 4 - 4, kStackBaseY);
    GameObject* spot =
        addObject(b.world, bets->transform(), names::kBetSpotNames[i], place.centre - stack);
    spot->setTag(spotTag(look.spot));
    GameObject* area = addObject(b.world, spot->transform(), "Area", stack);
    addSprite(*area, "table_spot", {place.width, kSpotHeight}, kDepthSpot, look.colour);
    b.label(area->transform(), "SpotTitle", {0, 40}, caption(look.title), 18, look.colour,
            kDepthSpotText, static_cast<int>(place.width) - 8);
    b.label(area->transform(), "SpotOdds", {0, 22}, look.odds, 13, kGold, kDepthSpotText);
    b.label(area->transform(), "BetAmountLabel", {0, -kSpotHeight / 2 - 11},
            lostSpot(report, look.spot) ? "" : amountText(report.placed.amountOn(look.spot)), 16,
            kWhite, kDepthSpotText);
    addObject(b.world, pays->transform(), names::kBetSpotNames[i],
              place.centre + vec2(stack.x, -stack.y));
  }
  // The blinking spots: the winners' glow over the spots.
  const std::array<BET_SPOT_NAME, 5> blinkSpots = {
      BET_SPOT_NAME::PlayerSpot, BET_SPOT_NAME::BankerSpot, BET_SPOT_NAME::PlayerPairSpot,
      BET_SPOT_NAME::BankerPairSpot, BET_SPOT_NAME::TieSpot};
  for (std::size_t k = 0; k < blinkSpots.size(); ++k) {
    const auto look = std::find_if(kMySpots.begin(), kMySpots.end(),
                                   [&](const SpotLook& l) { return l.spot == blinkSpots[k]; });
    const SpotPlace& place = b.layout.spots[static_cast<std::size_t>(look - kMySpots.begin())];
    GameObject* glow = addObject(b.world, b.root, names::kBlinkSpotNames[k], place.centre);
    addSprite(*glow, "table_spot", {place.width + 8, kSpotHeight + 8}, kDepthSpot, kGold);
    const auto& won = report.winningSpots;
    glow->setActive(std::find(won.begin(), won.end(), blinkSpots[k]) != won.end());
  }
}

// --- seats

struct SampleSeat {
  const char* nickname;
  std::int64_t holding;
  std::array<std::int64_t, 5> bets;  // by BET_SPOT_NAME
};

// Show positions 1 to 4.
constexpr std::array<SampleSeat, 4> kOtherSeats = {{
    {"Mei", 12500, {200, 0, 0, 10, 0}},
    {"Kenji", 880, {0, 0, 50, 0, 5}},
    {"Ana", 41230, {1000, 25, 0, 0, 0}},
    {"Luca", 3075, {0, 0, 300, 0, 25}},
}};

// Small spots, their chips at the same small scale.
void addOtherSpots(Builder& b) {
  const TableLayout& l = b.layout;
  const float kScale = l.otherSpotScale;
  for (int show = 1; show <= 4; ++show) {
    const float x = l.seatX[static_cast<std::size_t>(show)];
    GameObject* bets = addObject(
        b.world, b.root, names::kOtherBetSpotsPrefix + std::to_string(show), {x, l.otherSpotsY});
    GameObject* pays = addObject(
        b.world, b.root, names::kOtherPaySpotsPrefix + std::to_string(show), {x, l.otherSpotsY});
    for (std::size_t k = 0; k < kMySpots.size(); ++k) {
      const SpotLook& look = kMySpots[k];
      const auto i = static_cast<std::size_t>(look.spot);
      const vec2 at(l.otherSpotSpacing * (static_cast<float>(k) - 2), 0);
      GameObject* spot = addObject(b.world, bets->transform(), names::kBetSpotNames[i], at);
      spot->setTag(spotTag(look.spot));
      spot->transform().localScale = vec3(kScale, kScale, 1);
      GameObject* area = addObject(b.world, spot->transform(), "Area", {0, 10});
      addSprite(*area, "table_spot", {50, 50}, kDepthSpot, look.colour);
      addObject(b.world, pays->transform(), names::kBetSpotNames[i],
                at + vec2(0, 22 * kScale / 0.6f));
    }
  }
}

// The labels are filled by the manager from the seat records.
void addAvatar(Builder& b, AVATAR_TYPE type, const char* driverSprite) {
  const float x = b.layout.seatX[showIndexOf(type)];
  const float seatY = b.layout.seatY;
  GameObject* avatar =
      addObject(b.world, b.root, names::kAvatarNames[static_cast<std::size_t>(type)], {x, seatY});
  GameObject* picture = addObject(b.world, avatar->transform(), names::kAvatarTextureName, {0, 0});
  addSprite(*picture, "table_avatar", {64, 64}, kDepthAvatar);
  GameObject* header = addObject(b.world, avatar->transform(), names::kAvatarHeaderName, {0, 0});
  addSprite(*header, names::kPlayerDriverSprite, {80, 80}, kDepthAvatar + 1)->setVisible(false);
  ui::UILabel* nick =
      b.label(avatar->transform(), "Nickname", {0, -50}, "", 16, kWhite, kDepthAvatarText);
  nick->supportEncoding = false;  // user text, shown as typed
  nick->transform().gameObject().setTag(names::kAvatarNickTag);
  // A driver's nickname turns black: a light plate under it.
  if (driverSprite) {
    GameObject* plate = addObject(b.world, avatar->transform(), "NicknamePlate", {0, -50});
    addSprite(*plate, "table_spot", {96, 22}, kDepthAvatar,
              driverSprite == names::kPlayerDriverSprite ? Color{1, 0.55f, 0.5f, 1}
                                                         : Color{1, 0.88f, 0.4f, 1});
  }
  ui::UILabel* chips =
      b.label(avatar->transform(), "ChipAmount", {0, -70}, "", 15, kGold, kDepthAvatarText);
  chips->transform().gameObject().setTag(names::kAvatarChipTag);
  // Where the avatar's lost and won chips travel to and from.
  addObject(b.world, b.root,
            names::kChipCollectingSpotPrefix + std::to_string(static_cast<int>(type)), {x, seatY});
  for (int k = 0; k < 3; ++k)
    addObject(b.world, b.root,
              names::kChipAnimationObjPrefix + std::to_string(static_cast<int>(type) * 3 + k),
              {x, seatY + 60});
}

// Avatar2 (seat 1) drives the Player cards, the local player (seat 0) the Banker cards.
constexpr int kPlayerDriverSeat = 1;
// Both numbers are used in two ways: as show positions in addSeats, which picks the nickname
// plates, and as seat indexes in updateAvatarAsDriver. They agree because seatPlayers gives each
// player the same seat and show index.
constexpr int kBankerDriverSeat = 0;

void addSeats(Builder& b) {
  for (std::size_t show = 0; show < kSeats; ++show)
    addAvatar(b, avatarAt(show),
              show == kPlayerDriverSeat   ? names::kPlayerDriverSprite
              : show == kBankerDriverSeat ? names::kBankerDriverSprite
                                          : nullptr);
  // The other players' squeeze markers: three each, by avatar type.
  for (int m = 0; m < names::kSqueezeOtherOpenCount; ++m) {
    const std::array<AVATAR_TYPE, 4> order = {AVATAR_TYPE::Avatar1, AVATAR_TYPE::Avatar2,
                                              AVATAR_TYPE::Avatar4, AVATAR_TYPE::Avatar5};
    addObject(
        b.world, b.root, names::kSqueezeOtherOpenPrefix + std::to_string(m),
        {b.layout.seatX[showIndexOf(order[static_cast<std::size_t>(m / 3)])] - 30 + 30 * (m % 3),
         b.layout.seatY + 50});
  }
}

void addTray(Builder& b, const std::vector<std::int64_t>& trayChips) {
  GameObject* tray =
      addObject(b.world, b.root, names::kPlayerChipSpotHolderName, {0, b.layout.trayY});
  for (std::size_t k = 0; k < names::kTraySlotNames.size(); ++k) {
    GameObject* slot = addObject(b.world, tray->transform(), names::kTraySlotNames[k],
                                 {-128.0f + 64.0f * static_cast<float>(k), 0});
    slot->setTag(Manager::kPlayerSpotTag);
    addSprite(*slot, "table_tray_slot", {58, 58}, kDepthSpot);
    if (k >= trayChips.size()) continue;
    b.label(slot->transform(), "ChipValue", {0, -19},
            table::ChipAmountConverter::toUpscaledAmount(trayChips[k]), 13, kWhite,
            kDepthSpotText + 4, 58);
  }
}

void addButtons(Builder& b) {
  struct Key {
    const char* name;
    const char* text;
    vec2 at;
    bool shown;
  };
  // The same-bet key shares the deal key's place, the pass key the clear key's.
  // Inside the felt's rim, right of the tray and below the seats' labels.
  const vec2 deal = b.layout.dealKey, clear = b.layout.clearKey;
  const Key keys[] = {{"SameBetButton", "STR_TABLE_REBET", deal, false},
                      {"DealButton", "STR_TABLE_DEAL", deal, true},
                      {"PassButton", "STR_TABLE_PASS", clear, false},
                      {"ClearButton", "STR_TABLE_CLEAR", clear, true}};
  for (const Key& key : keys) {
    GameObject* button = addObject(b.world, b.root, key.name, key.at);
    addSprite(*button, "popup_button", {80, 40}, kDepthSpot, {0.16f, 0.2f, 0.24f, 0.92f});
    b.label(button->transform(), "Text", {0, 0}, caption(key.text), 16, kGold, kDepthSpotText, 80);
    button->setActive(key.shown);
  }
}

// --- the table's marking card

// A few hands of the shoe so far, entered at once when the paper has
// started, then the paper shown.
class SampleShoe : public engine::ComponentOf<SampleShoe> {
 public:
  // Must be set before onStarted runs; while it is empty, nothing is entered and the paper is not
  // shown.
  engine::Ref<roads::BaccaratMarkingCard> paper;

 protected:
  void onStarted() override {
    using roads::MarkPairType;
    using roads::MarkType;
    if (!paper) return;
    const std::pair<MarkType, MarkPairType> hands[] = {
        {MarkType::Banker, MarkPairType::None}, {MarkType::Banker, MarkPairType::BankerPair},
        {MarkType::Player, MarkPairType::None}, {MarkType::Tie, MarkPairType::None},
        {MarkType::Player, MarkPairType::None}, {MarkType::Player, MarkPairType::PlayerPair},
        {MarkType::Banker, MarkPairType::None}, {MarkType::Player, MarkPairType::None},
        {MarkType::Banker, MarkPairType::None}, {MarkType::Banker, MarkPairType::None}};
    // The order matters, as each mark continues the roads left by those before it. Showing the
    // paper comes last, once all ten hands are on it.
    for (const auto& [type, pair] : hands)
      paper->addMarkOnCards(type, pair, false, /*immediately*/ true, -1);
    paper->displayMarkingCard(true);
  }
};

// The table's marking card: a Basic paper of the road engine, its Original
// road's six rows in the felt's top-left corner with cells of kTableCell
// design units, its first columns shown through a window. The paper is laid
// out in screen pixels, so it hangs from the UI root; `unit` is the pixels
// of one of the table's design units.
constexpr float kTableCell = 17;

// The frame of the paper's Original road: its centre in the card's pixels and
// its size in design units (with its border).
struct RoadFrame {
  vec2 centre{0};
  vec2 size{0};
};

RoadFrame originalRoadFrame(const roads::BaccaratMarkingCard& paper) {
  RoadFrame frame;
  for (Transform* part : paper.transform().children())
    if (part->gameObject().name() == "OriginalFrame")
      if (auto* sprite = part->gameObject().getComponent<ui::UISprite>()) {
        frame.centre = vec2(part->localPosition);
        frame.size = vec2(sprite->width, sprite->height);
      }
  return frame;
}

void addMarkingCard(World& world, Transform& uiRoot, const TableLayout& layout, float unit) {
  frame::SettingManager::instance();
  const float s = DefineManager::Ratio::ResizeScale();
  GameObject* holder = addObject(world, uiRoot, "TableMarkingCardHolder", glm::vec2(0));
  roads::BaccaratMarkingCard* paper =
      buildPaper(world, roads::DisplayType::Basic, &holder->transform());
  paper->gameObject().setTag(names::kTableMarkingCardTag);
  holder->addComponent<SampleShoe>()->paper = paper;

  const RoadFrame frame = originalRoadFrame(*paper);
  const float border = (frame.size.y - kOriginalRoad.cell * kOriginalRoad.rows) / 2;
  // The paper's cells measure kOriginalRoad.cell design units of its own, s pixels each.
  const float scale = kTableCell * unit / (kOriginalRoad.cell * s);
  holder->transform().localScale = vec3(scale, scale, 1);
  // Shown, the paper lies kCardShownY below the holder; the window's top-left
  // corner (its first cell) goes to the layout's place.
  const vec2 card(0, kCardShownY * s);
  const vec2 firstCell =
      card + frame.centre + vec2(-frame.size.x / 2 + border, frame.size.y / 2 - border) * s;
  holder->transform().localPosition = vec3(layout.cardTopLeft * unit - firstCell * scale, 0);
  // Only the first columns, and the frame's border around them.
  const vec2 shown(kOriginalRoad.cell * static_cast<float>(layout.cardColumns) + border,
                   frame.size.y);
  auto* window = holder->addComponent<ui::UIPanel>();
  window->clipRange =
      glm::vec4(firstCell + vec2(shown.x / 2 - border, -shown.y / 2 + border) * s, shown * s);
}

// --- the round, through the manager's operations

void seatPlayers(Manager& m, std::int64_t holding) {
  m.initSeatData();
  for (std::size_t show = 0; show < kSeats; ++show) {
    table::SeatData seat;
    seat._strUserid = "sample-" + std::to_string(show);
    seat._strNickname = show == 0 ? caption("STR_TABLE_YOU") : kOtherSeats[show - 1].nickname;
    seat._lChipHoldingAmount = show == 0 ? holding : kOtherSeats[show - 1].holding;
    seat._iShowIndex = seat._iSeatIndex = static_cast<std::int32_t>(show);
    seat._eUserType = avatarAt(show);
    m.allocateSeatData(avatarAt(show), seat);
    m.updateAvatarUIInfo(avatarAt(show));
  }
  m.updateAvatarAsDriver(kPlayerDriverSeat, kBankerDriverSeat);
}

// The table after the payout: the lost stakes have been collected, the
// others lie on their spots with the winnings beside them.
void layRoundChips(Manager& m, const table::TableRoundInput& round,
                   const table::PayoutReport& report) {
  for (std::size_t i = 0; i < table::kBetSpotCount; ++i) {
    const auto spot = static_cast<BET_SPOT_NAME>(i);
    if (lostSpot(report, spot)) continue;
    layChips(m, m.findBettingSpotBySpotName(spot, AVATAR_TYPE::AvatarPlayer),
             report.placed.amountOn(spot));
    for (std::size_t show = 1; show < kSeats; ++show)
      layChips(m, m.findOtherPlayersBetSpot(avatarAt(show), spot), kOtherSeats[show - 1].bets[i],
               kMaxOtherChipsShown);
  }
  for (const table::SpotPayout& payout : report.payouts)
    layChips(m, m.findPayingSpotBySpotName(payout.spot, AVATAR_TYPE::AvatarPlayer),
             payout.winnings);
  for (std::size_t k = 0; k < round.trayChips.size() && k < names::kTraySlotNames.size(); ++k)
    layChips(m, m.findPlayerChipSpot(static_cast<table::BET_SPOTS>(k)), round.trayChips[k]);
}

void dealHands(Manager& m, const table::TableRoundInput& round) {
  const auto hands = handsFor(round.result, round.pairResult);
  const table::SPOT_TYPE sides[] = {table::SPOT_TYPE::Player, table::SPOT_TYPE::Banker};
  // side is both the index into `sides` and the CARD_RESULT_TYPE value, so Player must stay first
  // and Banker second. The score is worked out from the dealt cards: the sample round gives Player
  // 2 + 4 = 6 and Banker 4 + 4 = 8, a Banker win with a Banker pair.
  for (int side = 0; side < 2; ++side) {
    for (std::size_t p = 0; p < hands[side].size(); ++p)
      dealCard(m, sides[side], static_cast<int>(p), hands[side][p]);
    m.enableCardResultTexture(static_cast<table::CARD_RESULT_TYPE>(side), handTotal(hands[side]));
  }
}

}  // namespace

bool tableHasChip(std::int64_t amount) {
  return std::binary_search(kDenominations.begin(), kDenominations.end(), amount);
}

std::string tableChipList() {
  std::string list;
  for (std::int64_t amount : kDenominations)
    list += (list.empty() ? "" : ", ") + std::to_string(amount);
  return list;
}

table::TableRoundInput sampleTableRound() {
  table::TableRoundInput round;
  round.limits = {10, 5000, 5, 500};
  round.holding = 6000;
  round.trayChips = {5, 25, 100, 500, 1000};
  // The bets come to 2125. With a Banker win and a Banker pair, the Banker and B PAIR bets win
  // while P PAIR and TIE lose, so the table shows both outcomes. Spots not set here are left at
  // the array's initial value.
  round.bets[static_cast<std::size_t>(BET_SPOT_NAME::BankerSpot)] = 1650;
  round.bets[static_cast<std::size_t>(BET_SPOT_NAME::PlayerPairSpot)] = 50;
  round.bets[static_cast<std::size_t>(BET_SPOT_NAME::BankerPairSpot)] = 125;
  round.bets[static_cast<std::size_t>(BET_SPOT_NAME::TieSpot)] = 300;
  round.result = BET_SPOT_NAME::BankerSpot;
  round.pairResult = PAIR_RESULT::BankerPair;
  return round;
}

void buildTableScene(World& world, const table::TableRoundInput& round) {
  const table::PayoutReport report = table::settleRound(round);
  GameObject* uiRoot = world.createObject("UI Root");
  uiRoot->addComponent<ui::UIRoot>();
  uiRoot->addComponent<frame::ScoreBorderInitialize>();
  GameObject* camera = world.createObject("Camera", &uiRoot->transform());
  camera->addComponent<engine::Camera>();
  // The table is laid out for the design screen of the screen's orientation.
  const TableLayout& layout = layoutForScreen();
  GameObject* tableRoot = addObject(world, uiRoot->transform(), "Baccarat Table", glm::vec2(0));
  frame::CommonScaleMaker& maker = scaleToScreen(*tableRoot);
  if (&layout == &kPortrait) {
    // The screen's own shape around the portrait design: both sides then
    // scale alike, and the whole table fits whichever side is short.
    const ui::DesignScreen& screen = ui::DesignScreen::current();
    const float aspect = screen.pixelHeight() / screen.pixelWidth();
    maker._fWidth = std::max(layout.design.x, layout.design.y / aspect);
    maker._fHeight = std::max(layout.design.y, layout.design.x * aspect);
    maker.apply();
  }
  GameObject* felt = addObject(world, tableRoot->transform(), "Felt", glm::vec2(0));
  addSprite(*felt, "table_felt", layout.felt, kDepthFelt);

  addChipTemplates(world);
  addCardTemplates(world);
  Builder b{world, tableRoot->transform(), layout};
  addDealerSide(b);
  addMySpots(b, report);
  addOtherSpots(b);
  addSeats(b);
  addTray(b, round.trayChips);
  addButtons(b);
  addMarkingCard(world, uiRoot->transform(), layout, maker._fUniformRatio);

  auto* manager = world.createObject("BaccaratTableManager")->addComponent<Manager>();
  manager->bindChipsAndSpots(tableRoot->transform());
  manager->bindSeatsAndCards(tableRoot->transform());
  manager->playerChipInfo = table::PlayerChipInfo(round.trayChips);
  Manager::_lMinBet = round.limits.minBet;
  Manager::_lMaxBet = round.limits.maxBet;
  Manager::_lMinTieBet = round.limits.minTieBet;
  Manager::_lMaxTieBet = round.limits.maxTieBet;
  seatPlayers(*manager, report.error.empty() ? report.holdingAfterPayout : round.holding);
  layRoundChips(*manager, round, report);
  dealHands(*manager, round);
}

void buildTableScene(World& world) {
  buildTableScene(world, sampleTableRound());
}

}  // namespace scenes
