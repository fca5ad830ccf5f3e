/*
 * Drives an enumeration-based state machine by looking up handlers by name whenever the state is
 * set. The frame handlers found are kept as pointers and called by the frame hooks until the next
 * change, while enter and exit routines run as tasks in two slots. The animation helpers give
 * those routines something to wait on.
 */
#include "frame/StateMachineBase.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace frame {

// The cached component pointers are left out too and stay null until onCreated() runs on the copy.
StateMachineBase::StateMachineBase(const StateMachineBase& other)
    : ComponentOf(other),
      _shouldActiveCorutine(other._shouldActiveCorutine),
      _doUpdate(other._doUpdate),
      _doLateUpdate(other._doLateUpdate),
      _doFixedUpdate(other._doFixedUpdate),
      _doOnGUI(other._doOnGUI),
      _exitState(other._exitState),
      _currentState(other._currentState),
      _currentStateName(other._currentStateName) {}

// The caches are filled before OnStartup() so that a derived class can already use them there; the
// animation may be null.
void StateMachineBase::onCreated() {
  _cachedTransform = &transform();
  _cachedAnimation = gameObject().getComponent<engine::Animation>();
  _cachedGameObject = &gameObject();
  OnStartup();
}

// Clearing the flag also keeps later state changes from starting tasks, but the frame handlers are
// still rebound and called.
void StateMachineBase::StopStateMachineCoroutines() {
  _shouldActiveCorutine = false;
  if (_exitTask) _exitTask->Stop();
  if (_enterTask) _enterTask->Stop();
}

const engine::Operation* StateMachineBase::ConfigureDelegate(const std::string& root) const {
  return findOperation(_currentStateName + "_" + root);
}

void StateMachineBase::invokeHandler(const engine::Operation* handler) {
  if (handler && handler->call) handler->call(*this, {});
}

engine::Routine StateMachineBase::callRoutine(const engine::Operation* routine) {
  if (routine && routine->routine) return routine->routine(*this);
  return DoNothingCoroutine();
}

void StateMachineBase::startTask(std::unique_ptr<CoroutineTask>& slot, engine::Routine routine) {
  slot = std::make_unique<CoroutineTask>(std::move(routine), false);
  startCoroutine(slot->task->StartAndWait());
}

// Setting the current state again is not filtered out: its exit and enter routines both run once
// more.
void StateMachineBase::ConfigureCurrentState() {
  // The exit routine bound when the previous state was entered.
  if (_shouldActiveCorutine) startTask(_exitTask, callRoutine(_exitState));

  _doUpdate = ConfigureDelegate("onFrame");
  _doOnGUI = ConfigureDelegate("onGui");
  _doLateUpdate = ConfigureDelegate("onLateFrame");
  _doFixedUpdate = ConfigureDelegate("onFixedStep");
  const engine::Operation* enter = ConfigureDelegate("EnterState");
  // This must follow the start of the exit task above. Rebinding earlier would run the new state's
  // exit routine in place of the old one's.
  _exitState = ConfigureDelegate("ExitState");

  useGuiLayout = _doOnGUI != nullptr;

  if (_shouldActiveCorutine) startTask(_enterTask, callRoutine(enter));
}

engine::Routine StateMachineBase::DoNothingCoroutine() {
  co_return;
}

// The state is held by reference across frames, so it must outlive the routine.
engine::Routine StateMachineBase::WaitForAnimation(engine::AnimationState& state, float ratio) {
  state.wrapMode = engine::WrapMode::ClampForever;
  state.enabled = true;
  // At speed 0 the time would stand still and the wait would never end.
  if (state.speed == 0) state.speed = 1;
  const float threshold = ratio - std::numeric_limits<float>::denorm_min();
  while (state.normalizedTime() < threshold) co_yield nullptr;
}

engine::Routine StateMachineBase::PlayAnimation(engine::AnimationState& state) {
  state.time = 0;
  state.weight = 1;
  state.speed = 1;
  state.enabled = true;
  engine::Routine wait = WaitForAnimation(state, 1);
  while (wait.moveNext()) co_yield nullptr;
  state.weight = 0;
}

// This is a plain function, so a missing clip is reported at the call, and the caller still gets a
// routine it can wait on.
engine::Routine StateMachineBase::WaitForAnimation(const std::string& name, float ratio) {
  if (engine::AnimationState* state = _cachedAnimation ? _cachedAnimation->state(name) : nullptr)
    return WaitForAnimation(*state, ratio);
  engine::Log::warning("no animation clip \"" + name + "\" on \"" + gameObject().name() + "\"");
  return DoNothingCoroutine();
}

engine::Routine StateMachineBase::PlayAnimation(const std::string& name) {
  if (engine::AnimationState* state = _cachedAnimation ? _cachedAnimation->state(name) : nullptr)
    return PlayAnimation(*state);
  engine::Log::warning("no animation clip \"" + name + "\" on \"" + gameObject().name() + "\"");
  return DoNothingCoroutine();
}

}  // namespace frame
