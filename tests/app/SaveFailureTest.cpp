// A new shoe whose save cannot reach the disk (a file-size limit, as a full
// disk would) is not lost: it stays the live shoe in the store, the number is
// not used, and the saved shoes are as they were.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"

using DefineManager::PrefsKey;

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& file) {
  std::stringstream content;
  content << std::ifstream(file).rdbuf();
  return content.str();
}

TEST(SaveFailure, ANewShoeThatCannotBeWrittenStaysTheLiveShoe) {
  const fs::path dir = fs::temp_directory_path() / ("scoreboard-savefail-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path db = dir / "scoreboard.db";
  apptest::seedStore(db, 40, 80, 41, "Shoe");  // a list of about 180 KB
  const auto before = apptest::readStore(db);
  ASSERT_GT(before.at(PrefsKey::VaroHistory).size(), 150'000u);

  // The log may grow by the hands' small writes, never by the list's.
  const apptest::Spawned app = apptest::spawnApp(
      {"--headless", "--data-dir", dir.string(), "--lang", "en", "--play",
       "B; Pp; Tn; settle; tap 1.Open; settle; tap 1.New Button; settle; tap ButtonPairOK; settle",
       "--frames", "2"},
      dir / "log", 100'000);
  const int status = apptest::waitAtMost(app.pid, std::chrono::seconds(60));
  const std::string log = contentOf(dir / "log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status << "\n" << log;

  const auto after = apptest::readStore(db);
  ASSERT_TRUE(after.contains(PrefsKey::LiveHistory)) << "the shoe is gone\n" << log;
  history::VaroHistory live;
  ASSERT_TRUE(history::readHistory(apptest::storedText(db, PrefsKey::LiveHistory), live, nullptr));
  EXPECT_EQ(live.Results().size(), 3u);
  EXPECT_EQ(after.at(PrefsKey::HistoryNumber), "integer:41") << "the number is given back";
  EXPECT_TRUE(after.at(PrefsKey::VaroHistory) == before.at(PrefsKey::VaroHistory));

  // Without the limit, the next start carries the shoe on and New saves it.
  const apptest::AppResult next = apptest::runApp(
      "--headless --data-dir '" + dir.string() +
      "' --lang en --play 'settle; tap 1.Open; settle; tap 1.New Button; settle; tap "
      "ButtonPairOK; settle' --frames 2");
  EXPECT_EQ(next.status, 0) << next.output;
  std::vector<history::VaroHistory> saved;
  ASSERT_TRUE(
      history::readHistories(apptest::storedText(db, PrefsKey::VaroHistory), saved, nullptr));
  ASSERT_EQ(saved.size(), 41u);
  EXPECT_EQ(saved.back().Title(), "Shoe 42");
  EXPECT_EQ(saved.back().Results().size(), 3u);
  EXPECT_FALSE(apptest::readStore(db).contains(PrefsKey::LiveHistory));
  fs::remove_all(dir);
}

}  // namespace
