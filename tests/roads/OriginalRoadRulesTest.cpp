// The Original road's placement as rules alone: a list of marks, no scene.
#include <gtest/gtest.h>

#include "roads/OriginalRoad.h"
#include "roads/RoadCases.h"
#include "roads/RoadWords.h"

using namespace roadtest;
using roads::OriginalRoad;
using roads::PlacementRules;

namespace {

// Rules that a caller leaves out of the braces keep their defaults, so a case names just the ones
// it is about.
OriginalRoad roadOf(std::string_view hands, PlacementRules rules) {
  OriginalRoad road(rules);
  for (const Hand& h : parseHands(hands)) road.add(h.type, h.pair, h.natural, h.number, h.win);
  return road;
}

// One letter per hand in playing order, D where the hand has a mark of its own and - where it has
// none, so that a whole road compares as one string.
std::string ownMarks(const OriginalRoad& road) {
  std::string out;
  for (std::size_t i = 0; i < road.size(); ++i) out += road.hasOwnMark(i) ? 'D' : '-';
  return out;
}

}  // namespace

TEST(OriginalRoadRules, PlacesEveryHandInItsCells) {
  for (const PlacementCase& c : kPlacementCases) {
    SCOPED_TRACE(c.name);
    const OriginalRoad road = roadOf(c.hands, {.tieMode = c.tieMode});
    EXPECT_EQ(markedCells(road.marks()), c.marked);
    EXPECT_EQ(actualCells(road.marks()), c.actual);
    EXPECT_EQ(ownMarks(road), c.drawn);
  }
}

TEST(OriginalRoadRules, AShorterColumnLimitTurnsEarlier) {
  // Four Bankers fill rows 0 to 3 of column 0 and the fifth turns right to 3,1. The Players still
  // start at 0,1, because a new column follows the top row of the one before, not its tail.
  EXPECT_EQ(markedCells(roadOf("5B 2P", {.maxRows = 4}).marks()), "0,0 1,0 2,0 3,0 3,1 0,1 1,1");
}

TEST(OriginalRoadRules, EveryRecordKeepsItsHand) {
  // In the first word B is the result, p the Player pair, n the natural, 3 the winning number and
  // w the user's win; the b of Tb is a Banker pair.
  const OriginalRoad road = roadOf("Bpn3w Tb P9", {});
  ASSERT_EQ(road.size(), 3u);
  const Mark& b = road.marks()[0];
  EXPECT_EQ(b.TypeOfPair(), MarkPairType::PlayerPair);
  EXPECT_TRUE(b.IsNatural());
  EXPECT_EQ(b.WinningNumber(), 3);
  EXPECT_TRUE(b.DidUserWin());
  const Mark& t = road.marks()[1];
  EXPECT_EQ(t.TypeOfMark(), MarkType::Tie);
  EXPECT_EQ(t.TypeOfPair(), MarkPairType::BankerPair);
  EXPECT_FALSE(t.DidUserWin());
  EXPECT_EQ(road.marks()[2].WinningNumber(), 9);
}

TEST(OriginalRoadRules, AReplayInTheOtherTieModePlacesAsThatModeWould) {
  // Ties come before the first result, within runs and after the long one, and some hands carry a
  // win or a number, so a replay has both placement and details to get wrong.
  const char* hands = "T Bw T T P Pw7 T B 7P T T Bw";
  for (bool from : {true, false}) {
    SCOPED_TRACE(from);
    OriginalRoad road = roadOf(hands, {.tieMode = from});
    // Places the records already held again under the other mode; the road built from scratch in
    // that mode is the measure.
    road.replay({.tieMode = !from});
    const OriginalRoad fresh = roadOf(hands, {.tieMode = !from});
    EXPECT_EQ(markedCells(road.marks()), markedCells(fresh.marks()));
    EXPECT_EQ(actualCells(road.marks()), actualCells(fresh.marks()));
    EXPECT_EQ(ownMarks(road), ownMarks(fresh));
    // The cell strings say nothing of wins and numbers, so these are compared hand by hand.
    for (std::size_t i = 0; i < road.size(); ++i) {
      EXPECT_EQ(road.marks()[i].DidUserWin(), fresh.marks()[i].DidUserWin()) << i;
      EXPECT_EQ(road.marks()[i].WinningNumber(), fresh.marks()[i].WinningNumber()) << i;
    }
  }
}

TEST(OriginalRoadRules, UndoTakesOffTheNewestRecordOnly) {
  OriginalRoad road = roadOf("B B P T", {});
  road.removeLast();
  EXPECT_EQ(markedCells(road.marks()), "0,0 1,0 0,1");
  // The new Player goes to 1,1, right below the one at 0,1, so the tie taken off no longer counts
  // in the placement.
  road.add(MarkType::Player, MarkPairType::None, false, -1, false);
  EXPECT_EQ(markedCells(road.marks()), "0,0 1,0 0,1 1,1");
  road.clear();
  // Taking off from an empty road must leave it empty.
  road.removeLast();
  EXPECT_TRUE(road.empty());
}
