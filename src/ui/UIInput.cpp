#include "ui/UIInput.h"

namespace ui {

void UIInput::setSelected(bool selected) { _selected = selected; updateLabel(); }
UIInput* UIInput::selection() { return nullptr; }
void UIInput::onFrame() {}
void UIInput::onDisabled() {}
void UIInput::onDestroyed() {}

void UIInput::updateLabel() {
  label = value + caratChar;
  if (labelWidget) labelWidget->text = label;
}

}  // namespace ui
