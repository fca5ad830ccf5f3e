#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace services {

// A test screen without advertisements: each tapped cell slides the camera
// between two panels.
class TestTapjoy : public engine::ComponentOf<TestTapjoy> {
 public:
  static constexpr float kMoveSeconds = 0.3f;

  // Flips _bSwitch and moves the camera to the x and y of panelScroll (when
  // the flip set it) or of panelDepth1; ignored while a move runs.
  void clickCellSetting(engine::GameObject* cell);
  // The end of a move: taps count again.
  void isTweenDone();

  bool tweening() const { return _bIsTweening; }

  static void registerOperations(engine::Operations<TestTapjoy>& ops);

  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::GameObject> panelScroll;
  engine::Ref<engine::GameObject> panelDepth1;
  bool _bSwitch = false;

 private:
  bool _bIsTweening = false;
};

}  // namespace services
