/*
 * Works out the marks of a derived road one hand ahead. After each decided hand predictDerivedMark
 * prepares one mark for either side, and when the next hand arrives addHand only picks the one for
 * its side and appends it. The Original road must already hold the new hand when addHand runs,
 * because the next prediction starts from its newest decided hand.
 */
#include "roads/DerivedRoad.h"

namespace roads {

template <class List>
bool hasDerivedRoadStarted(ChineseGroup group, const List& original) {
  const int last = lastDecidedIndex(original);
  return last >= 0 &&
         markOf(original[static_cast<std::size_t>(last)]).ActualColumn() >= static_cast<int>(group);
}

template <class List>
std::optional<DerivedPrediction> predictDerivedMark(ChineseGroup group, const List& original,
                                                    const List& derived, PlacementRules rules,
                                                    bool didUserWin) {
  const int lastIndex = lastDecidedIndex(original);
  if (lastIndex < 0) return std::nullopt;
  const Mark& last = markOf(original[static_cast<std::size_t>(lastIndex)]);
  const int column = last.ActualColumn();
  // Ties are not counted in either depth. With group 1 and columns 0 and 1 both three deep after a
  // Banker, the depths are equal: another Banker breaks the pattern and a Player repeats it.
  const bool equalDepth =
      depthOfColumn(original, column) == depthOfColumn(original, column - static_cast<int>(group));

  const RoadPlacement placement(derived, rules);
  // Both candidates are placed against the same derived list, as only one of them will land.
  const Mark repeat =
      placement.buildMarkModel(MarkType::Player, MarkPairType::None, false, -1, didUserWin);
  const Mark breaks =
      placement.buildMarkModel(MarkType::Banker, MarkPairType::None, false, -1, didUserWin);
  const std::size_t same = DerivedPrediction::sideIndex(last.TypeOfMark());
  DerivedPrediction next;
  next.bySide[same] = equalDepth ? breaks : repeat;
  next.bySide[1 - same] = equalDepth ? repeat : breaks;
  return next;
}

template bool hasDerivedRoadStarted(ChineseGroup, const Marks&);
template bool hasDerivedRoadStarted(ChineseGroup, const MarkList&);
template std::optional<DerivedPrediction> predictDerivedMark(ChineseGroup, const Marks&,
                                                             const Marks&, PlacementRules, bool);
template std::optional<DerivedPrediction> predictDerivedMark(ChineseGroup, const MarkList&,
                                                             const MarkList&, PlacementRules, bool);

void DerivedRoad::addHand(MarkType side, const Marks& original, PlacementRules rules,
                          bool didUserWin) {
  // The hand that starts the road finds no prediction, so it adds no mark and just sets up the
  // first one.
  if (!hasStarted(original)) return;
  // The pending mark has to land before predictNext runs, since the new candidates are placed
  // after the end of _marks.
  if (_prediction) _marks.push_back(_prediction->forSide(side));
  dropPrediction();
  predictNext(original, rules, didUserWin);
}

void DerivedRoad::predictNext(const Marks& original, PlacementRules rules, bool didUserWin) {
  if (auto next = predictDerivedMark(_group, original, _marks, rules, didUserWin)) {
    _prediction = *next;
    ++_predictionChanges;
  }
}

void DerivedRoad::removeLast() {
  // The pending prediction still belongs to the longer list, so the caller has to drop it or
  // predict again.
  if (!_marks.empty()) _marks.pop_back();
}

void DerivedRoad::clear() {
  _marks.clear();
  dropPrediction();
}

}  // namespace roads
