#pragma once

#include <memory>

#include "engine/Event.h"
#include "frame/CoroutineManager.h"

namespace frame {

// A handle on a resumable task: start, stop, pause, resume, and a
// notification when it ends (manual = true when it was stopped).
class CoroutineTask {
 public:
  CoroutineTask(engine::Routine routine, bool autoStart);
  // A task whose work waits one frame; its own Finished never fires.
  CoroutineTask();
  ~CoroutineTask();
  CoroutineTask(const CoroutineTask&) = delete;
  CoroutineTask& operator=(const CoroutineTask&) = delete;

  std::shared_ptr<CoroutineManager::CoroutineState> task;
  engine::Event<bool> Finished;

  bool Running() const { return task->Running(); }
  bool Paused() const { return task->Paused(); }
  void Start() { task->Start(); }
  void Stop() { task->Stop(); }
  void Pause() { task->Pause(); }
  void Unpause() { task->Unpause(); }

  void TaskFinished(bool manual) { Finished.raise(manual); }

 private:
  static engine::Routine emptyTask();
  bool _subscribed = false;
};

}  // namespace frame
