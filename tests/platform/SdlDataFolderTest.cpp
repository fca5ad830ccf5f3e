/*
 * Checks which data folder results from XDG_DATA_HOME and HOME, first by passing both values
 * straight to dataHomeOverride(), then by setting the real variables and letting SdlDataFolder
 * create its folder under a temporary home.
 */
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ScopedEnv.h"
#include "platform/TempDir.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using platform::dataHomeOverride;

TEST(SdlDataFolder, DataHomeFollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> want;
  };
  const std::vector<Case> cases = {
      {nullptr, "/home/u", std::nullopt},  // unset: SDL's default is right
      {"/data", "/home/u", std::nullopt},  // absolute: SDL uses it
      {"", "/home/u", "/home/u/.local/share"},
      {"relative/dir", "/home/u", "/home/u/.local/share"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    auto got = dataHomeOverride(c.xdg, c.home);
    EXPECT_EQ(got ? std::optional<std::string>(got->string()) : std::nullopt, c.want);
  }
  // No HOME: the password database names the home folder.
  auto fromPasswd = dataHomeOverride("", nullptr);
  ASSERT_TRUE(fromPasswd.has_value());
  EXPECT_TRUE(fromPasswd->is_absolute());
}

using testing_support::ScopedEnv;

TEST(SdlDataFolder, EmptyXdgDataHomeMeansTheDefaultFolder) {
  testing_support::TempDir home;
  // Both variables must be set before the folder object is built; declared after home, they are
  // restored before it is destroyed.
  ScopedEnv homeVar("HOME", home.path().string());
  ScopedEnv xdg("XDG_DATA_HOME", "");
  platform::SdlDataFolder folder("");
  ASSERT_TRUE(folder.ok()) << folder.error();
  const auto want = home.path() / ".local" / "share" / "Varo" / "Scoreboard";
  // Joining an empty component leaves a trailing separator, which lexically_normal() keeps, so the
  // reported path must end in one too.
  EXPECT_EQ(std::filesystem::path(folder.persistentDataPath()).lexically_normal(),
            (want / "").lexically_normal());
  EXPECT_TRUE(std::filesystem::is_directory(want));
}

}  // namespace
