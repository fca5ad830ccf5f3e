#include "frame/Localization/TextManager.h"

#include "frame/Localization/LocalizationManager.h"

namespace frame {

TextManager* TextManager::Instance() {
  if (!_localizationManager) _localizationManager = LocalizationManager::instance();
  return instance();
}

std::string TextManager::text(const char* key) {
  // A manager made directly, not through Instance(), resolves through the current one too.
  if (!_localizationManager) _localizationManager = LocalizationManager::instance();
  return _localizationManager->localizedString(key);
}

std::vector<std::string> TextManager::texts(std::initializer_list<const char*> keys) {
  std::vector<std::string> out;
  for (const char* key : keys) out.push_back(text(key));
  return out;
}

}  // namespace frame
