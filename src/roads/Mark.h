#pragma once

#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace roads {

// The numbers are part of the stored history and shared with the settings.
enum class MarkType : std::int32_t { Player = 0, Banker = 1, Tie = 2, None = 3 };
enum class MarkPairType : std::int32_t {
  PlayerPair = 0,
  BankerPair = 1,
  Both = 2,
  None = 3,
  COUNT = 4
};
enum class PredictType : std::int32_t { Positive = 0, Negative = 1 };
enum class MarkCardType : std::int32_t { Original = 0, ChineseGroup = 1, SixCard = 2 };
enum class ChineseGroup : std::int32_t { Group1 = 1, Group2 = 2, Group3 = 3 };
enum class DisplayType : std::int32_t { Basic = 0, Advanced = 1, Expert = 2 };
enum class PBColorSetting : std::int32_t { PBlue_BRed = 0, PRed_BBlue = 1 };

// The three results a road draws. None, and any other number a MarkType was
// cast from (a stored or received integer), is no result.
constexpr bool isResult(MarkType type) {
  return type == MarkType::Player || type == MarkType::Banker || type == MarkType::Tie;
}

inline constexpr ChineseGroup kChineseGroups[] = {ChineseGroup::Group1, ChineseGroup::Group2,
                                                  ChineseGroup::Group3};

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

}  // namespace roads
