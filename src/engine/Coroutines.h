#pragma once

#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class World;

// One started coroutine: its routine, its host and what it waits for.
class CoroutineRecord {
 public:
  bool done() const { return _done; }
  Component* host() const { return _hostLife.expired() ? nullptr : _host; }

 private:
  friend class CoroutineScheduler;
  enum class Wait { Frame, Seconds, EndOfFrame, Coroutine };

  Routine _routine;
  Component* _host = nullptr;
  std::weak_ptr<void> _hostLife;
  Wait _wait = Wait::Frame;
  long _resumeFrame = 0;
  double _resumeTime = 0;
  CoroutineHandle _waitingOn;
  std::vector<std::weak_ptr<CoroutineRecord>> _waiters;
  bool _done = false;
  bool _stepping = false;
};

// Steps every started routine once per frame, honouring its waits:
// a frame wait resumes on the next frame, a timed wait on the first frame
// at or after its time, an end-of-frame wait after the frame is drawn, and
// a wait for another coroutine as soon as that one ends.
class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(World& world) : _world(world) {}

  // Runs the routine at once up to its first yield (like any host would).
  CoroutineHandle start(Component& host, Routine routine);
  void stop(const CoroutineHandle& handle);
  // A handle that has already ended, for a coroutine that could not start.
  static CoroutineHandle ended();
  void stopAll(const Component& host);

  void stepFrame();
  void stepEndOfFrame();
  std::size_t running() const;
  // Seconds from the current frame's start until the first routine is due:
  // 0 when one waits for a frame (or its end), infinity when none waits for
  // a frame or a time.
  double secondsUntilDue() const;

 private:
  void advance(const CoroutineHandle& record);
  void finish(const CoroutineHandle& record);
  void compact();

  World& _world;
  std::vector<CoroutineHandle> _records;
  bool _inEndOfFrame = false;
};

}  // namespace engine
