#include "ui/UIInput.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace ui {

namespace {

UIInput*& focused() {
  static UIInput* input = nullptr;
  return input;
}

// Where the last character of non-empty `text` starts, read as the store
// reads it.
std::size_t lastCharacterStart(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); at += engine::utf8::decode(text, at).length)
    start = at;
  return start;
}

}  // namespace

UIInput* UIInput::selection() {
  return focused();
}

void UIInput::deselectText() {
  if (!_textSelected) return;
  _textSelected = false;
  updateLabel();
}

void UIInput::setSelected(bool selected) {
  select(selected, true);
}

void UIInput::select(bool selected, bool notify) {
  if (selected == _selected) return;
  if (selected) {
    if (UIInput* other = focused(); other && other != this) other->setSelected(false);
    focused() = this;
  } else if (focused() == this) {
    focused() = nullptr;
  }
  _selected = selected;
  _textSelected = selected && !value.empty() && value == defaultText;
  engine::Input::setTextWanted(focused() != nullptr);
  updateLabel();
  if (notify) tell(selected ? focusOperation : blurOperation);
}

void UIInput::tell(const std::string& operation) {
  // An empty operation means nobody wants to know, so it is not logged.
  if (operation.empty() || gameObject().isDestroyed()) return;
  engine::Component* receiver = focusTarget.get();
  if (!receiver || !receiver->hasOperation(operation)) {
    engine::Log::warning("input " + gameObject().name() + " cannot tell " + operation);
    return;
  }
  receiver->invoke(operation, &gameObject());
}

void UIInput::insert(std::string_view typed) {
  while (!typed.empty()) {
    // Bytes that are no character are dropped, so the field holds only text
    // the store keeps as it is: what is shown and counted is what is saved.
    // Control characters (a pasted newline or tab) have no place in a one-line field.
    const engine::utf8::CodePoint c = engine::utf8::decode(typed);
    if (!c.valid || c.value < 0x20) {
      typed.remove_prefix(c.length);
      continue;
    }
    if (_textSelected) {
      value.clear();
      _textSelected = false;
    }
    if (characterLimit > 0 && engine::utf8::countCharacters(value) >= characterLimit) break;
    value.append(typed.substr(0, c.length));
    typed.remove_prefix(c.length);
  }
}

void UIInput::eraseLastCharacter() {
  if (_textSelected) {
    value.clear();
    _textSelected = false;
    return;
  }
  if (!value.empty()) value.erase(lastCharacterStart(value));
}

void UIInput::submit() {
  if (submitOperation.empty()) return;
  engine::Component* receiver = submitTarget.get();
  if (!receiver || !receiver->hasOperation(submitOperation)) {
    engine::Log::warning("input " + gameObject().name() + " cannot submit to " + submitOperation);
    return;
  }
  receiver->invoke(submitOperation);
}

void UIInput::onFrame() {
  if (!_selected) return;
  const engine::Input* input = engine::Input::currentOrNull();
  if (!input) return;
  const std::string before = value;
  // Text goes in before the keys, so a backspace in the same frame removes the newest character.
  insert(input->text());
  bool submitted = false;
  for (engine::Input::Key key : input->keys()) {
    if (key == engine::Input::Key::Backspace) eraseLastCharacter();
    if (key == engine::Input::Key::Return) submitted = true;
  }
  if (value != before) updateLabel();
  // Submitted once however many returns came, and after the label shows the final value.
  if (submitted) submit();
}

void UIInput::onDisabled() {
  setSelected(false);
}

// Nobody is told: the field and what it reports to may be going together.
void UIInput::onDestroyed() {
  select(false, false);
}

void UIInput::updateLabel() {
  const bool showDefault = value.empty() && !_selected && !defaultText.empty();
  if (showDefault)
    label = defaultText;
  else if (_textSelected)
    label = caratChar + value;
  else
    label = value + (_selected ? caratChar : std::string());
  if (UILabel* widget = labelWidget.get()) {
    widget->text = label;
    // What the user typed is shown as typed, never read as colour tags.
    widget->supportEncoding = false;
    widget->color = showDefault || _textSelected ? defaultColor : activeColor;
  }
}

}  // namespace ui
