// A run stopped by SIGTERM or Ctrl-C ends cleanly with its writes done, and a
// screenshot that cannot be written fails loudly and leaves no file behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"

using DefineManager::PrefsKey;

namespace fs = std::filesystem;

namespace {

using apptest::Spawned;
using apptest::spawnApp;
using apptest::waitAtMost;

// Streams the whole file out in binary. A file that cannot be opened adds no characters, so a
// missing log gives an empty string in a failure message instead of an exception.
std::string contentOf(const fs::path& file) {
  std::stringstream content;
  content << std::ifstream(file, std::ios::binary).rdbuf();
  return content.str();
}

// Keeps bare names, not paths, and does not go into subfolders. The set makes comparisons
// independent of the order the folder is listed in.
std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

class StopAndWrite : public ::testing::Test {
 protected:
  StopAndWrite() {
    // The process id keeps parallel test processes apart, and the test name keeps the tests of one
    // process apart.
    dir = fs::temp_directory_path() /
          ("scoreboard-stop-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so leftovers under the same name go first.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // An audio device open, as in the runs that could not be stopped.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~StopAndWrite() override { fs::remove_all(dir); }
  fs::path dir;
};

}  // namespace

TEST_F(StopAndWrite, SigtermAndSigintEndAHeadlessRunWithAudioAndItsWritesDone) {
  for (const int sig : {SIGTERM, SIGINT}) {
    // The second signal needs an empty store too: a live shoe left by the first run would end the
    // polling below before the new process had stored anything.
    fs::remove_all(dir / "data");
    const fs::path db = dir / "data" / "scoreboard.db";
    Spawned app = spawnApp({"--headless", "--frames", "100000000", "--data-dir",
                            (dir / "data").string(), "--hands", "B P Bb"},
                           dir / "log");
    // kill() with 0 or -1 would signal a whole group of processes, so a failed start must end the
    // test here.
    ASSERT_GT(app.pid, 0);
    // Once the hands are stored the loop is running.
    for (int i = 0; i < 1000 && apptest::storedText(db, PrefsKey::LiveHistory).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(app.pid, sig);
    const int status = waitAtMost(app.pid, std::chrono::seconds(10));
    ASSERT_NE(status, -1) << strsignal(sig) << ": still running 10 s later";
    // False when the signal itself killed the process, which tells a handled signal from a plain
    // death.
    ASSERT_TRUE(WIFEXITED(status)) << strsignal(sig) << ": " << contentOf(app.log);
    // SIGTERM is 15 and SIGINT is 2, so the expected statuses are 143 and 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << contentOf(app.log);
    EXPECT_NE(apptest::storedText(db, PrefsKey::LiveHistory), "") << "the shoe is kept";
  }
}

TEST_F(StopAndWrite, AScreenshotThatCannotBeWrittenFailsNamingFileAndCauseAndLeavesNoFile) {
  // A folder apart from the store and the log, so that its listing shows what the screenshot code
  // left and nothing else.
  const fs::path shots = dir / "shots";
  fs::create_directories(shots);
  const std::string old = "the last screenshot";
  struct Case {
    std::string target;
    rlim_t fileLimit;
    const char* cause;
  };
  const Case cases[] = {
      {"/dev/full", 0, "No space left on device"},
      {(shots / "no" / "such" / "x.png").string(), 0, "No such file or directory"},
      // The store fits under the limit, the picture does not.
      {(shots / "old.png").string(), 48 * 1024, "File too large"},
      {shots.string(), 0, "folder"},
  };
  for (const Case& c : cases) {
    { std::ofstream(shots / "old.png", std::ios::binary) << old; }
    Spawned app =
        spawnApp({"--headless", "--data-dir", (dir / "data").string(), "--screenshot", c.target},
                 dir / "log", c.fileLimit);
    // A time-out gives -1, which WIFEXITED does not take for a normal exit, so the assertion below
    // covers it.
    const int status = waitAtMost(app.pid, std::chrono::seconds(60));
    const std::string log = contentOf(app.log);
    ASSERT_TRUE(WIFEXITED(status)) << c.target << ": " << log;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.target << ": " << log;
    EXPECT_NE(log.find("cannot write " + c.target + ": "), std::string::npos) << log;
    EXPECT_NE(log.find(c.cause), std::string::npos) << log;
    // A temporary file left beside the target would show up here as a second name.
    EXPECT_EQ(namesIn(shots), std::set<std::string>{"old.png"}) << c.target << ": no temp file";
    EXPECT_EQ(contentOf(shots / "old.png"), old) << c.target;
  }
}

TEST_F(StopAndWrite, AScreenshotReplacesAFileWholeAndGoesToADeviceAsIs) {
  const fs::path shot = dir / "shot.png";
  { std::ofstream(shot) << "old"; }
  for (const std::string& target : {shot.string(), std::string("/dev/null")}) {
    apptest::AppResult run = apptest::runApp("--headless --data-dir '" + (dir / "data").string() +
                                             "' --screenshot '" + target + "'");
    EXPECT_EQ(run.status, 0) << target << ": " << run.output;
  }
  // A PNG starts with one non-text byte followed by these three letters.
  EXPECT_EQ(contentOf(shot).substr(1, 3), "PNG");
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"data", "shot.png"}));
}
