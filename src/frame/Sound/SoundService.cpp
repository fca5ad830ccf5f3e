/*
 * Resolves a sound key to a clip file in the current language and plays it on a player from a
 * fixed pool. One lookup path finds or makes the service and remembers it; the other builds a
 * service with its players, which the first can then discover by type.
 */
#include "frame/Sound/SoundService.h"

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationTable.h"

namespace frame {

namespace {
constexpr const char* kObjectName = "SoundService";
}

SoundService* SoundService::instance() {
  if (SoundService* remembered = _instance.get()) return remembered;
  engine::World& world = engine::World::current();
  SoundService* service = world.findObjectOfType<SoundService>();
  // A service made here has an empty pool, so its requests return nullptr.
  if (!service) service = world.createObject(kObjectName)->addComponent<SoundService>();
  _instance = service;
  return service;
}

SoundService* SoundService::create(engine::World& world, std::size_t players) {
  engine::GameObject* object = world.createObject(kObjectName);
  auto* service = object->addComponent<SoundService>();
  for (std::size_t i = 0; i < players; ++i)
    service->audioSource.emplace_back(object->addComponent<engine::AudioSource>());
  return service;
}

engine::AudioSource* SoundService::Play(const std::string& localizeKey) {
  engine::AudioSource* player = GetAudioSource();
  if (!player) return nullptr;
  // The player's clip follows the term in the current language; a cell names
  // a file inside the assets folder.
  auto file = LocalizationTable::shared().translate("01.Sound/" + localizeKey);
  // A missing term clears the clip, so the player does not repeat the sound it held before.
  player->clip = file ? engine::assetPath(*file) : std::string();
  player->play();
  return player;
}

engine::AudioSource* SoundService::GetAudioSource() const {
  for (const auto& player : audioSource)
    if (player && !player->isPlaying()) return player.get();
  return nullptr;
}

}  // namespace frame
