/*
 * Computes the cell of a road's next mark from the marks already on it. buildMarkModel takes the
 * actual coordinates from the newest entry and the marked ones from a reference mark, and the
 * smaller predicates decide between one step down, one step right and a new column. The list is
 * only read, so the caller appends the result itself. The scans assume the list is oldest first.
 */
#include "roads/RoadPlacement.h"

#include <algorithm>

namespace roads {

namespace {
template <class Entry>
bool isTie(const Entry& e) {
  return markOf(e).TypeOfMark() == MarkType::Tie;
}
}  // namespace

// A fromIndex past the end is cut back to the last entry, and an empty list or a negative index
// gives -1.
template <class List>
int searchPreviousMarkExcludingTie(const List& list, int fromIndex) {
  for (int i = std::min(fromIndex, static_cast<int>(list.size()) - 1); i >= 0; --i)
    if (!isTie(list[static_cast<std::size_t>(i)])) return i;
  return -1;
}

template <class List>
MarkType markTypeAtColumn(const List& list, int column) {
  for (const auto& e : list)
    if (markOf(e).ActualColumn() == column && !isTie(e)) return markOf(e).TypeOfMark();
  return MarkType::Tie;
}

template <class List>
int depthOfColumn(const List& list, int column) {
  int depth = 0;
  for (const auto& e : list)
    if (markOf(e).ActualColumn() == column && !isTie(e)) ++depth;
  return depth;
}

// Whether the new mark continues the current run. A tie does so whatever came before, and a
// decided hand does when it matches the newest decided one, even with ties in between.
template <class List>
bool RoadPlacement<List>::shouldKeepLine(const Mark& reference, MarkType markType) const {
  // A road that opened with ties has no side in column 0 yet, so the first decided hand joins that
  // column instead of opening column 1.
  if (reference.ActualColumn() == 0) {
    const MarkType first = markTypeAtColumn(_list, 0);
    if (first == MarkType::Tie || first == markType) return true;
  }
  if (markType == MarkType::Tie) return true;
  const int last = lastDecidedIndex(_list);
  return last >= 0 && markOf(_list[static_cast<std::size_t>(last)]).TypeOfMark() == markType;
}

template <class List>
bool RoadPlacement<List>::isPositionAlreadyMarked(const Mark& reference) const {
  // The cell tested is the one directly below the reference.
  const int row = reference.MarkedRow() + 1, column = reference.MarkedColumn();
  for (const auto& e : _list) {
    // In slash mode a tie takes up no cell, so it must not block one.
    if (!_rules.tieMode && isTie(e)) continue;
    if (markOf(e).MarkedRow() == row && markOf(e).MarkedColumn() == column) return true;
  }
  return false;
}

template <class List>
bool RoadPlacement<List>::isRowFull(const Mark& reference) const {
  // Rows count from 0: with maxRows 6, a reference in row 5 is at the bottom.
  return reference.MarkedRow() + 1 >= _rules.maxRows;
}

// Looks at two neighbours of the cell below the reference, the one beneath it and the one to its
// left. A mark of the same type there would touch the new one and make two runs look like one, so
// the run turns right early. For a reference at row 2, column 4, these are row 4, column 4 and row
// 3, column 3.
template <class List>
bool RoadPlacement<List>::hasSameMarkTypeInNextRow(const Mark& reference, MarkType markType) const {
  const int row = reference.MarkedRow(), column = reference.MarkedColumn();
  for (const auto& e : _list) {
    if (!_rules.tieMode && isTie(e)) continue;
    const Mark& m = markOf(e);
    const bool twoBelow = m.MarkedRow() == row + 2 && m.MarkedColumn() == column;
    const bool belowLeft = m.MarkedRow() == row + 1 && m.MarkedColumn() == column - 1;
    if (!twoBelow && !belowLeft) continue;
    // The list is read oldest first, so a tie met in either cell ends the search before later
    // entries are seen.
    if (isTie(e)) return false;
    if (m.TypeOfMark() == markType) return true;
  }
  return false;
}

template <class List>
bool RoadPlacement<List>::shouldIncreaseRow(const Mark& reference, MarkType markType) const {
  return shouldKeepLine(reference, markType) && !isPositionAlreadyMarked(reference) &&
         !isRowFull(reference) && !hasSameMarkTypeInNextRow(reference, markType);
}

// The run goes on but cannot go down, so it moves right along its row. When the run ends, neither
// this nor shouldIncreaseRow holds, and the mark goes to row 0.
template <class List>
bool RoadPlacement<List>::shouldKeepRow(const Mark& reference, MarkType markType) const {
  return shouldKeepLine(reference, markType) &&
         (isPositionAlreadyMarked(reference) || isRowFull(reference) ||
          hasSameMarkTypeInNextRow(reference, markType));
}

// The exact opposite of shouldIncreaseRow, so a mark never goes down and right at once. The two
// conditions must be changed together.
template <class List>
bool RoadPlacement<List>::shouldIncreaseColumn(const Mark& reference, MarkType markType) const {
  return isRowFull(reference) || isPositionAlreadyMarked(reference) ||
         !shouldKeepLine(reference, markType) || hasSameMarkTypeInNextRow(reference, markType);
}

template <class List>
int RoadPlacement<List>::calculateCorrectIncreasedColumn() const {
  // The newest entry is left out, and the new run opens to the right of the latest mark in the top
  // row. With six rows, eight Players from column 2 fill it and turn right to column 4; the next
  // Banker opens column 3, under which the tail runs, not column 5.
  for (int i = static_cast<int>(_list.size()) - 2; i >= 0; --i)
    if (markOf(_list[static_cast<std::size_t>(i)]).MarkedRow() == 0)
      return markOf(_list[static_cast<std::size_t>(i)]).MarkedColumn() + 1;
  return _list.empty() ? 0 : markOf(_list.back()).MarkedColumn() + 1;
}

template <class List>
int RoadPlacement<List>::adjustedIncreasedColumn(const Mark& reference, MarkType markType) const {
  // A run that turned right has left its opening column behind, so its last mark says nothing
  // about where the next run opens.
  if (reference.MarkedRow() > 0 && !shouldKeepLine(reference, markType))
    return calculateCorrectIncreasedColumn();
  return reference.MarkedColumn() + 1;
}

template <class List>
int RoadPlacement<List>::actualRowForMark(const Mark& reference, MarkType markType) const {
  // Ties advance the actual row too, so it can exceed what depthOfColumn counts for the same
  // column.
  return shouldKeepLine(reference, markType) ? reference.ActualRow() + 1 : 0;
}

template <class List>
int RoadPlacement<List>::actualColumnForMark(const Mark& reference, MarkType markType) const {
  return shouldKeepLine(reference, markType) ? reference.ActualColumn()
                                             : reference.ActualColumn() + 1;
}

template <class List>
int RoadPlacement<List>::markingRowForMark(const Mark& reference, MarkType markType) const {
  if (shouldIncreaseRow(reference, markType)) return reference.MarkedRow() + 1;
  if (shouldKeepRow(reference, markType)) return reference.MarkedRow();
  return 0;
}

template <class List>
int RoadPlacement<List>::markingColumnForMark(const Mark& reference, MarkType markType) const {
  if (shouldIncreaseColumn(reference, markType))
    return adjustedIncreasedColumn(reference, markType);
  return reference.MarkedColumn();
}

template <class List>
Mark RoadPlacement<List>::buildMarkModel(MarkType markType, MarkPairType pairType, bool isNatural,
                                         int winningNumber, bool didUserWin) const {
  Mark mark(markType, pairType, 0, 0, 0, 0, isNatural, winningNumber);
  mark.setDidUserWin(didUserWin);
  // The first mark of a road stays at row 0, column 0 in both coordinate systems.
  if (_list.empty()) return mark;
  const Mark& last = markOf(_list.back());
  mark.setActualRow(actualRowForMark(last, markType));
  mark.setActualColumn(actualColumnForMark(last, markType));
  const Mark* reference = &last;
  // In slash mode the cell follows the newest decided hand, so ties leave no gap. For Player,
  // Player, Banker, Tie, Banker the last mark is at actual row 2 in both modes, but at marked row
  // 1 here and row 2 in tie mode.
  if (!_rules.tieMode) {
    const int decided = lastDecidedIndex(_list);
    if (decided < 0) {
      // Only ties so far: everything stays in the first tie's cell.
      mark.setActualRow(0);
      mark.setActualColumn(0);
      return mark;
    }
    reference = &markOf(_list[static_cast<std::size_t>(decided)]);
  }
  mark.setMarkedRow(markingRowForMark(*reference, markType));
  mark.setMarkedColumn(markingColumnForMark(*reference, markType));
  return mark;
}

// The two kinds of list a road is read from.
template class RoadPlacement<Marks>;
template class RoadPlacement<MarkList>;
template int searchPreviousMarkExcludingTie(const Marks&, int);
template int searchPreviousMarkExcludingTie(const MarkList&, int);
template MarkType markTypeAtColumn(const Marks&, int);
template MarkType markTypeAtColumn(const MarkList&, int);
template int depthOfColumn(const Marks&, int);
template int depthOfColumn(const MarkList&, int);

}  // namespace roads
