/*
 * Constructs marks and prints them for diagnostics; the shorter constructors delegate to the
 * eight-argument one, so defaults for pair, natural and winning number are set in one place.
 */
#include "roads/Mark.h"

#include "engine/EnumName.h"

namespace roads {

Mark::Mark(MarkType markType, MarkPairType pairType, int actualRow, int actualColumn, int markedRow,
           int markedColum, bool isNatural, int winningNumber)
    : _typeOfMark(markType),
      _pairType(pairType),
      _actualRow(actualRow),
      _actualColumn(actualColumn),
      _markedRow(markedRow),
      _markedColumn(markedColum),
      _isNatural(isNatural),
      _iWiningNumber(winningNumber) {}

// No pair, not natural, and -1 for no winning number.
Mark::Mark(MarkType markType, int actualRow, int actualColumn, int markedRow, int markedColum)
    : Mark(markType, MarkPairType::None, actualRow, actualColumn, markedRow, markedColum, false,
           -1) {}

Mark::Mark(MarkType markType) : Mark(markType, 0, 0, 0, 0) {}

// Gives the type, pair and both sets of coordinates; the natural flag, the user's win and the
// winning number are left out.
std::string Mark::Description() const {
  const std::string indent = "\n       ";
  return "Mark: [TypeOfMark: " + std::string(engine::enumName(_typeOfMark)) + indent +
         "TypeOfPair: " + std::string(engine::enumName(_pairType)) + indent +
         "ActualRow: " + std::to_string(_actualRow) + indent +
         "ActualColumn: " + std::to_string(_actualColumn) + indent +
         "MarkedRow: " + std::to_string(_markedRow) + indent +
         "MarkedColumn: " + std::to_string(_markedColumn) + "]";
}

}  // namespace roads
