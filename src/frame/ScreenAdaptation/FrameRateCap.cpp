/*
 * Measures the time since the previous endFrame(), or since construction for the first frame, and
 * sleeps out the rest. At 300 frames per second the share is about 3.33 ms, so 1 ms of work is
 * followed by about 2.33 ms of sleep.
 */
#include "frame/ScreenAdaptation/FrameRateCap.h"

#include <thread>

#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"

namespace frame {

FrameRateCap::Clock::duration FrameRateCap::waitFor(int framesPerSecond, Clock::duration taken) {
  if (framesPerSecond <= 0) return Clock::duration::zero();
  const auto share =
      std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / framesPerSecond;
  return taken < share ? share - taken : Clock::duration::zero();
}

void FrameRateCap::endFrame() {
  const auto wait = waitFor(ScoreBorderInitialize::targetFrameRate(), Clock::now() - _frameStart);
  if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
  // Taken after the sleep, so the sleep does not count toward the next frame.
  _frameStart = Clock::now();
}

}  // namespace frame
