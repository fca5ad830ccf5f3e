#pragma once

#include <string>

#include "frame/ComponentSingleton.h"

namespace frame {

// The component other code asks for texts. Lookups go through the
// localization tables in the language chosen for this run.
class LocalizationManager : public ComponentSingleton<LocalizationManager> {
 public:
  // "00.Main/<key>", "03.URL/<key>" and "04.Sprite/<key>" in the current language.
  std::string localizedString(const std::string& key);
  std::string localizedURLString(const std::string& key);
  std::string localizedSpriteString(const std::string& key);
  // The language tag chosen for this run: "en-US", "zh-CN", "zh-TW" or "ja-JP".
  std::string currentLanguage();
};

}  // namespace frame
