#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Platform.h"
#include "platform/desktop/ScreenDeviceInfo.h"

namespace platform {

// The folder the app keeps its store in: a chosen one, or SDL's per-user
// preference folder.
class SdlDataFolder final : public engine::DataFolder {
 public:
  // Empty `path` selects the preference folder. The folder is made if missing.
  explicit SdlDataFolder(std::string path);
  std::string persistentDataPath() const override { return _path; }
  // Empty when the folder could not be made (the reason is in error()).
  bool ok() const { return !_path.empty(); }
  const std::string& error() const { return _error; }

 private:
  std::string _path;
  std::string _error;
};

// The data home to use instead of the one SDL would take from
// XDG_DATA_HOME: SDL uses the variable as it stands, while an empty or
// relative value is to be ignored, which means home/.local/share (home
// empty: the user's entry in the password database). None when SDL's
// choice is right (unset or absolute).
std::optional<std::filesystem::path> dataHomeOverride(const char* xdgDataHome, const char* home);

// Opens links with the desktop's opener, false when it is missing or could
// not open the link (SDL would report success in both cases).
class SdlUrlOpener final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string& url) override;
};

class SdlAppControl final : public engine::AppControl {
 public:
  void quit() override { _quit = true; }
  bool quitRequested() const override { return _quit; }

 private:
  bool _quit = false;
};

// The user's preferred language from SDL ("zh_TW" becomes "zh-TW") unless
// one is forced, and the size of the screen the app draws on.
class SdlDeviceInfo final : public ScreenDeviceInfo {
 public:
  std::string preferredLanguage() const override;
  // SDL's video driver says whether it has one (none on the desktop).
  bool opensScreenKeyboard() const override;
};

// "zh_TW" -> "zh-TW", "en" -> "en"; SDL's locale parts joined the way
// language tags are written.
std::string languageTag(const char* language, const char* country);

}  // namespace platform
