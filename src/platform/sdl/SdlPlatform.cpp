#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/desktop/DesktopShare.h"

namespace platform {

std::optional<std::filesystem::path> dataHomeOverride(const char* xdgDataHome, const char* home) {
  if (!xdgDataHome || std::filesystem::path(xdgDataHome).is_absolute()) return std::nullopt;
  std::string base = home ? home : "";
  if (base.empty()) {
    const passwd* user = getpwuid(getuid());
    // The record belongs to the C library and a later lookup may overwrite it, so the directory is
    // copied at once.
    if (user && user->pw_dir) base = user->pw_dir;
  }
  if (base.empty()) return std::nullopt;
  return std::filesystem::path(base) / ".local" / "share";
}

SdlDataFolder::SdlDataFolder(std::string path) {
  if (path.empty()) {
    if (auto home = dataHomeOverride(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {
      // SDL's own form of the folder name, trailing separator included.
      path = (*home / "Varo" / "Scoreboard" / "").string();
    }
  }
  if (path.empty()) {
    char* pref = SDL_GetPrefPath("Varo", "Scoreboard");  // makes the folder
    if (!pref) {
      _error = std::string("no per-user data folder: ") + SDL_GetError();
      return;
    }
    _path = pref;
    SDL_free(pref);
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path)) {
    _error = "cannot use data folder '" + path + "': " + (ec ? ec.message() : "not a folder");
    return;
  }
  _path = std::move(path);
}

// On Linux the opener is run here rather than through SDL, which cannot
// see it fail: xdg-open with no browser (or mail app) for the link ends at
// once with an error, and the user is then told.
bool SdlUrlOpener::openUrl(const std::string& url) {
#if defined(__linux__)
  const std::string opener = findOnPath("xdg-open");
  if (opener.empty()) {
    engine::Log::warning("no link opener (xdg-open) is installed");
    return false;
  }
  return launchProgram(opener, {url}, kOpenerWait);
#else
  return SDL_OpenURL(url.c_str()) == 0;
#endif
}

std::string languageTag(const char* language, const char* country) {
  if (!language || !*language) return {};
  std::string tag = language;
  if (country && *country) tag += std::string("-") + country;
  return tag;
}

bool SdlDeviceInfo::opensScreenKeyboard() const {
  return SDL_HasScreenKeyboardSupport() == SDL_TRUE;
}

std::string SdlDeviceInfo::preferredLanguage() const {
  if (!forcedLanguage().empty()) return forcedLanguage();
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string tag = languageTag(locales[0].language, locales[0].country);
  SDL_free(locales);
  return tag;
}

}  // namespace platform
