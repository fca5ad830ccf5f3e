#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIWidget.h"

namespace ui {

// A text input field: the typed value, a default text shown while it is
// empty, keyboard focus, a caret, and a named operation sent on submit.
// While it has the focus it takes the frame's typed text (UTF-8, CJK
// included), backspace and return from engine::Input. A field that takes
// the focus still holding its default text has that text selected: the
// first typed character replaces it, a backspace clears it, a second tap
// puts the caret after it, and leaving the field untouched keeps it. The
// selection shows as the text in the default colour behind the caret.
class UIInput : public engine::ComponentOf<UIInput> {
 public:
  std::string value;
  std::string defaultText;           // shown (greyed) while the value is empty
  std::string caratChar = "|";       // "|" while the caret shows, "" while it blinks off
  std::string label;                 // what the input shows
  engine::Ref<UILabel> labelWidget;  // the label that draws `label`, if any
  size_t characterLimit = 0;         // in characters; 0: no limit
  engine::Color activeColor{0.1f, 0.1f, 0.12f, 1};
  engine::Color defaultColor{0.55f, 0.55f, 0.6f, 1};
  engine::Ref<engine::Component> submitTarget;  // receives submitOperation on return
  std::string submitOperation;
  // Told when the field gains the focus and when it loses it (a tap
  // elsewhere, another field taking it, the field disabled; not when it is
  // destroyed), each passed the field's object.
  engine::Ref<engine::Component> focusTarget;
  std::string focusOperation;
  std::string blurOperation;

  bool isSelected() const { return _selected; }
  // The value is selected, to be replaced by what is typed.
  bool textSelected() const { return _textSelected; }
  // Gives or takes the keyboard focus (one input holds it at a time).
  void setSelected(bool selected);
  static UIInput* selection();
  // Ends the selection of the text: the caret goes after it (a second tap
  // on the focused field).
  void deselectText();

  // Redraws the label from the value and the caret (the default text while
  // empty and unfocused).
  void updateLabel();

  // What typing does: whole UTF-8 characters up to the limit, control
  // characters and broken sequences dropped; backspace takes one character.
  void insert(std::string_view typed);
  void eraseLastCharacter();
  // Sends the submit operation to its target.
  void submit();

 protected:
  void onFrame() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void select(bool selected, bool notify);
  void tell(const std::string& operation);

  bool _selected = false;
  bool _textSelected = false;
};

}  // namespace ui
