#pragma once

#include <map>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"

namespace frame {

class LocalizationManager;

// The sounds callers ask for; the name of a kind is the key of its clip in
// the localization tables ("01.Sound/BANKER").
enum class SOUND_KIND {
  VOICE_SOUND = 0,
  EFFECT_SOUND = 1,
  SD_BUTTON = 2,
  TAP = 3,
  PLAYER = 4,
  BANKER = 5,
  TIE = 6,
  MAX = 7
};

// Plays sounds by kind under the sound setting, through the sound service.
class SoundManager : public ComponentSingleton<SoundManager> {
 public:
  // Nothing plays for SD_BUTTON and above while SoundEffect is off (the voice
  // setting changes nothing), or while the kind's own player is live, or when
  // the pool is busy. The loop, volume and host arguments do not change what
  // plays.
  void playSound(SOUND_KIND soundType, bool shouldLoop = false, float volume = 1.0f,
                 engine::GameObject* objectToAdd = nullptr);
  void stopSound(SOUND_KIND soundType);
  // Starts the player, waits while it plays, then forgets and destroys it.
  engine::Routine playAudioAndDestroy(engine::AudioSource* audioSource, std::string name);
  // Voices come from the sound service, so this is never a clip.
  std::string fetchAudioClip(SOUND_KIND soundType);
  engine::AudioSource* AddAudio(engine::GameObject* objectToAdd, const std::string& clip,
                                bool shouldLoop, bool playAwake, float volume);

 protected:
  // Replaces the singleton's creation hook: the instance is registered by the
  // first instance() read, which finds it, and init() is not called.
  void onCreated() override;

 private:
  static inline engine::Ref<LocalizationManager> _localizationManager;
  std::map<std::string, engine::Ref<engine::AudioSource>> _sourceDictionary;
};

}  // namespace frame
