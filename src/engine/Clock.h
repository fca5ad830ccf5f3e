#pragma once

#include <chrono>

namespace engine {

// Where the frame loop takes each frame's duration from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (the first call returns 0).
  virtual float nextFrameDelta() = 0;
};

class RealClock final : public Clock {
 public:
  // Long stalls (a debugger, a suspended laptop) count as this much at most.
  explicit RealClock(float maxDelta = 0.25f) : _maxDelta(maxDelta) {}
  float nextFrameDelta() override {
    auto now = std::chrono::steady_clock::now();
    if (!_started) {
      _started = true;
      _last = now;
      return 0;
    }
    float delta = std::chrono::duration<float>(now - _last).count();
    _last = now;
    return delta > _maxDelta ? _maxDelta : delta;
  }

 private:
  float _maxDelta;
  bool _started = false;
  std::chrono::steady_clock::time_point _last;
};

// A clock for tests and headless runs: every frame lasts the same.
class TestClock final : public Clock {
 public:
  explicit TestClock(float frameSeconds = 1.0f / 60.0f) : frameSeconds(frameSeconds) {}
  float nextFrameDelta() override { return frameSeconds; }
  float frameSeconds;
};

// Seconds of real time on a monotonic clock, however the frames are paced:
// the time deadlines on the outside world run on (a headless run's frames
// take no real time, a window's may be cut to 0.25 s).
class RealTime {
 public:
  virtual ~RealTime() = default;
  virtual double seconds() const = 0;
};

class SteadyRealTime final : public RealTime {
 public:
  double seconds() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace engine
