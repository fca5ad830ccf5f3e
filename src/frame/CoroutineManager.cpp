#include "frame/CoroutineManager.h"

namespace frame {

CoroutineManager* CoroutineManager::runner() {
  if (CoroutineManager* existing = _singleton.get();
      existing && !existing->gameObject().isDestroyed())
    return existing;
  auto* object = engine::World::current().createObject("CoroutineManager");
  _singleton = object->addComponent<CoroutineManager>();
  return _singleton.get();
}

std::shared_ptr<CoroutineManager::CoroutineState> CoroutineManager::CreateTask(
    engine::Routine routine) {
  runner();
  return std::make_shared<CoroutineState>(std::move(routine));
}

// A runner destroyed by a scene change since CreateTask is made anew, so
// that a task started later still runs.
engine::CoroutineHandle CoroutineManager::CoroutineState::startOnRunner() {
  return runner()->startCoroutine(CallWrapper(shared_from_this()));
}

void CoroutineManager::CoroutineState::Start() {
  _isRunning = true;
  startOnRunner();
}

void CoroutineManager::CoroutineState::Stop() {
  _isStopped = true;
  _isRunning = false;
}

engine::Routine CoroutineManager::CoroutineState::StartAndWait() {
  auto self = shared_from_this();
  self->_isRunning = true;
  co_yield self->startOnRunner();
}

engine::Routine CoroutineManager::CoroutineState::CallWrapper(
    std::shared_ptr<CoroutineState> self) {
  co_yield nullptr;  // the wrapped work starts on the frame after Start
  while (self->_isRunning) {
    if (self->_isPaused) {
      co_yield nullptr;
    } else if (self->_coroutine.moveNext()) {
      co_yield self->_coroutine.current();
    } else {
      self->_isRunning = false;
    }
  }
  self->Finished.raise(self->_isStopped);
}

}  // namespace frame
