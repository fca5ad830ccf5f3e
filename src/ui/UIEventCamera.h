#pragma once

#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "engine/Input.h"
#include "engine/Object.h"
#include "ui/BoxCollider.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace ui {

// Turns the frame's pointer events into taps and drags on colliders.
//
// A tap (down and up on the same collider, never moving further than
// kTapSlop pixels) clicks the UIButtons of the hit object; a tap on nothing
// sends "onClick" to UICamera::fallThrough. Moving a press beyond kTapSlop
// makes it a drag: the pressed object gets "onDrag" with each move's delta
// in world units (glm::vec2, y up), then "onDragEnd" on release.
//
// Screen points become world points through the input camera, as the
// SceneDrawer draws through it; with no camera at all, through `scale`
// pixels per unit around the origin.
//
// The app owns one; it remembers presses across frames.
class UIEventCamera {
 public:
  static constexpr float kTapSlop = 10;  // pixels

  void process(engine::World& world, const engine::Input& input, float scale, int screenW,
               int screenH);

  // The topmost enabled collider under the world point, outside of no
  // clipping panel above it; nullptr when none is there.
  static BoxCollider* hit(engine::World& world, glm::vec2 point);
  // The marked camera that takes the taps; nullptr when none is marked, and
  // then every layer takes them.
  static engine::Camera* inputCamera(engine::World& world);

 private:
  struct Press {
    glm::vec2 start{0, 0};
    glm::vec2 last{0, 0};
    engine::Ref<BoxCollider> collider;
    bool pressedNothing = false;
    bool dragging = false;
  };

  std::map<std::int64_t, Press> _presses;
};

}  // namespace ui
