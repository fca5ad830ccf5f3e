/*
 * Slides a camera between two panels, one move at a time. A tap raises _bIsTweening, and the
 * finished tween calls isTweenDone by name to lower it, so the string in onComplete must match the
 * one registered here.
 */
#include "services/TestTapjoy.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace services {

void TestTapjoy::registerOperations(engine::Operations<TestTapjoy>& ops) {
  ops.add("clickCellSetting", &TestTapjoy::clickCellSetting);
  ops.add("isTweenDone", &TestTapjoy::isTweenDone);
}

void TestTapjoy::clickCellSetting(engine::GameObject*) {
  if (_bIsTweening) return;
  _bSwitch = !_bSwitch;
  engine::GameObject* panel = _bSwitch ? panelScroll.get() : panelDepth1.get();
  if (!camera || !panel) {
    // Without a move no completion would come to release the taps.
    engine::Log::warning("the test screen has no camera or panel to move to");
    return;
  }
  // Starts from the camera's own position so that its z is kept; only x and y come from the panel.
  glm::vec3 to = camera->transform().position();
  to.x = panel->transform().position().x;
  to.y = panel->transform().position().y;
  _bIsTweening = true;
  world().tweens().moveTo(*camera, {.to = to,
                                    .time = kMoveSeconds,
                                    .onComplete = "isTweenDone",
                                    .onCompleteTarget = &gameObject()});
}

void TestTapjoy::isTweenDone() {
  _bIsTweening = false;
}

}  // namespace services
