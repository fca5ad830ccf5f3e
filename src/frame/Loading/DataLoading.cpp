/*
 * Turns the waiting graphic frame by frame once the component has started, and offers timed
 * routines that run only when someone starts them as coroutines.
 */
#include "frame/Loading/DataLoading.h"

#include <cmath>

#include "engine/World.h"

namespace frame {

void DataLoading::setBackgroundImage(LOADING_BG type) {
  if (!_goBackground) return;
  if (auto* sprite = _goBackground->getComponent<ui::UISprite>())
    sprite->setVisible(type != LOADING_BG::LB_WHITE);
}

void DataLoading::onStarted() {
  _bSpinning = true;
}

// Linear and endless: the angle follows the time since the start, so turns
// never drift with uneven frames.
void DataLoading::onFrame() {
  if (!_bSpinning || !_goWaiting) return;
  _fSpinTime = std::fmod(_fSpinTime + world().time().deltaTime, kSecondsPerTurn);
  // With 0.9 s on the clock and a frame of 0.2 s, the time wraps to 0.1 s and the angle is -36
  // degrees.
  const float degrees = -360.0f * _fSpinTime / kSecondsPerTurn;
  _goWaiting->transform().setLocalEulerAngles({0, 0, degrees});
}

engine::Routine DataLoading::LoadingDelay(float delayTime) {
  co_yield engine::WaitForSeconds{delayTime};
}

engine::Routine DataLoading::scaleByLogoCo(engine::Ref<engine::GameObject> obj, float scale,
                                           float playtime, float delaytime) {
  co_yield engine::WaitForSeconds{delaytime};
  // The object may have been destroyed during the wait. Its scale is also read only now, so
  // changes made meanwhile are kept as the base.
  if (!obj) co_return;
  const glm::vec3 from = obj->transform().localScale;
  world().tweens().scaleTo(*obj, {.to = {from.x * scale, from.y * scale, from.z},
                                  .time = playtime,
                                  .easeType = engine::EaseType::easeInOutElastic});
}

}  // namespace frame
