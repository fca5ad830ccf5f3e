#pragma once

#include <array>
#include <optional>

#include "roads/RoadPlacement.h"

// The derived roads (big eye boy, small road, cockroach road), without a
// scene. Road n (ChineseGroup 1 to 3) does not record results: each of its
// marks says whether the Original road's column pattern repeats (a Player
// mark) or breaks (a Banker mark) at the hand just played, judged against the
// column n places to the left. The road places its marks with the Original
// road's placement rule, on its own list.
namespace roads {

// What the next hand would add to a derived road: element 0 for a next
// Player, 1 for a next Banker. One is a repeat mark, the other a break mark,
// each already placed as the road's next mark.
struct DerivedPrediction {
  std::array<Mark, 2> bySide{Mark(MarkType::None), Mark(MarkType::None)};

  const Mark& forSide(MarkType side) const { return bySide[sideIndex(side)]; }
  // The mark of a kind: Player the repeat mark, Banker the break mark.
  const Mark& ofKind(MarkType kind) const {
    return bySide[0].TypeOfMark() == kind ? bySide[0] : bySide[1];
  }
  static std::size_t sideIndex(MarkType side) { return side == MarkType::Player ? 0 : 1; }
};

// The rules over an Original road and one derived road, each given as its
// list (Marks, or a card's MarkList). Instantiated for both in DerivedRoad.cpp.
//
// A road has started once the newest decided hand of the Original road lies
// in actual column n or later; its first mark belongs to the hand after that.
template <class List>
bool hasDerivedRoadStarted(ChineseGroup group, const List& original);
// The prediction after the newest decided hand L, in column a: a next hand of
// L's side deepens column a, and breaks when column a - n is exactly as deep;
// the other side opens column a + 1, and repeats when a and a - n are equally
// deep. None before the first decided hand.
template <class List>
std::optional<DerivedPrediction> predictDerivedMark(ChineseGroup group, const List& original,
                                                    const List& derived, PlacementRules rules,
                                                    bool didUserWin);

// One derived road as a list of marks, with its pending prediction.
class DerivedRoad {
 public:
  explicit DerivedRoad(ChineseGroup group) : _group(group) {}

  ChineseGroup group() const { return _group; }
  const Marks& marks() const { return _marks; }
  const std::optional<DerivedPrediction>& prediction() const { return _prediction; }
  bool hasStarted(const Marks& original) const { return hasDerivedRoadStarted(_group, original); }
  // Counts every change of the prediction, for whoever draws it.
  std::size_t predictionChanges() const { return _predictionChanges; }

  // A Banker or Player hand was just placed on the Original road: once the
  // road has started, the mark predicted for that side lands and the next
  // two are predicted.
  void addHand(MarkType side, const Marks& original, PlacementRules rules, bool didUserWin);
  void predictNext(const Marks& original, PlacementRules rules, bool didUserWin);
  void dropPrediction() {
    _prediction.reset();
    ++_predictionChanges;
  }
  void removeLast();
  void clear();

 private:
  ChineseGroup _group;
  Marks _marks;
  std::optional<DerivedPrediction> _prediction;
  std::size_t _predictionChanges = 0;
};

}  // namespace roads
