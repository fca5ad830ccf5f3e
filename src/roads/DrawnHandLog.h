#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "roads/Mark.h"
#include "roads/SixCardRoad.h"

// The shared six-card road as the cards keep it: the records of SixCardRoad,
// each in the entry of a MarkList beside what a card drew for it. The rules
// (RoadSheetOf) add, take off and clear records through it; what was drawn
// for a record taken off is kept aside until a card destroys it, so that a
// card removes its drawn objects in the order it always has.
namespace roads {

class DrawnHandLog {
 public:
  explicit DrawnHandLog(MarkList& list) : _list(&list) {}

  const MarkList& marks() const { return *_list; }
  bool empty() const { return _list->empty(); }
  std::size_t size() const { return _list->size(); }
  const Mark& back() const { return _list->back().model; }

  // A record with nothing drawn yet; the card that draws it fills the entry.
  const Mark& add(MarkType markType, MarkPairType pairType, bool isNatural) {
    MarkEntry entry;
    entry.model = SixCardRoad::cellAfter(_list->size(), markType, pairType, isNatural);
    _list->push_back(std::move(entry));
    return _list->back().model;
  }
  void removeLast() {
    if (_list->empty()) return;
    _takenOff.push_back(std::move(_list->back()));
    _list->pop_back();
  }
  void clear() {
    for (MarkEntry& entry : *_list) _takenOff.push_back(std::move(entry));
    _list->clear();
  }

  // The entries taken off since the last call, in the order they were taken off.
  std::vector<MarkEntry> takeTakenOff() { return std::exchange(_takenOff, {}); }

 private:
  MarkList* _list;
  std::vector<MarkEntry> _takenOff;
};

}  // namespace roads
