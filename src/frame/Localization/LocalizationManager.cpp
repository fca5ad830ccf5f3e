/*
 * Answers text lookups through a binding that it creates when enabled, or at the first request if
 * that comes earlier. Requests go through binding(), so they never meet a null pointer.
 */
#include "frame/Localization/LocalizationManager.h"

namespace frame {

void LocalizationManager::onEnabled() {
  // Replaces any earlier binding, and making the new one reads the device language again.
  _localizationBinding = std::make_shared<LocalizationBinding>();
  LocalizationBinding::languageChangedEvent.subscribe(
      engine::Handler<std::string>::of(this, &LocalizationManager::languageChanged));
}

void LocalizationManager::onDisabled() {
  // The event is static and outlives this component, so the subscription must end here. The
  // handler names the same object and method as in onEnabled.
  LocalizationBinding::languageChangedEvent.unsubscribe(
      engine::Handler<std::string>::of(this, &LocalizationManager::languageChanged));
}

// A manager asked before it was ever enabled (its object inactive) still answers.
LocalizationBinding& LocalizationManager::binding() {
  if (!_localizationBinding) _localizationBinding = std::make_shared<LocalizationBinding>();
  return *_localizationBinding;
}

std::string LocalizationManager::localizedString(const std::string& key) {
  return binding().stringValueForKey(key);
}

std::string LocalizationManager::localizedURLString(const std::string& key) {
  return binding().stringURLValueForKey(key);
}

std::string LocalizationManager::localizedSpriteString(const std::string& key) {
  return binding().stringSpriteValueForKey(key);
}

std::string LocalizationManager::localizedAudio(const std::string&) {
  return {};
}

std::string LocalizationManager::currentLanguage() {
  return binding().currentLanguage();
}

// The argument is ignored; only the tag in use is stored, for languageChanged to compare with.
void LocalizationManager::changeLanguage(const std::string&) {
  _previousLanguage = currentLanguage();
}

void LocalizationManager::languageChanged(std::string tag) {
  // Compared and dropped: nothing follows a language change within a run.
  [[maybe_unused]] const bool changed = tag != _previousLanguage;
}

}  // namespace frame
