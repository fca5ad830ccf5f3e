#include "ui/UIEventCamera.h"

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIInput.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace ui {

namespace {

// A collider under the point with the two depths that rank it; panel depth counts first, widget
// depth only between equal panels.
struct Candidate {
  BoxCollider* collider;
  int panelDepth;
  int widgetDepth;
};

bool contains(const BoxCollider& collider, glm::vec2 point) {
  const engine::Transform& t = collider.transform();
  const glm::vec3 centre = t.transformPoint(collider.center);
  // The absolute value keeps the half extents positive under a mirrored (negative) scale. The test
  // ignores rotation and z, and points on the edge count as inside.
  const glm::vec3 half = glm::abs(collider.size * t.lossyScale()) / 2.0f;
  return point.x >= centre.x - half.x && point.x <= centre.x + half.x &&
         point.y >= centre.y - half.y && point.y <= centre.y + half.y;
}

// The layers on which taps through the input camera reach objects.
unsigned layersTakingTaps(engine::World& world, const engine::Camera* camera) {
  if (!camera) return ~0u;
  const auto* input = camera->gameObject().getComponent<UICameraInput>();
  if (!input || input->eventMask == 0) return camera->cullingMask;
  unsigned drawn = 0;
  for (const engine::Camera* c : world.indexedObjectsOfType<engine::Camera>())
    if (c->enabled()) drawn |= c->cullingMask;
  return input->eventMask & drawn;
}

// The enabled colliders under the point on the layers, in the order a walk
// of the scene meets them, so that scene order breaks ties of depth.
std::vector<Candidate> candidates(engine::World& world, unsigned layers, glm::vec2 point) {
  std::vector<Candidate> found;
  for (BoxCollider* collider : world.indexedObjectsOfType<BoxCollider>()) {
    const engine::GameObject& object = collider->gameObject();
    if (!collider->enabled() || object.isDestroyed() ||
        !(layers & engine::Layers::mask(object.layer())) || !contains(*collider, point))
      continue;
    // A widget scrolled out of its panel's window cannot be touched.
    if (auto clip = inheritedClip(object); clip && !clip->contains(point)) continue;
    const auto* widget = object.getComponent<UIWidget>();
    found.push_back({collider, panelDepthOf(object), widget ? widget->depth : 0});
  }
  std::stable_sort(found.begin(), found.end(), [&](const Candidate& a, const Candidate& b) {
    if (&a.collider->gameObject() == &b.collider->gameObject())
      return a.collider->serial() < b.collider->serial();
    return world.walksBefore(a.collider->gameObject(), b.collider->gameObject());
  });
  return found;
}

// A tap gives the keyboard focus to the field it lands on, and takes it from
// any other; a tap on the focused field puts the caret after its text.
void focusOn(engine::GameObject* object) {
  UIInput* field = object ? object->getComponent<UIInput>() : nullptr;
  if (field && !field->enabled()) field = nullptr;
  if (UIInput* current = UIInput::selection(); current && current != field)
    current->setSelected(false);
  if (field && field->isSelected())
    field->deselectText();
  else if (field)
    field->setSelected(true);
}

// Focus moves before the buttons run, so a field that loses it has reported its blur before any
// click operation starts.
void tap(engine::GameObject& object) {
  focusOn(&object);
  for (UIButton* button : object.getComponents<UIButton>())
    if (button->enabled()) button->click();
}

void tapNothing() {
  engine::GameObject* receiver = UICamera::fallThrough.get();
  if (!receiver || !receiver->activeInHierarchy() || receiver->isDestroyed()) return;
  // A receiver that does nothing with such taps (the marking card) is not told,
  // so that a tap beside the widgets logs nothing.
  for (const auto& component : receiver->components())
    if (component->hasOperation("onClick")) {
      // The message is addressed to the object, so one send is enough however many components have
      // the operation.
      receiver->sendMessage("onClick");
      return;
    }
}

}  // namespace

engine::Camera* UIEventCamera::inputCamera(engine::World& world) {
  engine::Camera* best = nullptr;
  const UICameraInput* bestMark = nullptr;
  for (UICameraInput* mark : world.indexedObjectsOfType<UICameraInput>()) {
    if (!mark->enabled()) continue;
    auto* camera = mark->gameObject().getComponent<engine::Camera>();
    // Of equal depths the one marked first.
    if (camera && camera->enabled() &&
        (!best || camera->depth > best->depth ||
         (camera->depth == best->depth && mark->serial() < bestMark->serial()))) {
      best = camera;
      bestMark = mark;
    }
  }
  return best;
}

BoxCollider* UIEventCamera::hit(engine::World& world, glm::vec2 point) {
  const engine::Camera* camera = inputCamera(world);
  // Marked cameras exist but all are off: nothing takes taps.
  if (!camera && !world.indexedObjectsOfType<UICameraInput>().empty()) return nullptr;
  const std::vector<Candidate> found = candidates(world, layersTakingTaps(world, camera), point);
  const Candidate* top = nullptr;
  for (const Candidate& c : found)
    if (!top || c.panelDepth > top->panelDepth ||
        (c.panelDepth == top->panelDepth && c.widgetDepth >= top->widgetDepth))
      top = &c;
  return top ? top->collider : nullptr;
}

void UIEventCamera::process(engine::World& world, const engine::Input& input, float scale,
                            int screenW, int screenH) {
  glm::vec2 centre(0, 0);
  // Used as they are only when the world has no camera; otherwise the input camera, or failing
  // that the first camera found, replaces both.
  float pixelsPerUnit = scale;
  const engine::Camera* camera = inputCamera(world);
  if (!camera) {
    const auto all = world.findObjectsOfType<engine::Camera>();
    if (!all.empty()) camera = all.front();
  }
  if (camera) {
    const glm::vec3 at = camera->transform().position();
    centre = {at.x, at.y};
    pixelsPerUnit = camera->pixelsPerUnit(screenH);
  }
  // Pixels count from the top left with y down, world units from the camera's centre with y up. On
  // a 960 x 640 screen at 320 pixels per unit with the camera at the origin, pixel (800, 160)
  // becomes (1, 0.5).
  auto toDesign = [&](glm::vec2 pixel) {
    return centre + glm::vec2((pixel.x - screenW / 2.0f) / pixelsPerUnit,
                              (screenH / 2.0f - pixel.y) / pixelsPerUnit);
  };
  for (const engine::PointerEvent& event : input.pointerEvents()) {
    switch (event.kind) {
      case engine::PointerEvent::Kind::Down: {
        Press press;
        press.start = press.last = event.position;
        press.collider = hit(world, toDesign(event.position));
        // Recorded now, because a collider reference that reads null at release could also mean
        // that the pressed collider has gone since, which must not count as a tap on nothing.
        press.pressedNothing = !press.collider;
        _presses[event.pointer] = press;
        break;
      }
      case engine::PointerEvent::Kind::Move: {
        auto it = _presses.find(event.pointer);
        if (it == _presses.end()) break;
        Press& press = it->second;
        // Once set, the flag stays for the rest of the press, even if the pointer returns to its
        // start. Moves within the slop leave `last` alone: going to 6 and then to 12 pixels sends
        // nothing first, then a delta of the full 12.
        if (!press.dragging && glm::distance(event.position, press.start) > kTapSlop)
          press.dragging = true;
        if (press.dragging) {
          // From the last reported spot, so the deltas add up to the whole drag.
          const glm::vec2 delta = (event.position - press.last) * glm::vec2(1, -1) / pixelsPerUnit;
          press.last = event.position;
          if (BoxCollider* collider = press.collider.get())
            collider->gameObject().sendMessage("onDrag", delta);
        }
        break;
      }
      case engine::PointerEvent::Kind::Up: {
        auto it = _presses.find(event.pointer);
        if (it == _presses.end()) break;
        // Copied, since erasing the entry would leave a reference dangling.
        const Press press = it->second;
        _presses.erase(it);
        // The distance is tested again because a pointer may jump from Down to Up with no Move
        // between.
        const bool moved = press.dragging || glm::distance(event.position, press.start) > kTapSlop;
        BoxCollider* pressed = press.collider.get();
        if (moved) {
          if (pressed) {
            // The release may come with no move before it.
            const glm::vec2 rest = (event.position - press.last) * glm::vec2(1, -1) / pixelsPerUnit;
            if (rest != glm::vec2(0)) pressed->gameObject().sendMessage("onDrag", rest);
            pressed->gameObject().sendMessage("onDragEnd");
          }
          // A drag stops here, so it neither clicks nor changes the keyboard focus.
          break;
        }
        // Searched afresh, as the scene may have changed during the press. Sliding from a widget
        // onto another one, or onto nothing, is no tap.
        BoxCollider* released = hit(world, toDesign(event.position));
        if (pressed && released == pressed)
          tap(pressed->gameObject());
        else if (press.pressedNothing && !released) {
          focusOn(nullptr);
          tapNothing();
        }
        break;
      }
    }
  }
}

}  // namespace ui
