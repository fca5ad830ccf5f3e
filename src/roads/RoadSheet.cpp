/*
 * Applies each hand, and each undo, to all the roads of one sheet in step. A hand goes to the
 * Original road first, then to the hand log and counts where the level has a six-card road, and
 * last to the derived roads, which read the updated Original road. Undo reads the hand back from
 * the log, then shortens the lists and predicts again.
 */
#include "roads/RoadSheet.h"

#include "roads/DrawnHandLog.h"

namespace roads {

// The sheet keeps only the address of the log, so the log must outlive it.
template <class Log>
RoadSheetOf<Log>::RoadSheetOf(DisplayType level, PlacementRules rules, Log& handLog)
    : _level(level), _original(rules), _handLog(&handLog) {
  if (carriesDerivedRoads()) _counts = ResultCounts::forLevel(level);
}

template <class Log>
bool RoadSheetOf<Log>::addHand(MarkType markType, MarkPairType pairType, bool isNatural,
                               int winningNumber) {
  if (!isResult(markType)) return false;
  _original.add(markType, pairType, isNatural, winningNumber, didUserWin);
  if (carriesSixCardRoad(_level)) {
    _handLog->add(markType, pairType, isNatural);
    ResultCounts::count(_counts, markType, pairType, isNatural, true);
  }
  // A tie changes no column depth, so the derived roads and their predictions stay as they are.
  if (markType == MarkType::Tie || !carriesDerivedRoads()) return true;
  for (DerivedRoad& road : _derived)
    road.addHand(markType, _original.marks(), _original.rules(), didUserWin);
  return true;
}

template <class Log>
UndoneStep RoadSheetOf<Log>::cancelOneStep() {
  // Undoing the only hand empties the derived roads, the log and the counts as well.
  if (_original.size() == 1) {
    clear();
    return UndoneStep::Cleared;
  }
  // The log supplies the hand to undo, so with an empty log nothing is changed.
  if (_handLog->empty()) return UndoneStep::Nothing;
  // The hand being undone, read before this sheet shortens anything.
  const Mark hand = _handLog->back();
  const bool expert = carriesSixCardRoad(_level);
  if (expert)
    ResultCounts::count(_counts, hand.TypeOfMark(), hand.TypeOfPair(), hand.IsNatural(), false);
  _original.removeLast();
  // Other levels read the log but leave its last record in place.
  if (expert) _handLog->removeLast();
  if (hand.TypeOfMark() != MarkType::Tie && carriesDerivedRoads()) {
    for (DerivedRoad& road : _derived) road.removeLast();
    // Has to follow both removals, as a prediction depends on the Original and the derived list.
    predictAgain();
  }
  // In slash mode the Original road is placed again: a slash may have
  // belonged to the undone tie.
  if (!_original.rules().tieMode) placeOriginalAgain(_original.rules());
  return UndoneStep::OneHand;
}

template <class Log>
void RoadSheetOf<Log>::placeOriginalAgain(PlacementRules rules) {
  _original.replay(rules);
  // The flag is taken from the newest hand, because later hands and predictions are built with it.
  if (!_original.empty()) didUserWin = _original.marks().back().DidUserWin();
}

template <class Log>
void RoadSheetOf<Log>::predictAgain() {
  // Each road loses its prediction, including one that the undo took back to before its start and
  // that gets no new one.
  for (DerivedRoad& road : _derived) road.dropPrediction();
  for (DerivedRoad& road : _derived)
    if (road.hasStarted(_original.marks()))
      road.predictNext(_original.marks(), _original.rules(), didUserWin);
}

// The placement rules and didUserWin survive a clear.
template <class Log>
void RoadSheetOf<Log>::clear() {
  _original.clear();
  for (DerivedRoad& road : _derived) road.clear();
  _handLog->clear();
  if (carriesDerivedRoads()) _counts = ResultCounts::forLevel(_level);
}

// The marks of all roads stay; on an Expert card the counts go back to zero.
template <class Log>
void RoadSheetOf<Log>::dropPredictionsAndCounts() {
  if (!carriesDerivedRoads()) return;
  for (DerivedRoad& road : _derived) road.dropPrediction();
  _counts = ResultCounts::forLevel(_level);
}

template <class Log>
void RoadSheetOf<Log>::setNaturals(int count) {
  // The size check skips levels whose count list is empty.
  if (carriesSixCardRoad(_level) && _counts.size() > ResultCounts::kNaturals)
    _counts[ResultCounts::kNaturals] = count;
}

// A log type has to offer add, back, empty, removeLast and clear.
template class RoadSheetOf<SixCardRoad>;
template class RoadSheetOf<DrawnHandLog>;

}  // namespace roads
