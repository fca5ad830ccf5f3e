#pragma once

#include <memory>
#include <string>

#include "frame/ComponentSingleton.h"
#include "frame/Localization/LocalizationBinding.h"

namespace frame {

// The component other code asks for texts. Lookups go through the
// localization tables in the language chosen for this run, which is detected
// afresh each time the component is enabled. It lives on a scene object
// named "LocalizationManager" and goes with its scene.
class LocalizationManager : public ComponentSingleton<LocalizationManager> {
 public:
  // "00.Main/<key>", "03.URL/<key>" and "04.Sprite/<key>" in the current language.
  std::string localizedString(const std::string& key);
  std::string localizedURLString(const std::string& key);
  std::string localizedSpriteString(const std::string& key);
  // Voices are played by the sound service, so there is never a clip here.
  std::string localizedAudio(const std::string& key);
  // The language tag chosen for this run: "en-US", "zh-CN", "zh-TW" or "ja-JP".
  std::string currentLanguage();

  // Remembers the current tag and switches nothing: the language is fixed for a run.
  void changeLanguage(const std::string& tag);
  void languageChanged(std::string tag);
  std::string availableLanguagesToString() const { return {}; }
  std::string availableLanguagesToStringSpecific() const { return {}; }

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  LocalizationBinding& binding();

  // Shared so that the component stays copyable; a copy makes its own when enabled.
  std::shared_ptr<LocalizationBinding> _localizationBinding;
  std::string _previousLanguage;
};

}  // namespace frame
