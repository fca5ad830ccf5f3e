// Where an installed copy finds its tables and sounds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Assets.h"

namespace {

namespace fs = std::filesystem;

// SetUp hides a SCOREBOARD_ASSETS set by the caller and makes a scratch prefix named by process
// id, so test processes running at once don't share one; TearDown removes the prefix and restores
// the variable.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, since the unsetenv that follows may invalidate the pointer getenv
    // returned.
    if (const char* env = std::getenv("SCOREBOARD_ASSETS")) saved_ = env, hadEnv_ = true;
    unsetenv("SCOREBOARD_ASSETS");
    prefix_ = fs::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()));
    fs::create_directories(prefix_ / "bin");
  }
  void TearDown() override {
    // The binary folder outlasts a test, so it is cleared before the next one reads its configured
    // root.
    engine::setBinaryFolder("");
    if (hadEnv_) setenv("SCOREBOARD_ASSETS", saved_.c_str(), 1);
    fs::remove_all(prefix_);
  }
  void installTable() {
    fs::create_directories(prefix_ / "share/scoreboard/localization");
    std::ofstream(prefix_ / "share/scoreboard/localization/00-main.tsv") << "Key\tEnglish\n";
  }

  fs::path prefix_;
  std::string saved_;
  bool hadEnv_ = false;
};

TEST_F(AssetsTest, ABinaryBesideInstalledAssetsReadsThem) {
  const std::string configured = engine::assetRoot();
  installTable();
  engine::setBinaryFolder((prefix_ / "bin").string());
  EXPECT_EQ(engine::assetRoot(), (prefix_ / "share/scoreboard").string());
  EXPECT_NE(engine::assetRoot(), configured);
  // A trailing slash names the same folder.
  engine::setBinaryFolder((prefix_ / "bin").string() + "/");
  EXPECT_EQ(engine::assetRoot(), (prefix_ / "share/scoreboard").string());
}

TEST_F(AssetsTest, AFolderWithoutTheTextTableIsNotTakenForTheAssets) {
  const std::string configured = engine::assetRoot();
  // share/scoreboard exists here but holds only sound, so the root must stay what it was before
  // the binary folder was set.
  fs::create_directories(prefix_ / "share/scoreboard/sound");
  engine::setBinaryFolder((prefix_ / "bin").string());
  EXPECT_EQ(engine::assetRoot(), configured);
}

TEST_F(AssetsTest, TheEnvironmentStillOverridesAnInstalledCopy) {
  installTable();
  engine::setBinaryFolder((prefix_ / "bin").string());
  setenv("SCOREBOARD_ASSETS", "/elsewhere", 1);
  EXPECT_EQ(engine::assetRoot(), "/elsewhere");
  // TearDown sets the variable only if there was one at the start; left set, the next SetUp would
  // save /elsewhere as the caller's value.
  unsetenv("SCOREBOARD_ASSETS");
}

}  // namespace
