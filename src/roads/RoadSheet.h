#pragma once

#include <array>
#include <vector>

#include "roads/DerivedRoad.h"
#include "roads/OriginalRoad.h"
#include "roads/ResultCounts.h"
#include "roads/SixCardRoad.h"

// One marking card's roads with no scene: the records, predictions and counts
// of its hands, and the order in which a hand, an undo and a clear change
// them. BaccaratMarkingCard keeps its roads in one (over the drawn six-card
// road, DrawnHandLog) and draws what changed; the roads command and the road
// tests use RoadSheet, over a plain SixCardRoad.
//
// The hand log is given, not owned: it is the shoe's, and undo reads the hand
// being undone from it. An Expert sheet writes every hand into it (it is that
// sheet's six-card road) and takes the last one off on undo; a sheet of a
// lower level only reads it, so whoever feeds it hands keeps the log with
// them. Any sheet's clear empties it, as any card's clear empties the shared
// six-card road.

namespace roads {

// Which roads a card of a level carries: the Original road always, the
// derived roads and their predictions from Advanced on, the six-card road
// and the counts on Expert alone.
constexpr bool carriesDerivedRoads(DisplayType level) {
  return level != DisplayType::Basic;
}
constexpr bool carriesSixCardRoad(DisplayType level) {
  return level == DisplayType::Expert;
}

// What an undo did.
enum class UndoneStep { Nothing, OneHand, Cleared };

// Log: SixCardRoad or DrawnHandLog (instantiated for both in RoadSheet.cpp).
template <class Log>
class RoadSheetOf {
 public:
  RoadSheetOf(DisplayType level, PlacementRules rules, Log& handLog);

  // The win flag of the hand being added; callers set it before each hand.
  bool didUserWin = false;

  DisplayType level() const { return _level; }
  const OriginalRoad& original() const { return _original; }
  const DerivedRoad& derived(ChineseGroup group) const {
    return _derived[static_cast<std::size_t>(group) - 1];
  }
  const Log& handLog() const { return *_handLog; }
  // Seven on an Expert sheet, none on an Advanced one; a Basic sheet keeps
  // the seven zeros it was made with.
  const std::vector<int>& counts() const { return _counts; }
  bool carriesDerivedRoads() const { return roads::carriesDerivedRoads(_level); }

  // A hand of type None is ignored (false).
  bool addHand(MarkType markType, MarkPairType pairType, bool isNatural, int winningNumber);
  // Undoing the only hand clears the sheet; with an empty hand log nothing changes.
  UndoneStep cancelOneStep();
  void clear();

  // The rules for the hands to come; the recorded ones keep their places.
  void setRules(PlacementRules rules) { _original.setRules(rules); }
  // Places the Original road again under the rules (the tie mode changed);
  // each hand is replayed with its own win flag, which the newest one leaves set.
  void placeOriginalAgain(PlacementRules rules);
  // Drops the predictions and restarts the counts, as a card does when it
  // starts; a Basic sheet keeps both as they are.
  void dropPredictionsAndCounts();
  // The number of naturals as the table's server counts them (Expert only).
  void setNaturals(int count);

 private:
  void predictAgain();

  DisplayType _level;
  OriginalRoad _original;
  std::array<DerivedRoad, 3> _derived{DerivedRoad(ChineseGroup::Group1),
                                      DerivedRoad(ChineseGroup::Group2),
                                      DerivedRoad(ChineseGroup::Group3)};
  Log* _handLog;
  std::vector<int> _counts = std::vector<int>(ResultCounts::kCount, 0);
};

class RoadSheet : public RoadSheetOf<SixCardRoad> {
 public:
  using RoadSheetOf::RoadSheetOf;
};

}  // namespace roads
