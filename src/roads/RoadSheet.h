#pragma once

#include <array>
#include <vector>

#include "roads/DerivedRoad.h"
#include "roads/OriginalRoad.h"
#include "roads/ResultCounts.h"
#include "roads/SixCardRoad.h"

// One marking card's roads with no scene: the records, predictions and counts
// that BaccaratMarkingCard keeps for hands given to it at once, by the same
// rules and in the same order, for the roads command and the road tests.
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

class RoadSheet {
 public:
  RoadSheet(DisplayType level, PlacementRules rules, SixCardRoad& handLog);

  // The win flag of the hand being added; callers set it before each hand.
  bool didUserWin = false;

  DisplayType level() const { return _level; }
  const OriginalRoad& original() const { return _original; }
  const DerivedRoad& derived(ChineseGroup group) const {
    return _derived[static_cast<std::size_t>(group) - 1];
  }
  const SixCardRoad& handLog() const { return *_handLog; }
  // Seven on an Expert sheet, none on an Advanced one; a Basic sheet keeps
  // the seven zeros it was made with.
  const std::vector<int>& counts() const { return _counts; }
  bool carriesDerivedRoads() const { return roads::carriesDerivedRoads(_level); }

  // A hand of type None is ignored.
  void addHand(MarkType markType, MarkPairType pairType, bool isNatural, int winningNumber);
  // Undoing the only hand clears the sheet; with an empty hand log nothing changes.
  void cancelOneStep();
  void clear();

 private:
  void predictAgain();

  DisplayType _level;
  OriginalRoad _original;
  std::array<DerivedRoad, 3> _derived{DerivedRoad(ChineseGroup::Group1),
                                      DerivedRoad(ChineseGroup::Group2),
                                      DerivedRoad(ChineseGroup::Group3)};
  SixCardRoad* _handLog;
  std::vector<int> _counts = std::vector<int>(ResultCounts::kCount, 0);
};

}  // namespace roads
