/*
 * Fills an alert from its template: writes the title and message, activates the buttons and the
 * field that the type needs, sizes the panel to the text and points the buttons at named
 * operations. setPopupType is the full path; setButtonAndLabel does the part without the events
 * and ends in fitText. The order matters: fitText reads the label texts and whether the field is
 * active, and setPositioning reads the _faceHeight that fitText stored. Parts that a template
 * leaves out are skipped.
 */
#include "frame/Popup/PopupAlert.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/TextManager.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "ui/BoxCollider.h"
#include "ui/DesignScreen.h"
#include "ui/LabelText.h"
#include "ui/UIButton.h"

namespace frame {

std::string buttonCaption(const std::string& name, const std::string& fallback) {
  return name.empty() ? fallback : name;
}

void PopupAlert::setPopupType(ALERT_TYPE type, const std::string& title, const std::string& msg,
                              engine::GameObject* target, const std::string& okFunctionName,
                              const std::string& cancelFunctionName, bool positioning,
                              const std::string& okButtonName,
                              const std::string& cancelButtonName) {
  setButtonAndLabel(type, title, msg, okButtonName, cancelButtonName);
  // With no target the alert answers its own buttons, so "clickButton" and "clickCancel" find the
  // operations registered at the end of the file.
  engine::GameObject* receiver = target ? target : &gameObject();
  using enum OBJECT_ALERT;
  // All four buttons are wired, active or not, so the wiring doesn't depend on the type.
  setButtonEvent(_goButtons[static_cast<int>(AT_ONLY_OK)], receiver, okFunctionName);
  setButtonEvent(_goButtons[static_cast<int>(AT_OK)], receiver, okFunctionName);
  setButtonEvent(_goButtons[static_cast<int>(AT_ONLY_CANCEL)], receiver, cancelFunctionName);
  setButtonEvent(_goButtons[static_cast<int>(AT_CANCEL)], receiver, cancelFunctionName);
  // Last, because the height limit needs the face that fitText has just made.
  if (positioning) setPositioning();
}

// fitText must stay after the switch: setInput activates the field, and an active field makes the
// panel taller. MAX logs a warning, yet its text is still written and fitted.
void PopupAlert::setButtonAndLabel(ALERT_TYPE type, const std::string& title,
                                   const std::string& msg, const std::string& okButtonName,
                                   const std::string& cancelButtonName) {
  if (_lbTitle) _lbTitle->text = title;
  if (_lbMsg) _lbMsg->text = msg;
  switch (type) {
    case ALERT_TYPE::AT_ONLY_OK:
      setOkOnly(okButtonName);
      break;
    case ALERT_TYPE::AT_ONLY_CANCEL:
      setCancelOnly(cancelButtonName);
      break;
    case ALERT_TYPE::AT_OK_CANCEL:
      setOkAndCancel(okButtonName, cancelButtonName);
      break;
    case ALERT_TYPE::AT_INPUT:
      setOkAndCancel(okButtonName, cancelButtonName);
      setInput();
      break;
    case ALERT_TYPE::MAX:
      engine::Log::warning("an alert of no type shows no buttons");
      break;
  }
  fitText();
}

// The ratio comes from the CommonScaleMaker on the panel's parent. Without a parent, a maker or a
// positive ratio it is 1, which also keeps screenHeight from dividing by zero.
float PopupAlert::pixelsPerUnit() const {
  const engine::Transform* content = _trPanel ? _trPanel->parent() : nullptr;
  const auto* maker = content ? content->gameObject().getComponent<CommonScaleMaker>() : nullptr;
  return maker && maker->_fUniformRatio > 0 ? maker->_fUniformRatio : 1.0f;
}

// For example, 1440 pixels at 2 pixels per unit are 720 units.
float PopupAlert::screenHeight() const {
  return ui::DesignScreen::current().pixelHeight() / pixelsPerUnit();
}

// Works from the text outwards. With the default layout, a title of 40 and a message of 100, no
// field: below is 28 + 60 + 24 = 112, the sum 28 + 40 + 12 + 100 + 112 = 292 rises to the minimum
// face of 300, and the window gets 300 - 28 - 112 = 160. A missing part leaves the template's
// layout as it is and _faceHeight at its earlier value, 0 at first.
void PopupAlert::fitText() {
  if (!_trPanel || !_textWindow || !_lbTitle || !_lbMsg) return;
  const Layout& g = _layout;
  engine::TextRenderer& text = engine::Services::textRenderer();
  const float ppu = pixelsPerUnit();
  // Whole units: the labels' boxes, which the scroll reads, are as high.
  const float title = std::ceil(ui::labelHeight(*_lbTitle, ppu, text));
  const float message = std::ceil(ui::labelHeight(*_lbMsg, ppu, text));
  // The gap only separates two texts; if either has no height it is dropped.
  const float gap = title > 0 && message > 0 ? g.titleGap : 0;
  const engine::GameObject* field = _goButtons[static_cast<int>(OBJECT_ALERT::AT_INPUT)];
  const bool withField = field && field->activeSelf();
  const float below =
      g.padBottom + g.buttonHeight + g.buttonsGap + (withField ? g.inputGap + g.inputHeight : 0);
  // On a very low screen the limit is still padding plus buttons, so the window's height can't
  // turn negative.
  const float most = std::max(screenHeight() - 2 * g.screenMargin, g.padTop + below);
  const float face = std::min(std::max(g.minHeight, g.padTop + title + gap + message + below), most);
  const float window = face - g.padTop - below;
  _faceHeight = face;

  // The window under the top padding; the text from its top, each label's
  // box as high as its lines, so that the scroll knows the text's extent.
  engine::Transform& w = _textWindow->transform();
  // The panel's origin is the middle of the face: with a face of 300 and a window of 160, y is 150
  // - 28 - 80 = 42.
  w.localPosition = {0, face / 2 - g.padTop - window / 2, w.localPosition.z};
  _textWindow->clipRange = {0, 0, g.width, window};
  // Back to the top of the text, wherever an earlier scroll left the window.
  _textWindow->clipOffset = {0, 0};
  auto place = [&](ui::UILabel& label, float top, float height) {
    // The cast loses nothing, as both heights were rounded up to whole units.
    label.height = static_cast<int>(height);
    label.transform().localPosition.y = top - height / 2;
    if (auto* box = label.gameObject().getComponent<ui::BoxCollider>())
      box->size = glm::vec3(static_cast<float>(label.width), height, 0);
  };
  place(*_lbTitle, window / 2, title);
  place(*_lbMsg, window / 2 - title - gap, message);

  // In the same example -150 + 28 + 30 = -92, so the buttons' top edge at -62 lies 24 under the
  // window's lower edge at -38.
  const float buttonsY = -face / 2 + g.padBottom + g.buttonHeight / 2;
  for (std::size_t i = 0; i < 4; ++i)
    if (_goButtons[i]) _goButtons[i]->transform().localPosition.y = buttonsY;
  if (engine::GameObject* input = _goButtons[static_cast<int>(OBJECT_ALERT::AT_INPUT)])
    input->transform().localPosition.y =
        buttonsY + g.buttonHeight / 2 + g.inputGap + g.inputHeight / 2;
  if (_sprBackground) {
    // The sprite is larger than the face by the shadow on both sides: a width of 540 with a shadow
    // of 12 gives 564.
    _sprBackground->width = static_cast<int>(std::lround(g.width + 2 * g.shadow));
    _sprBackground->height = static_cast<int>(std::lround(face + 2 * g.shadow));
  }
}

void PopupAlert::showButton(OBJECT_ALERT index, const std::string& name,
                            const std::string& fallback) {
  const auto i = static_cast<std::size_t>(index);
  if (engine::GameObject* button = _goButtons[i]) button->setActive(true);
  // The bound keeps AT_INPUT, index 4, out of the four button labels.
  if (i < _lbButtons.size() && _lbButtons[i]) _lbButtons[i]->text = buttonCaption(name, fallback);
}

void PopupAlert::setOkOnly(const std::string& name) {
  showButton(OBJECT_ALERT::AT_ONLY_OK, name, TextManager::Instance()->_strOK);
}

void PopupAlert::setCancelOnly(const std::string& name) {
  showButton(OBJECT_ALERT::AT_ONLY_CANCEL, name, TextManager::Instance()->_strCancel);
}

void PopupAlert::setOkAndCancel(const std::string& okName, const std::string& cancelName) {
  showButton(OBJECT_ALERT::AT_OK, okName, TextManager::Instance()->_strOK);
  showButton(OBJECT_ALERT::AT_CANCEL, cancelName, TextManager::Instance()->_strCancel);
}

void PopupAlert::setInput() {
  engine::GameObject* field = _goButtons[static_cast<int>(OBJECT_ALERT::AT_INPUT)];
  if (!field) return;
  field->setActive(true);
  if (ui::UIInput* in = field->getComponent<ui::UIInput>()) in->setSelected(true);
}

ui::UIInput* PopupAlert::input() const {
  engine::GameObject* field = _goButtons[static_cast<int>(OBJECT_ALERT::AT_INPUT)];
  return field ? field->getComponent<ui::UIInput>() : nullptr;
}

void PopupAlert::setPositioning() {
  if (!_trPanel) return;
  // The highest y at which the panel's top keeps the screen margin. On a screen of 720 a face of
  // 300 could go to 194 and so gets 150; a face of 500 stops at 94. The lower limit of 0 never
  // moves the panel below the centre.
  const float highest = screenHeight() / 2 - _layout.screenMargin - _faceHeight / 2;
  _trPanel->localPosition.y = std::max(0.0f, std::min(kPositionedPanelY, highest));
}

void PopupAlert::setButtonEvent(engine::GameObject* button, engine::GameObject* target,
                                const std::string& functionName) {
  auto* uiButton = button ? button->getComponent<ui::UIButton>() : nullptr;
  if (!uiButton) return;
  uiButton->operation = functionName;
  uiButton->passPressedObject = true;
  // Cleared first, so a button wired before doesn't keep its old target when the name is empty or
  // nothing answers it. An empty name is a valid way to leave a button without a target and logs
  // nothing.
  uiButton->target = nullptr;
  if (!target || functionName.empty()) return;
  for (const auto& component : target->components())
    if (component->hasOperation(functionName)) {
      uiButton->target = component.get();
      return;
    }
  engine::Log::warning("nothing on " + target->name() + " answers " + functionName);
}

void PopupAlert::clickButton() {
  world().destroy(&gameObject());
}

void PopupAlert::clickCancel() {
  world().destroy(&gameObject());
}

// Buttons reach these methods by string, so the names must match those callers pass, such as the
// ones in createNoticeAlert.
void PopupAlert::registerOperations(engine::Operations<PopupAlert>& ops) {
  ops.add("clickButton", &PopupAlert::clickButton);
  ops.add("clickCancel", &PopupAlert::clickCancel);
}

}  // namespace frame
