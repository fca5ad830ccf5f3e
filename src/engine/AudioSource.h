#pragma once

#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace engine {

// An audio player on a scene object: one clip (a file path) played through
// the installed audio device. It stops when disabled or destroyed.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(std::string clip, bool loop, bool playOnAwake, float volume)
      : clip(std::move(clip)), volume(volume), loop(loop), playOnAwake(playOnAwake) {}
  // A copy has the settings, not the playing voice.
  AudioSource(const AudioSource& other)
      : ComponentOf(other),
        clip(other.clip),
        volume(other.volume),
        loop(other.loop),
        playOnAwake(other.playOnAwake) {}

  std::string clip;  // empty: no clip, play() stays silent
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;  // plays each time it is enabled

  // Starts the clip from its beginning, cutting off its own earlier playing.
  void play();
  void stop();
  bool isPlaying() const;

 protected:
  void onEnabled() override;
  void onDisabled() override { stop(); }
  void onDestroyed() override { stop(); }

 private:
  int _voice = AudioDevice::kNone;
};

}  // namespace engine
