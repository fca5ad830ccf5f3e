#pragma once

#include <string>
#include <unordered_map>

#include "engine/Audio.h"

namespace platform {

// Sound through Web Audio: a clip file (WAV, OGG) is read from the page's
// files and decoded by the browser, a voice is a buffer source through its
// own gain. Browsers let a page sound only after the user has touched it:
// clips asked for before the first touch, click or key are silent (as a
// device that cannot play would be). The audio context is made outside any
// frame: when the page is first idle, or at the first touch. A clip asked
// for while it still decodes sounds once it is decoded.
class WebAudioDevice final : public engine::AudioDevice {
 public:
  // nullptr when the browser has no Web Audio.
  static std::unique_ptr<WebAudioDevice> open(std::string* error);

  int load(const std::string& path) override;
  int play(int clip, float volume, bool loop) override;
  bool isPlaying(int voice) const override;
  void stop(int voice) override;

 private:
  WebAudioDevice() = default;
  std::unordered_map<std::string, int> _clipByPath;  // kNone for a file that failed
};

}  // namespace platform
