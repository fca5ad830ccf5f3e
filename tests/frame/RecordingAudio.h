#pragma once

// An audio device that records what it is asked to play; every clip plays
// until the test stops it.

#include <set>
#include <string>
#include <vector>

#include "engine/Services.h"

namespace fakes {

class RecordingAudio final : public engine::AudioDevice {
 public:
  int load(const std::string& path) override {
    paths.push_back(path);
    return static_cast<int>(paths.size()) - 1;
  }
  int play(int clip, float, bool) override {
    started.push_back(paths[static_cast<std::size_t>(clip)]);
    playing.insert(next);
    return next++;
  }
  bool isPlaying(int voice) const override { return playing.contains(voice); }
  void stop(int voice) override { playing.erase(voice); }

  // How many button clicks were started.
  int clicks() const {
    int n = 0;
    for (const std::string& path : started) n += path.ends_with("sound/button.wav");
    return n;
  }

  std::vector<std::string> paths;
  std::vector<std::string> started;  // the clip of each play, in order
  std::set<int> playing;
  int next = 0;
};

}  // namespace fakes
