// The Original road (the big road) as the card draws it: the rules' records
// (placed by RoadPlacement) and the look of each mark.
#include <string>

#include "engine/World.h"
#include "frame/DefineManager/RoadColors.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/OriginalRoad.h"

namespace roads {

namespace {
bool isTie(const MarkEntry& e) {
  return e.model.TypeOfMark() == MarkType::Tie;
}
}  // namespace

// The placement rules live in RoadPlacement; these read the card's lists with them.

int BaccaratMarkingCard::searchPreviousMarkExcludingTie(const MarkList& list, int fromIndex) const {
  // The roads:: prefix is needed: without it the name finds this member again, and the call would
  // recurse without end.
  return roads::searchPreviousMarkExcludingTie(list, fromIndex);
}

MarkType BaccaratMarkingCard::markTypeAtColumn(const MarkList& list, int column) const {
  return roads::markTypeAtColumn(list, column);
}

// Measures a column of the Original road whatever road the caller works on, since no list is
// passed.
int BaccaratMarkingCard::depthOfColumn(int column) const {
  return roads::depthOfColumn(originalMarksList, column);
}

// The placement is built anew for this call, so it works from the list and rules as they are now.
// The reference gives just its model, so an entry stored without a drawn object serves as well as
// a drawn one.
bool BaccaratMarkingCard::shouldKeepLine(const MarkList& list, const MarkEntry& reference,
                                         MarkType markType) const {
  return RoadPlacement(list, placementRules()).shouldKeepLine(reference.model, markType);
}

bool BaccaratMarkingCard::isPositionAlreadyMarked(const MarkList& list,
                                                  const MarkEntry& reference) const {
  return RoadPlacement(list, placementRules()).isPositionAlreadyMarked(reference.model);
}

// Takes no list because it is asked of the Original road alone; the other checks here work on the
// list they are given.
bool BaccaratMarkingCard::isRowFull(const MarkEntry& reference) const {
  return RoadPlacement(originalMarksList, placementRules()).isRowFull(reference.model);
}

bool BaccaratMarkingCard::hasSameMarkTypeInNextRow(const MarkList& list, const MarkEntry& reference,
                                                   MarkType markType) const {
  return RoadPlacement(list, placementRules()).hasSameMarkTypeInNextRow(reference.model, markType);
}

bool BaccaratMarkingCard::shouldIncreaseRow(const MarkList& list, const MarkEntry& reference,
                                            MarkType markType) const {
  return RoadPlacement(list, placementRules()).shouldIncreaseRow(reference.model, markType);
}

bool BaccaratMarkingCard::shouldKeepRow(const MarkList& list, const MarkEntry& reference,
                                        MarkType markType) const {
  return RoadPlacement(list, placementRules()).shouldKeepRow(reference.model, markType);
}

bool BaccaratMarkingCard::shouldIncreaseColumn(const MarkList& list, const MarkEntry& reference,
                                               MarkType markType) const {
  return RoadPlacement(list, placementRules()).shouldIncreaseColumn(reference.model, markType);
}

// Needs no reference mark or type: the column follows from the list and the rules alone.
int BaccaratMarkingCard::calculateCorrectIncreasedColumn(const MarkList& list) const {
  return RoadPlacement(list, placementRules()).calculateCorrectIncreasedColumn();
}

int BaccaratMarkingCard::adjustedIncreasedColumn(const MarkList& list, const MarkEntry& reference,
                                                 MarkType markType) const {
  return RoadPlacement(list, placementRules()).adjustedIncreasedColumn(reference.model, markType);
}

int BaccaratMarkingCard::actualRowForMark(const MarkList& list, const MarkEntry& reference,
                                          MarkType markType) const {
  return RoadPlacement(list, placementRules()).actualRowForMark(reference.model, markType);
}

int BaccaratMarkingCard::actualColumnForMark(const MarkList& list, const MarkEntry& reference,
                                             MarkType markType) const {
  return RoadPlacement(list, placementRules()).actualColumnForMark(reference.model, markType);
}

int BaccaratMarkingCard::markingRowForMark(const MarkList& list, const MarkEntry& reference,
                                           MarkType markType) const {
  return RoadPlacement(list, placementRules()).markingRowForMark(reference.model, markType);
}

int BaccaratMarkingCard::markingColumnForMark(const MarkList& list, const MarkEntry& reference,
                                              MarkType markType) const {
  return RoadPlacement(list, placementRules()).markingColumnForMark(reference.model, markType);
}

// Turns a result into a record without storing or drawing it. didUserWin is read from the card
// rather than passed in, so it must be set for this hand before the call.
Mark BaccaratMarkingCard::buildMarkModel(const MarkList& list, MarkType markType,
                                         MarkPairType pairType, bool isNatural,
                                         int winningNumber) const {
  return RoadPlacement(list, placementRules())
      .buildMarkModel(markType, pairType, isNatural, winningNumber, didUserWin);
}

// Each path stores exactly one record, drawn or not. That keeps the list in step with the rules,
// and the list's size also decides below whether a tie gets a mark of its own.
void BaccaratMarkingCard::drawOriginalMark(const Mark& mark) {
  // Without a road to draw on the record is still kept, in step with the rules.
  if (!originalMarkingCard) return storeInList(originalMarksList, mark, nullptr);
  const MarkType markType = mark.TypeOfMark();
  engine::GameObject* chosen = nullptr;
  // With ties switched on, or for a result that is not a tie, the mark always gets a cell. The
  // branches below deal with ties while they are switched off.
  if (_bIsTieEnabled || markType != MarkType::Tie) {
    chosen =
        _bIsTableDetail ? tableDetailOriginalMark(markType) : originalMarkTemplate(mark, false);
  } else if (_bIsTableDetail) {
    // The table detail card shows nothing for a tie that is switched off, but later hands still
    // need its record.
    storeInList(originalMarksList, mark, nullptr);
    return;
  } else if (!OriginalRoad::hasOwnMark(false, markType, originalMarksList.size())) {
    // This must come before the tie is stored. It looks at the last entry, which would otherwise
    // be the tie itself, and the mark before it would not be updated.
    checkOriginalTieOnOff();
    storeInList(originalMarksList, mark, nullptr);
    return;
  } else {
    // A tie that has its own mark although ties are switched off is drawn with the first tie look.
    chosen = originalMarkTemplate(mark, true);
  }
  // No template means no object, yet the record is still stored. Group1 merely fills the
  // parameter, since the position of an Original mark does not depend on the group.
  engine::GameObject* drawn =
      chosen ? createMarkObject(
                   *chosen, *originalMarkingCard,
                   spawnPositionOfMark(mark, MarkCardType::Original, ChineseGroup::Group1))
             : nullptr;
  storeInList(originalMarksList, mark, drawn);
}

// Shows a hidden tie on the mark before it, through that mark's script. Nothing happens on an
// empty list, after another tie, or when the last record was stored without an object.
void BaccaratMarkingCard::checkOriginalTieOnOff() {
  if (originalMarksList.empty()) return;
  const MarkEntry& last = originalMarksList.back();
  if (!isTie(last) && last.script) last.script->updateOriginalTieMark();
}

// Dresses the one shared template for this mark and returns it, so the caller must copy it before
// the next call changes it. Values left by the previous mark persist, which is why both the on and
// the off state are written here.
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
    // A negative winning number means there is none to show, so the text is emptied; 0 is a real
    // number and is printed.
    _lbOriginalWinningNumber->text =
        mark.WinningNumber() >= 0 ? std::to_string(mark.WinningNumber()) : "";
    _lbOriginalWinningNumber->color = didUserWin ? kColorWhite : kColorBlack;
    // Set after the win or loss colour so that a natural is orange in both cases.
    if (mark.IsNatural()) _lbOriginalWinningNumber->color = kColorOrange;
  }
  ui::setVisible(_sprOriginalcardNatural, mark.IsNatural());
  ui::setColor(_sprOriginalcardMark, resultColor(mark.TypeOfMark(), _ePBColorSetting));
  // Has to follow the general settings, since it overrides them: the pair, result and number parts
  // shown above are hidden again and the first tie sprite takes their place.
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

// The list holds the looks for a loss first and those for a win three places later. Under
// PRed_BBlue types 0 and 1 trade places while higher ones keep theirs: type 1 becomes 0, and with
// a user win the index is 3. An index past the end gives null, so the hand is stored undrawn.
engine::GameObject* BaccaratMarkingCard::tableDetailOriginalMark(MarkType markType) {
  int number = static_cast<int>(markType);
  if (_ePBColorSetting == PBColorSetting::PRed_BBlue && number < 2) number = 1 - number;
  const std::size_t index = static_cast<std::size_t>(didUserWin ? number + 3 : number);
  return index < originMarkTemplates.size() ? originMarkTemplates[index].get() : nullptr;
}

// The script is taken from the drawn copy, not the template, so that checkOriginalTieOnOff later
// changes that one mark. Without an object both pointers stay unset and the entry carries just the
// record.
void BaccaratMarkingCard::storeInList(MarkList& list, const Mark& mark,
                                      engine::GameObject* drawnObject) {
  MarkEntry entry;
  entry.model = mark;
  entry.gameObject = drawnObject;
  if (drawnObject) entry.script = drawnObject->getComponent<BaccaratMarkSetting>();
  list.push_back(std::move(entry));
}

// Used for Original marks and for the hidden derived ones. The position is relative to the parent
// road, so it is set once the copy hangs there, and the scale is reset so that a scale on the
// template does not carry over. The caller must keep the pointer to hide or destroy the mark
// later.
engine::GameObject* BaccaratMarkingCard::createMarkObject(const engine::GameObject& templateObject,
                                                          engine::Transform& parent,
                                                          const glm::vec3& position) {
  engine::GameObject* copy = world().instantiate(templateObject, &parent);
  copy->transform().localPosition = position;
  copy->transform().localScale = glm::vec3(1.0f);
  return copy;
}

}  // namespace roads
