/*
 * Maps keys to table terms by adding a section prefix, and language tags to the table's own
 * language names. The component holds no texts and no language: both are in the shared
 * LocalizationTable, so another instance gives the same answers.
 */
#include "frame/Localization/LocalizationService.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationTable.h"

namespace frame {

LocalizationService* LocalizationService::instance() {
  // Empty before the first call and after the remembered service is destroyed with its scene; then
  // the current World is searched.
  if (LocalizationService* remembered = _instance.get()) return remembered;
  engine::World& world = engine::World::current();
  LocalizationService* service = world.findObjectOfType<LocalizationService>();
  if (!service)
    service = world.createObject("LocalizationService")->addComponent<LocalizationService>();
  _instance = service;
  return service;
}

std::string LocalizationService::GetLocalizationValue(const std::string& key) const {
  return LocalizationTable::shared().text("00.Main/" + key);
}

std::string LocalizationService::GetLocalizationURL(const std::string& key) const {
  return LocalizationTable::shared().text("03.URL/" + key);
}

std::string LocalizationService::GetLocalizationSprite(const std::string& key) const {
  return LocalizationTable::shared().text("04.Sprite/" + key);
}

void LocalizationService::SetLanguage(const std::string& tag) {
  LocalizationTable::shared().setCurrentLanguage(GetTableLanguage(tag));
}

std::string LocalizationService::GetTableLanguage(const std::string& tag) {
  // A tag without a table language gets English, so "ja-JP" is looked up in English although it
  // remains the binding's tag.
  if (tag == "zh-CN") return "Chinese (China)";
  if (tag == "zh-TW") return "Chinese (Taiwan)";
  return "English";
}

std::string LocalizationService::GetCurrentTableLanguage() const {
  return LocalizationTable::shared().currentLanguage();
}

bool LocalizationService::IsLanguageChina() const {
  return GetCurrentTableLanguage() == "Chinese (China)";
}

}  // namespace frame
