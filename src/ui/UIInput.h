#pragma once

#include <string>

#include "engine/Component.h"

namespace ui {

// A text input: the typed value and the caret drawn after it.
class UIInput : public engine::ComponentOf<UIInput> {
 public:
  std::string value;
  std::string caratChar = "|";  // "|" while the caret shows, "" while it blinks off
  std::string label;            // what the input shows

  // Redraws the label from the value and the caret.
  void updateLabel();
};

}  // namespace ui
