/*
 * Checks how a paper card takes hands in, shows them and gives them up again. Hands come in at
 * once, as taps, as server result codes or by a message from the table, and go out by undo or by
 * clearing. Many tests take a picture before a change and expect an empty difference once it is
 * taken back. Cards of one test share the static six-card list, so the order in which they are
 * undone matters. A tap reaches the roads only when its flight ends, another tap follows or the
 * card is told to land it.
 */
#include "CardFixture.h"

#include <climits>
#include <cmath>

#include "engine/EnumName.h"
#include "frame/DefineManager/RoadColors.h"
#include "ui/BoxCollider.h"
#include "ui/UICamera.h"
#include "ui/UIWidget.h"
#include "vocabulary/MarkingCardHand.h"

using namespace roadtest;

namespace {

class CardTest : public CardFixture {
 protected:
  static const MarkList& six() { return BaccaratMarkingCard::sixCardMarksList; }

  // A paper without the panel reads as having no big mark, so an empty result alone does not prove
  // that the panel exists.
  static std::vector<engine::GameObject*> bigMarks(const BaccaratMarkingCard* card) {
    engine::GameObject* holder = card->gameObject().findChild("PanelBigMarker");
    return holder ? liveChildren(&holder->transform()) : std::vector<engine::GameObject*>{};
  }

  // A live tap: the hand shows as the big mark and lands when its animation ends.
  static void tap(BaccaratMarkingCard* card, std::string_view word) {
    const Hand hand = parseHands(word).at(0);
    card->didUserWin = hand.win;
    // The false argument sends the hand into flight, where add() passes true to put it on the
    // roads at once.
    card->addMarkOnCards(hand.type, hand.pair, hand.natural, false, hand.number);
  }

  // Lets a braced list stand inside EXPECT_EQ: the macro splits its arguments at commas that only
  // braces enclose, but not at those inside the parentheses of a call.
  static std::vector<int> counts(std::initializer_list<int> values) { return values; }
  static std::vector<std::string> labels(const BaccaratMarkingCard* card) {
    std::vector<std::string> out;
    for (const auto& l : card->resultCountLabels) out.push_back(l->text);
    return out;
  }
};

}  // namespace

TEST_F(CardTest, AStartedCardTakesTheTouchesThatHitNoWidget) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Basic);
  EXPECT_FALSE(card->didStartScript());
  frames(1);
  EXPECT_EQ(ui::UICamera::fallThrough.get(), &card->gameObject());
}

TEST_F(CardTest, ANoneHandChangesNothing) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B P");
  const Picture before = picture(*card);
  add(card, "N");
  EXPECT_EQ(difference(before, picture(*card)), "");
}

TEST_F(CardTest, EachLevelFeedsItsOwnRoads) {
  auto cards = papers({DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert});
  add(cards, "P B");
  const BaccaratMarkingCard* basic = cards[0];
  const BaccaratMarkingCard* advanced = cards[1];
  const BaccaratMarkingCard* expert = cards[2];
  for (const BaccaratMarkingCard* card : cards) EXPECT_EQ(results(card->originalMarksList), "P B");

  EXPECT_EQ(predicted(*basic, ChineseGroup::Group1, MarkType::Player), "");
  EXPECT_EQ(shownIcon(*basic, ChineseGroup::Group1, MarkType::Player), "");
  EXPECT_TRUE(basic->derivedRoads[0].marks.empty());
  EXPECT_EQ(basic->resultCounts(), std::vector<int>(7, 0)) << "a Basic card counts nothing";

  // After P B both columns are one deep. A next Player would open a column behind two equal ones,
  // a repeat; a next Banker would go deeper than the column to its left, a break.
  for (const BaccaratMarkingCard* card : {advanced, expert}) {
    EXPECT_EQ(predicted(*card, ChineseGroup::Group1, MarkType::Player), "R");
    EXPECT_EQ(shownIcon(*card, ChineseGroup::Group1, MarkType::Banker), "X");
  }
  EXPECT_TRUE(advanced->resultCounts().empty()) << "an Advanced card keeps no counts";

  EXPECT_EQ(results(six()), "P B");
  // The positions are Player, Banker, tie, natural, player pair, banker pair and total, so one
  // Player and one Banker give 1, 1 and a total of 2.
  EXPECT_EQ(expert->resultCounts(), counts({1, 1, 0, 0, 0, 0, 2}));
  EXPECT_EQ(labels(expert), (std::vector<std::string>{"1", "1", "0", "0", "0", "0", "2"}));
}

TEST_F(CardTest, CountsFollowEveryPartOfAHandBothWays) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B T");
  EXPECT_EQ(card->resultCounts(), counts({0, 1, 1, 0, 0, 0, 2}));
  add(card, "Ppbn");
  EXPECT_EQ(card->resultCounts(), counts({1, 1, 1, 1, 1, 1, 3}));
  EXPECT_EQ(labels(card), (std::vector<std::string>{"1", "1", "1", "1", "1", "1", "3"}));
  card->cancelOneStep();
  EXPECT_EQ(card->resultCounts(), counts({0, 1, 1, 0, 0, 0, 2}));
  EXPECT_EQ(labels(card), (std::vector<std::string>{"0", "1", "1", "0", "0", "0", "2"}));
  // From 0, 1, 1, 0, 0, 0, 2 the first hand adds a Banker, a natural and a banker pair, the second
  // a tie and a player pair, and the total rises by 2.
  add(card, "Bbn Tp");
  EXPECT_EQ(card->resultCounts(), counts({0, 2, 2, 1, 1, 1, 4}));
}

TEST_F(CardTest, UndoingTheOnlyHandClearsEverything) {
  auto cards = papers({DisplayType::Advanced, DisplayType::Expert});
  const Picture emptyAdvanced = picture(*cards[0]);
  const Picture emptyExpert = picture(*cards[1]);
  add(cards, "Ppbn7");
  for (BaccaratMarkingCard* card : cards) card->cancelOneStep();
  frames(1);
  EXPECT_EQ(difference(emptyAdvanced, picture(*cards[0])), "");
  EXPECT_EQ(difference(emptyExpert, picture(*cards[1])), "");
  EXPECT_EQ(labels(cards[1]), std::vector<std::string>(7, "0"));
}

TEST_F(CardTest, UndoRestoresEveryRoadOfEveryLevel) {
  auto cards = papers({DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert});
  add(cards, "B B P Bp P P T B");
  // Undo a tie, a Banker that opened a column, then a Player deep in one.
  for (const char* next : {"T", "P", "Bbn"}) {
    // The road ends in a single Banker. "T" therefore adds a tie to it, "P" opens a new column,
    // and "Bbn" puts a second Banker below the first.
    SCOPED_TRACE(next);
    std::vector<Picture> before;
    for (auto* card : cards) before.push_back(picture(*card));
    add(cards, next);
    for (auto* card : cards) card->cancelOneStep();
    frames(1);
    for (std::size_t i = 0; i < cards.size(); ++i)
      EXPECT_EQ(difference(before[i], picture(*cards[i])), "") << "card " << i;
  }
}

TEST_F(CardTest, ATieLeavesTheDerivedRoadsAloneOnAddAndUndo) {
  auto cards = papers({DisplayType::Advanced, DisplayType::Expert});
  add(cards, "B P P B B");
  const Picture before = picture(*cards[0]);
  add(cards, "T");
  for (auto* card : cards) card->cancelOneStep();
  frames(1);
  // Compared after both steps, so a derived mark or prediction that the undo took away for the tie
  // would be missing here.
  EXPECT_EQ(difference(before, picture(*cards[0])), "");
}

TEST_F(CardTest, TheExpertCardMustBeUndoneLast) {
  auto cards = papers({DisplayType::Expert, DisplayType::Advanced});
  BaccaratMarkingCard* expert = cards[0];
  BaccaratMarkingCard* advanced = cards[1];
  add(cards, "B P B T");
  ASSERT_EQ(advanced->derivedRoads[0].marks.size(), 1u);
  // The Expert's undo takes the tie off the shared list, which then ends in B. The Advanced card
  // reads that B as the hand to undo: its Original road drops the tie and keeps "B P B", but its
  // derived road gives up the mark that the third hand had brought.
  expert->cancelOneStep();
  advanced->cancelOneStep();
  EXPECT_EQ(expert->derivedRoads[0].marks.size(), 1u);
  EXPECT_EQ(results(advanced->originalMarksList), "B P B");
  EXPECT_TRUE(advanced->derivedRoads[0].marks.empty())
      << "the Advanced card took the Banker before the tie for the undone hand";
}

TEST_F(CardTest, UndoNeedsTheSharedRecordExceptForTheOnlyHand) {
  BaccaratMarkingCard* card = paper(DisplayType::Advanced);
  add(card, "B P B");
  const Picture before = picture(*card);
  card->cancelOneStep();
  // Without an Expert card nothing fills the shared record, so with three hands on the road the
  // undo leaves the card as it was.
  EXPECT_EQ(difference(before, picture(*card)), "");

  // The only hand is undone by clearing, which needs no shared record.
  BaccaratMarkingCard* single = paper(DisplayType::Advanced);
  const Picture none = picture(*single);
  add(single, "Pp");
  single->cancelOneStep();
  frames(1);
  EXPECT_EQ(difference(none, picture(*single)), "");

  BaccaratMarkingCard* empty = paper(DisplayType::Expert);
  const Picture nothing = picture(*empty);
  empty->cancelOneStep();
  EXPECT_EQ(difference(nothing, picture(*empty)), "");
}

TEST_F(CardTest, ClearingEmptiesTheRoadsPredictionsAndCounts) {
  auto cards = papers({DisplayType::Advanced, DisplayType::Expert});
  const Picture empty = picture(*cards[1]);
  add(cards, "B P B P P Tpb Bn");
  for (auto* card : cards) card->clearMarkingCard();
  frames(1);
  EXPECT_EQ(difference(empty, picture(*cards[1])), "");
  for (ChineseGroup group : roads::kChineseGroups)
    EXPECT_EQ(shownIcon(*cards[0], group, MarkType::Player), "");
  // A new hand on the first cell shows that the place for the next mark was reset along with the
  // list.
  add(cards, "P");
  EXPECT_EQ(markedCells(cards[0]->originalMarksList), "0,0");
}

// The units digit is the result, 0 Player, 1 Banker, 2 tie, and the tens digit less one is the
// pair value, except that a tens digit of 0 gives 3. So 21 is a Banker with pair 1, and 2 a tie
// with pair 3. Other units digits are ignored, and so are negative codes: -10 leaves a remainder
// of 0 and would pass for a Player if the sign were not looked at.
TEST_F(CardTest, ResultCodesCarryTheResultAndThePairs) {
  struct Case {
    int code;
    const char* expected;  // result letter and pair, or "" when ignored
  };
  const Case cases[] = {{0, "P3"},  {11, "B0"},    {21, "B1"}, {30, "P2"}, {32, "T2"},
                        {2, "T3"},  {45, ""},      {-1, ""},   {13, ""},   {40, "P3"},
                        {-10, ""},  {-20, ""},     {-30, ""},  {-11, ""},  {-22, ""},
                        {-100, ""}, {INT_MIN, ""}, {39, ""},   {12, "T0"}};
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::size_t before = card->originalMarksList.size();
    card->updateMarkingCardWithResultFromServer(c.code, true, 6);
    if (!*c.expected) {
      EXPECT_EQ(card->originalMarksList.size(), before);
      continue;
    }
    ASSERT_EQ(card->originalMarksList.size(), before + 1);
    const Mark& m = card->originalMarksList.back().model;
    EXPECT_EQ(results(card->originalMarksList).back(), c.expected[0]);
    EXPECT_EQ(static_cast<int>(m.TypeOfPair()), c.expected[1] - '0');
    EXPECT_TRUE(m.IsNatural());
    EXPECT_EQ(m.WinningNumber(), 6);
    EXPECT_EQ(six().size(), before + 1) << "added at once, on every road";
  }
}

TEST_F(CardTest, ATypeThatIsNoResultChangesNoRoad) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B P");
  const Picture before = picture(*card);
  for (int type : {3, -10, -1, 4, 30}) {
    SCOPED_TRACE(type);
    // Both ways in are tried. The 31 frames outlast a flight, so a tapped hand that had been
    // accepted would have landed by the comparison.
    for (bool immediately : {true, false}) {
      card->addMarkOnCards(static_cast<MarkType>(type), MarkPairType::Both, true, immediately, 5);
      frames(31);
      EXPECT_EQ(difference(before, picture(*card)), "");
    }
  }
}

TEST_F(CardTest, TheNaturalCountCanBeOverwrittenWithoutTouchingItsLabel) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "Bn");
  card->updateNaturalCount(5);
  EXPECT_EQ(card->resultCounts()[3], 5);
  EXPECT_EQ(card->resultCountLabels[3]->text, "1");
  BaccaratMarkingCard* advanced = paper(DisplayType::Advanced);
  advanced->updateNaturalCount(5);
  EXPECT_TRUE(advanced->resultCounts().empty());
}

TEST_F(CardTest, ATappedHandShowsItsBigMarkAndLandsHalfASecondLater) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  tap(card, "Pbw");
  auto shown = bigMarks(card);
  ASSERT_EQ(shown.size(), 1u);
  const engine::GameObject* big = shown[0];
  EXPECT_EQ(big->transform().localPosition, glm::vec3(0, 0, -15));
  EXPECT_EQ(big->transform().localScale, glm::vec3(1, 1, 1));
  EXPECT_EQ(sprite(big, "Mark")->color, roads::kColorBlue);
  EXPECT_EQ(label(big, "MarkType")->text, "P");
  EXPECT_TRUE(sprite(big, "BPair")->visible());
  EXPECT_FALSE(sprite(big, "PPair")->visible());
  EXPECT_TRUE(card->originalMarksList.empty());

  // At 60 frames a second a half-second flight is 30 frames long. Checking at 29 and 31 leaves a
  // frame on either side, so rounding in the summed frame times cannot decide the result.
  frames(29);
  EXPECT_TRUE(card->originalMarksList.empty()) << "still in flight after 29 frames";
  EXPECT_EQ(bigMarks(card).size(), 1u);
  frames(2);
  ASSERT_EQ(card->originalMarksList.size(), 1u);
  EXPECT_TRUE(bigMarks(card).empty());
  const Mark& m = card->originalMarksList[0].model;
  EXPECT_EQ(m.TypeOfPair(), MarkPairType::BankerPair);
  EXPECT_TRUE(m.DidUserWin());
  EXPECT_EQ(m.WinningNumber(), -1) << "a tapped hand carries no number";
  EXPECT_EQ(six().size(), 1u);
  EXPECT_EQ(card->resultCounts(), counts({1, 0, 0, 0, 0, 1, 1}));
  EXPECT_FALSE(card->didUserWin) << "reset once the hand is drawn";
}

TEST_F(CardTest, HandsInFlightLandInTapOrderWithTheirOwnWinFlags) {
  auto cards = papers({DisplayType::Advanced, DisplayType::Expert});
  BaccaratMarkingCard* card = cards[1];
  tap(card, "Bw");
  frames(10);
  tap(card, "P");
  frames(10);
  tap(card, "Tw");
  frames(5);
  tap(card, "Bn");
  // Each tap lands the hand before it: only the newest big mark shows.
  EXPECT_EQ(bigMarks(card).size(), 1u);
  EXPECT_EQ(results(card->originalMarksList), "B P T");
  frames(60);
  EXPECT_EQ(results(card->originalMarksList), "B P T B");
  // tap() overwrites the card's win flag before the earlier hand lands. The first hand still has
  // to count as won although the second tap set the flag to false, so each flight must carry its
  // own flag.
  const bool won[] = {true, false, true, false};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(card->originalMarksList[i].model.DidUserWin(), won[i]) << i;
  EXPECT_EQ(sprite(card->originalMarksList[0].gameObject.get(), "Mark")->spriteName,
            "marking_original_mark_win");
  EXPECT_EQ(sprite(card->originalMarksList[1].gameObject.get(), "Mark")->spriteName,
            "marking_original_mark_loss");
  EXPECT_TRUE(card->originalMarksList[3].model.IsNatural());
  EXPECT_TRUE(bigMarks(card).empty());
  // The tie is passed over, so B P B remains: its third column follows two of equal depth, which
  // gives the single R.
  EXPECT_EQ(derivedKinds(card->derivedRoads[0].marks), "R") << "the derived roads follow too";
  EXPECT_TRUE(cards[0]->originalMarksList.empty()) << "only the tapped card";
}

TEST_F(CardTest, EveryLevelShowsItsBigMarkOverThePaperUntilTheHandLands) {
  for (DisplayType level : {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert}) {
    SCOPED_TRACE(engine::enumName(level));
    BaccaratMarkingCard* card = paper(level);
    tap(card, "Pb");
    frames(15);
    const auto shown = bigMarks(card);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(sprite(shown[0], "Mark")->color, roads::kColorBlue);
    EXPECT_EQ(label(shown[0], "MarkType")->text, "P");
    EXPECT_TRUE(sprite(shown[0], "BPair")->visible());
    // Its centre lies on the paper, where it is seen.
    const engine::GameObject* background = card->gameObject().findChild("PaperBackground");
    ASSERT_TRUE(background);
    const auto* sheet = background->getComponent<ui::UIWidget>();
    // Taking the mark's origin into the background's own space leaves parent scales and offsets
    // out of the comparison; half the width and height are then the sheet's limits around its
    // centre.
    const glm::vec3 centre = background->transform().inverseTransformPoint(
        shown[0]->transform().transformPoint(glm::vec3(0)));
    EXPECT_LT(std::abs(centre.x), sheet->width / 2.0f);
    EXPECT_LT(std::abs(centre.y), sheet->height / 2.0f);
    EXPECT_TRUE(card->originalMarksList.empty());
    frames(16);
    EXPECT_EQ(results(card->originalMarksList), "P");
    EXPECT_TRUE(bigMarks(card).empty());
    card->clearMarkingCard();
  }
}

TEST_F(CardTest, APaperWithoutABigMarkStillLandsItsTapsOnTime) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Advanced);
  card->_goMarkBigTemplate = nullptr;
  frames(1);
  // Counted before the tap, so anything the flight adds below the card and fails to remove would
  // raise the number.
  const std::size_t children = liveChildren(&card->transform()).size();
  tap(card, "Pw");
  frames(29);
  EXPECT_TRUE(card->originalMarksList.empty());
  frames(2);
  ASSERT_EQ(card->originalMarksList.size(), 1u);
  EXPECT_TRUE(card->originalMarksList[0].model.DidUserWin());
  EXPECT_EQ(liveChildren(&card->transform()).size(), children) << "nothing left behind";
}

TEST_F(CardTest, ATappedNoneShowsItsBigMarkAndLeavesNothing) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B");
  const Picture before = picture(*card);
  tap(card, "N");
  EXPECT_EQ(bigMarks(card).size(), 1u);
  frames(31);
  EXPECT_TRUE(bigMarks(card).empty());
  EXPECT_EQ(difference(before, picture(*card)), "");
}

TEST_F(CardTest, AnUndoDuringAFlightRemovesTheHandBeforeIt) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  add(card, "B P");
  tap(card, "B");
  frames(10);
  // The hand in flight is not on the road yet, so the undo takes the Player. After 10 and 25
  // frames the flight has ended, and the Banker lands below the first one, at row 1 of column 0,
  // instead of opening a third column.
  card->cancelOneStep();
  EXPECT_EQ(results(card->originalMarksList), "B");
  frames(25);
  EXPECT_EQ(results(card->originalMarksList), "B B");
  EXPECT_EQ(markedCells(card->originalMarksList), "0,0 1,0");
}

TEST_F(CardTest, ShowingAndHidingMovesTheCardAndTheSelectedCardsTouchArea) {
  auto cards = papers({DisplayType::Advanced, DisplayType::Expert});  // Expert is selected
  // Starting from an unrelated height shows that showing and hiding set y outright, to -196.5 or
  // 1303.5, rather than move the card by a distance, and that x and z are kept.
  for (auto* card : cards) card->transform().localPosition = {12, 700, 3};
  BaccaratMarkingCard* advanced = cards[0];
  BaccaratMarkingCard* expert = cards[1];

  expert->displayMarkingCard(true);
  EXPECT_TRUE(expert->isMarkingCardDisplaying());
  EXPECT_EQ(expert->transform().localPosition, glm::vec3(12, -196.5f, 3));
  EXPECT_TRUE(expert->_colliderBackground->enabled());
  expert->displayMarkingCard(false);
  EXPECT_FALSE(expert->isMarkingCardDisplaying());
  EXPECT_EQ(expert->transform().localPosition, glm::vec3(12, 1303.5f, 3));
  EXPECT_FALSE(expert->_colliderBackground->enabled());

  // Switched on first, so that a hide which reached this collider would be seen to switch it off.
  advanced->_colliderBackground->setEnabled(true);
  advanced->displayMarkingCard(false);
  EXPECT_EQ(advanced->transform().localPosition, glm::vec3(12, 1303.5f, 3));
  EXPECT_TRUE(advanced->_colliderBackground->enabled()) << "not the selected level";
  advanced->displayMarkingCard(true);
  EXPECT_EQ(advanced->transform().localPosition.y, -196.5f);

  expert->displayMarkingCard(true);
  expert->clickClose();
  EXPECT_FALSE(expert->isMarkingCardDisplaying());
  EXPECT_EQ(expert->transform().localPosition.y, 1303.5f);
}

TEST_F(CardTest, HandsInFlightLandAtOnceWhenAsked) {
  auto cards = papers({DisplayType::Advanced, DisplayType::Expert});
  for (BaccaratMarkingCard* card : cards) {
    // No frame passes between the taps, so the first two land because of the tap after them and
    // only the third is left in flight.
    tap(card, "Bw");
    tap(card, "Pn");
    tap(card, "T");
  }
  frames(5);
  for (BaccaratMarkingCard* card : cards) {
    EXPECT_EQ(card->handsInFlight(), 1u) << "each tap landed the one before";
    card->landHandsInFlight();
    EXPECT_EQ(card->handsInFlight(), 0u);
    EXPECT_EQ(results(card->originalMarksList), "B P T");
  }
  EXPECT_TRUE(cards[1]->originalMarksList[0].model.DidUserWin());
  EXPECT_TRUE(cards[1]->originalMarksList[1].model.IsNatural());
  // Both cards took three hands, but the shared list holds three and not six, because only the
  // Expert card fills it.
  EXPECT_EQ(six().size(), 3u);
  // Well past the 30 frames of a flight: a timer left running by the forced landing would add the
  // tie again here.
  frames(60);
  EXPECT_EQ(results(cards[1]->originalMarksList), "B P T") << "nothing lands twice";
  EXPECT_TRUE(bigMarks(cards[1]).empty());
}

namespace {

// The table's game reaches its papers by name only: a hand, and the
// natural count.
TEST_F(CardTest, TheTableHandsAHandToItsPaperByName) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  card->gameObject().sendMessage(table::kAddHandFromTableOperation,
                                 table::MarkingCardHand{MarkType::Banker, MarkPairType::PlayerPair,
                                                        /*isNatural*/ true, /*didUserWin*/ true});
  frames(120);
  EXPECT_EQ(results(card->originalMarksList), "B");
  ASSERT_EQ(six().size(), 1u);
  EXPECT_EQ(six().back().model.TypeOfPair(), MarkPairType::PlayerPair);
  // What is checked is the returned value, not the count itself.
  EXPECT_TRUE(card->gameObject().sendMessage(table::kUpdateNaturalCountOperation, 3));
}

}  // namespace
