#pragma once

#include <chrono>

namespace frame {

// Holds a window's loop to the target frame rate ScoreBorderInitialize set:
// a frame that took less than its share of a second is followed by a sleep
// for the rest. Without a target (nothing started one) it never sleeps; a
// headless run does not use it.
class FrameRateCap {
 public:
  using Clock = std::chrono::steady_clock;

  // The rest of one frame's share at `framesPerSecond` after `taken`; zero
  // for no target or a frame already over its share.
  static Clock::duration waitFor(int framesPerSecond, Clock::duration taken);

  // Call once a frame, after it is drawn.
  void endFrame();

 private:
  Clock::time_point _frameStart = Clock::now();
};

}  // namespace frame
