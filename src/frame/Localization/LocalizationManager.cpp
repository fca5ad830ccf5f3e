#include "frame/Localization/LocalizationManager.h"

namespace frame {

// Until the tables are read, a key stands for its own text.
std::string LocalizationManager::localizedString(const std::string& key) { return key; }
std::string LocalizationManager::localizedURLString(const std::string& key) { return key; }
std::string LocalizationManager::localizedSpriteString(const std::string& key) { return key; }
std::string LocalizationManager::currentLanguage() { return "en-US"; }

}  // namespace frame
