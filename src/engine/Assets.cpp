/*
 * Resolves asset names to paths under one root by checking the name's text alone, so an accepted
 * name may still have no file.
 */
#include "engine/Assets.h"

#include <cstdlib>
#include <filesystem>

#ifndef SCOREBOARD_ASSET_DIR
#define SCOREBOARD_ASSET_DIR "assets"
#endif

namespace engine {

std::string assetRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("SCOREBOARD_ASSETS"); env && *env) return env;
  return SCOREBOARD_ASSET_DIR;
}

bool isAssetName(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  // Whole parts are compared: "a..b" passes, "a/../b" does not.
  for (const auto& part : std::filesystem::path(relative))
    if (part == "..") return false;
  return true;
}

std::string assetPath(std::string_view relative) {
  if (!isAssetName(relative)) return {};
  return (std::filesystem::path(assetRoot()) / relative).string();
}

}  // namespace engine
