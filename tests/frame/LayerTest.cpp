/*
 * Reads the source files of each layer as text and fails for every quoted include of a folder that
 * counts as above it. A table of rules names the folders, and upwardIncludes() turns each rule
 * into a list of offending lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders each layer may not include: the layers above it.
struct LayerRule {
  const char* folder;
  std::vector<std::string> above;
};

fs::path sourceRoot() {
  // Climbs from tests/frame/ to the project's root, so moving this file changes the result. The
  // sources must still lie where they were compiled.
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "src";
}

// "path:line: include" for every include of a folder above the layer.
std::vector<std::string> upwardIncludes(const LayerRule& rule) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / rule.folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      for (const auto& folder : rule.above) {
        // A plain text match on this exact spelling, so a commented-out include counts too. The
        // closing slash keeps "art" from matching a longer folder name.
        if (line.find("#include \"" + folder + "/") != std::string::npos)
          found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
      }
    }
  }
  return found;
}

TEST(LayerTest, NoLayerIncludesTheLayersAboveIt) {
  const std::vector<std::string> system = {"roads",    "table",  "scoreboard", "history",
                                           "services", "art",    "scenes",     "app"};
  const LayerRule rules[] = {
      {"frame", system},
      {"ui", system},
      {"art", {"scenes", "app", "platform"}},
      {"json",
       {"frame", "ui", "roads", "table", "scoreboard", "history", "services", "art", "scenes",
        "app", "platform"}},
      {"engine",
       {"json", "frame", "ui", "roads", "table", "scoreboard", "history", "services", "art",
        "scenes", "app", "platform"}},
  };
  // Stops early with the path if the root is wrong.
  ASSERT_TRUE(fs::is_directory(sourceRoot() / "frame")) << sourceRoot();
  for (const auto& rule : rules) {
    // Does not end the test, so one run lists every offending include.
    for (const auto& include : upwardIncludes(rule)) ADD_FAILURE() << include;
  }
}

}  // namespace
