/*
 * Re-applies the stored appearance settings to the widgets of one drawn mark, without creating or
 * destroying anything. Each colour update reads the settings afresh and keeps them in this
 * component's fields, then tints the sprites and, for Original marks, shows or hides the pair and
 * winning-number widgets. The tie methods work only on visibility and the tie tint; the first-tie
 * one must run after a colour update, which can switch on widgets it hides.
 */
#include "roads/BaccaratMarkSetting.h"

#include "frame/SettingManager.h"

namespace roads {

namespace {
using ui::setColor;
using ui::setVisible;

PBColorSetting storedScheme() {
  return static_cast<PBColorSetting>(frame::SettingManager::instance()->MarkingColor());
}
}  // namespace

void BaccaratMarkSetting::updateSixMarkColor(const Mark& mark) {
  _ePBColorSetting = storedScheme();
  setColor(_sprSixcardBPair, bankerColor(_ePBColorSetting));
  setColor(_sprSixcardPPair, playerColor(_ePBColorSetting));
  // A tie or empty mark keeps its present tint, as the scheme colours just the two sides.
  if (mark.TypeOfMark() == MarkType::Player || mark.TypeOfMark() == MarkType::Banker)
    setColor(_sprSixcardMark, resultColor(mark.TypeOfMark(), _ePBColorSetting));
}

void BaccaratMarkSetting::updateOriginalMarkColor(const Mark& mark) {
  auto* settings = frame::SettingManager::instance();
  _ePBColorSetting = storedScheme();
  _bIsPairMarkEnabled = settings->PairMark();
  _bIsWinningMarkEnabled = settings->WinningNumber();
  setVisible(_lbOriginalWinningNumber, _bIsWinningMarkEnabled);
  setColor(_sprOriginalcardBPair, bankerColor(_ePBColorSetting));
  setColor(_sprOriginalcardPPair, playerColor(_ePBColorSetting));
  setVisible(_sprOriginalcardBPair, _bIsPairMarkEnabled && hasBankerPair(mark.TypeOfPair()));
  setVisible(_sprOriginalcardPPair, _bIsPairMarkEnabled && hasPlayerPair(mark.TypeOfPair()));
  if (mark.TypeOfMark() == MarkType::Player || mark.TypeOfMark() == MarkType::Banker)
    setColor(_sprOriginalcardMark, resultColor(mark.TypeOfMark(), _ePBColorSetting));
}

void BaccaratMarkSetting::updateOriginalTieMark() {
  _bIsTieEnabled = frame::SettingManager::instance()->TieMark();
  setColor(_sprOriginalcardTie, kColorGreen);
  // The slash is shown while the tie setting is off.
  if (!_bIsTieEnabled) {
    setVisible(_sprOriginalcardTie, true);
  } else {
    setVisible(_sprOriginalcardTie, false);
    setVisible(_sprOriginalcardFirstTie, false);
  }
}

void BaccaratMarkSetting::updateFirstOriginalTieMark() {
  setVisible(_sprOriginalcardPPair, false);
  setVisible(_sprOriginalcardBPair, false);
  setVisible(_sprOriginalcardMark, false);
  setVisible(_lbOriginalWinningNumber, false);
  setVisible(_sprOriginalcardTie, false);
  setVisible(_sprOriginalcardFirstTie, true);
}

}  // namespace roads
