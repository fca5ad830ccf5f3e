// Placement and look of the Original road (the big road). The placement
// routine is shared with the derived roads, which call it on their own lists.
#include <algorithm>
#include <string>

#include "engine/World.h"
#include "frame/DefineManager/RoadColors.h"
#include "roads/BaccaratMarkingCard.h"

namespace roads {

namespace {
bool isTie(const MarkEntry& e) {
  return e.model.TypeOfMark() == MarkType::Tie;
}
}  // namespace

// A start past the end is pulled back to the last entry, and an empty list gives -1, so callers
// can pass size - 1 unchecked.
int BaccaratMarkingCard::searchPreviousMarkExcludingTie(const MarkList& list, int fromIndex) const {
  for (int i = std::min(fromIndex, static_cast<int>(list.size()) - 1); i >= 0; --i)
    if (!isTie(list[static_cast<std::size_t>(i)])) return i;
  return -1;
}

// Returns the side that owns a logical column. Tie as a result means that no decided hand lies
// there.
MarkType BaccaratMarkingCard::markTypeAtColumn(const MarkList& list, int column) const {
  for (const MarkEntry& e : list)
    if (e.model.ActualColumn() == column && !isTie(e)) return e.model.TypeOfMark();
  return MarkType::Tie;
}

// Counts by actual column, so a streak that turned along a row still counts in full: eight Bankers
// in a row have depth 8 on a six-row card. Ties add nothing, and a column that does not exist has
// depth 0.
int BaccaratMarkingCard::depthOfColumn(int column) const {
  int depth = 0;
  for (const MarkEntry& e : originalMarksList)
    if (e.model.ActualColumn() == column && !isTie(e)) ++depth;
  return depth;
}

// Tells whether the new mark continues the current streak. A tie continues it, and a first column
// holding only ties accepts either side, so Tie, Tie, Player stays in column 0.
bool BaccaratMarkingCard::shouldKeepLine(const MarkList& list, const MarkEntry& reference,
                                         MarkType markType) const {
  if (reference.model.ActualColumn() == 0) {
    const MarkType first = markTypeAtColumn(list, 0);
    if (first == MarkType::Tie || first == markType) return true;
  }
  if (markType == MarkType::Tie) return true;
  // The side comes from the last decided hand, not from the reference, which may be a tie: Banker,
  // Tie, Banker is one streak.
  const int last = searchPreviousMarkExcludingTie(list, static_cast<int>(list.size()) - 1);
  return last >= 0 && list[static_cast<std::size_t>(last)].model.TypeOfMark() == markType;
}

// Tests the cell just below the reference, which the tail of an earlier streak may have taken.
// With ties switched off, their entries hold no cell of their own and are passed over.
bool BaccaratMarkingCard::isPositionAlreadyMarked(const MarkList& list,
                                                  const MarkEntry& reference) const {
  const int row = reference.model.MarkedRow() + 1, column = reference.model.MarkedColumn();
  for (const MarkEntry& e : list) {
    if (!_bIsTieEnabled && isTie(e)) continue;
    if (e.model.MarkedRow() == row && e.model.MarkedColumn() == column) return true;
  }
  return false;
}

// Rows count from 0, so with MAX_ROW_NUM at 6 a reference in row 5 has no room below.
bool BaccaratMarkingCard::isRowFull(const MarkEntry& reference) const {
  return reference.model.MarkedRow() + 1 >= MAX_ROW_NUM;
}

// Looks at the cells below and to the left of the one the mark would step into. If the same side
// is there, stepping down would make two separate streaks touch and read as one, so the mark turns
// right a row early. For a reference at row 2, column 3, the cells are row 4, column 3 and row 3,
// column 2.
bool BaccaratMarkingCard::hasSameMarkTypeInNextRow(const MarkList& list, const MarkEntry& reference,
                                                   MarkType markType) const {
  const int row = reference.model.MarkedRow(), column = reference.model.MarkedColumn();
  for (const MarkEntry& e : list) {
    if (!_bIsTieEnabled && isTie(e)) continue;
    const bool twoBelow = e.model.MarkedRow() == row + 2 && e.model.MarkedColumn() == column;
    const bool belowLeft = e.model.MarkedRow() == row + 1 && e.model.MarkedColumn() == column - 1;
    if (!twoBelow && !belowLeft) continue;
    if (isTie(e)) return false;
    if (e.model.TypeOfMark() == markType) return true;
  }
  return false;
}

// Together with shouldKeepRow this splits a continued streak into two cases, stepping down or
// turning right. When both are false the mark starts a new streak.
bool BaccaratMarkingCard::shouldIncreaseRow(const MarkList& list, const MarkEntry& reference,
                                            MarkType markType) const {
  return shouldKeepLine(list, reference, markType) && !isPositionAlreadyMarked(list, reference) &&
         !isRowFull(reference) && !hasSameMarkTypeInNextRow(list, reference, markType);
}

bool BaccaratMarkingCard::shouldKeepRow(const MarkList& list, const MarkEntry& reference,
                                        MarkType markType) const {
  return shouldKeepLine(list, reference, markType) &&
         (isPositionAlreadyMarked(list, reference) || isRowFull(reference) ||
          hasSameMarkTypeInNextRow(list, reference, markType));
}

// The exact opposite of shouldIncreaseRow: a mark that does not step down moves to another column.
// A new condition in one must be added to the other, or marks could land on each other.
bool BaccaratMarkingCard::shouldIncreaseColumn(const MarkList& list, const MarkEntry& reference,
                                               MarkType markType) const {
  return isRowFull(reference) || isPositionAlreadyMarked(list, reference) ||
         !shouldKeepLine(list, reference, markType) ||
         hasSameMarkTypeInNextRow(list, reference, markType);
}

// Finds the column after the head of the last streak, not after its tail. If a streak starts in
// column 4 and its tail runs to column 6, the next streak starts in column 5, above the tail. The
// search begins one before the newest entry, which serves only as the fallback when no earlier
// entry lies in the top row.
int BaccaratMarkingCard::calculateCorrectIncreasedColumn(const MarkList& list) const {
  for (int i = static_cast<int>(list.size()) - 2; i >= 0; --i)
    if (list[static_cast<std::size_t>(i)].model.MarkedRow() == 0)
      return list[static_cast<std::size_t>(i)].model.MarkedColumn() + 1;
  return list.empty() ? 0 : list.back().model.MarkedColumn() + 1;
}

int BaccaratMarkingCard::adjustedIncreasedColumn(const MarkList& list, const MarkEntry& reference,
                                                 MarkType markType) const {
  // A new streak after a reference below the top row may have a tail to ignore; in the other cases
  // the next column is simply the one to the right of the reference.
  if (reference.model.MarkedRow() > 0 && !shouldKeepLine(list, reference, markType))
    return calculateCorrectIncreasedColumn(list);
  return reference.model.MarkedColumn() + 1;
}

// The actual row and column describe the road as if it had endless rows. A tie takes an actual row
// too, so this number is not the depth; depthOfColumn gives that.
int BaccaratMarkingCard::actualRowForMark(const MarkList& list, const MarkEntry& reference,
                                          MarkType markType) const {
  return shouldKeepLine(list, reference, markType) ? reference.model.ActualRow() + 1 : 0;
}

// Grows by one at each change of side, whatever the turns on the card, which is what lets the
// derived roads compare columns by number.
int BaccaratMarkingCard::actualColumnForMark(const MarkList& list, const MarkEntry& reference,
                                             MarkType markType) const {
  return shouldKeepLine(list, reference, markType) ? reference.model.ActualColumn()
                                                   : reference.model.ActualColumn() + 1;
}

int BaccaratMarkingCard::markingRowForMark(const MarkList& list, const MarkEntry& reference,
                                           MarkType markType) const {
  if (shouldIncreaseRow(list, reference, markType)) return reference.model.MarkedRow() + 1;
  if (shouldKeepRow(list, reference, markType)) return reference.model.MarkedRow();
  return 0;
}

int BaccaratMarkingCard::markingColumnForMark(const MarkList& list, const MarkEntry& reference,
                                              MarkType markType) const {
  if (shouldIncreaseColumn(list, reference, markType))
    return adjustedIncreasedColumn(list, reference, markType);
  return reference.model.MarkedColumn();
}

// Computes both positions of the next mark without changing the list. On a six-row card, six
// Bankers fill rows 0 to 5 of column 0. The seventh turns right to marked row 5, column 1, while
// its actual place is row 6, column 0. A Player after it starts at row 0, column 1, in both
// senses.
Mark BaccaratMarkingCard::buildMarkModel(const MarkList& list, MarkType markType,
                                         MarkPairType pairType, bool isNatural,
                                         int winningNumber) const {
  Mark mark(markType, pairType, 0, 0, 0, 0, isNatural, winningNumber);
  // The win is read from the card at this moment, so didUserWin has to be set before the mark is
  // built.
  mark.setDidUserWin(didUserWin);
  if (list.empty()) return mark;
  const MarkEntry& last = list.back();
  mark.setActualRow(actualRowForMark(list, last, markType));
  mark.setActualColumn(actualColumnForMark(list, last, markType));
  const MarkEntry* reference = &last;
  // With ties off, the visible cell follows the last decided hand, so hidden ties leave no gaps in
  // the road. The actual position above still follows the newest entry, ties included.
  if (!_bIsTieEnabled) {
    const int decided = searchPreviousMarkExcludingTie(list, static_cast<int>(list.size()) - 1);
    if (decided < 0) {
      // Only ties so far: everything stays in the first tie's cell.
      mark.setActualRow(0);
      mark.setActualColumn(0);
      return mark;
    }
    reference = &list[static_cast<std::size_t>(decided)];
  }
  mark.setMarkedRow(markingRowForMark(list, *reference, markType));
  mark.setMarkedColumn(markingColumnForMark(list, *reference, markType));
  return mark;
}

// Builds the mark before storing it, since the placement takes the end of the list as the previous
// hand. With ties off, a tie gets no object of its own unless it is the very first entry on a full
// card. It is still stored, so the list keeps one entry for each hand drawn here.
void BaccaratMarkingCard::drawOriginalMark(MarkType markType, MarkPairType pairType, bool isNatural,
                                           int winningNumber) {
  if (!originalMarkingCard) return;
  const Mark mark = buildMarkModel(originalMarksList, markType, pairType, isNatural, winningNumber);
  engine::GameObject* chosen = nullptr;
  if (_bIsTieEnabled || markType != MarkType::Tie) {
    chosen =
        _bIsTableDetail ? tableDetailOriginalMark(markType) : originalMarkTemplate(mark, false);
  } else if (_bIsTableDetail) {
    storeInList(originalMarksList, mark, nullptr);
    return;
  } else if (!originalMarksList.empty()) {
    // Has to come before the store: it updates the last entry, which would otherwise be this tie
    // itself.
    checkOriginalTieOnOff();
    storeInList(originalMarksList, mark, nullptr);
    return;
  } else {
    chosen = originalMarkTemplate(mark, true);
  }
  engine::GameObject* drawn =
      chosen ? createMarkObject(
                   *chosen, *originalMarkingCard,
                   spawnPositionOfMark(mark, MarkCardType::Original, ChineseGroup::Group1))
             : nullptr;
  storeInList(originalMarksList, mark, drawn);
}

// Lets the last drawn mark show the tie that followed it. When the last entry is itself a tie
// nothing happens, so in a run of ties only the first reaches the mark.
void BaccaratMarkingCard::checkOriginalTieOnOff() {
  if (originalMarksList.empty()) return;
  const MarkEntry& last = originalMarksList.back();
  if (!isTie(last) && last.script) last.script->updateOriginalTieMark();
}

// Dresses the one shared template and returns it, so the caller must copy it before the next call.
// Each property is set every time, because whatever is left out would carry over from the previous
// mark.
engine::GameObject* BaccaratMarkingCard::originalMarkTemplate(const Mark& mark, bool firstTie) {
  ui::setVisible(_sprOriginalcardMark, true);
  ui::setVisible(_sprOriginalcardTie, false);
  ui::setVisible(_sprOriginalcardFirstTie, false);
  ui::setVisible(_lbOriginalWinningNumber, _bIsWinningMarkEnabled);
  ui::setColor(_sprOriginalcardTie, kColorGreen);
  if (_sprOriginalcardMark)
    _sprOriginalcardMark->spriteName =
        didUserWin ? "marking_original_mark_win" : "marking_original_mark_loss";
  ui::setColor(_sprOriginalcardBPair, bankerColor(_ePBColorSetting));
  ui::setColor(_sprOriginalcardPPair, playerColor(_ePBColorSetting));
  ui::setVisible(_sprOriginalcardBPair, _bIsPairMarkEnabled && hasBankerPair(mark.TypeOfPair()));
  ui::setVisible(_sprOriginalcardPPair, _bIsPairMarkEnabled && hasPlayerPair(mark.TypeOfPair()));
  if (_lbOriginalWinningNumber) {
    _lbOriginalWinningNumber->text =
        mark.WinningNumber() >= 0 ? std::to_string(mark.WinningNumber()) : "";
    _lbOriginalWinningNumber->color = didUserWin ? kColorWhite : kColorBlack;
    // Natural comes after the win colour and overrides it.
    if (mark.IsNatural()) _lbOriginalWinningNumber->color = kColorOrange;
  }
  ui::setVisible(_sprOriginalcardNatural, mark.IsNatural());
  ui::setColor(_sprOriginalcardMark, resultColor(mark.TypeOfMark(), _ePBColorSetting));
  // Placed last so that it overrides the visibility chosen above.
  if (firstTie) {
    ui::setVisible(_sprOriginalcardBPair, false);
    ui::setVisible(_sprOriginalcardPPair, false);
    ui::setVisible(_sprOriginalcardMark, false);
    ui::setVisible(_lbOriginalWinningNumber, false);
    ui::setVisible(_sprOriginalcardTie, false);
    ui::setVisible(_sprOriginalcardFirstTie, true);
    ui::setColor(_sprOriginalcardTie, kColorGreen);
  }
  return originalTemplate.get();
}

// Picks a ready-made look by index: the scheme PRed_BBlue swaps the first two, and a win adds 3.
// Number 1 under that scheme becomes 0, and index 3 after a win. A tie is number 2 and is not
// swapped.
engine::GameObject* BaccaratMarkingCard::tableDetailOriginalMark(MarkType markType) {
  int number = static_cast<int>(markType);
  if (_ePBColorSetting == PBColorSetting::PRed_BBlue && number < 2) number = 1 - number;
  const std::size_t index = static_cast<std::size_t>(didUserWin ? number + 3 : number);
  return index < originMarkTemplates.size() ? originMarkTemplates[index].get() : nullptr;
}

// Entries go at the end in the order of the hands, which the placement and the tie search rely on.
// Without a drawn object the script stays empty, and checkOriginalTieOnOff then skips the entry.
void BaccaratMarkingCard::storeInList(MarkList& list, const Mark& mark,
                                      engine::GameObject* drawnObject) {
  MarkEntry entry;
  entry.model = mark;
  entry.gameObject = drawnObject;
  if (drawnObject) entry.script = drawnObject->getComponent<BaccaratMarkSetting>();
  list.push_back(std::move(entry));
}

// The position is local to the parent, as spawnPositionOfMark gives it, so the copy is made under
// the parent before it is placed.
engine::GameObject* BaccaratMarkingCard::createMarkObject(const engine::GameObject& templateObject,
                                                          engine::Transform& parent,
                                                          const glm::vec3& position) {
  engine::GameObject* copy = world().instantiate(templateObject, &parent);
  copy->transform().localPosition = position;
  copy->transform().localScale = glm::vec3(1.0f);
  return copy;
}

}  // namespace roads
