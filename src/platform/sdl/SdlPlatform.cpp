#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace platform {

std::optional<std::filesystem::path> dataHomeOverride(const char* xdgDataHome, const char* home) {
  if (!xdgDataHome || std::filesystem::path(xdgDataHome).is_absolute()) return std::nullopt;
  std::string base = home ? home : "";
  if (base.empty()) {
    const passwd* user = getpwuid(getuid());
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

namespace {
bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    auto colon = rest.find(':');
    std::filesystem::path dir(std::string(rest.substr(0, colon)));
    std::error_code ec;
    auto status = std::filesystem::status(dir / program, ec);
    if (!ec && std::filesystem::is_regular_file(status) &&
        (status.permissions() & std::filesystem::perms::owner_exec) != std::filesystem::perms::none)
      return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}
}  // namespace

bool SdlUrlOpener::openUrl(const std::string& url) {
#if defined(__linux__)
  if (!onPath("xdg-open")) {
    engine::Log::warning("no link opener (xdg-open) is installed");
    return false;
  }
#endif
  return SDL_OpenURL(url.c_str()) == 0;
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
  if (!_forced.empty()) return _forced;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string tag = languageTag(locales[0].language, locales[0].country);
  SDL_free(locales);
  return tag;
}

}  // namespace platform
