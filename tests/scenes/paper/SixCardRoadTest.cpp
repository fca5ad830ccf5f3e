/*
 * Checks the six-card road, where the hands of the shoe fill columns of six in the order they
 * come. Its list is static: the Expert card adds to it and draws its marks, while clearing a card
 * of another level empties it too. The tests therefore read it through six() and not through a
 * card, and they must start from an empty list for their indexes to hold.
 */
#include "CardFixture.h"
#include "frame/DefineManager/RoadColors.h"
#include "ui/UIWidget.h"

using namespace roadtest;

namespace {
class SixCardRoadTest : public CardFixture {
 protected:
  static const MarkList& six() { return BaccaratMarkingCard::sixCardMarksList; }
};
}  // namespace

TEST_F(SixCardRoadTest, FillsColumnsOfSixTopToBottomTiesIncluded) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B T P T B B P T B P B B B");
  // The cell follows from the hand's index: index 6 starts column 1, as 6 % 6 is 0 and 6 / 6 is 1,
  // and index 12 starts column 2.
  EXPECT_EQ(markedCells(six()), "0,0 1,0 2,0 3,0 4,0 5,0 0,1 1,1 2,1 3,1 4,1 5,1 0,2");
  EXPECT_EQ(results(six()), "B T P T B B P T B P B B B");
  // 43-unit cells from the 390 x 260 background.
  for (const auto& entry : six()) {
    ASSERT_TRUE(entry.gameObject);
    // The list is shared, but the drawn marks hang under this card's own panel.
    EXPECT_EQ(&entry.gameObject->transform().parent()->gameObject(),
              &card->sixMarkingCard->gameObject());
    // For the last hand, at 0,2, this gives x = -174.5 + 86 = -88.5 and y = 109.5.
    EXPECT_EQ(entry.gameObject->transform().localPosition,
              glm::vec3(-174.5f + 43.0f * entry.model.MarkedColumn(),
                        109.5f - 43.0f * entry.model.MarkedRow(), -2.0f));
    // This road places its marks by the marked cell alone; the actual cell stays at 0,0.
    EXPECT_EQ(entry.model.ActualRow(), 0);
    EXPECT_EQ(entry.model.ActualColumn(), 0);
    EXPECT_TRUE(entry.script);
  }
}

TEST_F(SixCardRoadTest, KeepsTheHandButNoWinningNumber) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "Ppn7w");
  ASSERT_EQ(six().size(), 1u);
  const Mark& m = six()[0].model;
  EXPECT_EQ(m.TypeOfMark(), MarkType::Player);
  EXPECT_EQ(m.TypeOfPair(), MarkPairType::PlayerPair);
  EXPECT_TRUE(m.IsNatural());
  // The hand was added with number 7, but this road records -1, no number.
  EXPECT_EQ(m.WinningNumber(), -1);
}

TEST_F(SixCardRoadTest, ATieTakesAGreenCellAlsoInSlashMode) {
  settings().setTieMark(false);
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B T");
  ASSERT_EQ(six().size(), 2u);
  const engine::GameObject* tie = six()[1].gameObject.get();
  ASSERT_TRUE(tie);
  EXPECT_EQ(sprite(tie, "Mark")->color, roads::kColorGreen);
  EXPECT_EQ(label(tie, "MarkType")->text, "T");
  EXPECT_EQ(label(six()[0].gameObject.get(), "MarkType")->text, "B");
  EXPECT_EQ(markedCells(six()), "0,0 1,0");
  // The same tie has no mark of its own on the Original road, where it is a slash on the Banker.
  EXPECT_EQ(drawnFlags(card->originalMarksList), "D-");
}

TEST_F(SixCardRoadTest, ShowsPairDotsWhateverThePairSetting) {
  settings().setPairMark(false);
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "Bpb Pb Tp B");
  // One flag per hand: Bpb has both pairs, Pb the Banker's, Tp the Player's and B none.
  const bool bankerDot[] = {true, true, false, false};
  const bool playerDot[] = {true, false, true, false};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const engine::GameObject* mark = six()[i].gameObject.get();
    EXPECT_EQ(sprite(mark, "BPair")->visible(), bankerDot[i]);
    EXPECT_EQ(sprite(mark, "PPair")->visible(), playerDot[i]);
    // The Original marks of the same hands show that the setting did reach the card.
    const engine::GameObject* original = card->originalMarksList[i].gameObject.get();
    EXPECT_FALSE(sprite(original, "BPair")->visible());
    EXPECT_FALSE(sprite(original, "PPair")->visible());
  }
}

TEST_F(SixCardRoadTest, ColoursFollowTheScheme) {
  struct Case {
    frame::SETTING_SCORECARD_PLAYERCOLOR scheme;
    engine::Color player, banker;
  };
  for (const Case& c : {Case{frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK,
                             roads::kColorBlue, roads::kColorRed},
                        Case{frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED,
                             roads::kColorRed, roads::kColorBlue}}) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    // The static list does not belong to one card, so it is emptied here to make six()[0] this
    // round's Player.
    BaccaratMarkingCard::sixCardMarksList.clear();
    settings().setMarkingColor(c.scheme);
    BaccaratMarkingCard* card = paper(DisplayType::Expert);
    add(card, "Ppb Bpb");
    const engine::GameObject* player = six()[0].gameObject.get();
    EXPECT_EQ(sprite(player, "Mark")->color, c.player);
    // A dot takes its side's colour, so on a Player mark the Player dot matches the mark and the
    // Banker dot does not.
    EXPECT_EQ(sprite(player, "PPair")->color, c.player);
    EXPECT_EQ(sprite(player, "BPair")->color, c.banker);
    EXPECT_EQ(label(player, "MarkType")->text, "P");
    EXPECT_EQ(sprite(six()[1].gameObject.get(), "Mark")->color, c.banker);
    world.destroy(&card->gameObject());
    frames(1);
  }
}

TEST_F(SixCardRoadTest, OnlyTheExpertCardFillsTheSharedRoad) {
  auto cards = papers({DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert});
  // Each of the three cards gets these hands; if each recorded them here, there would be nine
  // entries.
  add(cards, "B P T");
  EXPECT_EQ(six().size(), 3u) << "one entry per hand, from the Expert card alone";
}

TEST_F(SixCardRoadTest, ClearingAnyCardEmptiesTheSharedRoad) {
  auto cards = papers({DisplayType::Basic, DisplayType::Expert});
  BaccaratMarkingCard* basic = cards[0];
  BaccaratMarkingCard* expert = cards[1];
  add(cards, "B B P T B P B");
  // The objects are noted before the clearing, because the list that leads to them is empty
  // afterwards.
  std::vector<engine::GameObject*> drawn;
  for (const auto& entry : six()) drawn.push_back(entry.gameObject.get());
  basic->clearMarkingCard();
  EXPECT_TRUE(six().empty());
  for (engine::GameObject* mark : drawn) EXPECT_TRUE(mark->isDestroyed());
  EXPECT_EQ(expert->originalMarksList.size(), 7u) << "the Expert card's own roads stay";
  // The cell comes from the length of the shared road, so this hand starts at 0,0 although it is
  // the eighth on the Expert card.
  add(expert, "P");
  ASSERT_EQ(six().size(), 1u);
  EXPECT_EQ(markedCells(six()), "0,0");
}
