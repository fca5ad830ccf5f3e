#pragma once

#include "app/CommandLine.h"

namespace app {

// The store's database file in the data folder.
inline constexpr const char* kStoreFile = "scoreboard.db";

// The exit status of a run that found the scoreboard already open on its
// data folder (another copy holds the store): it wrote nothing.
inline constexpr int kExitAlreadyOpen = 5;

// Wires the real backends into the engine, builds the scene and runs the
// frame loop in a window, or headless for a number of frames. Returns the
// process exit status.
int run(const Options& options);

}  // namespace app
