/*
 * Keeps the Original road's hands in order, giving each its place from the hands before it.
 */
#include "roads/OriginalRoad.h"

namespace roads {

const Mark& OriginalRoad::add(MarkType markType, MarkPairType pairType, bool isNatural,
                              int winningNumber, bool didUserWin) {
  _marks.push_back(RoadPlacement(_marks, _rules)
                       .buildMarkModel(markType, pairType, isNatural, winningNumber, didUserWin));
  return _marks.back();
}

void OriginalRoad::removeLast() {
  if (!_marks.empty()) _marks.pop_back();
}

void OriginalRoad::replay(PlacementRules rules) {
  // The records are moved out first because add places each hand against _marks, which must regrow
  // from empty in the old order.
  const Marks records = std::move(_marks);
  _marks.clear();
  _rules = rules;
  ++_replays;
  for (const Mark& m : records)
    add(m.TypeOfMark(), m.TypeOfPair(), m.IsNatural(), m.WinningNumber(), m.DidUserWin());
}

}  // namespace roads
