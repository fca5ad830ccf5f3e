#pragma once

#include <string>
#include <string_view>

namespace engine {

// The folder the app's data files (tables, sound clips) are read from:
// $SCOREBOARD_ASSETS when set; else share/scoreboard beside the binary's own
// folder when it holds the tables (an installed or unpacked copy, run from
// anywhere); else the one the build was configured with.
std::string assetRoot();

// Tells assetRoot() where the running binary lives ("" forgets it). The app
// sets it once at start, before anything reads an asset.
void setBinaryFolder(std::string folder);

// Whether `relative` names a file inside the assets folder: not empty, not
// absolute, no ".." part and no backslash, so that a name read from a data
// file cannot reach anything outside it.
bool isAssetName(std::string_view relative);

// "<root>/<relative>"; empty when `relative` is not an asset name.
std::string assetPath(std::string_view relative);

}  // namespace engine
