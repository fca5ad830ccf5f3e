#pragma once

#include <string>

namespace engine {

// Plays short sound clips. Clips and voices are small handles; kNone (-1)
// stands for "no clip" or "nothing playing". Every call fails quietly: a
// missing file or a device that cannot play gives kNone, never an error.
class AudioDevice {
 public:
  static constexpr int kNone = -1;

  virtual ~AudioDevice() = default;
  // Reads a clip file, once per path; kNone when it cannot be read.
  virtual int load(const std::string& path) = 0;
  // Starts a loaded clip at a volume in [0, 1]; the playing voice, or kNone.
  virtual int play(int clip, float volume, bool loop) = 0;
  // A voice that has ended (or was stopped) never plays again: handles are not reused.
  virtual bool isPlaying(int voice) const = 0;
  virtual void stop(int voice) = 0;
};

}  // namespace engine
