/*
 * Checks the Original road of a marking card: the cells its hands take, what an entry keeps of its
 * hand, and how a drawn mark looks. Hands are written as short strings and added to a card, and
 * the tests then read originalMarksList and the widgets of the scene objects its entries hold.
 * Settings are chosen before the card is made, so that it starts with them. A card from
 * unstartedPaper has its fields changed first and then needs a frame before it takes hands.
 */
#include <string>

#include "CardFixture.h"
#include "frame/DefineManager/RoadColors.h"
#include "roads/RoadCases.h"
#include "ui/UIWidget.h"

using namespace roadtest;

namespace {

class OriginalRoadTest : public CardFixture {};

}  // namespace

TEST_F(OriginalRoadTest, PlacesEveryHandInItsCells) {
  for (const PlacementCase& c : kPlacementCases) {
    SCOPED_TRACE(c.name);
    // The tie mode is part of the case, so it is set before the card that must start with it is
    // made.
    settings().setTieMark(c.tieMode);
    BaccaratMarkingCard* card = paper(DisplayType::Basic);
    add(card, c.hands);
    EXPECT_EQ(markedCells(card->originalMarksList), c.marked);
    EXPECT_EQ(actualCells(card->originalMarksList), c.actual);
    EXPECT_EQ(drawnFlags(card->originalMarksList), c.drawn);
    // Every drawn mark sits on its cell, 31 units a cell from the first one.
    const glm::vec3 first = card->FirstPositionOfOrgCard();
    for (const auto& entry : card->originalMarksList) {
      // In slash mode a tie after the first hand keeps its entry but has no object, so there is no
      // position to check.
      if (!entry.gameObject) continue;
      // Columns move right and rows move down: a mark at row 2, column 1 belongs at first.x + 31,
      // first.y - 62.
      EXPECT_EQ(entry.gameObject->transform().localPosition,
                glm::vec3(first.x + 31.0f * entry.model.MarkedColumn(),
                          first.y - 31.0f * entry.model.MarkedRow(), -2.0f));
    }
    // A case needs an empty road, so the old card is destroyed and a frame is run before the next
    // one is made.
    world.destroy(&card->gameObject());
    frames(1);
  }
}

TEST_F(OriginalRoadTest, AShorterColumnLimitTurnsEarlier) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Basic);
  // The limit has to be in place before the first frame starts the card. With four rows the fifth
  // Banker cannot go below row 3 and turns right to 3,1. The Player run then opens column 1 at the
  // top, in 0,1 and 1,1.
  card->MAX_ROW_NUM = 4;
  frames(1);
  add(card, "5B 2P");
  EXPECT_EQ(markedCells(card->originalMarksList), "0,0 1,0 2,0 3,0 3,1 0,1 1,1");
}

TEST_F(OriginalRoadTest, EveryEntryKeepsItsHand) {
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  // The result letter comes first; then p or b adds a pair of that side, n a natural, a digit the
  // winning number and w a win of the user. Bpn3w is thus a Banker with a Player pair, natural,
  // number 3, won.
  add(card, "Bpn3w Tb P9");
  ASSERT_EQ(card->originalMarksList.size(), 3u);
  const Mark& b = card->originalMarksList[0].model;
  EXPECT_EQ(b.TypeOfPair(), MarkPairType::PlayerPair);
  EXPECT_TRUE(b.IsNatural());
  EXPECT_EQ(b.WinningNumber(), 3);
  EXPECT_TRUE(b.DidUserWin());
  const Mark& t = card->originalMarksList[1].model;
  EXPECT_EQ(t.TypeOfMark(), MarkType::Tie);
  EXPECT_EQ(t.TypeOfPair(), MarkPairType::BankerPair);
  EXPECT_FALSE(t.DidUserWin());
  EXPECT_EQ(card->originalMarksList[2].model.WinningNumber(), 9);
  for (const auto& entry : card->originalMarksList)
    EXPECT_TRUE(entry.script) << "a drawn Original mark carries its appearance component";
}

namespace {
// One hand and the look its mark must have: the win flag picks the sprite, the result picks the
// colour.
struct LookCase {
  const char* hand;
  const char* markSprite;
  engine::Color markColor;
  const char* number;
  engine::Color numberColor;
  bool natural, bankerPair, playerPair;
};

// The number is orange for a natural, otherwise white on a win and black without one. Bwn0 is both
// won and natural and shows that the natural goes first.
const LookCase kLooks[] = {
    {"Bw", "marking_original_mark_win", roads::kColorRed, "", roads::kColorWhite, false, false,
     false},
    {"P", "marking_original_mark_loss", roads::kColorBlue, "", roads::kColorBlack, false, false,
     false},
    {"Pn7", "marking_original_mark_loss", roads::kColorBlue, "7", roads::kColorOrange, true, false,
     false},
    {"B7", "marking_original_mark_loss", roads::kColorRed, "7", roads::kColorBlack, false, false,
     false},
    {"Bwn0", "marking_original_mark_win", roads::kColorRed, "0", roads::kColorOrange, true, false,
     false},
    {"Bb", "marking_original_mark_loss", roads::kColorRed, "", roads::kColorBlack, false, true,
     false},
    {"Pp", "marking_original_mark_loss", roads::kColorBlue, "", roads::kColorBlack, false, false,
     true},
    {"Tpbw4", "marking_original_mark_win", roads::kColorGreen, "4", roads::kColorWhite, false, true,
     true},
};
}  // namespace

TEST_F(OriginalRoadTest, AMarkShowsItsResultWinNumberNaturalAndPairs) {
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  for (const LookCase& c : kLooks) {
    SCOPED_TRACE(c.hand);
    add(card, c.hand);
    // The hands share one card, so the mark of the case is the last entry, not the first.
    const engine::GameObject* mark = card->originalMarksList.back().gameObject.get();
    ASSERT_TRUE(mark);
    EXPECT_EQ(sprite(mark, "Mark")->spriteName, c.markSprite);
    EXPECT_TRUE(sprite(mark, "Mark")->visible());
    EXPECT_EQ(sprite(mark, "Mark")->color, c.markColor);
    // A winning number of 0 is a real number and shows as "0"; a hand without a number leaves the
    // text empty.
    EXPECT_EQ(label(mark, "WinningNumber")->text, c.number);
    EXPECT_EQ(label(mark, "WinningNumber")->color, c.numberColor);
    EXPECT_TRUE(label(mark, "WinningNumber")->visible()) << "shown, even when empty";
    EXPECT_EQ(sprite(mark, "Natural")->visible(), c.natural);
    EXPECT_EQ(sprite(mark, "BPair")->visible(), c.bankerPair);
    EXPECT_EQ(sprite(mark, "PPair")->visible(), c.playerPair);
    // A dot has the colour of its side, not of the result, and has it even while hidden, so this
    // holds for each case.
    EXPECT_EQ(sprite(mark, "BPair")->color, roads::kColorRed);
    EXPECT_EQ(sprite(mark, "PPair")->color, roads::kColorBlue);
    // Ties have cells of their own here, so neither slash shows, not even on the tie that ends the
    // table.
    EXPECT_FALSE(sprite(mark, "Tie")->visible());
    EXPECT_FALSE(sprite(mark, "FirstTie")->visible());
  }
}

TEST_F(OriginalRoadTest, TheSettingsReadAtStartShapeNewMarks) {
  settings().setPairMark(false);
  settings().setWinningNumber(false);
  settings().setMarkingColor(frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  EXPECT_EQ(card->PBColor(), roads::PBColorSetting::PRed_BBlue);
  EXPECT_FALSE(card->IsPairMarkEnabled());
  EXPECT_FALSE(card->IsWinningMarkEnabled());
  // Both hands have both pairs, so a hidden dot can only be the work of the setting.
  add(card, "Ppb5 Bpb");
  const engine::GameObject* player = card->originalMarksList[0].gameObject.get();
  const engine::GameObject* banker = card->originalMarksList[1].gameObject.get();
  EXPECT_EQ(sprite(player, "Mark")->color, roads::kColorRed);
  EXPECT_EQ(sprite(banker, "Mark")->color, roads::kColorBlue);
  for (const engine::GameObject* mark : {player, banker}) {
    EXPECT_FALSE(sprite(mark, "PPair")->visible());
    EXPECT_FALSE(sprite(mark, "BPair")->visible());
    // Hidden dots still follow the scheme: with Player red, the Player dot is red and the Banker
    // dot blue on either mark.
    EXPECT_EQ(sprite(mark, "PPair")->color, roads::kColorRed);
    EXPECT_EQ(sprite(mark, "BPair")->color, roads::kColorBlue);
    EXPECT_FALSE(label(mark, "WinningNumber")->visible());
  }
  EXPECT_EQ(label(player, "WinningNumber")->text, "5") << "kept for when numbers are shown";
}

TEST_F(OriginalRoadTest, SlashModeShowsOneSlashOnTheMarkBeforeARunOfTies) {
  settings().setTieMark(false);
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  add(card, "B");
  // The slash is a widget of the Banker's own mark, so this one pointer can be watched while the
  // later hands come in.
  const engine::GameObject* banker = card->originalMarksList[0].gameObject.get();
  EXPECT_FALSE(sprite(banker, "Tie")->visible());
  add(card, "T");
  EXPECT_TRUE(sprite(banker, "Tie")->visible());
  EXPECT_EQ(sprite(banker, "Tie")->color, roads::kColorGreen);
  add(card, "T");
  EXPECT_TRUE(sprite(banker, "Tie")->visible());
  EXPECT_EQ(liveChildren(card->originalMarkingCard.get()).size(), 2u)
      << "the background and the Banker: the ties drew nothing of their own";
  add(card, "P");
  // The Player is entry 3, since the two ties keep entries 1 and 2 without objects. No tie follows
  // it, so it has no slash.
  EXPECT_FALSE(sprite(card->originalMarksList[3].gameObject.get(), "Tie")->visible());
  EXPECT_TRUE(sprite(banker, "Tie")->visible());
}

TEST_F(OriginalRoadTest, SlashModeDrawsAFirstTieAsItsSlashAloneAndTheFirstResultOverIt) {
  settings().setTieMark(false);
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  // The opening tie has no mark before it to carry a slash. Its pairs and number are there to show
  // that they stay hidden.
  add(card, "Tpb5 T Bb");
  const engine::GameObject* tie = card->originalMarksList[0].gameObject.get();
  ASSERT_TRUE(tie);
  EXPECT_TRUE(sprite(tie, "FirstTie")->visible());
  for (const char* hidden : {"Mark", "Tie", "PPair", "BPair"})
    EXPECT_FALSE(sprite(tie, hidden)->visible()) << hidden;
  EXPECT_FALSE(label(tie, "WinningNumber")->visible());
  const engine::GameObject* banker = card->originalMarksList[2].gameObject.get();
  ASSERT_TRUE(banker);
  // The opening tie does not use up its cell, so the first result lands on the same spot and the
  // two objects overlap.
  EXPECT_EQ(banker->transform().localPosition, tie->transform().localPosition);
  EXPECT_TRUE(sprite(banker, "Mark")->visible());
  EXPECT_TRUE(sprite(banker, "BPair")->visible());
  EXPECT_FALSE(sprite(banker, "FirstTie")->visible());
  EXPECT_FALSE(sprite(banker, "Tie")->visible()) << "the second tie came before it";
  EXPECT_TRUE(sprite(tie, "FirstTie")->visible()) << "the second tie leaves the first alone";
}

TEST_F(OriginalRoadTest, ACompactCardCopiesItsReadyMadeMarks) {
  settings().setMarkingColor(frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Basic);
  // This makes the card compact. It is set before the first frame because the card starts with it.
  card->_bIsTableDetail = true;
  frames(1);
  add(card, "P Bw T Pw");
  // A copy is named after its template with "(Clone)" added, so the name tells which ready-made
  // mark was used.
  auto copyOf = [&](int templateIndex) {
    return card->originMarkTemplates[static_cast<std::size_t>(templateIndex)]->name() + "(Clone)";
  };
  // Under Player red the Player takes the red mark (1) and the Banker the blue one (0).
  const int expected[] = {1, 3, 2, 4};
  // A win moves the choice three on: blue 0 becomes 3 and red 1 becomes 4. The tie takes 2.
  ASSERT_EQ(card->originalMarksList.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(card->originalMarksList[i].gameObject->name(), copyOf(expected[i])) << i;
  // 22-unit cells, the first one from the 840 x 186 background.
  EXPECT_EQ(card->FirstPositionOfOrgCard(), glm::vec3(-410.0f, 83.0f, 0.0f));
  // The Banker opens column 1, at -410 + 22 = -388. The tie goes below it, at 83 - 22 = 61.
  EXPECT_EQ(card->originalMarksList[1].gameObject->transform().localPosition,
            glm::vec3(-388.0f, 83.0f, -2.0f));
  EXPECT_EQ(card->originalMarksList[2].gameObject->transform().localPosition,
            glm::vec3(-388.0f, 61.0f, -2.0f));
}

TEST_F(OriginalRoadTest, ACompactCardInSlashModeDrawsNoTieAtAll) {
  settings().setTieMark(false);
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Basic);
  card->_bIsTableDetail = true;
  frames(1);
  add(card, "T B T P");
  // Unlike a full-size card, a compact one draws nothing even for the opening tie.
  EXPECT_EQ(drawnFlags(card->originalMarksList), "-D-D");
  // A tie records the cell that is next in line without taking it: the first shares 0,0 with the
  // Banker, the second notes 1,0 below it, and the Player opens column 1.
  EXPECT_EQ(markedCells(card->originalMarksList), "0,0 0,0 1,0 0,1");
}
