/*
 * Turns a sound kind into its enumerator name and hands that name to the sound service, which
 * picks a player and a clip. The name also keys the dictionary of players the manager tracks
 * itself: a live entry holds back a new request for its kind, and stopping a sound or reaching its
 * end removes the entry.
 */
#include "frame/Sound/SoundManager.h"

#include "engine/EnumName.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundService.h"

namespace frame {

void SoundManager::onCreated() {
  world().keepAcrossLoads(gameObject());
  _sourceDictionary.clear();
  _localizationManager = LocalizationManager::instance();
}

// With the switch off, BANKER (5) returns early, while EFFECT_SOUND (1) is below SD_BUTTON (2) and
// goes on.
void SoundManager::playSound(SOUND_KIND soundType, bool, float, engine::GameObject*) {
  // SoundEffect is the app's one sound switch; SoundVoice changes nothing here.
  if (!SettingManager::instance()->SoundEffect() && soundType >= SOUND_KIND::SD_BUTTON) return;
  const std::string name(engine::enumName(soundType));
  if (_sourceDictionary.contains(name)) return;
  SoundService::instance()->Play(name);
}

void SoundManager::stopSound(SOUND_KIND soundType) {
  auto it = _sourceDictionary.find(std::string(engine::enumName(soundType)));
  if (it == _sourceDictionary.end() || !it->second) return;
  engine::AudioSource* player = it->second.get();
  // The raw pointer is taken first because erasing invalidates the iterator and the reference it
  // holds.
  _sourceDictionary.erase(it);
  player->stop();
  world().destroy(player);
}

// The name is taken by value because the routine outlives the call that made it.
engine::Routine SoundManager::playAudioAndDestroy(engine::AudioSource* audioSource,
                                                  std::string name) {
  engine::Ref<engine::AudioSource> player = audioSource;
  if (player) player->play();
  while (player && player->isPlaying()) co_yield nullptr;
  // The entry goes even if the player vanished during the wait; otherwise the kind would stay
  // bound to it.
  _sourceDictionary.erase(name);
  if (player) world().destroy(player.get());
}

std::string SoundManager::fetchAudioClip(SOUND_KIND soundType) {
  if (!_localizationManager) _localizationManager = LocalizationManager::instance();
  return _localizationManager->localizedAudio(std::string(engine::enumName(soundType)));
}

engine::AudioSource* SoundManager::AddAudio(engine::GameObject* objectToAdd,
                                            const std::string& clip, bool shouldLoop,
                                            bool playAwake, float volume) {
  if (!objectToAdd) return nullptr;
  return objectToAdd->addComponent<engine::AudioSource>(clip, shouldLoop, playAwake, volume);
}

}  // namespace frame
