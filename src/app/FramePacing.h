#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace app {

// When a window draws, and when it sleeps. A frame is drawn when something
// may have changed: input or a window event, a tween, a routine due, a
// component that says it is busy, a change of the scene's make-up in the
// frame before, or the app's own work (a script, hands still to enter).
// Otherwise the frame's hooks still run, undrawn, and the loop sleeps until
// the next event or due routine, waking at least every kIdleWakeSeconds so
// that answers from other threads (HTTP, the store's writer) are looked at.
// An idle window thus costs a few microseconds four times a second.
class FramePacing {
 public:
  // Also the real clock's longest frame, so that no sleep loses time.
  static constexpr double kIdleWakeSeconds = 0.25;

  // Before the frame: whether it is drawn. `events`: the window had events;
  // `delta`: the frame's length; `appBusy`: the app's own work under way.
  bool drawFrame(const engine::World& world, bool events, float delta, bool appBusy);
  // After the frame: how long the loop may sleep (0: go on at once).
  double idleSeconds(const engine::World& world, bool appBusy);

 private:
  bool _dirty = true;  // the last frame changed the scene's make-up
  std::uint64_t _changesBefore = 0;
};

}  // namespace app
