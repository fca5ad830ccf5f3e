#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIWidget.h"

namespace ui {

// A text input field: the typed value, a default text shown while it is
// empty, keyboard focus, a caret, and a named operation sent on submit.
// While it has the focus it takes the frame's typed text (UTF-8, CJK
// included), backspace and return from engine::Input.
class UIInput : public engine::ComponentOf<UIInput> {
 public:
  std::string value;
  std::string defaultText;             // shown (greyed) while the value is empty
  std::string caratChar = "|";         // "|" while the caret shows, "" while it blinks off
  std::string label;                   // what the input shows
  engine::Ref<UILabel> labelWidget;    // the label that draws `label`, if any
  size_t characterLimit = 0;           // in characters; 0: no limit
  engine::Ref<engine::Component> submitTarget;  // receives submitOperation on return
  std::string submitOperation;

  bool isSelected() const { return _selected; }
  // Gives or takes the keyboard focus (one input holds it at a time).
  void setSelected(bool selected);
  static UIInput* selection();

  // Redraws the label from the value and the caret.
  void updateLabel();

 protected:
  void onFrame() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  bool _selected = false;
};

}  // namespace ui
