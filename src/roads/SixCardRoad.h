#pragma once

#include <cstddef>

#include "roads/Mark.h"
#include "roads/RoadPlacement.h"

// The six-card road without a scene: every hand, ties included, in its own
// cell, six to a column, top to bottom and then left to right. Its list is
// also the shoe's hand log: its length is the number of hands, and undo reads
// the hand being undone from its last record.
namespace roads {

class SixCardRoad {
 public:
  static constexpr int kSixCardRowLimit = 6;

  // The record of the hand that follows handsBefore hands.
  static Mark cellAfter(std::size_t handsBefore, MarkType markType, MarkPairType pairType,
                        bool isNatural) {
    const int n = static_cast<int>(handsBefore);
    return Mark(markType, pairType, 0, 0, n % kSixCardRowLimit, n / kSixCardRowLimit, isNatural,
                -1);
  }

  const Marks& marks() const { return _marks; }
  bool empty() const { return _marks.empty(); }
  std::size_t size() const { return _marks.size(); }
  const Mark& back() const { return _marks.back(); }

  const Mark& add(MarkType markType, MarkPairType pairType, bool isNatural) {
    _marks.push_back(cellAfter(_marks.size(), markType, pairType, isNatural));
    return _marks.back();
  }
  void removeLast() {
    if (!_marks.empty()) _marks.pop_back();
  }
  void clear() { _marks.clear(); }

 private:
  Marks _marks;
};

}  // namespace roads
