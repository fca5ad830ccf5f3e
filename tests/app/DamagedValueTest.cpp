// Stored history values that do not read, of any SQLite type, are kept whole
// under numbered backup keys by the app before anything replaces them, and
// the user is told.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "AppProcess.h"
#include "frame/DefineManager/PrefsKey.h"

using DefineManager::PrefsKey;

namespace fs = std::filesystem;

namespace {

constexpr const char* kShoe =
    R"({"Title":"","Memo":"","CreationTime":"03/07/2019 21:05:09","Results":[)"
    R"({"Win":false,"PlayerPair":false,"BankerPair":false,"Natural":false,"MarkType":1}]})";

class DamagedValue : public ::testing::Test {
 protected:
  DamagedValue() {
    dir = fs::temp_directory_path() /
          ("scoreboard-damaged-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~DamagedValue() override { fs::remove_all(dir); }
  fs::path db() const { return dir / "scoreboard.db"; }
  apptest::AppResult run(const std::string& more = "") {
    return apptest::runApp("--headless --frames 3 --lang en --data-dir '" + dir.string() + "' " +
                           more);
  }
  // Fresh store holding these rows (SQL values, as another SQLite tool
  // would write them).
  void seed(const std::string& rows) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(run().status, 0);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
    char* message = nullptr;
    const std::string sql = "DELETE FROM kv; INSERT INTO kv VALUES " + rows;
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(raw);
  }
  // key -> "type:hex" of every row.
  std::map<std::string, std::string> rows() {
    std::map<std::string, std::string> out;
    sqlite3* raw = nullptr;
    sqlite3_open_v2(db().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT key, typeof(value) || ':' || hex(value) FROM kv", -1, &stmt,
                       nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return out;
  }
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }
  fs::path dir;
};

// A New that saves the live shoe carried on from the last run replaces the
// saved list: the list that does not read is kept first, as it was.
TEST_F(DamagedValue, ASavedListOfAnyTypeIsKeptWholeBeforeTheListIsReplaced) {
  std::string list = "[";
  for (int i = 0; i < 400; ++i) list += (i ? "," : "") + std::string(kShoe);
  list += "]";
  struct Case {
    const char* name;
    std::string value;  // SQL
    const char* type;
  };
  const Case cases[] = {
      {"blob of shoes", "CAST(" + quoted(list) + " AS BLOB)", "blob"},
      {"integer", "42", "integer"},
      {"real", "2.5", "real"},
      {"text", quoted("[{\"Title\":"), "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seed("('VaroHistory', " + c.value + "), ('LiveHistory', " + quoted(kShoe) + ")");
    const std::string before = rows().at(PrefsKey::VaroHistory);
    ASSERT_THAT(before, testing::StartsWith(std::string(c.type) + ":"));
    const apptest::AppResult result =
        run("--play 'tap ButtonOK; settle; tap 1.Open; settle; tap 1.New Button; settle; "
            "tap ButtonPairOK; settle'");
    EXPECT_EQ(result.status, 0) << result.output;
    const auto after = rows();
    ASSERT_TRUE(after.contains("VaroHistory.damaged")) << result.output;
    EXPECT_EQ(after.at("VaroHistory.damaged"), before);
    EXPECT_THAT(after.at(PrefsKey::VaroHistory), testing::StartsWith("text:"));
    EXPECT_FALSE(after.contains(PrefsKey::LiveHistory));
  }
}

// Each damaged live shoe gets a backup of its own, and the user is told (the
// alert's OK is there to tap).
TEST_F(DamagedValue, DamagedLiveShoesAreKeptUnderNumberedBackupsAndTheUserIsTold) {
  seed("('LiveHistory', '{\"Title\":1}'), ('LiveHistory.damaged', 'an older one'),"
       "('LiveHistory.damaged.2', x'00ff')");
  const auto before = rows();
  const apptest::AppResult result = run("--play 'tap ButtonOK; settle'");
  EXPECT_EQ(result.status, 0) << result.output;
  const auto after = rows();
  EXPECT_FALSE(after.contains(PrefsKey::LiveHistory));
  EXPECT_EQ(after.at("LiveHistory.damaged"), before.at("LiveHistory.damaged"));
  EXPECT_EQ(after.at("LiveHistory.damaged.2"), "blob:00FF");
  ASSERT_TRUE(after.contains("LiveHistory.damaged.3")) << result.output;
  EXPECT_EQ(after.at("LiveHistory.damaged.3"), before.at(PrefsKey::LiveHistory));

  seed("('LiveHistory', x'7b7d')");
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(rows().at("LiveHistory.damaged"), "blob:7B7D");
}

}  // namespace
