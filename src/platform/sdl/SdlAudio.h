#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace platform {

// Sound through SDL_mixer: clips are read whole into memory (WAV, OGG) and
// mixed on a fixed set of channels.
class SdlAudioDevice final : public engine::AudioDevice {
 public:
  // nullptr when no audio output can be opened (the reason is in *error).
  static std::unique_ptr<SdlAudioDevice> open(std::string* error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  int load(const std::string& path) override;
  int play(int clip, float volume, bool loop) override;
  bool isPlaying(int voice) const override;
  void stop(int voice) override;

  // More than any pool of players asks for, so that players, not channels,
  // decide how many sounds overlap.
  static constexpr int kChannels = 16;

 private:
  SdlAudioDevice() = default;
  int channelOf(int voice) const;

  std::vector<Mix_Chunk*> _clips;
  std::unordered_map<std::string, int> _clipByPath;  // kNone for a file that failed
  std::vector<int> _voiceOnChannel;                  // the voice each channel last started
  int _nextVoice = 0;
};

}  // namespace platform
