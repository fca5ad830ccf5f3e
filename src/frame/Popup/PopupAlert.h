#pragma once

#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "frame/Popup/PopupBase.h"
#include "frame/Popup/PopupObjectManager.h"
#include "ui/UIInput.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace frame {

// Where setPositioning puts an alert's panel: high enough to clear an
// on-screen keyboard (lower where a tall panel would leave the screen).
inline constexpr float kPositionedPanelY = 150;

// The alert popup: a title, a message, one or two buttons and, for
// AT_INPUT, a text field. Each button calls a named operation on a target
// object. The template keeps every button and the field inactive; an alert
// activates only what its type needs.
//
// The panel fits its text, whatever the text tables or a server send: the
// title and message wrap (a word too long for a line is broken), the panel
// grows with them up to the screen's height, and beyond that the two scroll
// in a window above the buttons, which stay on the screen.
class PopupAlert : public engine::ComponentOf<PopupAlert, PopupBase> {
 public:
  enum class OBJECT_ALERT { AT_ONLY_OK = 0, AT_ONLY_CANCEL, AT_OK, AT_CANCEL, AT_INPUT, MAX };

  // Where the parts go, in design units; the template sets them. From the
  // top of the face: the padding, the title, the gap, the message; from its
  // bottom: the padding, the buttons, the gap, the field (AT_INPUT).
  struct Layout {
    float width = 540;      // of the face
    float minHeight = 300;  // of the face, however short the text
    float padTop = 28, padBottom = 28;
    float titleGap = 12;
    float buttonHeight = 60, buttonsGap = 24;
    float inputHeight = 44, inputGap = 16;
    float screenMargin = 16;  // kept clear above and below the panel
    float shadow = 0;         // how far the background sprite reaches past the face
  };
  Layout _layout;
  engine::Ref<ui::UISprite> _sprBackground;
  // Clips the title and the message, which are its children, and scrolls them.
  engine::Ref<ui::UIPanel> _textWindow;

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
  // Raises the panel to local y kPositionedPanelY, or as near as it stays on the screen.
  void setPositioning();
  // Sizes the panel to the title and message as they are now and places the
  // parts; setButtonAndLabel runs it.
  void fitText();
  // The face's height as fitText made it.
  float faceHeight() const { return _faceHeight; }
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
  // Design units to pixels, and the screen's height in design units.
  float pixelsPerUnit() const;
  float screenHeight() const;

  float _faceHeight = 0;
};

// A button label, or the text table's default when the name is empty.
std::string buttonCaption(const std::string& name, const std::string& fallback);

}  // namespace frame
