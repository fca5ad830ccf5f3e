#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace ui {

// The touch area of a widget, a box in its object's space. A disabled
// collider takes no tap.
class BoxCollider : public engine::ComponentOf<BoxCollider> {
 public:
  glm::vec3 center{0, 0, 0};
  glm::vec3 size{100, 100, 0};
};

}  // namespace ui
