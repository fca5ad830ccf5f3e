/*
 * Finds which clip window and which depth apply to an object by walking up its transform parents.
 * Both walks start at the object itself, so its own panel counts. Clip windows are gathered over
 * the whole chain, while the depth comes from the first enabled panel.
 */
#include "ui/UIPanel.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace ui {

WorldRect WorldRect::intersect(const WorldRect& o) const {
  WorldRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  // Spans that do not overlap collapse to zero size instead of inverting: 0..2 with 5..8 gives x0
  // = 5 and x1 = 2, raised to 5.
  r.x1 = std::max(r.x0, r.x1);
  r.y1 = std::max(r.y0, r.y1);
  return r;
}

std::optional<WorldRect> UIPanel::worldClip() const {
  if (!enabled() || !clipping) return std::nullopt;
  const glm::vec2 centre = glm::vec2(clipRange.x, clipRange.y) + clipOffset;
  const engine::Transform& t = transform();
  const glm::vec3 a = t.transformPoint({centre.x - clipRange.z / 2, centre.y - clipRange.w / 2, 0});
  const glm::vec3 b = t.transformPoint({centre.x + clipRange.z / 2, centre.y + clipRange.w / 2, 0});
  // A negative scale swaps the two corners, so they are sorted again here.
  return WorldRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<WorldRect> inheritedClip(const engine::GameObject& object) {
  std::optional<WorldRect> clip;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* panel = t->gameObject().getComponent<UIPanel>();
    if (!panel) continue;
    if (auto own = panel->worldClip()) clip = clip ? clip->intersect(*own) : *own;
  }
  return clip;
}

int panelDepthOf(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* panel = t->gameObject().getComponent<UIPanel>(); panel && panel->enabled())
      return panel->depth;
  return 0;
}

}  // namespace ui
