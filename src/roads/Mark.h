#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "vocabulary/MarkTypes.h"

namespace roads {

// One hand on one road. "Actual" coordinates are the unbounded logical grid
// (a column per run of one side); "marked" ones the cell it is drawn in.
// On a derived road the type is the derived kind: Player repeats, Banker breaks.
class Mark {
 public:
  Mark(MarkType markType, MarkPairType pairType, int actualRow, int actualColumn, int markedRow,
       int markedColum, bool isNatural, int winningNumber);
  Mark(MarkType markType, int actualRow, int actualColumn, int markedRow, int markedColum);
  explicit Mark(MarkType markType);

  MarkType TypeOfMark() const { return _typeOfMark; }
  void setTypeOfMark(MarkType v) { _typeOfMark = v; }
  MarkPairType TypeOfPair() const { return _pairType; }
  void setTypeOfPair(MarkPairType v) { _pairType = v; }
  int ActualRow() const { return _actualRow; }
  void setActualRow(int v) { _actualRow = v; }
  int ActualColumn() const { return _actualColumn; }
  void setActualColumn(int v) { _actualColumn = v; }
  int MarkedRow() const { return _markedRow; }
  void setMarkedRow(int v) { _markedRow = v; }
  int MarkedColumn() const { return _markedColumn; }
  void setMarkedColumn(int v) { _markedColumn = v; }
  bool IsNatural() const { return _isNatural; }
  void setIsNatural(bool v) { _isNatural = v; }
  bool DidUserWin() const { return _didUserWin; }
  void setDidUserWin(bool v) { _didUserWin = v; }
  int WinningNumber() const { return _iWiningNumber; }  // -1: none
  void setWinningNumber(int v) { _iWiningNumber = v; }

  std::string Description() const;

 private:
  MarkType _typeOfMark;
  MarkPairType _pairType = MarkPairType::None;
  int _actualRow = 0;
  int _actualColumn = 0;
  int _markedRow = 0;
  int _markedColumn = 0;
  bool _isNatural = false;
  bool _didUserWin = false;
  int _iWiningNumber = -1;
};

class BaccaratMarkSetting;

// A road's record of one mark and what was drawn for it (its four slots:
// "model", "gameObject", "script", "predictGameObject").
struct MarkEntry {
  Mark model{MarkType::None};
  engine::Ref<engine::GameObject> gameObject;  // none: kept but not drawn
  engine::Ref<BaccaratMarkSetting> script;     // the drawn object's appearance component
  engine::Ref<engine::GameObject>
      predictGameObject;  // derived roads: the icon template it was predicted with
};

// A road of a marking card, oldest first.
using MarkList = std::vector<MarkEntry>;

}  // namespace roads
