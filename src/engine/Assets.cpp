/*
 * Turns relative asset names into paths under a root folder that is chosen anew on each call.
 * setBinaryFolder() does the disk check for an installed copy and keeps the result, so assetRoot()
 * only reads a string.
 */
#include "engine/Assets.h"

#include <cstdlib>
#include <filesystem>

#ifndef SCOREBOARD_ASSET_DIR
#define SCOREBOARD_ASSET_DIR "assets"
#endif

namespace engine {

namespace {

// The installed assets found beside the binary, looked up once.
std::string& installedRoot() {
  static std::string root;
  return root;
}

// <prefix>/bin/scoreboard reads <prefix>/share/scoreboard; the text table
// tells a real assets folder from a stray one.
std::string installedRootBeside(const std::string& binaryFolder) {
  if (binaryFolder.empty()) return {};
  std::error_code ec;
  const std::filesystem::path root =
      std::filesystem::path(binaryFolder).lexically_normal().parent_path() / "share" / "scoreboard";
  // With an error_code, a path that cannot be examined counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(root / "localization" / "00-main.tsv", ec)) return {};
  return root.string();
}

}  // namespace

void setBinaryFolder(std::string folder) {
  // With a trailing slash, parent_path() would strip only the slash: "/opt/x/bin/" would give
  // "/opt/x/bin", not "/opt/x".
  if (!folder.empty() && folder.size() > 1 && folder.back() == '/') folder.pop_back();
  installedRoot() = installedRootBeside(folder);
}

std::string assetRoot() {
  if (const char* env = std::getenv("SCOREBOARD_ASSETS"); env && *env) return env;
  if (!installedRoot().empty()) return installedRoot();
  return SCOREBOARD_ASSET_DIR;
}

bool isAssetName(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos) return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  // Compares whole path parts, so "a..b" passes while "a/../b" does not.
  for (const auto& part : std::filesystem::path(relative))
    if (part == "..") return false;
  return true;
}

std::string assetPath(std::string_view relative) {
  if (!isAssetName(relative)) return {};
  return (std::filesystem::path(assetRoot()) / relative).string();
}

}  // namespace engine
