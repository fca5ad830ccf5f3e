#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Object.h"

namespace frame {

class LocalizationService;

// Language numbers and their tags (getSystemLanguageCode).
enum class LANGUAGE_CODE { KOREA = 0, ENGLISH_US = 1, CHINA_CN = 2, CHINA_TW = 3, JAPAN = 4 };

// Detects the device language when made, sets it in the localization
// service and forwards lookups to it.
class LocalizationBinding {
 public:
  // Carries a language tag; nothing raises it, since the language is fixed for a run.
  static inline engine::Event<std::string> languageChangedEvent;

  LocalizationBinding();

  // Reads the device language, keeps its tag as this run's language and
  // selects the matching table language; returns the tag.
  std::string systemLanguage();
  // "ja"/"ja-JP" -> "ja-JP"; "zh-CN"/"zh-CHS"/"zh-Hans" -> "zh-CN";
  // "zh-TW"/"zh-Hant" -> "zh-TW"; anything else "en-US". Exact, case-sensitive.
  static std::string setLanguageCode(const std::string& language);
  static std::string getSystemLanguageCode(LANGUAGE_CODE code);
  std::string currentLanguage() const { return _strLanguage; }

  std::string stringValueForKey(const std::string& key);
  std::string stringURLValueForKey(const std::string& key);
  std::string stringSpriteValueForKey(const std::string& key);

  // The language list and switching are not offered: one language a run.
  std::string availableLanguagesToString() const { return {}; }
  std::string availableLanguagesToStringSpecific() const { return {}; }
  void allocateLanguage() {}
  void changeLanguage() {}
  void fetchLanguageValues() {}

 private:
  LocalizationService& service();

  engine::Ref<LocalizationService> _languageService;
  std::string _strLanguage;
};

}  // namespace frame
