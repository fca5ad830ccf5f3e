#include "ui/UIInput.h"

namespace ui {

void UIInput::updateLabel() {
  label = value + caratChar;
}

}  // namespace ui
