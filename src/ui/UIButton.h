#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace ui {

// Calls a named operation of its target when tapped.
class UIButton : public engine::ComponentOf<UIButton> {
 public:
  engine::Ref<engine::Component> target;
  std::string operation;
  bool passPressedObject = false;  // the operation takes this button's GameObject*
  bool isEnabled = true;

  // False when the button is off, has no target, or the target lacks the
  // operation (the last two are logged: a wiring mistake, not a user one).
  bool click();
};

}  // namespace ui
