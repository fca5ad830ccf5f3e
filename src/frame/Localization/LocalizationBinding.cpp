/*
 * Turns the device's language tag into one of four supported tags, passes it to the localization
 * service and sends lookups the same way. Construction does the detection, so a binding is ready
 * for lookups at once.
 */
#include "frame/Localization/LocalizationBinding.h"

#include "engine/Services.h"
#include "frame/Localization/LocalizationService.h"

namespace frame {

LocalizationBinding::LocalizationBinding() : _languageService(LocalizationService::instance()) {
  systemLanguage();
}

// The service goes with its scene; a binding that outlives it takes the next one.
LocalizationService& LocalizationBinding::service() {
  // The chosen language is held by the table, not by the service, so a replacement service needs
  // no new SetLanguage call.
  if (!_languageService) _languageService = LocalizationService::instance();
  return *_languageService;
}

std::string LocalizationBinding::systemLanguage() {
  // The platform gives a language tag such as "zh-TW" (or "" when unknown).
  _strLanguage = setLanguageCode(engine::Services::deviceInfo().preferredLanguage());
  service().SetLanguage(_strLanguage);
  return _strLanguage;
}

std::string LocalizationBinding::setLanguageCode(const std::string& language) {
  // The tags are compared whole, so "ja-JP" matches but "JA" ends up as "en-US".
  if (language == "ja" || language == "ja-JP") return "ja-JP";
  if (language == "zh-CN" || language == "zh-CHS" || language == "zh-Hans") return "zh-CN";
  if (language == "zh-TW" || language == "zh-Hant") return "zh-TW";
  return "en-US";
}

std::string LocalizationBinding::getSystemLanguageCode(LANGUAGE_CODE code) {
  // A number outside the enum leaves the switch and gives "en-US", as ENGLISH_US does. "ko-KR"
  // comes only from here; setLanguageCode never returns it.
  switch (code) {
    case LANGUAGE_CODE::KOREA:
      return "ko-KR";
    case LANGUAGE_CODE::CHINA_CN:
      return "zh-CN";
    case LANGUAGE_CODE::CHINA_TW:
      return "zh-TW";
    case LANGUAGE_CODE::JAPAN:
      return "ja-JP";
    case LANGUAGE_CODE::ENGLISH_US:
      break;
  }
  return "en-US";
}

std::string LocalizationBinding::stringValueForKey(const std::string& key) {
  return service().GetLocalizationValue(key);
}

std::string LocalizationBinding::stringURLValueForKey(const std::string& key) {
  return service().GetLocalizationURL(key);
}

std::string LocalizationBinding::stringSpriteValueForKey(const std::string& key) {
  return service().GetLocalizationSprite(key);
}

}  // namespace frame
