// Two processes on one data folder: the first copy of the app keeps the
// store; a second copy says so and writes nothing, history export reads
// beside it, and history import is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"

using DefineManager::PrefsKey;

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// Searches on from one character after each match. Each stored hand holds "MarkType" once, so the
// count of that word is the number of hands.
int countOf(const std::string& text, const std::string& word) {
  int count = 0;
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
  return count;
}

class TwoCopies : public ::testing::Test {
 protected:
  TwoCopies() {
    dir = fs::temp_directory_path() /
          ("scoreboard-two-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  ~TwoCopies() override {
    // A failed assertion can leave the test while the first copy still runs. It has to be gone
    // before its folder is removed.
    apptest::stopApp(first, SIGKILL, 10);
    fs::remove_all(dir);
  }
  fs::path db() const { return dir / "data" / "scoreboard.db"; }
  // Quoted for the command strings given to runApp; startApp takes a list of arguments and gets
  // the bare path.
  std::string data() const { return "'" + (dir / "data").string() + "'"; }

  // Waits until the running copy has stored its live shoe of `hands` hands.
  bool waitForLiveShoe(int hands) {
    // The steady clock keeps the 30 seconds right even if the system time is changed meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      if (countOf(apptest::storedText(db(), PrefsKey::LiveHistory), "MarkType") == hands)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  fs::path dir;
  apptest::RunningApp first;
};

std::string contentOf(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

TEST_F(TwoCopies, TheSecondCopyWritesNothingExportReadsAndImportIsRefused) {
  // Export is later compared with this text byte for byte, so its key order and lack of spaces
  // must stay as the exporter writes them.
  const std::string saved =
      R"([{"Title":"No. 1","Memo":"","CreationTime":"03/07/2019 21:05:09","Results":[)"
      R"({"Win":false,"PlayerPair":false,"BankerPair":false,"Natural":false,"MarkType":1}]}])";
  std::ofstream(dir / "saved.json") << saved;
  // Import comes before the first copy starts, because it is refused while the scoreboard is open.
  ASSERT_EQ(apptest::runApp("history import '" + (dir / "saved.json").string() +
                            "' --data-dir " + data())
                .status,
            0);
  first = apptest::startApp({"--headless", "--frames", "100000000", "--hands", "B P B",
                             "--data-dir", (dir / "data").string()},
                            dir / "first.log");
  ASSERT_TRUE(waitForLiveShoe(3)) << contentOf(dir / "first.log");
  // The second copy plays three hands as well, so a hand count could not show an overwrite. The
  // whole store is compared instead.
  const auto before = apptest::readStore(db());

  // The language is fixed because the message is checked in English.
  const apptest::AppResult second =
      apptest::runApp("--headless --frames 3 --hands 'T T P' --lang en --data-dir " + data());
  EXPECT_EQ(second.status, 5) << second.output;
  EXPECT_THAT(second.output, HasSubstr("already open"));
  EXPECT_EQ(apptest::readStore(db()), before) << "the second copy wrote to the store";

  const fs::path exported = dir / "export.json";
  const apptest::AppResult exporting =
      apptest::runApp("history export '" + exported.string() + "' --data-dir " + data());
  EXPECT_EQ(exporting.status, 0) << exporting.output;
  // Only the saved shoe is exported; the three live hands must not appear in it.
  EXPECT_EQ(contentOf(exported), saved);

  const apptest::AppResult importing =
      apptest::runApp("history import '" + exported.string() + "' --data-dir " + data());
  EXPECT_EQ(importing.status, 4) << importing.output;
  EXPECT_THAT(importing.output, HasSubstr("the scoreboard is open on"));
  EXPECT_THAT(importing.output, HasSubstr("nothing imported"));
  EXPECT_EQ(apptest::readStore(db()), before);

  // SIGTERM is 15, so the status is 143. Having the exit status means the process has ended before
  // the next run opens the folder.
  EXPECT_EQ(apptest::stopApp(first, SIGTERM), 128 + SIGTERM);
  // Once the first copy has ended, the folder is free again.
  const apptest::AppResult next = apptest::runApp("--headless --frames 3 --data-dir " + data());
  EXPECT_EQ(next.status, 0) << next.output;
  const auto after = apptest::readStore(db());
  // at() throws on a missing key, so its presence is asserted first.
  ASSERT_TRUE(after.contains(PrefsKey::LiveHistory));
  EXPECT_EQ(countOf(after.at(PrefsKey::LiveHistory), "MarkType"), 3) << "the live shoe carried on";
  EXPECT_EQ(countOf(after.at(PrefsKey::VaroHistory), "MarkType"), 1) << "the saved shoe as it was";
}

}  // namespace
