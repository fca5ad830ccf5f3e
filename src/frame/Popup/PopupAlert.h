#pragma once

#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/Popup/PopupBase.h"
#include "frame/Popup/PopupObjectManager.h"
#include "ui/UIInput.h"
#include "ui/UIWidget.h"

namespace frame {

// Where setPositioning puts an alert's panel: high enough to clear an
// on-screen keyboard.
inline constexpr float kPositionedPanelY = 150;

// The alert popup: a title, a message, one or two buttons and, for
// AT_INPUT, a text field. Each button calls a named operation on a target
// object. The template keeps every button and the field inactive; an alert
// activates only what its type needs.
class PopupAlert : public engine::ComponentOf<PopupAlert, PopupBase> {
 public:
  enum class OBJECT_ALERT { AT_ONLY_OK = 0, AT_ONLY_CANCEL, AT_OK, AT_CANCEL, AT_INPUT, MAX };

  std::array<engine::Ref<engine::GameObject>, 5> _goButtons;  // by OBJECT_ALERT
  std::array<engine::Ref<ui::UILabel>, 4> _lbButtons;         // of buttons 0 to 3
  engine::Ref<ui::UILabel> _lbTitle;
  engine::Ref<ui::UILabel> _lbMsg;
  engine::Ref<ui::UILabel> _lbInput;  // the label the input field draws into
  engine::Ref<engine::Transform> _trPanel;
  engine::Ref<engine::Camera> _cam;

  // Buttons 0 and 2 call okFunctionName on `target`, 1 and 3
  // cancelFunctionName; a null target is the alert itself.
  void setPopupType(ALERT_TYPE type, const std::string& title, const std::string& msg,
                    engine::GameObject* target, const std::string& okFunctionName,
                    const std::string& cancelFunctionName, bool positioning,
                    const std::string& okButtonName, const std::string& cancelButtonName);
  void setButtonAndLabel(ALERT_TYPE type, const std::string& title, const std::string& msg,
                         const std::string& okButtonName, const std::string& cancelButtonName);
  void setOkOnly(const std::string& name);
  void setCancelOnly(const std::string& name);
  void setOkAndCancel(const std::string& okName, const std::string& cancelName);
  // Shows the input field and gives it the keyboard focus.
  void setInput();
  // Raises the panel to local y kPositionedPanelY.
  void setPositioning();
  // The button calls functionName, with the pressed button when the
  // operation takes it, on the first component of target that has it.
  static void setButtonEvent(engine::GameObject* button, engine::GameObject* target,
                             const std::string& functionName);
  // The input field, for a target that reads what was typed.
  ui::UIInput* input() const;

  void clickButton();
  void clickCancel();

  static void registerOperations(engine::Operations<PopupAlert>& ops);

 private:
  void showButton(OBJECT_ALERT index, const std::string& name, const std::string& fallback);
};

// A button label, or the text table's default when the name is empty.
std::string buttonCaption(const std::string& name, const std::string& fallback);

}  // namespace frame
