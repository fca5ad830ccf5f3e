#include "roads/RoadSheet.h"

namespace roads {

RoadSheet::RoadSheet(DisplayType level, PlacementRules rules, SixCardRoad& handLog)
    : _level(level), _original(rules), _handLog(&handLog) {
  if (carriesDerivedRoads()) _counts = ResultCounts::forLevel(level);
}

void RoadSheet::addHand(MarkType markType, MarkPairType pairType, bool isNatural,
                        int winningNumber) {
  if (!isResult(markType)) return;
  _original.add(markType, pairType, isNatural, winningNumber, didUserWin);
  if (carriesSixCardRoad(_level)) {
    _handLog->add(markType, pairType, isNatural);
    ResultCounts::count(_counts, markType, pairType, isNatural, true);
  }
  if (markType == MarkType::Tie || !carriesDerivedRoads()) return;
  for (DerivedRoad& road : _derived)
    road.addHand(markType, _original.marks(), _original.rules(), didUserWin);
}

void RoadSheet::cancelOneStep() {
  if (_original.size() == 1) {
    clear();
    return;
  }
  if (_handLog->empty()) return;
  // The hand being undone, read before this sheet shortens anything.
  const Mark hand = _handLog->back();
  const bool expert = carriesSixCardRoad(_level);
  if (expert)
    ResultCounts::count(_counts, hand.TypeOfMark(), hand.TypeOfPair(), hand.IsNatural(), false);
  _original.removeLast();
  if (expert) _handLog->removeLast();
  if (hand.TypeOfMark() != MarkType::Tie && carriesDerivedRoads()) {
    for (DerivedRoad& road : _derived) road.removeLast();
    predictAgain();
  }
  // In slash mode the Original road is placed again, as a card redraws it
  // (a slash may have belonged to the undone tie); each hand is replayed with
  // its own win flag, which the newest one leaves set.
  if (!_original.rules().tieMode) {
    _original.replay(_original.rules());
    if (!_original.empty()) didUserWin = _original.marks().back().DidUserWin();
  }
}

void RoadSheet::predictAgain() {
  for (DerivedRoad& road : _derived) road.dropPrediction();
  for (DerivedRoad& road : _derived)
    if (road.hasStarted(_original.marks()))
      road.predictNext(_original.marks(), _original.rules(), didUserWin);
}

void RoadSheet::clear() {
  _original.clear();
  for (DerivedRoad& road : _derived) road.clear();
  _handLog->clear();
  if (carriesDerivedRoads()) _counts = ResultCounts::forLevel(_level);
}

}  // namespace roads
