// The desktop's link opener reports what xdg-open did: a link that nothing
// can open (xdg-open ends at once with an error) is a failure the user is
// told about, a missing opener too; one still at work after a moment (a
// browser it started) is taken as opened.

#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// A PATH that holds one xdg-open running this shell body, which records its argument.
class FakeOpener {
 public:
  explicit FakeOpener(const std::string& body) : _path("PATH", dir.path().string()) {
    const auto script = dir.path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > " << (dir.path() / "arg").string()
                          << "\n" << body << "\n";
    chmod(script.c_str(), 0755);
  }
  std::string arg() const {
    std::ifstream in(dir.path() / "arg");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempDir dir;

 private:
  ScopedEnv _path;
};

TEST(SdlUrlOpener, SaysWhetherXdgOpenCouldOpenTheLink) {
  const std::string url = "https://example.com/a?b=c&d=$(e)";
  struct Case {
    const char* body;
    bool opened;
  };
  for (const Case& c : {Case{"exit 0", true}, Case{"echo no method >&2; exit 3", false},
                        Case{"exit 4", false}}) {
    FakeOpener opener(c.body);
    EXPECT_EQ(platform::SdlUrlOpener().openUrl(url), c.opened) << c.body;
    EXPECT_EQ(opener.arg(), url) << "one argument, no shell";
  }
}

TEST(SdlUrlOpener, AnOpenerStillAtWorkIsTakenAsOpenedWithoutWaitingForIt) {
  FakeOpener opener("exec /bin/sleep 3");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(platform::SdlUrlOpener().openUrl("https://example.com"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(SdlUrlOpener, NoOpenerOnThePathIsAFailure) {
  TempDir empty;
  ScopedEnv path("PATH", empty.path().string());
  EXPECT_FALSE(platform::SdlUrlOpener().openUrl("https://example.com"));
}

}  // namespace
