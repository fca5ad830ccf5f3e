// What the SQLite store adds to the shared contract: how it treats files it is
// pointed at, what it leaves on disk, and how writes fail.

#include "frame/DefineManager/PrefsKey.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

#include <chrono>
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

using DefineManager::PrefsKey;

namespace {

using namespace std::string_literals;
using platform::SqliteKeyValueStore;
using testing::HasSubstr;
using testing::Not;
using testing_support::RawSqlite;
using testing_support::TempDir;

using testing_support::readFile;
using testing_support::writeFile;

std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::unique_ptr<SqliteKeyValueStore> openOrFail(const std::string& path) {
  std::string error;
  auto store = SqliteKeyValueStore::open(path, &error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

struct Garbage {
  const char* name;
  std::string bytes;
  const char* reason;  // part of SQLite's message that must reach the caller
};

std::string noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  return bytes;
}

// A real database whose header is intact but whose schema page is not: only
// reading the schema, not the header check, tells it apart from a good one.
std::string damagedDatabase(const std::string& journalMode) {
  TempDir dir;
  const std::string path = dir.file("source.db");
  {
    RawSqlite raw(path, RawSqlite::kCreate);
    EXPECT_EQ(raw.queryText(("PRAGMA journal_mode=" + journalMode).c_str()), journalMode);
    raw.exec("CREATE TABLE t(x); INSERT INTO t VALUES (1);");
  }
  std::string bytes = readFile(path);
  EXPECT_GE(bytes.size(), 4096u);
  const std::string junk = noise(4096 - 100);
  bytes.replace(100, junk.size(), junk);
  return bytes;
}

TEST(SqliteKeyValueStore, RefusesFileThatIsNotADatabaseAndLeavesItUntouched) {
  const std::vector<Garbage> cases = {
      {"short text", "scores: 1 2 3\n", "not a database"},
      {"binary noise", noise(16384), "not a database"},
      {"zeros", std::string(8192, '\0'), "not a database"},
      {"damaged database", damagedDatabase("delete"), "malformed"},
      // The header says WAL: SQLite opens -wal and -shm just to read it, and
      // must take them away again.
      {"damaged WAL database", damagedDatabase("wal"), "malformed"},
  };
  for (const Garbage& g : cases) {
    SCOPED_TRACE(g.name);
    TempDir dir;
    const std::string path = dir.file("scores.db");
    writeFile(path, g.bytes);

    std::string error;
    EXPECT_EQ(SqliteKeyValueStore::open(path, &error), nullptr);
    EXPECT_THAT(error, HasSubstr(path));
    EXPECT_THAT(error, HasSubstr(g.reason));

    EXPECT_TRUE(readFile(path) == g.bytes) << "file was modified";
    // No -wal, -shm or -journal left behind either.
    EXPECT_THAT(filesIn(dir.path()), testing::ElementsAre("scores.db"));
  }
}

TEST(SqliteKeyValueStore, RefusesPathInMissingDirectory) {
  TempDir dir;
  const std::string path = dir.file("missing/scores.db");
  std::string error;
  EXPECT_EQ(SqliteKeyValueStore::open(path, &error), nullptr);
  EXPECT_THAT(error, HasSubstr(path));
  EXPECT_THAT(error, HasSubstr("unable to open"));
  EXPECT_TRUE(filesIn(dir.path()).empty());
}

TEST(SqliteKeyValueStore, FileNameStartingWithFileColonIsNotAUri) {
  TempDir dir;
  // As a URI this would name an in-memory database and nothing would persist.
  const std::string name = "file:scores.db?mode=memory";
  struct WorkingDir {
    std::filesystem::path saved = std::filesystem::current_path();
    ~WorkingDir() { std::filesystem::current_path(saved); }
  } restore;
  std::filesystem::current_path(dir.path());
  {
    auto store = openOrFail(name);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->setInt("k", 3));
  }
  auto reopened = openOrFail(name);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->getInt("k"), 3);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / name));
}

TEST(SqliteKeyValueStore, UsesWalAndKeepsSqliteStorageClasses) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->setInt("i", 7));
  ASSERT_TRUE(store->setString("s", "7"));

  RawSqlite raw(path);
  EXPECT_EQ(raw.queryText("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.queryText("SELECT typeof(value) FROM kv WHERE key = ?1", "i"), "integer");
  EXPECT_EQ(raw.queryText("SELECT typeof(value) FROM kv WHERE key = ?1", "s"), "text");
}

// Another connection's triggers make chosen writes fail after SQLite has
// started them, which is where a missing rollback would show.
TEST(SqliteKeyValueStore, FailedWriteReturnsFalseAndKeepsOldValue) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->setString("guarded", "old"));
  {
    RawSqlite raw(path);
    ASSERT_TRUE(
        raw.exec("CREATE TRIGGER guard_update AFTER UPDATE ON kv WHEN OLD.key = 'guarded'"
                 "  BEGIN SELECT RAISE(ABORT, 'guarded by test'); END;"
                 "CREATE TRIGGER guard_delete BEFORE DELETE ON kv WHEN OLD.key = 'guarded'"
                 "  BEGIN SELECT RAISE(ABORT, 'guarded by test'); END;"
                 "CREATE TRIGGER guard_insert AFTER INSERT ON kv WHEN NEW.key = 'fresh'"
                 "  BEGIN SELECT RAISE(ABORT, 'guarded by test'); END;"));
  }

  testing::internal::CaptureStderr();
  EXPECT_FALSE(store->setString("guarded", "secret-new-value"));
  EXPECT_FALSE(store->setInt("guarded", 7));
  EXPECT_FALSE(store->deleteKey("guarded"));
  EXPECT_FALSE(store->setString("fresh", "secret-new-value"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr("guarded by test"));
  EXPECT_THAT(log, Not(HasSubstr("secret-new-value")));

  EXPECT_EQ(store->getString("guarded"), "old");
  EXPECT_FALSE(store->hasKey("fresh"));
  // Each failure was rolled back: the next transaction can start.
  EXPECT_TRUE(store->setInt("other", 1));
  store.reset();
  // A file with triggers is not ours: they go before it is opened again.
  RawSqlite(path).exec(
      "DROP TRIGGER guard_update; DROP TRIGGER guard_delete;"
      "DROP TRIGGER guard_insert;");
  store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getString("guarded"), "old");
  EXPECT_FALSE(store->hasKey("fresh"));
  EXPECT_EQ(store->getInt("other"), 1);
}

TEST(SqliteKeyValueStore, WriteWaitsForAnotherWriterToFinish) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  RawSqlite raw(path);
  ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));
  std::thread release([&raw] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    raw.exec("COMMIT");
  });
  EXPECT_TRUE(store->setInt("k", 1));
  release.join();
  EXPECT_EQ(store->getInt("k"), 1);
}

TEST(SqliteKeyValueStore, WriteFailsCleanlyWhileAnotherWriterHoldsTheLock) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->setInt("k", 1));
  RawSqlite raw(path);
  ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));

  testing::internal::CaptureStderr();
  EXPECT_FALSE(store->setInt("k", 2));  // after the busy timeout
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("locked"));
  EXPECT_EQ(store->getInt("k"), 1);  // WAL readers are not blocked

  ASSERT_TRUE(raw.exec("COMMIT"));
  EXPECT_TRUE(store->setInt("k", 3));
  EXPECT_EQ(store->getInt("k"), 3);
}

// ---- writes committed by the writer thread ----

constexpr std::size_t kLarge = SqliteKeyValueStore::kBackgroundWriteBytes + 1;

// word repeated to exactly size bytes.
std::string sized(std::string_view word, std::size_t size) {
  std::string text;
  while (text.size() < size) text += word;
  text.resize(size);
  return text;
}

struct KeyState {
  bool has;
  std::int64_t number;
  std::string text;
};

void expectKey(const SqliteKeyValueStore& store, const std::string& key, const KeyState& want) {
  SCOPED_TRACE("key " + key);
  EXPECT_EQ(store.hasKey(key), want.has);
  EXPECT_EQ(store.getInt(key), want.number);
  EXPECT_TRUE(store.getString(key) == want.text) << "size " << store.getString(key).size();
}

// Another connection holds the write lock, so every accepted write waits in
// the queue: reads can only have come from memory, and the file shows what
// was committed.
TEST(SqliteKeyValueStore, QueuedWritesReadBackAtOnceAndReachTheFileInOrder) {
  const std::string big = sized("big ", kLarge);
  const std::string bigger = sized("bigger ", 4 * kLarge);
  struct Case {
    const char* name;
    std::function<bool(SqliteKeyValueStore&)> write;
    std::size_t pending;
    KeyState want;
  };
  const std::vector<Case> cases = {
      {"large string", [&](auto& s) { return s.setString("k", big); }, 1, {true, 0, big}},
      {"large then small string",
       [&](auto& s) { return s.setString("k", big) && s.setString("k", "small"); },
       2,
       {true, 0, "small"}},
      {"large string then int",
       [&](auto& s) { return s.setString("k", big) && s.setInt("k", 7); },
       2,
       {true, 7, ""}},
      {"large string then delete",
       [&](auto& s) { return s.setString("k", big) && s.deleteKey("k"); },
       2,
       {false, 0, ""}},
      {"large then larger string",
       [&](auto& s) { return s.setString("k", big) && s.setString("k", bigger); },
       2,
       {true, 0, bigger}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("scores.db");
    auto store = openOrFail(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setString("k", "old"));
    EXPECT_EQ(store->pendingWrites(), 0u);

    RawSqlite raw(path);
    ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));
    EXPECT_TRUE(c.write(*store));
    EXPECT_EQ(store->pendingWrites(), c.pending);
    expectKey(*store, "k", c.want);
    EXPECT_EQ(raw.queryText("SELECT value FROM kv WHERE key = 'k'"), "old");
    ASSERT_TRUE(raw.exec("COMMIT"));

    store->flush();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_TRUE(store->takeFailedWrites().empty());
    store.reset();
    store = openOrFail(path);
    ASSERT_NE(store, nullptr);
    expectKey(*store, "k", c.want);
  }
}

TEST(SqliteKeyValueStore, FailedBackgroundCommitIsReportedByKeyAndKeptInMemory) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->setString("guarded", "old"));
  RawSqlite raw(path);
  ASSERT_TRUE(
      raw.exec("CREATE TRIGGER guard AFTER UPDATE ON kv WHEN OLD.key = 'guarded'"
               "  BEGIN SELECT RAISE(ABORT, 'guarded by test'); END;"));
  const std::string atThreshold = sized("secret ", SqliteKeyValueStore::kBackgroundWriteBytes);
  const std::string queued = sized("secret ", kLarge);

  testing::internal::CaptureStderr();
  // Up to the threshold a write is synchronous and fails as before.
  EXPECT_FALSE(store->setString("guarded", atThreshold));
  EXPECT_EQ(store->getString("guarded"), "old");
  EXPECT_TRUE(store->takeFailedWrites().empty());
  // Above it the write is accepted, and its failure comes later.
  EXPECT_TRUE(store->setString("guarded", queued));
  store->flush();
  const std::string log = testing::internal::GetCapturedStderr();

  EXPECT_THAT(store->takeFailedWrites(), testing::ElementsAre("guarded"));
  EXPECT_TRUE(store->takeFailedWrites().empty());
  EXPECT_THAT(log, HasSubstr("\"guarded\""));
  EXPECT_THAT(log, HasSubstr("guarded by test"));
  EXPECT_THAT(log, Not(HasSubstr("secret")));
  EXPECT_TRUE(store->getString("guarded") == queued) << "memory lost the newest value";
  EXPECT_EQ(raw.queryText("SELECT value FROM kv WHERE key = 'guarded'"), "old");

  // Once the cause is gone, the next write stores the whole value.
  ASSERT_TRUE(raw.exec("DROP TRIGGER guard"));
  EXPECT_TRUE(store->setString("guarded", queued + "!"));
  store->flush();
  EXPECT_TRUE(store->takeFailedWrites().empty());
  store.reset();
  store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->getString("guarded") == queued + "!");
}

// Writes queued behind a held lock are committed together; one that cannot
// be stored must not take the others in its batch down with it.
TEST(SqliteKeyValueStore, FailingWriteFailsAloneInItsBatch) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->setString("guarded", "old"));
  RawSqlite raw(path);
  ASSERT_TRUE(
      raw.exec("CREATE TRIGGER guard AFTER UPDATE ON kv WHEN OLD.key = 'guarded'"
               "  BEGIN SELECT RAISE(ABORT, 'guarded by test'); END;"));
  const std::string big = sized("big ", kLarge);

  ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));
  EXPECT_TRUE(store->setString("first", big));
  EXPECT_TRUE(store->setString("guarded", big));
  EXPECT_TRUE(store->setInt("count", 2));
  EXPECT_TRUE(store->setString("last", big));
  EXPECT_EQ(store->pendingWrites(), 4u);
  ASSERT_TRUE(raw.exec("COMMIT"));
  testing::internal::CaptureStderr();
  store->flush();
  testing::internal::GetCapturedStderr();

  EXPECT_THAT(store->takeFailedWrites(), testing::ElementsAre("guarded"));
  store.reset();
  ASSERT_TRUE(raw.exec("DROP TRIGGER guard"));
  store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  expectKey(*store, "first", {true, 0, big});
  expectKey(*store, "guarded", {true, 0, "old"});
  expectKey(*store, "count", {true, 2, ""});
  expectKey(*store, "last", {true, 0, big});
}

TEST(SqliteKeyValueStore, DestructionCommitsPendingWrites) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  const std::string big = sized("big ", 1 << 20);
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  RawSqlite raw(path);
  ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));
  EXPECT_TRUE(store->setString("history", big));
  EXPECT_TRUE(store->setInt("after", 1));
  EXPECT_EQ(store->pendingWrites(), 2u);
  std::thread release([&raw] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    raw.exec("COMMIT");
  });
  store.reset();  // waits for the lock, then commits
  release.join();

  store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  expectKey(*store, "history", {true, 0, big});
  expectKey(*store, "after", {true, 1, ""});
}

// Rows this store never writes (other software may) are read at open as
// present keys that read as 0 and "", as SQLite reads did before.
TEST(SqliteKeyValueStore, OpenReadsRowsOfOtherStorageClassesAsPresent) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  {
    auto store = openOrFail(path);
    ASSERT_NE(store, nullptr);
  }
  {
    RawSqlite raw(path);
    ASSERT_TRUE(raw.exec("INSERT INTO kv VALUES ('real', 1.5), ('blob', x'00ff'), ('int', 4)"));
  }
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  expectKey(*store, "real", {true, 0, ""});
  expectKey(*store, "blob", {true, 0, ""});
  expectKey(*store, "int", {true, 4, ""});
  for (const char* key : {"real", "blob", "int"}) EXPECT_FALSE(store->hasString(key)) << key;
  EXPECT_TRUE(store->setString("blob", ""));
  EXPECT_TRUE(store->hasString("blob"));
}


// ---- batches ----

using State = engine::KeyValueStore::BatchState;

// A write of the batch fails on its own (a trigger refuses it) inside the
// writer's transaction: the batch fails whole, never split, so its delete
// does not land without its write; the writes around it still commit.
TEST(SqliteKeyValueStore, ABatchFailsWholeAndItsKeysReadAsBeforeIt) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  store->commitAllInBackground();
  store->setString(PrefsKey::VaroHistory, "old list");
  store->setString(PrefsKey::LiveHistory, "live");
  store->setInt(PrefsKey::HistoryNumber, 5);
  store->setInt("x", 1);
  store->flush();
  RawSqlite raw(path);
  ASSERT_TRUE(
      raw.exec("CREATE TRIGGER guard AFTER UPDATE ON kv WHEN OLD.key IN ('VaroHistory', 'x')"
               "  BEGIN SELECT RAISE(ABORT, 'guarded by test'); END;"));
  ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));  // so that everything below is queued

  const std::string big = sized("other ", kLarge);
  store->setString("other", big);
  engine::KeyValueBatch save;
  save.setSharedString(PrefsKey::VaroHistory,
                       std::make_shared<const std::string>(sized("new ", kLarge)));
  save.setInt(PrefsKey::HistoryNumber, 6);
  save.deleteKey(PrefsKey::LiveHistory);
  save.setString("note", "batch");
  const auto saveTicket = store->commitBatch(std::move(save));
  store->setString("note", "later");  // a later write of a batch key keeps its value
  engine::KeyValueBatch first, second;
  first.setInt("x", 2);
  second.setInt("x", 3);
  const auto firstTicket = store->commitBatch(std::move(first));
  const auto secondTicket = store->commitBatch(std::move(second));
  store->setInt("after", 1);
  EXPECT_EQ(store->batchState(saveTicket), State::kPending);
  EXPECT_FALSE(store->hasKey(PrefsKey::LiveHistory)) << "reads see the batch at once";
  EXPECT_EQ(store->getInt("x"), 3);

  testing::internal::CaptureStderr();
  ASSERT_TRUE(raw.exec("COMMIT"));
  store->flush();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("guarded by test"));
  for (auto ticket : {saveTicket, firstTicket, secondTicket})
    EXPECT_EQ(store->batchState(ticket), State::kFailed);
  EXPECT_TRUE(store->takeFailedWrites().empty()) << "batches report through their tickets";
  auto expectAll = [&](const SqliteKeyValueStore& s) {
    expectKey(s, PrefsKey::VaroHistory, {true, 0, "old list"});
    expectKey(s, PrefsKey::LiveHistory, {true, 0, "live"});
    expectKey(s, PrefsKey::HistoryNumber, {true, 5, ""});
    expectKey(s, "x", {true, 1, ""});
    expectKey(s, "note", {true, 0, "later"});
    expectKey(s, "other", {true, 0, big});
    expectKey(s, "after", {true, 1, ""});
  };
  expectAll(*store);
  ASSERT_TRUE(raw.exec("DROP TRIGGER guard"));
  store.reset();
  store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  expectAll(*store);
}

// Another program holds the write lock past the busy timeout: the batch
// fails whole, and once the lock is gone the next one commits.
TEST(SqliteKeyValueStore, ABatchBehindAnotherProgramsLockFailsAndTheNextCommits) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  store->commitAllInBackground();
  store->setString(PrefsKey::LiveHistory, "live");
  store->flush();
  RawSqlite raw(path);
  ASSERT_TRUE(raw.exec("BEGIN EXCLUSIVE"));
  auto save = [&] {
    engine::KeyValueBatch batch;
    batch.setString(PrefsKey::VaroHistory, "saved");
    batch.deleteKey(PrefsKey::LiveHistory);
    return store->commitBatch(std::move(batch));
  };
  const auto refused = save();
  testing::internal::CaptureStderr();
  store->flush();
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("locked"));
  EXPECT_EQ(store->batchState(refused), State::kFailed);
  expectKey(*store, PrefsKey::LiveHistory, {true, 0, "live"});
  EXPECT_FALSE(store->hasKey(PrefsKey::VaroHistory));
  ASSERT_TRUE(raw.exec("COMMIT"));

  const auto kept = save();
  store->flush();
  EXPECT_EQ(store->batchState(kept), State::kCommitted);
  EXPECT_EQ(raw.queryText("SELECT value FROM kv WHERE key = 'VaroHistory'"), "saved");
  EXPECT_EQ(raw.queryText("SELECT count(*) FROM kv WHERE key = 'LiveHistory'"), "0");
}

// Nothing pending and writes not all in the background: a batch commits
// before commitBatch returns, and one that fails changes nothing.
TEST(SqliteKeyValueStore, ABatchWithNothingPendingIsSettledAtOnce) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->setInt("n", 1));
  engine::KeyValueBatch batch;
  batch.setInt("n", 2);
  EXPECT_EQ(store->batchState(store->commitBatch(batch)), State::kCommitted);
  RawSqlite raw(path);
  ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));
  batch.setInt("n", 3);
  testing::internal::CaptureStderr();
  EXPECT_EQ(store->batchState(store->commitBatch(batch)), State::kFailed);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->getInt("n"), 2);
  ASSERT_TRUE(raw.exec("COMMIT"));
}

}  // namespace

// The app's mode: even a small write never waits for the disk or a lock.
TEST(SqliteKeyValueStore, InTheBackgroundModeSmallWritesNeverWaitAndStillReachTheFile) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  store->commitAllInBackground();
  {
    RawSqlite raw(path);
    ASSERT_TRUE(raw.exec("BEGIN IMMEDIATE"));  // the file is locked for a while
    // A synchronous write would fail here after the busy timeout.
    EXPECT_TRUE(store->setInt("k", 7));
    EXPECT_TRUE(store->deleteKey("gone"));
    EXPECT_TRUE(store->setString("s", "small"));
    EXPECT_EQ(store->getInt("k"), 7);
    EXPECT_EQ(store->pendingWrites(), 3u) << "all three wait for the writer";
    ASSERT_TRUE(raw.exec("COMMIT"));
  }
  store->flush();
  EXPECT_TRUE(store->takeFailedWrites().empty());
  store.reset();
  store = openOrFail(path);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("k"), 7);
  EXPECT_EQ(store->getString("s"), "small");
}

namespace {

// A REAL or a BLOB that other software stored is kept whole, so that it can
// be set aside under another key with its storage class.
TEST(SqliteKeyValueStore, RowsOfOtherStorageClassesAreKeptWholeAndWrittenBackAsTheyWere) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  openOrFail(path);
  {
    RawSqlite raw(path);
    ASSERT_TRUE(raw.exec("INSERT INTO kv VALUES ('real', 1.5), ('blob', x'00ff5b'), ('empty', x'')"));
  }
  {
    auto store = openOrFail(path);
    ASSERT_NE(store, nullptr);
    for (const char* key : {"real", "blob", "empty"}) {
      auto value = store->getStoredValue(key);
      ASSERT_TRUE(value) << key;
      ASSERT_TRUE(store->setStoredValue(std::string(key) + ".copy", *value)) << key;
    }
    EXPECT_EQ(store->getStoredValue("blob")->bytes, "\0\xff["s);
    EXPECT_EQ(store->getStoredValue("real")->real, 1.5);
  }
  RawSqlite raw(path);
  EXPECT_EQ(raw.queryText("SELECT group_concat(key || '=' || typeof(value) || ':' || hex(value), ' ')"
                          " FROM (SELECT * FROM kv ORDER BY key)"),
            "blob=blob:00FF5B blob.copy=blob:00FF5B empty=blob: empty.copy=blob: "
            "real=real:312E35 real.copy=real:312E35");
}

// The data folder removed, or the file replaced, under an open store: no
// change goes to the old file unseen, and the path is left as it now is.
TEST(SqliteKeyValueStore, AFileRemovedOrReplacedWhileOpenTakesNoMoreWrites) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replaced" : "removed");
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "data";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "scores.db").string();
    auto store = openOrFail(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->setString("before", "kept"));
    std::string replacement;
    if (replace) {
      const std::string other = dir.file("other.db");
      {
        auto another = openOrFail(other);
        ASSERT_TRUE(another->setString("theirs", "a backup put back"));
      }
      replacement = readFile(other);
      std::filesystem::rename(other, path);
    } else {
      std::filesystem::remove_all(folder);
    }
    EXPECT_FALSE(store->setInt("small", 1));
    store->commitAllInBackground();
    EXPECT_TRUE(store->setString("later", "accepted"));
    store->flush();
    EXPECT_EQ(store->takeFailedWrites(), std::vector<std::string>{"later"});
    EXPECT_TRUE(store->someWriteFailed());
    EXPECT_EQ(store->getString("later"), "accepted") << "kept in memory";
    store.reset();
    if (replace) {
      EXPECT_EQ(readFile(path), replacement);
      auto reopened = openOrFail(path);
      EXPECT_EQ(reopened->getString("theirs"), "a backup put back");
      EXPECT_FALSE(reopened->hasKey("later"));
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder)) << "nothing made anew";
    }
  }
}

// Reading beside a copy that has the file open and writes to it.
TEST(SqliteKeyValueStore, OpenForReadingReadsBesideAWriterAndWritesNothing) {
  TempDir dir;
  const std::string path = dir.file("scores.db");
  auto writer = openOrFail(path);
  ASSERT_NE(writer, nullptr);
  writer->commitAllInBackground();
  ASSERT_TRUE(writer->setString("k", "one"));
  writer->flush();
  std::string error;
  auto reader = SqliteKeyValueStore::openForReading(path, &error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_TRUE(reader->readOnly());
  EXPECT_EQ(reader->getString("k"), "one");
  EXPECT_TRUE(reader->setString("k", "theirs"));
  ASSERT_TRUE(writer->setString("k", "two"));
  writer->flush();
  EXPECT_TRUE(writer->takeFailedWrites().empty());
  reader.reset();
  writer.reset();
  EXPECT_EQ(openOrFail(path)->getString("k"), "two");
}

}  // namespace
