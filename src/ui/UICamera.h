#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ui {

// Input routing of the widget toolkit. Touches that hit no widget go to the
// fall-through receiver, when one is set.
class UICamera {
 public:
  static inline engine::Ref<engine::GameObject> fallThrough;
};

}  // namespace ui
