// One card's roads as rules alone (RoadSheet): the derived roads and their
// predictions, the six-card road that is the shoe's hand log, the counts,
// undo and clear, and random shoes against a reference computed another way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "roads/ReferenceRoads.h"
#include "roads/RoadCases.h"
#include "roads/RoadSheet.h"
#include "roads/RoadWords.h"

using namespace roadtest;
using roads::PlacementRules;
using roads::RoadSheet;
using roads::SixCardRoad;

namespace {

// The win flag is not an argument of addHand, so it is written to the sheet first. It is written
// for losing hands too, so a true left by an earlier hand cannot carry over to this one.
void add(RoadSheet& sheet, const Hand& hand) {
  sheet.didUserWin = hand.win;
  sheet.addHand(hand.type, hand.pair, hand.natural, hand.number);
}

// Each hand reaches every listed sheet, in list order, before the next hand is read, so the sheets
// stay level with each other and with the hand log they share.
void add(const std::vector<RoadSheet*>& sheets, std::string_view hands) {
  for (const Hand& hand : parseHands(hands))
    for (RoadSheet* sheet : sheets) add(*sheet, hand);
}

// "<next Player>/<next Banker>" in R (repeat) and X (break); "" before the road starts.
std::string predictions(const RoadSheet& sheet, ChineseGroup group) {
  // A road can have a prediction before it has a mark: after "B B P" Group 1 gives "R/X" with no
  // mark yet. An empty text therefore means not started, rather than no marks.
  const auto& next = sheet.derived(group).prediction();
  if (!next) return "";
  return derivedLetter(next->forSide(MarkType::Player).TypeOfMark()) + "/" +
         derivedLetter(next->forSide(MarkType::Banker).TypeOfMark());
}

// Everything a sheet records, as text, to compare two moments of it.
std::string recordsOf(const RoadSheet& sheet) {
  // The shared hand log is part of the text, so a text taken before a hand matches again only once
  // the log has been shortened too. Pairs, naturals, win flags and winning numbers are not in it
  // as mark data; checkSheet compares those mark by mark.
  std::ostringstream out;
  out << results(sheet.original().marks()) << " | " << markedCells(sheet.original().marks())
      << " | " << actualCells(sheet.original().marks());
  for (ChineseGroup group : roads::kChineseGroups)
    out << " | " << derivedKinds(sheet.derived(group).marks()) << " "
        << markedCells(sheet.derived(group).marks()) << " next " << predictions(sheet, group);
  out << " | six " << results(sheet.handLog().marks()) << " | counts";
  for (int count : sheet.counts()) out << ' ' << count;
  return out.str();
}

// All sheets of a test write to and read from the one log. It is declared before the sheets, so it
// is destroyed after them, and the sheets sit behind unique_ptr so that references handed out by
// sheet() stay valid when the vector grows.
class RoadSheetTest : public ::testing::Test {
 protected:
  RoadSheet& sheet(DisplayType level, PlacementRules rules = {}) {
    sheets.push_back(std::make_unique<RoadSheet>(level, rules, log));
    return *sheets.back();
  }
  SixCardRoad log;
  std::vector<std::unique_ptr<RoadSheet>> sheets;
};

}  // namespace

TEST_F(RoadSheetTest, EachDerivedRoadComparesColumnsItsNumberApart) {
  for (const DerivedCase& c : kDerivedCases) {
    SCOPED_TRACE(c.hands);
    log.clear();
    RoadSheet& advanced = sheet(DisplayType::Advanced);
    add({&advanced}, c.hands);
    for (std::size_t g = 0; g < 3; ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      const ChineseGroup group = roads::kChineseGroups[g];
      EXPECT_EQ(derivedKinds(advanced.derived(group).marks()), c.kinds[g]);
      EXPECT_EQ(markedCells(advanced.derived(group).marks()), c.cells[g]);
      EXPECT_EQ(predictions(advanced, group), c.predictions[g]);
      // Started is a matter of having a prediction, not a mark. For "B B P" Group 1 expects no
      // kinds and no cells, yet "R/X", so hasStarted must be true; an empty expected prediction
      // means false.
      EXPECT_EQ(advanced.derived(group).hasStarted(advanced.original().marks()),
                *c.predictions[g] != '\0');
    }
  }
}

// Seven columns of one hand each give Group 1 five repeats, the first at the third hand. Four fill
// rows 0 to 3, and the fifth turns right to 3,1 where a six-row road would go on to 4,0.
TEST_F(RoadSheetTest, TheColumnLimitAppliesToTheDerivedRoadsToo) {
  RoadSheet& advanced = sheet(DisplayType::Advanced, {.maxRows = 4});
  add({&advanced}, "B P B P B P B");
  EXPECT_EQ(markedCells(advanced.derived(ChineseGroup::Group1).marks()), "0,0 1,0 2,0 3,0 3,1");
}

TEST_F(RoadSheetTest, EachLevelKeepsItsOwnRoads) {
  RoadSheet& basic = sheet(DisplayType::Basic);
  RoadSheet& advanced = sheet(DisplayType::Advanced);
  RoadSheet& expert = sheet(DisplayType::Expert);
  add({&basic, &advanced, &expert}, "P B");
  for (const RoadSheet* s : {&basic, &advanced, &expert})
    EXPECT_EQ(results(s->original().marks()), "P B");
  EXPECT_EQ(predictions(basic, ChineseGroup::Group1), "");
  EXPECT_EQ(basic.counts(), std::vector<int>(7, 0)) << "a Basic sheet counts nothing";
  EXPECT_EQ(predictions(advanced, ChineseGroup::Group1), "R/X");
  EXPECT_EQ(predictions(expert, ChineseGroup::Group1), "R/X");
  EXPECT_TRUE(advanced.counts().empty()) << "an Advanced sheet keeps no counts";
  EXPECT_EQ(results(log.marks()), "P B") << "the Expert sheet alone writes the hand log";
  // The slots are Player, Banker, tie, naturals, Player pairs, Banker pairs and all hands. "P B"
  // gives one Player, one Banker and a total of 2.
  EXPECT_EQ(expert.counts(), (std::vector<int>{1, 1, 0, 0, 0, 0, 2}));
}

TEST_F(RoadSheetTest, TheSixCardRoadFillsColumnsOfSixAndKeepsNoWinningNumber) {
  RoadSheet& expert = sheet(DisplayType::Expert, {.tieMode = false});
  add({&expert}, "Ppn7w T P T B B P T B P B B B");
  // Hand i lands at row i % 6, column i / 6, whatever its result, so the thirteenth hand (i = 12)
  // opens column 2 at 0,2. This road fills in only the marked cell; the actual cell stays 0,0.
  EXPECT_EQ(markedCells(log.marks()), "0,0 1,0 2,0 3,0 4,0 5,0 0,1 1,1 2,1 3,1 4,1 5,1 0,2");
  EXPECT_EQ(actualCells(log.marks()), "0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0 0,0");
  EXPECT_EQ(results(log.marks()), "P T P T B B P T B P B B B")
      << "ties take cells in slash mode too";
  const Mark& first = log.marks()[0];
  EXPECT_EQ(first.TypeOfPair(), MarkPairType::PlayerPair);
  EXPECT_TRUE(first.IsNatural());
  EXPECT_EQ(first.WinningNumber(), -1);
}

TEST_F(RoadSheetTest, CountsFollowEveryPartOfAHandBothWays) {
  RoadSheet& expert = sheet(DisplayType::Expert);
  add({&expert}, "B T");
  EXPECT_EQ(expert.counts(), (std::vector<int>{0, 1, 1, 0, 0, 0, 2}));
  // One hand can move several slots: this one adds to Player, naturals, both pair slots and the
  // total, and the undo below must take back all five.
  add({&expert}, "Ppbn");
  EXPECT_EQ(expert.counts(), (std::vector<int>{1, 1, 1, 1, 1, 1, 3}));
  expert.cancelOneStep();
  EXPECT_EQ(expert.counts(), (std::vector<int>{0, 1, 1, 0, 0, 0, 2}));
  add({&expert}, "Bbn Tp");
  EXPECT_EQ(expert.counts(), (std::vector<int>{0, 2, 2, 1, 1, 1, 4}));
}

// The text compared includes the hand log and the counts, so the None hand must not raise the
// total or take a cell in the log either.
TEST_F(RoadSheetTest, ANoneHandChangesNothing) {
  RoadSheet& expert = sheet(DisplayType::Expert);
  add({&expert}, "B P");
  const std::string before = recordsOf(expert);
  add({&expert}, "N");
  EXPECT_EQ(recordsOf(expert), before);
}

TEST_F(RoadSheetTest, UndoRestoresEveryRoadOfEveryLevel) {
  std::vector<RoadSheet*> all = {&sheet(DisplayType::Basic), &sheet(DisplayType::Advanced),
                                 &sheet(DisplayType::Expert)};
  // The hands end on a Banker that opened a column. From there T adds a tie, P opens the next
  // column and Bbn deepens the Banker's column. Each is undone before the next is added, so all
  // three start from the same roads.
  add(all, "B B P Bp P P T B");
  // Undo a tie, a Banker that opened a column, then a Player deep in one.
  for (const char* next : {"T", "P", "Bbn"}) {
    SCOPED_TRACE(next);
    std::vector<std::string> before;
    for (RoadSheet* s : all) before.push_back(recordsOf(*s));
    add(all, next);
    for (RoadSheet* s : all) s->cancelOneStep();  // Expert last
    // Compared only after all three undos, because every text includes the shared log and that is
    // shortened by the Expert sheet's undo.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(recordsOf(*all[i]), before[i]) << i;
  }
}

TEST_F(RoadSheetTest, UndoingTheOnlyHandClearsEverything) {
  RoadSheet& advanced = sheet(DisplayType::Advanced);
  RoadSheet& expert = sheet(DisplayType::Expert);
  const std::string emptyAdvanced = recordsOf(advanced), emptyExpert = recordsOf(expert);
  add({&advanced, &expert}, "Ppbn7");
  advanced.cancelOneStep();
  EXPECT_TRUE(log.empty()) << "the clear empties the shared hand log";
  // The log is already empty here. Undoing a sheet's only hand is a plain clear that does not read
  // the log, so the Expert sheet still gets back to its empty state.
  expert.cancelOneStep();
  EXPECT_EQ(recordsOf(advanced), emptyAdvanced);
  EXPECT_EQ(recordsOf(expert), emptyExpert);
}

// A sheet learns what kind of hand to undo from the last entry of the log. The Expert undo removes
// T, leaving "B P B", so the Advanced sheet reads a Banker. It drops its newest original mark, the
// tie, but also the Group 1 mark that the third hand made, which a tie would have left alone.
TEST_F(RoadSheetTest, TheExpertSheetMustBeUndoneLast) {
  RoadSheet& expert = sheet(DisplayType::Expert);
  RoadSheet& advanced = sheet(DisplayType::Advanced);
  add({&expert, &advanced}, "B P B T");
  ASSERT_EQ(advanced.derived(ChineseGroup::Group1).marks().size(), 1u);
  expert.cancelOneStep();
  advanced.cancelOneStep();
  EXPECT_EQ(expert.derived(ChineseGroup::Group1).marks().size(), 1u);
  EXPECT_EQ(results(advanced.original().marks()), "B P B");
  EXPECT_TRUE(advanced.derived(ChineseGroup::Group1).marks().empty())
      << "the Advanced sheet took the Banker before the tie for the undone hand";
}

TEST_F(RoadSheetTest, UndoNeedsTheHandLogExceptForTheOnlyHand) {
  RoadSheet& advanced = sheet(DisplayType::Advanced);
  add({&advanced}, "B P B");
  const std::string before = recordsOf(advanced);
  EXPECT_EQ(advanced.cancelOneStep(), roads::UndoneStep::Nothing);
  EXPECT_EQ(recordsOf(advanced), before) << "nobody wrote the log, so nothing is undone";

  // A log kept beside the sheet, as the roads command keeps it below Expert.
  for (const Hand& h : parseHands("B P B")) log.add(h.type, h.pair, h.natural);
  EXPECT_EQ(advanced.cancelOneStep(), roads::UndoneStep::OneHand);
  EXPECT_EQ(results(advanced.original().marks()), "B P");
  EXPECT_EQ(log.size(), 3u) << "a lower sheet reads the log and leaves it";

  // With the log empty again, a sheet holding one hand can still be undone, and reports Cleared
  // instead of OneHand.
  log.clear();
  RoadSheet& single = sheet(DisplayType::Advanced);
  const std::string none = recordsOf(single);
  add({&single}, "Pp");
  EXPECT_EQ(single.cancelOneStep(), roads::UndoneStep::Cleared);
  EXPECT_EQ(recordsOf(single), none);
}

TEST_F(RoadSheetTest, PlacingTheOriginalRoadAgainFollowsTheNewTieMode) {
  RoadSheet& changed = sheet(DisplayType::Advanced);
  add({&changed}, "T B T Pw T T B");
  log.clear();
  RoadSheet& slash = sheet(DisplayType::Advanced, {.tieMode = false});
  add({&slash}, "T B T Pw T T B");
  // Set to true on purpose: the newest hand is a Banker without a win, so the flag can be false
  // afterwards only if placeOriginalAgain wrote it. The first Banker also has to move, from 1,0
  // below the opening tie to 0,0 in slash mode.
  changed.didUserWin = true;
  changed.placeOriginalAgain({.tieMode = false});
  EXPECT_EQ(recordsOf(changed), recordsOf(slash));
  EXPECT_FALSE(changed.didUserWin) << "the newest hand's win flag is left set";
  add({&changed, &slash}, "P");
  EXPECT_EQ(recordsOf(changed), recordsOf(slash)) << "the hands to come follow the new mode too";
}

TEST_F(RoadSheetTest, OnlyAnExpertSheetTakesTheServersNaturals) {
  RoadSheet& advanced = sheet(DisplayType::Advanced);
  RoadSheet& expert = sheet(DisplayType::Expert);
  add({&advanced, &expert}, "Bn P");
  advanced.setNaturals(5);
  // The number replaces the count the sheet made itself: "Bn P" had counted one natural, and the
  // slot becomes 5, not 6. The other slots keep their values.
  expert.setNaturals(5);
  EXPECT_TRUE(advanced.counts().empty());
  EXPECT_EQ(expert.counts(), (std::vector<int>{1, 1, 0, 5, 0, 0, 2}));
  expert.dropPredictionsAndCounts();
  // Dropping leaves seven zeros, not an empty list as on an Advanced sheet.
  EXPECT_EQ(expert.counts(), std::vector<int>(7, 0));
  EXPECT_FALSE(expert.derived(ChineseGroup::Group1).prediction());
}

TEST_F(RoadSheetTest, ClearingAnySheetEmptiesTheHandLog) {
  RoadSheet& basic = sheet(DisplayType::Basic);
  RoadSheet& expert = sheet(DisplayType::Expert);
  add({&basic, &expert}, "B B P T B P B");
  basic.clear();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(expert.original().size(), 7u) << "the Expert sheet's own roads stay";
  add({&expert}, "P");
  // The log places a hand by its own length, so it starts again at 0,0 although this is the Expert
  // sheet's eighth hand.
  EXPECT_EQ(markedCells(log.marks()), "0,0");
}

// Ties the reference to cases worked out by hand before the random shoes rely on it. In "B B B P P
// B" the second Player deepens column 1 to 2 beside a column of 3, a repeat; the last Banker opens
// a column after unequal ones, 3 and 2, a break.
TEST(ReferenceRoads, AgreeWithTheKnownCases) {
  const Reference a = referenceOf(parseHands("B B P"), true);
  EXPECT_EQ(a.kinds[0], "");
  EXPECT_EQ(a.next[0], "R/X");
  const Reference b = referenceOf(parseHands("B B B P P B"), true);
  EXPECT_EQ(b.kinds[0], "R X");
  EXPECT_EQ(text(b.derived[0]), "0,0 0,1");
  EXPECT_EQ(b.next[2], "");
  const Reference c = referenceOf(parseHands("B P B P B P B P"), true);
  EXPECT_EQ(c.kinds[2], "R R R R");
  EXPECT_EQ(c.next[1], "X/R");
  EXPECT_EQ(text(referenceOf(parseHands("T T B T P"), true).original), "0,0 1,0 2,0 3,0 0,1");
  EXPECT_EQ(text(referenceOf(parseHands("T T B T P"), false).original), "0,0 0,0 0,0 1,0 0,1");
}

namespace {

// Compares one sheet with the whole list of hands so far. The list must hold no None hand, since
// that adds no mark and the sizes would differ; randomHand deals none.
void checkSheet(const RoadSheet& sheet, const std::vector<Hand>& hands, const Reference& ref,
                bool tieMode) {
  SCOPED_TRACE("level " + std::to_string(static_cast<int>(sheet.level())));
  const roads::Marks& original = sheet.original().marks();
  ASSERT_EQ(original.size(), hands.size());
  std::vector<Cell> actual;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const Mark& m = original[i];
    const Hand& h = hands[i];
    ASSERT_EQ(m.TypeOfMark(), h.type) << i;
    ASSERT_EQ(m.TypeOfPair(), h.pair) << i;
    ASSERT_EQ(m.IsNatural(), h.natural) << i;
    ASSERT_EQ(m.DidUserWin(), h.win) << i;
    ASSERT_EQ(m.WinningNumber(), h.number) << i;
    // In slash mode a tie has a mark of its own only as the very first hand, when there is no
    // earlier mark to carry it.
    ASSERT_EQ(sheet.original().hasOwnMark(i), tieMode || h.type != MarkType::Tie || i == 0) << i;
    actual.push_back({m.ActualRow(), m.ActualColumn()});
  }
  // Actual cells ignore the turn at the bottom: an eighth Banker in a row is actually at 7,0 but
  // marked at 5,2.
  ASSERT_EQ(text(actual), text(ref.original));
  checkPlacement(original, tieMode, 6, "original");
  // A failed ASSERT leaves only the function it stands in, so each helper call is followed by this
  // test to stop the caller as well.
  if (::testing::Test::HasFatalFailure()) return;

  if (sheet.carriesDerivedRoads()) {
    for (std::size_t g = 0; g < 3; ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      const roads::DerivedRoad& road = sheet.derived(roads::kChineseGroups[g]);
      ASSERT_EQ(derivedKinds(road.marks()), ref.kinds[g]);
      ASSERT_EQ(actualCells(road.marks()), text(ref.derived[g]));
      // Ties add nothing to a derived road, so true is passed here whatever tie mode the shoe is
      // played in.
      checkPlacement(road.marks(), true, 6, "group");
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_EQ(predictions(sheet, road.group()), ref.next[g]);
    }
  }

  if (sheet.level() == DisplayType::Expert) {
    const roads::Marks& six = sheet.handLog().marks();
    ASSERT_EQ(six.size(), hands.size());
    // Counted afresh from the hands, so a slot that an undo failed to lower shows up. The result's
    // enum value is the index of slots 0 to 2, and a hand with both pairs raises slots 4 and 5.
    std::vector<int> counts(7, 0);
    for (std::size_t i = 0; i < hands.size(); ++i) {
      const int n = static_cast<int>(i);
      ASSERT_EQ(six[i].TypeOfMark(), hands[i].type);
      ASSERT_EQ(six[i].TypeOfPair(), hands[i].pair);
      ASSERT_EQ(six[i].MarkedRow(), n % 6);
      ASSERT_EQ(six[i].MarkedColumn(), n / 6);
      const Hand& h = hands[i];
      ++counts[static_cast<std::size_t>(h.type)];
      ++counts[6];
      if (h.pair == MarkPairType::PlayerPair || h.pair == MarkPairType::Both) ++counts[4];
      if (h.pair == MarkPairType::BankerPair || h.pair == MarkPairType::Both) ++counts[5];
      if (h.natural) ++counts[3];
    }
    ASSERT_EQ(sheet.counts(), counts);
  }
}

int shoesToPlay() {
  // More shoes for a longer soak: ROADS_REFERENCE_SHOES=50000.
  if (const char* value = std::getenv("ROADS_REFERENCE_SHOES"))
    return std::max(1, std::atoi(value));
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  // AddressSanitizer and asserts slow each shoe down, so such builds play a tenth as many.
  return 100;
#else
  return 1000;
#endif
}

}  // namespace

TEST(ReferenceRoadSheets, RandomShoesWithUndosMatchTheRules) {
  // The fixed seed repeats the same shoes on every run, so a reported shoe and step can be reached
  // again. All shoes draw from this one stream, and playing more of them leaves the earlier ones
  // unchanged.
  std::mt19937 random(20240611);
  const int shoes = shoesToPlay();
  for (int shoe = 0; shoe < shoes; ++shoe) {
    const bool tieMode = shoe % 2 == 0;
    SixCardRoad log;
    RoadSheet basic(DisplayType::Basic, {.tieMode = tieMode}, log);
    RoadSheet advanced(DisplayType::Advanced, {.tieMode = tieMode}, log);
    RoadSheet expert(DisplayType::Expert, {.tieMode = tieMode}, log);
    // Expert last: it shortens the shared hand log on undo.
    RoadSheet* sheets[] = {&basic, &advanced, &expert};
    const int length = std::uniform_int_distribution<int>(1, 99)(random);
    std::vector<Hand> hands;
    // Kept in step with hands: the last entry is the sheets' text just before the last hand, which
    // is what an undo must restore.
    std::vector<std::array<std::string, 3>> before;  // the sheets before each hand
    // Runs until the shoe holds the chosen number of hands. About one step in ten takes a hand
    // back, so there can be more steps than hands.
    for (int step = 0; static_cast<int>(hands.size()) < length; ++step) {
      std::ostringstream where;
      where << "shoe " << shoe << " step " << step << " after " << hands.size() << " hands";
      SCOPED_TRACE(where.str());
      if (!hands.empty() && std::uniform_int_distribution<int>(0, 9)(random) == 0) {
        for (RoadSheet* s : sheets) s->cancelOneStep();
        hands.pop_back();
        for (std::size_t i = 0; i < 3; ++i)
          ASSERT_EQ(recordsOf(*sheets[i]), before.back()[i]) << "sheet " << i << " after an undo";
        before.pop_back();
      } else {
        before.push_back({recordsOf(basic), recordsOf(advanced), recordsOf(expert)});
        const Hand hand = randomHand(random);
        hands.push_back(hand);
        for (RoadSheet* s : sheets) add(*s, hand);
      }
      // Worked out from the full list at every step, after undos as well, so a difference is
      // caught at the step that caused it, including in the win flags and numbers that recordsOf
      // leaves out.
      const Reference ref = referenceOf(hands, tieMode);
      for (const RoadSheet* s : sheets) {
        checkSheet(*s, hands, ref, tieMode);
        if (::testing::Test::HasFatalFailure()) return;
      }
    }
  }
}
