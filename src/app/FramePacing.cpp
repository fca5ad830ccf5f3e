/*
 * Tells whether a frame needs drawing and how long to sleep after it, by comparing the world's
 * change count from before the frame with the one after.
 */
#include "app/FramePacing.h"

#include <algorithm>

#include "engine/World.h"

namespace app {

bool FramePacing::drawFrame(const engine::World& world, bool events, float delta, bool appBusy) {
  _changesBefore = world.changeCount();
  return _dirty || events || appBusy || world.busy() || world.secondsUntilDue() <= delta;
}

double FramePacing::idleSeconds(const engine::World& world, bool appBusy) {
  _dirty = world.changeCount() != _changesBefore;
  if (_dirty || appBusy || world.busy()) return 0;
  // A routine due in 0.1 s gives 0.1; one due in 10 s gives 0.25.
  return std::min(world.secondsUntilDue(), kIdleWakeSeconds);
}

}  // namespace app
