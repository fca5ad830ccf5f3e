/*
 * Runs the built app through its command line and checks what a user or a script would see: the
 * exit status, the printed text and the rows left in the store. Each test gets a directory of its
 * own from the fixture and passes it by flag or environment variable. The app has exited by the
 * time runApp returns, so the store is read with no writer on it. The statuses told apart are 0
 * for a good run, 2 for refused flags and 3 for an unusable store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using DefineManager::PrefsKey;

namespace fs = std::filesystem;

namespace {

using apptest::AppResult;
using apptest::readStore;
using apptest::runApp;

class AppRun : public ::testing::Test {
 protected:
  AppRun() {
    // The process id and the test name keep tests that run side by side out of each other's
    // directories. The path is only cleared, not created, so a test that plants files makes the
    // directory first.
    dir = fs::temp_directory_path() /
          ("scoreboard-app-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  ~AppRun() override { fs::remove_all(dir); }
  fs::path dir;
};

}  // namespace

TEST_F(AppRun, AHeadlessRunWritesTheFirstRunSettingsAndIdentifiersOnceIntoTheDataDir) {
  AppResult first = runApp("--headless --frames 3 --data-dir '" + dir.string() + "'");
  ASSERT_EQ(first.status, 0) << first.output;
  auto rows = readStore(dir / "scoreboard.db");
  std::map<std::string, std::string> expected;
  for (const char* key : {"Alarm", "SoundVoice", "SoundEffect", "Vibration", "AutoDisplay",
                          "TieMark", "PairMark", "WinningNumber", "Guide", "Effect", "IsVertical"})
    expected[key] = "integer:1";
  expected["ScoreboardType"] = "integer:2";
  expected["MarkingColor"] = "integer:0";
  // The identifiers the screen stores before it asks for the version.
  expected[PrefsKey::Udid] = "text:udid";
  expected[PrefsKey::DeviceToken] = "text:varo";
  // Whole maps are compared, so an unexpected extra row fails just as a missing or differently
  // typed one does.
  EXPECT_EQ(rows, expected);

  AppResult second = runApp("--headless --frames 3 --data-dir '" + dir.string() + "'");
  ASSERT_EQ(second.status, 0) << second.output;
  // The same map must hold after a second start, which shows that it neither adds rows nor changes
  // the first run's values.
  EXPECT_EQ(readStore(dir / "scoreboard.db"), expected);
}

TEST_F(AppRun, TheEnvironmentVariablePlacesTheStoreToo) {
  ::setenv("SCOREBOARD_DATA_DIR", dir.c_str(), 1);
  AppResult withEnv = runApp("--headless --frames 1");
  ::unsetenv("SCOREBOARD_DATA_DIR");
  // Checked only after the variable is unset: a failing ASSERT returns at once and would otherwise
  // leave it set for later tests in this process.
  ASSERT_EQ(withEnv.status, 0) << withEnv.output;
  // The same rows as a first run with --data-dir: 11 switches, the scoreboard type, the marking
  // colour and 2 identifiers make 15.
  EXPECT_EQ(readStore(dir / "scoreboard.db").size(), 15u);
}

TEST_F(AppRun, AStoreFileThatIsNotADatabaseIsReportedAndLeftAlone) {
  fs::create_directories(dir);
  const std::string garbage = "these are someone's notes, not a database\n";
  { std::ofstream(dir / "scoreboard.db", std::ios::binary) << garbage; }
  AppResult run = runApp("--headless --frames 2 --data-dir '" + dir.string() + "'");
  EXPECT_EQ(run.status, 3) << run.output;
  EXPECT_NE(run.output.find("scoreboard.db"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("nothing will be saved"), std::string::npos) << run.output;
  std::ifstream in(dir / "scoreboard.db", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // Compared byte for byte, so even a header written into the foreign file would show.
  EXPECT_EQ(content.str(), garbage);
}

TEST_F(AppRun, HelpListsEveryFlagAndBadFlagsAreRefused) {
  AppResult help = runApp("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* flag :
       {"--headless", "--frames", "--data-dir", "--lang", "--help", "SCOREBOARD_DATA_DIR"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  struct Case {
    const char* args;
    const char* message;
  };
  // Each message is a fragment searched for in the output, so the wording around it may change.
  // 100000001 is one past the highest frame count. The last case passes a raw 0xFF byte and
  // expects it printed as the four characters \xff.
  for (const Case& c :
       {Case{"--bogus", "unknown option \"--bogus\""},
        Case{"--headless --frames x", "whole number"}, Case{"--headless --frames", "needs a value"},
        Case{"--frames 3", "--frames is for --headless"},
        Case{"--headless --frames 100000001", "--frames takes at most 100000000"},
        Case{"--headless --lang en --lang zh-CN", "--lang is given twice"},
        Case{"--headless --headless", "--headless is given twice"},
        Case{"--headless --hands 'B\xff'", "\"B\\xff\""}}) {
    AppResult bad = runApp(c.args);
    EXPECT_EQ(bad.status, 2) << c.args;
    EXPECT_NE(bad.output.find(c.message), std::string::npos) << c.args << "\n" << bad.output;
  }
}

// The scripts the help shows as examples run as shown.
TEST_F(AppRun, TheHelpsPlayExamplesRun) {
  const std::string help = runApp("--help").output;
  const std::string flag = "--play \"";
  int examples = 0;
  for (auto at = help.find(flag); at != std::string::npos; at = help.find(flag, at + 1)) {
    const auto begin = at + flag.size();
    const auto end = help.find('"', begin);
    // The placeholder is known by its length alone, so a real example of exactly five characters
    // would be skipped too.
    if (end == std::string::npos || end == begin + 5) continue;  // "STEPS", the placeholder
    const std::string script = help.substr(begin, end - begin);
    ++examples;
    // The script sits in single quotes for the shell, so an example must not contain one. The
    // examples share one data directory, and each starts on the store the previous one left.
    AppResult run = runApp("--headless --data-dir '" + dir.string() + "' --play '" + script + "'");
    EXPECT_EQ(run.status, 0) << script << "\n" << run.output;
  }
  // Without this the test would pass with nothing run if the help no longer showed its examples in
  // this form.
  EXPECT_GT(examples, 0);
}

TEST_F(AppRun, ABrokenTextTableIsReportedByFileAndLineAndTheAppStillStarts) {
  const fs::path tables = dir / "assets" / "localization";
  fs::create_directories(tables);
  const fs::path table = tables / "00-main.tsv";
  {
    std::ofstream(table) << "Key\tEnglish\tChinese (China)\tChinese (Taiwan)\n"
                            "00.Main/STR_OK\tOK\t确定\t確定\n"
                            "00.Main/STR_CANCEL\tCancel\n";
  }
  ::setenv("SCOREBOARD_ASSETS", (dir / "assets").c_str(), 1);
  AppResult run = runApp("--headless --frames 2 --data-dir '" + (dir / "data").string() + "'");
  ::unsetenv("SCOREBOARD_ASSETS");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(table.string() + ":3: 2 cells"), std::string::npos) << run.output;
}
