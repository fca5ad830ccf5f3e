#include "frame/CoroutineTask.h"

namespace frame {

CoroutineTask::CoroutineTask(engine::Routine routine, bool autoStart)
    : task(CoroutineManager::CreateTask(std::move(routine))) {
  task->Finished.subscribe(engine::Handler<bool>::of(this, &CoroutineTask::TaskFinished));
  _subscribed = true;
  if (autoStart) Start();
}

CoroutineTask::CoroutineTask() : task(CoroutineManager::CreateTask(emptyTask())) {}

// The state may outlive this handle (its routine still runs on the runner).
CoroutineTask::~CoroutineTask() {
  if (_subscribed)
    task->Finished.unsubscribe(engine::Handler<bool>::of(this, &CoroutineTask::TaskFinished));
}

engine::Routine CoroutineTask::emptyTask() {
  co_yield nullptr;
}

}  // namespace frame
