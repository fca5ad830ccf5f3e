#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PlayScript.h"
#include "app/RoadsCommand.h"

namespace app {

// The most frames --frames runs: days of scene time; beyond it a number is a slip.
inline constexpr long kMaxFrames = 100'000'000;

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<long> frames;         // headless: how many frames to run
  std::string dataDir;                // empty: the per-user preference folder
  std::string lang;                   // forces the device language
  std::vector<Hand> hands;            // fed to the papers at start
  std::string scene;                  // --scene: "table", or empty for the scoreboard
  std::string popup;                  // a popup kind to open at start, empty for none
  std::optional<PlayScript> play;     // --play steps, run through the input path
  std::string screenshot;             // headless: the PNG to write, empty for none
  bool screenshotNow = false;         // --screenshot-now: shoot mid-animation
  std::optional<int> width, height;   // --size: headless output, or the window's first size
  std::optional<std::string> server;  // --server: the version server, empty for none
};

struct ParseResult {
  Options options;
  std::string error;  // set when the command line is wrong
};

// Reads the flags; SCOREBOARD_DATA_DIR stands in for --data-dir when set.
ParseResult parseCommandLine(const std::vector<std::string>& args, const char* dataDirEnv);

std::string usage();

// "1920x1080" -> {1920, 1080}; sizes outside what a renderer takes are refused.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

}  // namespace app
