#pragma once

#include "app/CommandLine.h"

namespace app {

// The store's database file in the data folder.
inline constexpr const char* kStoreFile = "scoreboard.db";

// Wires the real backends into the engine, builds the scene and runs the
// frame loop in a window, or headless for a number of frames. Returns the
// process exit status.
int run(const Options& options);

}  // namespace app
