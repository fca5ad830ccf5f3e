#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class World;
}

namespace frame {

// Plays the clip of a "01.Sound" term in the current language on the first
// idle player of its pool. A request that finds every player busy is
// dropped: a playing sound is never cut off, and the pool size is the number
// of sounds that can overlap.
class SoundService : public engine::ComponentOf<SoundService> {
 public:
  // A click and a voice, plus two more clicks of fast taps, overlap; past
  // that a tap within one clip's length is silent rather than a pile-up.
  static constexpr std::size_t kPoolSize = 4;

  // The remembered service, else one in the scene, else a new scene object
  // "SoundService" carrying one without players (silent).
  static SoundService* instance();
  // The scene's service: a "SoundService" object with its pool of players.
  static SoundService* create(engine::World& world, std::size_t players = kPoolSize);

  // The player used, or nullptr when the pool is busy. A term without a clip
  // in the current language plays nothing.
  engine::AudioSource* Play(const std::string& localizeKey);
  // The first player, in pool order, that is not playing.
  engine::AudioSource* GetAudioSource() const;

  std::vector<engine::Ref<engine::AudioSource>> audioSource;

 private:
  static inline engine::Ref<SoundService> _instance;
};

}  // namespace frame
