#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/Popup/PopupBase.h"
#include "ui/UIWidget.h"

namespace frame {

// The advertisement offer: a message and two buttons, no title.
class PopupAlertAds : public engine::ComponentOf<PopupAlertAds, PopupBase> {
 public:
  enum class OBJECT_ALERT { AT_OK = 0, AT_CANCEL, MAX };

  std::array<engine::Ref<engine::GameObject>, 2> _goButtons;  // by OBJECT_ALERT
  std::array<engine::Ref<ui::UILabel>, 2> _lbButtons;
  engine::Ref<ui::UILabel> _lbMsg;
  engine::Ref<engine::Transform> _trPanel;

  // As PopupAlert::setPopupType for the two buttons.
  void setPopupType(const std::string& msg, engine::GameObject* target,
                    const std::string& okFunctionName, const std::string& cancelFunctionName,
                    bool positioning, const std::string& okButtonName,
                    const std::string& cancelButtonName);
  void setPositioning();

  void clickButton();
  void clickCancel();

  static void registerOperations(engine::Operations<PopupAlertAds>& ops);
};

}  // namespace frame
