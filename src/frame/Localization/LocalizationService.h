#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace frame {

// The one class that talks to the localization tables: it sets their
// current language and turns a key into a table term.
class LocalizationService : public engine::ComponentOf<LocalizationService> {
 public:
  // The remembered service, else an active one in the scene, else a new
  // scene object "LocalizationService" carrying one.
  static LocalizationService* instance();

  // "00.Main/<key>", "03.URL/<key>", "04.Sprite/<key>" in the current language.
  std::string GetLocalizationValue(const std::string& key) const;
  std::string GetLocalizationURL(const std::string& key) const;
  std::string GetLocalizationSprite(const std::string& key) const;

  void SetLanguage(const std::string& tag);
  // "zh-CN" -> "Chinese (China)", "zh-TW" -> "Chinese (Taiwan)", any other tag "English".
  static std::string GetTableLanguage(const std::string& tag);
  std::string GetCurrentTableLanguage() const;
  bool IsLanguageChina() const;

 private:
  static inline engine::Ref<LocalizationService> _instance;
};

}  // namespace frame
