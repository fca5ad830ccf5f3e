// The app's exit status and words for store files it must refuse, cannot
// write, or may only read.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppProcess.h"

namespace fs = std::filesystem;

namespace {

using apptest::AppResult;
using apptest::runApp;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A connection of the test's own to the store file.
class Db {
 public:
  explicit Db(const fs::path& path) { sqlite3_open(path.c_str(), &_db); }
  ~Db() { sqlite3_close(_db); }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  bool exec(const char* sql) {
    const bool ok = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    EXPECT_TRUE(ok) << sql << ": " << sqlite3_errmsg(_db);
    return ok;
  }

 private:
  sqlite3* _db = nullptr;
};

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class StoreFault : public ::testing::Test {
 public:
  StoreFault() {
    dir = fs::temp_directory_path() /
          ("scoreboard-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~StoreFault() override {
    ::chmod(db().c_str(), 0644);
    fs::remove_all(dir);
  }
  fs::path db() const { return dir / "scoreboard.db"; }
  AppResult run(const std::string& more = "") {
    return runApp("--headless --frames 3 --data-dir '" + dir.string() + "' " + more);
  }
  fs::path dir;
};

TEST_F(StoreFault, RefusedStoreFilesAreLeftByteForByteAndTheRunEndsWithStatus3) {
  struct Case {
    const char* name;
    std::function<void(StoreFault&)> make;
  };
  const std::vector<Case> cases = {
      {"one byte", [](StoreFault& t) { std::ofstream(t.db(), std::ios::binary) << 'x'; }},
      {"damaged later pages",
       [](StoreFault& t) {
         ASSERT_EQ(t.run().status, 0);
         std::fstream file(t.db(), std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(4096);
         file << std::string(8192, 'Z');
       }},
      {"kv of other columns",
       [](StoreFault& t) {
         Db(t.db()).exec("CREATE TABLE kv(a, b); INSERT INTO kv VALUES('mine', 'precious');");
       }},
      {"tables not ours",
       [](StoreFault& t) { Db(t.db()).exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body);"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(*this);
    const std::string before = readFile(db());
    AppResult result = run();
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_NE(result.output.find("nothing will be saved"), std::string::npos) << result.output;
    EXPECT_TRUE(readFile(db()) == before) << "store file changed";
  }
}

// Every write of the run fails (another program holds the write lock): the
// run says so and ends as a store failure, not as a success.
TEST_F(StoreFault, WritesThatFailEndTheRunWithStatus3) {
  ASSERT_EQ(run().status, 0);
  Db other(db());
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  AppResult result = run("--hands 'B P'");
  EXPECT_EQ(result.status, 3) << result.output;
  EXPECT_NE(result.output.find("could not be saved"), std::string::npos) << result.output;
  other.exec("ROLLBACK");
}

// A read-only store is used as it is: the shoe a killed run left is carried
// on (in memory), the user is told once, and the file stays as it is.
TEST_F(StoreFault, AReadOnlyStoreIsReadAndLeftAsItIs) {
  ASSERT_EQ(run("--hands 'B P B'").status, 0);  // leaves its shoe as LiveHistory
  ASSERT_EQ(::chmod(db().c_str(), 0444), 0);
  const std::string before = readFile(db());
  AppResult result = run("--hands 'P'");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find("read-only"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("could not be"), std::string::npos) << result.output;
  EXPECT_TRUE(readFile(db()) == before) << "store file changed";
}

TEST_F(StoreFault, AnEmptyXdgDataHomeMeansTheDefaultFolder) {
  ScopedEnv home("HOME", dir.c_str());
  ScopedEnv xdg("XDG_DATA_HOME", "");
  ScopedEnv dataDir("SCOREBOARD_DATA_DIR", nullptr);
  AppResult result = runApp("--headless --frames 2");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(fs::exists(dir / ".local" / "share" / "Varo" / "Scoreboard" / "scoreboard.db"))
      << result.output;
}

}  // namespace
