// The SQLite store against files it must not adopt or change: foreign and
// damaged files, read-only ones, damage found while running, and two copies
// making the same new file at once.

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/RawSqlite.h"
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

using platform::SqliteKeyValueStore;
using testing::HasSubstr;
using testing_support::RawSqlite;
using testing_support::TempDir;
using IfReadOnly = SqliteKeyValueStore::IfReadOnly;

using testing_support::readFile;
using testing_support::writeFile;

// Overwrites bytes from offset on, in place.
void scribble(const std::string& path, std::size_t offset, std::size_t size) {
  // Opening with both in and out keeps the existing bytes. Out alone would truncate the file, and
  // nothing but the junk would be left.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  const std::string junk(size, 'Z');
  file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Names come back in whatever order the directory lists them, which is unspecified, so an ordered
// comparison is sound only while one name is expected.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  return names;
}

// A store file of ours with enough rows to fill several pages, closed.
void makeOurStore(const std::string& path) {
  // 60 values of 300 bytes make 18,000 bytes, so the file reaches past 4 * 4096 = 16,384, the end
  // of the range that the damage cases scribble over. A failing ASSERT here leaves only this
  // helper; the calling test goes on.
  std::string error;
  auto store = SqliteKeyValueStore::open(path, &error);
  ASSERT_NE(store, nullptr) << error;
  for (int i = 0; i < 60; ++i)
    ASSERT_TRUE(store->setString("key" + std::to_string(i), std::string(300, 'v')));
}

// Works both on a path with no file yet, which kCreate makes, and on a store that makeOurStore()
// has closed.
void rawSql(const std::string& path, const char* sql) {
  RawSqlite raw(path, RawSqlite::kCreate);
  raw.exec(sql);
}

// One way to prepare a file, and the text that the refusal must contain. The adoption test reuses
// the type with an empty reason, which it does not read.
struct Refused {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* reason;
};

TEST(SqliteStoreFaults, RefusesFilesThatAreNotExactlyOursAndLeavesThemByteForByte) {
  // The header case passes the length 16 explicitly: 15 characters and the NUL that belongs to
  // SQLite's magic string. Without the length, the string would end before the NUL.
  const std::vector<Refused> cases = {
      {"one byte", [](auto& p) { writeFile(p, "x"); }, "not a database"},
      {"SQLite header only", [](auto& p) { writeFile(p, std::string("SQLite format 3\0", 16)); },
       "not a database"},
      {"damaged later pages",
       [](auto& p) {
         // The first 4096 bytes, with the header and the root of the schema, stay intact. The
         // damage therefore shows only to a check that looks beyond them.
         makeOurStore(p);
         scribble(p, 4096, 3 * 4096);
       },
       "malformed"},
      {"kv with other columns", [](auto& p) { rawSql(p, "CREATE TABLE kv(a, b);"); }, "table kv"},
      {"kv without a unique key",
       [](auto& p) { rawSql(p, "CREATE TABLE kv(key TEXT NOT NULL, value NOT NULL);"); },
       "table kv"},
      {"kv with a constraint",
       [](auto& p) {
         // Columns and key look like a usable kv table, but CHECK(0) would reject every insert.
         // Comparing column names alone would not notice it.
         rawSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK(0));");
       },
       "table kv"},
      {"a view named kv",
       [](auto& p) { rawSql(p, "CREATE VIEW kv AS SELECT 1 AS key, 2 AS value;"); }, "view kv"},
      {"tables not ours",
       [](auto& p) {
         rawSql(p,
                "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                "INSERT INTO notes(body) VALUES('keep me');");
       },
       "table notes"},
      {"our table beside another",
       [](auto& p) {
         // The store has to make its table first: run the other way round, it would meet a file
         // that already holds a foreign table.
         makeOurStore(p);
         rawSql(p, "CREATE TABLE notes(body TEXT);");
       },
       "table notes"},
      {"our table with a trigger",
       [](auto& p) {
         makeOurStore(p);
         rawSql(p, "CREATE TRIGGER t AFTER INSERT ON kv BEGIN SELECT 1; END;");
       },
       "trigger t"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("scores.db");
    c.make(path);
    // Confirms that preparing the file left no side file behind, so that one found after open()
    // can only come from open() itself.
    ASSERT_THAT(filesIn(dir.path()), testing::ElementsAre("scores.db"));
    const std::string before = readFile(path);

    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::open(path, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(c.reason));
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
    // files.
    EXPECT_TRUE(readFile(path) == before) << "file was modified";
    EXPECT_THAT(filesIn(dir.path()), testing::ElementsAre("scores.db"));
  }
}

TEST(SqliteStoreFaults, AdoptsOnlyFilesEmptyOfTables) {
  const std::vector<Refused> cases = {
      {"zero-length file", [](auto& p) { writeFile(p, ""); }, ""},
      {"database without tables", [](auto& p) { rawSql(p, "PRAGMA user_version = 7;"); }, ""},
      {"our own file", [](auto& p) { makeOurStore(p); }, ""},
  };
  // The first store is closed at the end of its block before the file is opened again, so the 5
  // read back must have come from the file and not from the first store's memory.
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("scores.db");
    c.make(path);
    std::string error;
    {
      auto store = SqliteKeyValueStore::open(path, &error);
      ASSERT_NE(store, nullptr) << error;
      EXPECT_TRUE(store->setInt("kept", 5));
    }
    auto store = SqliteKeyValueStore::open(path, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->getInt("kept"), 5);
  }
}

// What a user makes read-only (the file, or its folder) is read and used,
// and changes stay in memory; owner bits are honoured even for root.
TEST(SqliteStoreFaults, ReadOnlyFileIsReadAndNeverWritten) {
  const std::vector<const char*> cases = {"file", "folder"};
  for (const char* what : cases) {
    SCOPED_TRACE(what);
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "data";
    std::filesystem::create_directory(folder);
    const std::string path = (folder / "scores.db").string();
    makeOurStore(path);
    const std::string locked = std::string(what) == "file" ? path : folder.string();
    // Mode 0444 blocks writes to the file itself. Mode 0555 on the folder leaves the file's own
    // mode alone but withdraws permission to create the journal or -wal file beside it.
    ASSERT_EQ(::chmod(locked.c_str(), std::string(what) == "file" ? 0444 : 0555), 0);
    const std::string before = readFile(path);

    std::string error;
    // Without the third argument a read-only file is refused; keeping changes in memory has to be
    // asked for.
    EXPECT_EQ(SqliteKeyValueStore::open(path, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("read-only"));
    {
      auto store = SqliteKeyValueStore::open(path, &error, IfReadOnly::kKeepChangesInMemory);
      ASSERT_NE(store, nullptr) << error;
      EXPECT_TRUE(store->readOnly());
      EXPECT_EQ(store->getString("key7"), std::string(300, 'v'));
      // In this mode the small writes are queued too. The flush() below then shows that changes
      // kept from the file are not reported as failed writes.
      store->commitAllInBackground();
      EXPECT_TRUE(store->setInt("key7", 1));
      EXPECT_TRUE(store->setString("new", std::string(5000, 'n')));
      EXPECT_TRUE(store->deleteKey("key8"));
      store->flush();
      EXPECT_EQ(store->getInt("key7"), 1);
      EXPECT_FALSE(store->hasKey("key8"));
      EXPECT_TRUE(store->takeFailedWrites().empty());
      EXPECT_FALSE(store->someWriteFailed());
    }
    // Read before the mode is restored. The chmod after it gives the folder its write permission
    // back, which TempDir needs to remove the entries inside.
    EXPECT_TRUE(readFile(path) == before) << "file was modified";
    ::chmod(locked.c_str(), 0755);
  }
}

// Damage that shows only once the store is open: its next read of a damaged
// page. From then on the file (and its log) stay as they were at that moment.
TEST(SqliteStoreFaults, DamageFoundWhileRunningStopsAllWritesToTheFile) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  makeOurStore(path);
  std::string error;
  auto store = SqliteKeyValueStore::open(path, &error);
  ASSERT_NE(store, nullptr) << error;
  // Makes the small write below return true at once, so its failure has to surface through
  // takeFailedWrites() after flush().
  store->commitAllInBackground();
  scribble(path, 4096, 3 * 4096);
  // Another connection changes only the header page: the store sees the file
  // changed, drops its cached pages and reads the damaged ones.
  rawSql(path, "PRAGMA user_version = 3;");

  testing::internal::CaptureStderr();
  EXPECT_TRUE(store->setString("key1", "new"));
  store->flush();
  EXPECT_THAT(store->takeFailedWrites(), testing::ElementsAre("key1"));
  EXPECT_TRUE(store->damaged());
  EXPECT_TRUE(store->someWriteFailed());
  // Taken after the damage was found and before the next write: these two snapshots are what the
  // file and its log must still equal at the end.
  const std::string file = readFile(path);
  const std::string log = readFile(path + "-wal");
  ASSERT_FALSE(log.empty()) << "the other connection's commit is in the log";

  // The store already knows of the damage, so this write must be reported as failed without
  // changing either file.
  EXPECT_TRUE(store->setString("key2", std::string(5000, 'w')));
  store->flush();
  EXPECT_THAT(store->takeFailedWrites(), testing::ElementsAre("key2"));
  EXPECT_EQ(store->getString("key1"), "new") << "memory keeps what the user did";
  // Closing the last connection normally folds the -wal into the database and deletes it, so the
  // comparisons below must come after this. Captured stderr is read later still, to include what
  // closing prints.
  store.reset();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("damaged"));

  EXPECT_TRUE(readFile(path) == file) << "file changed after the damage was found";
  EXPECT_TRUE(readFile(path + "-wal") == log) << "log folded in or changed";
}

// Two copies started together on a first run: both open the new file, and
// both can write.
TEST(SqliteStoreFaults, TwoFirstOpensOfOneNewFileBothSucceed) {
  // The clash depends on timing, so one round proves little; each of the 40 starts with a fresh
  // directory and no file.
  for (int attempt = 0; attempt < 40; ++attempt) {
    SCOPED_TRACE(attempt);
    TempDir dir;
    const std::string path = dir.file("scores.db");
    // A starting gate: each thread adds one and spins until it sees 2, so both reach open() at
    // nearly the same moment.
    std::atomic<int> ready = 0;
    std::string errors[2];
    bool wrote[2] = {false, false};
    auto openAndWrite = [&](int who) {
      ++ready;
      while (ready < 2) std::this_thread::yield();
      auto store = SqliteKeyValueStore::open(path, &errors[who]);
      // Each thread writes only its own slots of errors and wrote, and they are read after both
      // joins, so they need no lock. A failed open() leaves wrote false without calling setInt().
      wrote[who] = store && store->setInt("copy" + std::to_string(who), who);
    };
    std::thread first(openAndWrite, 0);
    std::thread second(openAndWrite, 1);
    first.join();
    second.join();
    ASSERT_TRUE(wrote[0]) << errors[0];
    ASSERT_TRUE(wrote[1]) << errors[1];
  }
}

}  // namespace
