/*
 * Fills in an alert copied from its template and connects its buttons. setPopupType is the entry:
 * it writes the texts, activates the buttons and field that the type calls for, then wires every
 * button slot to an operation name on the receiver. The click handlers destroy the alert's object,
 * and the destroy hook inherited from PopupBase then takes it off the popup stack.
 */
#include "frame/Popup/PopupAlert.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/TextManager.h"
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
  // Activation depends on the type but wiring does not: all four buttons are wired, hidden ones
  // included. A name that the receiver lacks can therefore be logged twice, once for the lone
  // button and once for its twin in the pair.
  setButtonAndLabel(type, title, msg, okButtonName, cancelButtonName);
  // With no target the alert answers its own buttons, so passing "clickButton" as okFunctionName
  // is enough to make OK close it.
  engine::GameObject* receiver = target ? target : &gameObject();
  using enum OBJECT_ALERT;
  setButtonEvent(_goButtons[static_cast<int>(AT_ONLY_OK)], receiver, okFunctionName);
  setButtonEvent(_goButtons[static_cast<int>(AT_OK)], receiver, okFunctionName);
  setButtonEvent(_goButtons[static_cast<int>(AT_ONLY_CANCEL)], receiver, cancelFunctionName);
  setButtonEvent(_goButtons[static_cast<int>(AT_CANCEL)], receiver, cancelFunctionName);
  if (positioning) setPositioning();
}

void PopupAlert::setButtonAndLabel(ALERT_TYPE type, const std::string& title,
                                   const std::string& msg, const std::string& okButtonName,
                                   const std::string& cancelButtonName) {
  if (_lbTitle) _lbTitle->text = title;
  if (_lbMsg) _lbMsg->text = msg;
  // The cases only activate objects and never deactivate any. The result relies on the template
  // starting with everything inactive; a second call with another type would add its buttons to
  // those already shown.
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
    // Title and message are already written by now, so such an alert appears with its text but
    // offers no button to close it.
    case ALERT_TYPE::MAX:
      engine::Log::warning("an alert of no type shows no buttons");
      break;
  }
}

void PopupAlert::showButton(OBJECT_ALERT index, const std::string& name,
                            const std::string& fallback) {
  const auto i = static_cast<std::size_t>(index);
  if (engine::GameObject* button = _goButtons[i]) button->setActive(true);
  // The field's slot, 4, is valid in _goButtons but lies past the four labels, hence the bounds
  // test on this array alone.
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

// Looks in the slot whatever the alert's type, so a non-null result does not prove that the field
// is showing. It is nullptr when the slot is empty or its object carries no UIInput.
ui::UIInput* PopupAlert::input() const {
  engine::GameObject* field = _goButtons[static_cast<int>(OBJECT_ALERT::AT_INPUT)];
  return field ? field->getComponent<ui::UIInput>() : nullptr;
}

void PopupAlert::setPositioning() {
  if (_trPanel) _trPanel->localPosition.y = kPositionedPanelY;
}

void PopupAlert::setButtonEvent(engine::GameObject* button, engine::GameObject* target,
                                const std::string& functionName) {
  auto* uiButton = button ? button->getComponent<ui::UIButton>() : nullptr;
  if (!uiButton) return;
  uiButton->operation = functionName;
  uiButton->passPressedObject = true;
  // Cleared first, so that a target set by the template or by an earlier call cannot outlive a
  // failed lookup.
  uiButton->target = nullptr;
  // An empty name means a button that calls nothing, which is not worth a warning.
  if (!target || functionName.empty()) return;
  // Components are tried in the order the object lists them; when two offer the same operation,
  // the earlier one gets the call.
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

// Buttons find their handlers by these strings, so renaming one breaks every caller that passes it
// as a function name.
void PopupAlert::registerOperations(engine::Operations<PopupAlert>& ops) {
  ops.add("clickButton", &PopupAlert::clickButton);
  ops.add("clickCancel", &PopupAlert::clickCancel);
}

}  // namespace frame
