/*
 * Scrolls by moving the panel and shifting its clip window back by the same amount. Drag deltas
 * arrive in world units, are converted to the panel's units and limited to the allowed axes, then
 * corrected so the content does not leave a gap in the window. Content bounds and window are both
 * measured in the panel's space, which makes them directly comparable. UIDragScrollView passes
 * drags on its own object to a scroll view above it.
 */
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Operations.h"
#include "ui/UIWidget.h"

namespace ui {

namespace {

void addBounds(const engine::Transform& panel, const engine::GameObject& object,
               std::optional<WorldRect>& bounds) {
  if (!object.activeInHierarchy() || object.isDestroyed()) return;
  // The box is centred on the object, and opposite corners go through world space into the
  // panel's, so scales between the two are included.
  for (const UIWidget* widget : object.getComponents<UIWidget>()) {
    if (!widget->enabled()) continue;
    const engine::Transform& t = object.transform();
    const glm::vec2 half(widget->width / 2.0f, widget->height / 2.0f);
    const glm::vec3 a = panel.inverseTransformPoint(t.transformPoint({-half.x, -half.y, 0}));
    const glm::vec3 b = panel.inverseTransformPoint(t.transformPoint({half.x, half.y, 0}));
    const WorldRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y)};
    // Stays empty until the first enabled widget, so that no widgets differs from a box of zero
    // size.
    if (!bounds) {
      bounds = box;
    } else {
      bounds = WorldRect{std::min(bounds->x0, box.x0), std::min(bounds->y0, box.y0),
                         std::max(bounds->x1, box.x1), std::max(bounds->y1, box.y1)};
    }
  }
  for (const engine::Transform* child : object.transform().children())
    addBounds(panel, child->gameObject(), bounds);
}

// How far the content must move along one axis to cover the window, or to
// rest at its start edge when it is the smaller.
float fit(float contentLow, float contentHigh, float windowLow, float windowHigh,
          bool startAtHigh) {
  // Content of 0..50 in a window of 0..100 moves by 50 when it starts at the high edge, by 0 at
  // the low one.
  if (contentHigh - contentLow <= windowHigh - windowLow)
    return startAtHigh ? windowHigh - contentHigh : windowLow - contentLow;
  // Larger content may only close a gap: with a window of 0..100, content at 20..220 moves by -20
  // and content at -150..50 by 50.
  if (contentLow > windowLow) return windowLow - contentLow;
  if (contentHigh < windowHigh) return windowHigh - contentHigh;
  return 0;
}

}  // namespace

UIPanel* UIScrollView::panel() const {
  return gameObject().getComponent<UIPanel>();
}

WorldRect UIScrollView::window() const {
  const UIPanel* p = panel();
  // Without a panel the window is empty; moveRelative() then does nothing either, so the result is
  // never applied.
  if (!p) return {0, 0, 0, 0};
  const glm::vec2 centre = glm::vec2(p->clipRange.x, p->clipRange.y) + p->clipOffset;
  const glm::vec2 half(p->clipRange.z / 2, p->clipRange.w / 2);
  return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

std::optional<WorldRect> UIScrollView::contentBounds() const {
  std::optional<WorldRect> bounds;
  for (const engine::Transform* child : transform().children())
    addBounds(transform(), child->gameObject(), bounds);
  return bounds;
}

void UIScrollView::moveRelative(glm::vec2 delta) {
  UIPanel* p = panel();
  if (!p) return;
  // The panel's position is in its parent's units, its clip offset in its own.
  const glm::vec3 scale = transform().localScale;
  // With a local scale of 2, a delta of 10 moves the position by 20 and the clip offset by -10.
  // The two must change together, or the window would slide along with the content.
  transform().localPosition += glm::vec3(delta.x * scale.x, delta.y * scale.y, 0);
  p->clipOffset -= delta;
}

glm::vec2 UIScrollView::correction() const {
  const auto content = contentBounds();
  if (!content) return {0, 0};
  const WorldRect w = window();
  glm::vec2 move(0, 0);
  // Small content rests at the left, and on the next axis at the top, since y points up.
  if (movement != Movement::Vertical) move.x = fit(content->x0, content->x1, w.x0, w.x1, false);
  if (movement != Movement::Horizontal) move.y = fit(content->y0, content->y1, w.y0, w.y1, true);
  return move;
}

glm::vec2 UIScrollView::constrain(glm::vec2 delta) const {
  if (movement == Movement::Horizontal) delta.y = 0;
  if (movement == Movement::Vertical) delta.x = 0;
  return delta;
}

void UIScrollView::onDrag(glm::vec2 worldDelta) {
  // The full scale up to the world is divided out: at 0.003125 world units per unit, a drag of 0.1
  // is 32 units. A zero scale has no such conversion, so the drag is dropped.
  const glm::vec3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  moveRelative(constrain(worldDelta / glm::vec2(scale.x, scale.y)));
  if (restrictWithinPanel) restrictWithinBounds();
}

void UIScrollView::onDragEnd() {
  // Settled before the listeners run, so they see the final position.
  if (restrictWithinPanel) restrictWithinBounds();
  // A receiver may add or remove listeners; go over a copy.
  const std::vector<Listener> listeners = _dragFinished;
  for (const Listener& l : listeners)
    if (engine::Component* receiver = l.receiver.get()) receiver->invoke(l.operation);
}

void UIScrollView::restrictWithinBounds() {
  const glm::vec2 move = correction();
  if (move != glm::vec2(0, 0)) moveRelative(move);
}

// Aligns the left and top edges whatever the content's size, unlike correction(), which leaves
// content alone while it covers the window.
void UIScrollView::resetPosition() {
  const auto content = contentBounds();
  if (!content) return;
  const WorldRect w = window();
  glm::vec2 move(0, 0);
  if (movement != Movement::Vertical) move.x = w.x0 - content->x0;
  if (movement != Movement::Horizontal) move.y = w.y1 - content->y1;
  moveRelative(move);
}

void UIScrollView::addDragFinished(engine::Component& receiver, std::string operation) {
  // Adding the same pair twice makes it run twice per drag; one removal takes out both.
  _dragFinished.push_back({&receiver, std::move(operation)});
}

void UIScrollView::removeDragFinished(engine::Component& receiver, const std::string& operation) {
  std::erase_if(_dragFinished, [&](const Listener& l) {
    return l.receiver.get() == &receiver && l.operation == operation;
  });
}

void UIScrollView::registerOperations(engine::Operations<UIScrollView>& ops) {
  // The drag names must match the messages UIEventCamera sends to the pressed object.
  ops.add("onDrag", &UIScrollView::onDrag);
  ops.add("onDragEnd", &UIScrollView::onDragEnd);
  ops.add("resetPosition", &UIScrollView::resetPosition);
  ops.add("restrictWithinBounds", &UIScrollView::restrictWithinBounds);
}

// The view found among the parents is stored, so the search is repeated only while none is known
// or the stored reference reads null. It begins at the parent: a view on this same object is not
// found.
UIScrollView* UIDragScrollView::target() {
  if (UIScrollView* view = scrollView.get()) return view;
  for (engine::Transform* t = transform().parent(); t; t = t->parent())
    if (auto* view = t->gameObject().getComponent<UIScrollView>()) return scrollView = view, view;
  return nullptr;
}

void UIDragScrollView::onDrag(glm::vec2 worldDelta) {
  // With no view above, the drag is ignored.
  if (UIScrollView* view = target()) view->onDrag(worldDelta);
}

void UIDragScrollView::onDragEnd() {
  if (UIScrollView* view = target()) view->onDragEnd();
}

void UIDragScrollView::registerOperations(engine::Operations<UIDragScrollView>& ops) {
  ops.add("onDrag", &UIDragScrollView::onDrag);
  ops.add("onDragEnd", &UIDragScrollView::onDragEnd);
}

}  // namespace ui
