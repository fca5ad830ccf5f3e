#pragma once

#include <cstddef>

#include "roads/RoadPlacement.h"

// The Original road (the big road) as a list of marks, without a scene: one
// Mark per hand, ties included, placed by the rules of RoadPlacement.
namespace roads {

class OriginalRoad {
 public:
  explicit OriginalRoad(PlacementRules rules = {}) : _rules(rules) {}

  const Marks& marks() const { return _marks; }
  const PlacementRules& rules() const { return _rules; }
  bool empty() const { return _marks.empty(); }
  std::size_t size() const { return _marks.size(); }

  // Places the hand and records it; returns its record.
  const Mark& add(MarkType markType, MarkPairType pairType, bool isNatural, int winningNumber,
                  bool didUserWin);
  void removeLast();
  void clear() { _marks.clear(); }
  // The rules for the hands to come; the recorded ones keep their places.
  void setRules(PlacementRules rules) { _rules = rules; }
  // Places every recorded hand again under other rules (another tie mode).
  void replay(PlacementRules rules);
  // How many times the road was placed again, for whoever draws it.
  std::size_t replays() const { return _replays; }

  // Whether a hand of this type, added to a road of this size, gets a mark of
  // its own: in slash mode a tie after the first hand is kept without one
  // and shown as the slash of the mark before it.
  static bool hasOwnMark(bool tieMode, MarkType markType, std::size_t entriesBefore) {
    return tieMode || markType != MarkType::Tie || entriesBefore == 0;
  }
  bool hasOwnMark(std::size_t index) const {
    return hasOwnMark(_rules.tieMode, _marks[index].TypeOfMark(), index);
  }

 private:
  PlacementRules _rules;
  Marks _marks;
  std::size_t _replays = 0;
};

}  // namespace roads
