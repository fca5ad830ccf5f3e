#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "frame/DefineManager/RoadColors.h"
#include "roads/Mark.h"
#include "ui/UIWidget.h"

namespace roads {

// The appearance component of a drawn Original or six-card mark: recolours
// it and applies the pair, winning-number and tie settings after a change.
class BaccaratMarkSetting : public engine::ComponentOf<BaccaratMarkSetting> {
 public:
  // Original mark widgets (children "Mark", "BPair", "PPair", "Tie", "FirstTie",
  // "Natural", "WinningNumber").
  engine::Ref<ui::UISprite> _sprOriginalcardMark;
  engine::Ref<ui::UISprite> _sprOriginalcardBPair;
  engine::Ref<ui::UISprite> _sprOriginalcardPPair;
  engine::Ref<ui::UISprite> _sprOriginalcardTie;
  engine::Ref<ui::UISprite> _sprOriginalcardFirstTie;
  engine::Ref<ui::UISprite> _sprOriginalCardNatural;
  engine::Ref<ui::UILabel> _lbOriginalWinningNumber;
  // Six-card mark widgets.
  engine::Ref<ui::UISprite> _sprSixcardMark;
  engine::Ref<ui::UISprite> _sprSixcardBPair;
  engine::Ref<ui::UISprite> _sprSixcardPPair;
  engine::Ref<ui::UILabel> _lbSixcardMarkType;

  PBColorSetting PBColor() const { return _ePBColorSetting; }
  void setPBColor(PBColorSetting v) { _ePBColorSetting = v; }
  bool IsTieEnabled() const { return _bIsTieEnabled; }
  void setIsTieEnabled(bool v) { _bIsTieEnabled = v; }
  bool IsPairMarkEnabled() const { return _bIsPairMarkEnabled; }
  void setIsPairMarkEnabled(bool v) { _bIsPairMarkEnabled = v; }
  bool IsWinningMarkEnabled() const { return _bIsWinningMarkEnabled; }
  void setIsWinningMarkEnabled(bool v) { _bIsWinningMarkEnabled = v; }

  void updateSixMarkColor(const Mark& mark);
  void updateOriginalMarkColor(const Mark& mark);
  void updateOriginalTieMark();
  void updateFirstOriginalTieMark();

 private:
  PBColorSetting _ePBColorSetting = PBColorSetting::PBlue_BRed;
  bool _bIsTieEnabled = true;
  bool _bIsPairMarkEnabled = true;
  bool _bIsWinningMarkEnabled = true;
};

}  // namespace roads
