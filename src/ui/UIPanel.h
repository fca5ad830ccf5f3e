#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace ui {

// A panel whose widgets are clipped to a window: the clip range is the
// window's centre and size in the panel's space, the clip offset how far the
// window has moved. Scrolling moves the panel one way and the window the
// other, so the window stays put on screen while the content slides.
class UIPanel : public engine::ComponentOf<UIPanel> {
 public:
  bool clipping = true;
  glm::vec4 clipRange{0, 0, 100, 100};  // centre x, centre y, width, height
  glm::vec2 clipOffset{0, 0};
  int depth = 0;
};

}  // namespace ui
