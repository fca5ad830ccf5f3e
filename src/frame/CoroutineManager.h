#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"

namespace frame {

// The runner on which every task's stepping routine runs: an ordinary scene
// object named "CoroutineManager", made on demand and gone with its scene.
class CoroutineManager : public engine::ComponentOf<CoroutineManager> {
 public:
  class CoroutineState;

  // Ensures the runner exists, then wraps the routine in an idle state.
  static std::shared_ptr<CoroutineState> CreateTask(engine::Routine routine);
  static CoroutineManager* runner();

  static inline engine::Ref<CoroutineManager> _singleton;
};

// The state of one task. The frame loop steps its routine once per frame
// while it runs; `Finished` is raised once per Start, with manual = true when
// Stop was called at any time before the end.
class CoroutineManager::CoroutineState : public std::enable_shared_from_this<CoroutineState> {
 public:
  explicit CoroutineState(engine::Routine routine) : _coroutine(std::move(routine)) {}

  engine::Event<bool> Finished;

  bool Running() const { return _isRunning; }
  bool Paused() const { return _isPaused; }
  bool Stopped() const { return _isStopped; }

  void Start();
  void Stop();
  void Pause() { _isPaused = true; }
  void Unpause() { _isPaused = false; }
  // A routine that starts the task and waits until it has ended.
  engine::Routine StartAndWait();

 private:
  static engine::Routine CallWrapper(std::shared_ptr<CoroutineState> self);
  engine::CoroutineHandle startOnRunner();

  engine::Routine _coroutine;
  bool _isRunning = false;
  bool _isPaused = false;
  bool _isStopped = false;
};

}  // namespace frame
