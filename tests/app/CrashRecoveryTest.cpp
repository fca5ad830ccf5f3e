// No hand is lost to a crash: the app is killed (SIGKILL) in the middle of a
// shoe played through --play, again and again, and every hand entered before
// the kill is on the papers of the next start, which goes on with the shoe;
// a kill while a new shoe is saved leaves it once, saved or live, never both.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"

using DefineManager::PrefsKey;

// POSIX leaves this declaration to the program; it hands the test's own environment to the spawned
// app.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A value of the store, read from outside while the app may be writing.
std::optional<std::string> storedValue(const fs::path& file, const char* key) {
  // Gives nullopt alike for a file that does not open, a missing table and a missing key, so a
  // caller can poll before the app has created its store.
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // Waits up to a second for the app's lock instead of failing at once.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
      // The column's memory belongs to the statement, so the value is copied out before the
      // finalize below.
      if (sqlite3_step(stmt) == SQLITE_ROW)
        value.emplace(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

// Spells hands the way the script does: the mark, then b, p, n, w in that fixed order, then a
// space. The entries of kinds must keep this order, as "Tbp" does, or the text comparison would
// fail on equal hands.
std::string words(const std::vector<history::VaroHistoryData>& hands) {
  std::string out;
  for (const auto& h : hands) {
    out += h.MarkType == history::VaroHistoryMarkType::Banker   ? 'B'
           : h.MarkType == history::VaroHistoryMarkType::Player ? 'P'
                                                                : 'T';
    if (h.BankerPair) out += 'b';
    if (h.PlayerPair) out += 'p';
    if (h.Natural) out += 'n';
    if (h.Win) out += 'w';
    out += ' ';
  }
  return out;
}

// The app with its output dropped; its pid.
pid_t spawnApp(const std::vector<std::string>& args) {
  return apptest::spawnApp(args, "/dev/null").pid;
}

// Also reaps the child, so killed apps do not pile up as zombies over the rounds.
int waitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(CrashRecovery, EveryHandEnteredBeforeAKillIsCarriedOnAtTheNextStart) {
  const fs::path dir = fs::temp_directory_path() / ("scoreboard-crash-" + std::to_string(getpid()));
  std::mt19937 random(20261224);
  const char* kinds[] = {"B", "P", "T", "Bb", "Pp", "Bn", "Pw", "Tbp", "Bnw"};
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Hands up to a settle, which waits for the store, then more, paced.
    const int settled = 5 + static_cast<int>(random() % 40);
    std::string script, played, all;
    for (int i = 0; i < settled + 30; ++i) {
      const std::string hand = kinds[random() % std::size(kinds)];
      script += hand + "; ";
      if (i < settled) played += hand + " ";
      all += hand + " ";
      if (i + 1 == settled) script += "settle; ";
      if (i >= settled) script += "wait " + std::to_string(random() % 4) + "; ";
    }
    script += "wait 100000";
    const pid_t pid =
        spawnApp({"--headless", "--data-dir", dir.string(), "--lang", "en", "--play", script});
    ASSERT_GT(pid, 0);
    // Kill it once the settled hands are in the store, a little later each round.
    // The wait is generous: a sanitizer build on a busy machine starts slowly.
    const fs::path db = dir / "scoreboard.db";
    for (int wait = 0; wait < 12000; ++wait) {
      history::VaroHistory shoe;
      if (auto text = storedValue(db, PrefsKey::LiveHistory);
          text && history::readHistory(*text, shoe, nullptr))
        if (static_cast<int>(shoe.Results().size()) >= settled) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 30));
    kill(pid, SIGKILL);
    waitFor(pid);

    // The next start goes on with the shoe: one more hand lands after the killed run's.
    const pid_t next = spawnApp({"--headless", "--data-dir", dir.string(), "--play",
                                 "settle; Pw; settle", "--frames", "2"});
    ASSERT_GT(next, 0);
    const int status = waitFor(next);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    EXPECT_FALSE(storedValue(db, PrefsKey::VaroHistory)) << "round " << round << ": nothing saved";
    history::VaroHistory live;
    const auto text = storedValue(db, PrefsKey::LiveHistory);
    ASSERT_TRUE(text && history::readHistory(*text, live, nullptr)) << "round " << round;
    const std::string got = words(live.Results());
    ASSERT_GE(got.size(), played.size() + 3) << "round " << round;
    EXPECT_EQ(got.substr(0, played.size()), played)
        << "round " << round << ": every hand before the settle, in order";
    const std::string carried = got.substr(0, got.size() - 3);
    EXPECT_EQ(all.substr(0, carried.size()), carried) << "round " << round << ": only hands played";
    EXPECT_EQ(got.substr(carried.size()), "Pw ") << "round " << round << ": then the new one";
  }
  fs::remove_all(dir);
}

TEST(CrashRecovery, AKillWhileANewShoeIsSavedLeavesItOnceSavedOrLive) {
  const fs::path dir = fs::temp_directory_path() / ("scoreboard-crash-save-" + std::to_string(getpid()));
  std::mt19937 random(20270104);
  for (int round = 0; round < 16; ++round) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path db = dir / "scoreboard.db";
    apptest::seedStore(db, 1000, 90, 1000);  // a save takes a while
    const pid_t pid = spawnApp({"--headless", "--data-dir", dir.string(), "--lang", "en", "--play",
                                "B; Pp; Tn; settle; tap 1.Open; settle; tap 1.New Button; settle; "
                                "tap ButtonPairOK; settle; wait 100000"});
    ASSERT_GT(pid, 0);
    // From the moment the hands are stored, a little later each round.
    for (int wait = 0; wait < 12000 && !storedValue(db, PrefsKey::LiveHistory); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 15 + random() % 15));
    kill(pid, SIGKILL);
    waitFor(pid);

    std::vector<history::VaroHistory> saved;
    const auto list = storedValue(db, PrefsKey::VaroHistory);
    ASSERT_TRUE(list && history::readHistories(*list, saved, nullptr)) << "round " << round;
    ASSERT_FALSE(saved.empty());
    const bool savedNow = saved.back().Title() == "Shoe 1,001";
    const auto live = storedValue(db, PrefsKey::LiveHistory);
    const auto number = storedValue(db, PrefsKey::HistoryNumber);
    if (savedNow) {
      EXPECT_EQ(words(saved.back().Results()), "B Pp Tn ") << "round " << round;
      EXPECT_FALSE(live) << "round " << round << ": the saved shoe is live too";
      EXPECT_EQ(number, "1001") << "round " << round;
    } else {
      EXPECT_EQ(saved.size(), 1000u) << "round " << round;
      EXPECT_TRUE(live) << "round " << round << ": the shoe is neither saved nor live";
      EXPECT_EQ(number, "1000") << "round " << round;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
