#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace ui {

// An axis-aligned rectangle in world units (x0 < x1, y0 < y1).
struct WorldRect {
  float x0, y0, x1, y1;
  bool contains(glm::vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  WorldRect intersect(const WorldRect& o) const;
};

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

  // The clip window in world units; nullopt when the panel does not clip.
  std::optional<WorldRect> worldClip() const;
};

// The clip window below which an object's widgets are drawn: the
// intersection of the windows of every enabled clipping panel above it.
std::optional<WorldRect> inheritedClip(const engine::GameObject& object);
// The depth of the nearest enabled panel at or above the object (0 with none),
// by which the drawer and the taps layer what is under different panels.
int panelDepthOf(const engine::GameObject& object);

}  // namespace ui
