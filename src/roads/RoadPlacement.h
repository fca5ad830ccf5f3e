#pragma once

#include <vector>

#include "roads/Mark.h"

// Where the next mark of a road goes: the placement rule of the Original road,
// which the derived roads apply to their own lists. It reads a road as its
// list of marks, oldest first, and needs no scene: the same code runs on a
// plain list of Marks (RoadSheet, the roads command) and on a marking card's
// list of entries (BaccaratMarkingCard, which also holds what it drew).
namespace roads {

using Marks = std::vector<Mark>;

inline const Mark& markOf(const Mark& mark) {
  return mark;
}
inline const Mark& markOf(const MarkEntry& entry) {
  return entry.model;
}

// What placement depends on besides the list: the rows of a column before it
// turns right, and the tie mode (true: a tie takes its own cell; false: it is
// kept in the cell of the result before it and shown as a slash there).
struct PlacementRules {
  int maxRows = 6;
  bool tieMode = true;
};

// The rules over one road's list. "Reference" is the mark the new one is
// placed relative to: the newest, or in slash mode the newest decided one.
// Instantiated for Marks and for MarkList (RoadPlacement.cpp).
template <class List>
class RoadPlacement {
 public:
  RoadPlacement(const List& list, PlacementRules rules) : _list(list), _rules(rules) {}

  // The next mark of the road; the list itself is not changed.
  Mark buildMarkModel(MarkType markType, MarkPairType pairType, bool isNatural, int winningNumber,
                      bool didUserWin) const;

  bool shouldKeepLine(const Mark& reference, MarkType markType) const;
  bool isPositionAlreadyMarked(const Mark& reference) const;
  bool isRowFull(const Mark& reference) const;
  bool hasSameMarkTypeInNextRow(const Mark& reference, MarkType markType) const;
  bool shouldIncreaseRow(const Mark& reference, MarkType markType) const;
  bool shouldKeepRow(const Mark& reference, MarkType markType) const;
  bool shouldIncreaseColumn(const Mark& reference, MarkType markType) const;
  int adjustedIncreasedColumn(const Mark& reference, MarkType markType) const;
  int calculateCorrectIncreasedColumn() const;
  int actualRowForMark(const Mark& reference, MarkType markType) const;
  int actualColumnForMark(const Mark& reference, MarkType markType) const;
  int markingRowForMark(const Mark& reference, MarkType markType) const;
  int markingColumnForMark(const Mark& reference, MarkType markType) const;

 private:
  const List& _list;
  PlacementRules _rules;
};

// The index of the last entry at or before fromIndex that is not a tie; -1 if none.
template <class List>
int searchPreviousMarkExcludingTie(const List& list, int fromIndex);
// The newest entry that is not a tie; -1 if none.
template <class List>
int lastDecidedIndex(const List& list) {
  return searchPreviousMarkExcludingTie(list, static_cast<int>(list.size()) - 1);
}
// The result of the oldest decided entry of an actual column; Tie if none.
template <class List>
MarkType markTypeAtColumn(const List& list, int column);
// The decided entries of an actual column (ties do not deepen a column).
template <class List>
int depthOfColumn(const List& list, int column);

}  // namespace roads
