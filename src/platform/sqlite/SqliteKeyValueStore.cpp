#include "platform/sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 2000;
// Opening waits longer: another copy may be making the same new file.
constexpr int kOpenBusyTimeoutMs = 5000;
// Of this connection only (never stored in the file): 256 KiB.
constexpr const char* kPageCacheSize = "PRAGMA cache_size=-256";

// The one table this store keeps, as SQLite records its definition.
constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kCreateTableIfMissing =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "COMMIT;";
constexpr std::string_view kKeyIndex = "sqlite_autoindex_kv_1";

// What the file is, told from outside before SQLite opens it.
struct FileState {
  bool exists = false;        // and not empty: a zero-length file is a new one
  bool notADatabase = false;  // bytes there, but not a SQLite header
  bool readOnly = false;      // the file or its folder may not be written
  bool logExists = false;     // a -wal file lies beside it
};

constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
// The smallest page SQLite writes; a shorter file cannot be a database.
constexpr std::uintmax_t kMinPageBytes = 512;

bool startsWithSqliteHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::string_view(header, sizeof header) == kSqliteHeader;
}

// Write permission as the user set it: the owner's write bit too, so that a
// chmod 444 holds even for root, whom access() lets write anything.
bool writable(const std::filesystem::path& path) {
  std::error_code ec;
  const auto perms = std::filesystem::status(path, ec).permissions();
  if (ec) return false;
  return (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none &&
         ::access(path.c_str(), W_OK) == 0;
}

FileState inspectFile(const std::string& path) {
  FileState state;
  std::error_code ec;
  const std::filesystem::path file(path);
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return state;  // missing: SQLite makes it (or says why not)
  state.readOnly =
      !writable(file) || !writable(file.parent_path().empty() ? "." : file.parent_path());
  state.logExists = std::filesystem::exists(path + "-wal", ec);
  if (size == 0) return state;
  state.exists = true;
  state.notADatabase = size < kMinPageBytes || !startsWithSqliteHeader(path);
  return state;
}

// One row of sqlite_master: type, name, tbl_name, sql.
struct SchemaEntry {
  std::string fields[4];
  bool hasSql = false;
  const std::string& type() const { return fields[0]; }
  const std::string& name() const { return fields[1]; }
};

// Exactly our table and the index of its primary key.
bool isOurSchema(const std::vector<SchemaEntry>& entries) {
  if (entries.size() != 2) return false;
  bool table = false;
  bool index = false;
  for (const SchemaEntry& entry : entries) {
    table |= entry.type() == "table" && entry.name() == "kv" && entry.hasSql &&
             entry.fields[3] == kCreateTable;
    index |= entry.type() == "index" && entry.name() == kKeyIndex && entry.fields[2] == "kv" &&
             !entry.hasSql;
  }
  return table && index;
}

struct DbCloser {
  // close_v2 tolerates statements that are still alive; they are finalized
  // first anyway because Impl declares them after the handle.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

struct StmtFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Returns a cached statement to its idle state: a statement left mid-row
// would pin a read snapshot and block WAL checkpoints, and SQLITE_STATIC
// bindings must not outlive the caller's buffers.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

constexpr const char* kDamagedReason = "the file is damaged; nothing is written to it";

// A string value, shared between the in-memory map and a queued write so
// that a large value is copied once; never changed once made.
using Text = std::shared_ptr<const std::string>;
// The log is folded into the database once it holds this many pages (about
// three full histories at 4 KiB a page).
constexpr int kCheckpointPages = 6000;
// What a JSON parser may read past a text's end (json::Reader::kPadding).
constexpr std::size_t kReadPadding = 64;
// Rows of the other storage classes (put there by other software): kept
// whole, so that they can be set aside, but read as 0 and "".
struct Real {
  double value = 0;
};
struct Blob {
  Text bytes;
};
using Value = std::variant<std::int64_t, Text, Real, Blob>;

using BatchTicket = engine::KeyValueStore::BatchTicket;

struct Write {
  std::string key;
  std::optional<Value> value;  // none deletes the key
  BatchTicket batch = 0;       // the batch it belongs to; 0 for a write of its own
};

// What a batch's keys held in memory before it, to put back if it fails.
struct BatchUndo {
  BatchTicket ticket = 0;
  std::vector<std::pair<std::string, std::optional<Value>>> before;
};

// Binds exact bytes. An empty view may carry a null data pointer, which
// SQLite would bind as NULL rather than as an empty string.
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A REAL or a BLOB, as it was read. An empty blob too needs a data pointer,
// or SQLite binds NULL.
int bindOtherValue(sqlite3_stmt* stmt, int index, const Value& value) {
  if (const auto* real = std::get_if<Real>(&value))
    return sqlite3_bind_double(stmt, index, real->value);
  const std::string& bytes = *std::get<Blob>(value).bytes;
  return sqlite3_bind_blob64(stmt, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                             SQLITE_STATIC);
}

// The value as the interface hands it out, and back.
engine::KeyValueStore::StoredValue storedValueOf(const Value& value) {
  using Type = engine::KeyValueStore::StoredValue::Type;
  if (const auto* number = std::get_if<std::int64_t>(&value))
    return {.type = Type::kInteger, .integer = *number};
  if (const auto* text = std::get_if<Text>(&value)) return {.type = Type::kText, .bytes = **text};
  if (const auto* real = std::get_if<Real>(&value)) return {.type = Type::kReal, .real = real->value};
  return {.type = Type::kBlob, .bytes = *std::get<Blob>(value).bytes};
}

Value valueOf(const engine::KeyValueStore::StoredValue& stored) {
  using Type = engine::KeyValueStore::StoredValue::Type;
  switch (stored.type) {
    case Type::kInteger:
      return Value(stored.integer);
    case Type::kReal:
      return Value(Real{stored.real});
    case Type::kText:
      return Value(std::make_shared<const std::string>(stored.bytes));
    case Type::kBlob:
      break;
  }
  return Value(Blob{std::make_shared<const std::string>(stored.bytes)});
}

// Its size, for choosing the writer thread.
std::size_t bytesOf(const Value& value) {
  if (const auto* text = std::get_if<Text>(&value)) return (*text)->size();
  if (const auto* blob = std::get_if<Blob>(&value)) return blob->bytes->size();
  return sizeof(std::int64_t);
}

int bindValue(sqlite3_stmt* stmt, int index, const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value))
    return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(*number));
  if (const auto* text = std::get_if<Text>(&value)) return bindText(stmt, index, **text);
  return bindOtherValue(stmt, index, value);
}

// The column's exact bytes; none only when SQLite ran out of memory.
// column_text before column_bytes, so the byte count is of the UTF-8 form.
std::optional<std::string_view> columnText(sqlite3_stmt* stmt, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return std::nullopt;
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// With URI names compiled in (Debian does), "file:..." would be parsed as a
// URI whose query can set open options; "./" keeps it a plain file name.
std::string plainFileName(const std::string& path) {
  return path.starts_with("file:") ? "./" + path : path;
}

// Keys are bytes: control characters, quotes and backslashes are escaped so
// that a key stays inside its quotes on its one log line.
std::string printableKey(std::string_view key) {
  std::string out;
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Names what the file holds, for the log: "table kv, view v".
std::string describe(const std::vector<SchemaEntry>& entries) {
  std::string out;
  for (const SchemaEntry& entry : entries) {
    if (out.size() > 200) return out + ", ...";
    if (!out.empty()) out += ", ";
    out += printableKey(entry.type()) + " " + printableKey(entry.name());
  }
  return out;
}

}  // namespace

struct SqliteKeyValueStore::Impl {
  std::string path;                   // set before the writer starts, then only read
  mutable int lastError = SQLITE_OK;  // of the last failed call, under dbMutex
  bool readOnly = false;              // set at open: writes stay in memory
  bool hasTable = false;              // set at open

  // Once a commit finds the file damaged, nothing more is written to it.
  std::atomic<bool> damaged = false;
  // Some write of this run did not reach the file.
  std::atomic<bool> writeFailed = false;
  // The file the connection has open (device and inode, taken at open), and
  // whether its path has since stopped naming it: see stillOurFile().
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  Identity file;
  std::optional<Identity> log;  // the -wal file, once there is one
  std::atomic<bool> fileGone = false;

  // Main thread only.
  std::map<std::string, Value, std::less<>> values;

  // The connection: used by one thread at a time, under dbMutex.
  std::mutex dbMutex;
  DbPtr db;
  StmtPtr upsert;
  StmtPtr erase;
  StmtPtr begin;
  StmtPtr commit;
  StmtPtr rollback;

  // Between the main thread and the writer, under queueMutex. The writer
  // takes the whole queue as one batch, so it holds at most one write per key.
  std::mutex queueMutex;
  std::condition_variable wake;  // something queued, or stopping
  std::condition_variable idle;  // a batch is done
  std::deque<Write> queue;
  bool allInBackground = false;  // set once, on the main thread, before any write
  int walPages = 0;              // pages in the log, under dbMutex
  std::size_t queuedWrites = 0;  // accepted writes in queue, superseded ones too
  std::size_t inFlightWrites = 0;
  std::vector<std::string> failedKeys;
  // Batches: every ticket up to settledTicket has committed or failed.
  BatchTicket settledTicket = 0;
  std::set<BatchTicket> failedTickets;
  std::vector<BatchTicket> failedToUndo;  // failed, memory not yet put back
  bool stopping = false;

  // Main thread only: the last ticket given, what each unsettled batch
  // changed, and which keys a batch wrote last (a later write of the key
  // takes it over, and a failure of the batch then leaves it alone).
  BatchTicket lastTicket = 0;
  std::deque<BatchUndo> undos;
  std::map<std::string, BatchTicket, std::less<>> keyOwner;
  std::atomic<bool> batchesSettled = false;  // the writer settled some batch
  std::thread writer;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Commits what is still queued, then stops the writer.
  ~Impl() {
    if (!writer.joinable()) return;
    {
      std::lock_guard lock(queueMutex);
      stopping = true;
    }
    wake.notify_one();
    writer.join();
  }

  void logError(std::string_view operation, std::string_view reason) const {
    engine::Log::error("key-value store " + path + ": " + std::string(operation) +
                       " failed: " + std::string(reason));
  }

  bool failed(std::string* reason) const {
    *reason = sqlite3_errmsg(db.get());
    lastError = sqlite3_errcode(db.get());
    return false;
  }

  bool prepare(const char* sql, StmtPtr* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out->reset(stmt);
    return rc == SQLITE_OK;
  }

  // ---- opening (main thread, before the writer exists) ----

  // The file is looked at before anything may write to it: its first bytes,
  // then (through SQLite, reading only) its integrity and its schema. Only a
  // file that passes is switched to WAL, given the table and written to.
  bool connect(const FileState& file, IfReadOnly ifReadOnly, std::string* reason) {
    // The connection moves between threads (never used by two at once),
    // which a single-threaded SQLite build would not allow.
    if (!sqlite3_threadsafe()) {
      *reason = "SQLite was built without thread support";
      return false;
    }
    if (file.notADatabase) {
      *reason = "file is not a database";
      return false;
    }
    readOnly = file.readOnly;
    if (readOnly && ifReadOnly == IfReadOnly::kRefuse) {
      *reason = "the file is read-only";
      return false;
    }
    if (!openConnection(file, reason)) return false;
    if (!untilNotBusy([&] { return inspect(reason); })) return false;
    // Some read-only files only show as such here (a read-only mount).
    if (!readOnly && sqlite3_db_readonly(db.get(), "main") == 1) {
      if (ifReadOnly == IfReadOnly::kRefuse) {
        *reason = "the file is read-only";
        return false;
      }
      readOnly = true;
    }
    if (readOnly) return true;
    return untilNotBusy([&] { return useWal(reason); }) &&
           untilNotBusy([&] { return createTable(reason); }) && prepareWrites(reason);
  }

  // Some of SQLite's lock waits give up at once instead of calling the busy
  // handler (a read lock that must grow into a write lock while another
  // connection waits for it). Two copies making one new file meet there, so
  // the open steps are tried again for as long as the busy timeout allows.
  bool untilNotBusy(const std::function<bool()>& attempt) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyTimeoutMs);
    for (;;) {
      lastError = SQLITE_OK;
      if (attempt()) return true;
      const int code = lastError & 0xff;
      if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) ||
          std::chrono::steady_clock::now() > deadline)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  bool openConnection(const FileState& file, std::string* reason) {
    int flags = SQLITE_OPEN_NOMUTEX;
    flags |= readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (!file.exists) flags |= SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(plainFileName(path).c_str(), &raw, flags, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
      *reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
      return false;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the app may be making the same new file: wait for it
    // rather than fail on its locks.
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    // Every value is held in memory already: the page cache only passes pages
    // through (the check at open, a commit), and SQLite's default of 2 MB
    // kept that much of them for nothing. Not a write: the file stays as it is.
    sqlite3_exec(raw, kPageCacheSize, nullptr, nullptr, nullptr);
    // A log left by an earlier run must stay where it is if the file is
    // refused: closing would otherwise fold it into the database.
    if (file.logExists) keepLogOnClose(true);
    return true;
  }

  void keepLogOnClose(bool keep) {
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
  }

  // Opening is lazy: reading the schema is the first point at which SQLite
  // looks at the file's contents. Sets hasTable when the file holds our
  // table; a file that holds anything else is refused.
  bool inspect(std::string* reason) {
    std::vector<SchemaEntry> entries;
    if (!readSchema(&entries, reason) || !checkIntegrity(reason)) return false;
    if (entries.empty()) return true;
    if (isOurSchema(entries)) {
      hasTable = true;
      return true;
    }
    *reason = "the file holds other data than this app's (" + describe(entries) + ")";
    return false;
  }

  bool readSchema(std::vector<SchemaEntry>* entries, std::string* reason) {
    StmtPtr schema;
    if (!prepare("SELECT type, name, tbl_name, sql FROM sqlite_master", &schema))
      return failed(reason);
    int rc;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
      SchemaEntry entry;
      for (int column = 0; column < 4; ++column) {
        auto text = columnText(schema.get(), column);
        if (text) entry.fields[column] = std::string(*text);
      }
      entry.hasSql = sqlite3_column_type(schema.get(), 3) != SQLITE_NULL;
      entries->push_back(std::move(entry));
    }
    return rc == SQLITE_DONE || failed(reason);
  }

  // A damaged page deeper in the file passes the schema read; only a check
  // of every page finds it.
  bool checkIntegrity(std::string* reason) {
    StmtPtr check;
    if (!prepare("PRAGMA quick_check", &check)) return failed(reason);
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failed(reason);
    auto verdict = columnText(check.get(), 0);
    if (verdict && *verdict == "ok") return true;
    *reason = "the file is damaged (database disk image is malformed: " +
              std::string(verdict ? verdict->substr(0, 200) : "no verdict") + ")";
    return false;
  }

  bool useWal(std::string* reason) {
    StmtPtr journal;
    if (!prepare("PRAGMA journal_mode=WAL", &journal) || sqlite3_step(journal.get()) != SQLITE_ROW)
      return failed(reason);
    // A file system without shared memory support keeps the rollback journal;
    // writes are still atomic and durable with it, only slower.
    auto mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::string_view(mode) != "wal") {
      engine::Log::warning("key-value store " + path + ": WAL unavailable, journal mode is " +
                           (mode ? mode : "unknown"));
    }
    return true;
  }

  // One IMMEDIATE transaction: a second copy making the same new file waits
  // for the first and then finds the table there.
  bool createTable(std::string* reason) {
    std::string sql = "PRAGMA synchronous=FULL;";
    if (!hasTable) sql += kCreateTableIfMissing;
    char* message = nullptr;
    int rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
      *reason = message ? message : sqlite3_errstr(rc);
      lastError = rc;
      sqlite3_free(message);
      if (!sqlite3_get_autocommit(db.get()))
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      return false;
    }
    hasTable = true;
    keepLogOnClose(false);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Our own log hook replaces SQLite's checkpoint at every commit: the
    // writer thread checkpoints (see checkpoint()), so no write on the main
    // thread pays for copying a large value into the database.
    sqlite3_wal_hook(db.get(), &Impl::countWalPages, this);
    return true;
  }

  // The value column has no declared type, so SQLite keeps each value in the
  // storage class it was bound with: INTEGER for ints, TEXT for strings.
  bool prepareWrites(std::string* reason) {
    if (prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) "
                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                &upsert) &&
        prepare("DELETE FROM kv WHERE key = ?1", &erase) && prepare("BEGIN IMMEDIATE", &begin) &&
        prepare("COMMIT", &commit) && prepare("ROLLBACK", &rollback)) {
      return true;
    }
    return failed(reason);
  }

  bool loadValues(std::string* reason) {
    if (!hasTable) return true;  // a new file, or an empty read-only one
    StmtPtr all;
    if (!prepare("SELECT key, value FROM kv", &all)) return failed(reason);
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
      auto value = columnValue(all.get(), 1);
      auto key = columnText(all.get(), 0);
      if (!key || !value) return failed(reason);
      values.insert_or_assign(std::string(*key), std::move(*value));
    }
    return rc == SQLITE_DONE || failed(reason);
  }

  static std::optional<Value> columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
      case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
      case SQLITE_TEXT:
        if (auto text = columnText(stmt, column)) {
          // Spare bytes after the text let a parser read it where it is.
          std::string copy;
          copy.reserve(text->size() + kReadPadding);
          copy.assign(*text);
          return Value(std::make_shared<const std::string>(std::move(copy)));
        }
        return std::nullopt;
      default:
        return columnOtherValue(stmt, column);
    }
  }

  static std::optional<Value> columnOtherValue(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) == SQLITE_FLOAT)
      return Value(Real{sqlite3_column_double(stmt, column)});
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, column));
    if (!data && size > 0) return std::nullopt;  // out of memory
    return Value(Blob{std::make_shared<const std::string>(data ? data : "", size)});
  }

  bool startWriter(std::string* reason) {
    try {
      writer = std::thread([this] { runWriter(); });
      return true;
    } catch (const std::system_error& e) {
      *reason = std::string("cannot start the writer thread: ") + e.what();
      return false;
    }
  }

  // ---- reading and writing (main thread) ----

  const Value* find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  }

  void remember(const Write& write) {
    if (write.value) {
      values.insert_or_assign(write.key, *write.value);
    } else if (auto it = values.find(write.key); it != values.end()) {
      values.erase(it);
    }
  }

  std::size_t pending() {
    std::lock_guard lock(queueMutex);
    return queuedWrites + inFlightWrites;
  }

  // A large write, or any write behind a pending one (to keep the order),
  // goes to the writer; the rest commit here and now.
  bool accept(std::string_view operation, Write write, bool large) {
    settleBatchesInMemory();
    keyOwner.erase(write.key);
    if (readOnly) {
      remember(write);
      return true;
    }
    if (large || allInBackground || pending() > 0) {
      remember(write);
      enqueue(std::move(write));
      return true;
    }
    std::string reason;
    bool committed;
    {
      std::lock_guard lock(dbMutex);
      const Write* one = &write;
      committed = commitAll({&one, 1}, &reason);
    }
    if (!committed) {
      writeFailed = true;
      logError(operation, reason);
      return false;
    }
    remember(write);
    return true;
  }

  void enqueue(Write write) {
    {
      std::lock_guard lock(queueMutex);
      // The queue becomes one transaction, in which an earlier write of this
      // key would be overwritten anyway; dropping it bounds the memory held.
      // Writes of a batch are never dropped or dropped for: the batch stays whole.
      if (write.batch == 0)
        std::erase_if(queue, [&](const Write& queued) {
          return queued.batch == 0 && queued.key == write.key;
        });
      queue.push_back(std::move(write));
      ++queuedWrites;
    }
    wake.notify_one();
  }

  void waitUntilIdle() {
    std::unique_lock lock(queueMutex);
    idle.wait(lock, [this] { return queuedWrites + inFlightWrites == 0; });
  }

  // ---- committing (under dbMutex, on either thread) ----

  bool step(sqlite3_stmt* stmt, std::string* reason) {
    ResetOnExit reset(stmt);
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    return failed(reason);
  }

  bool run(const Write& write, std::string* reason) {
    sqlite3_stmt* stmt = write.value ? upsert.get() : erase.get();
    int rc = bindText(stmt, 1, write.key);
    if (rc == SQLITE_OK && write.value) rc = bindValue(stmt, 2, *write.value);
    if (rc != SQLITE_OK) {
      sqlite3_clear_bindings(stmt);
      return failed(reason);
    }
    return step(stmt, reason);
  }

  // Runs the writes inside one BEGIN IMMEDIATE ... COMMIT. IMMEDIATE takes
  // the write lock up front, so contention shows up (and waits on the busy
  // timeout) before any work is done rather than at COMMIT.
  // *writeAlone is set when one write failed where another could have
  // succeeded (a constraint, a value too big): only then is a retry of each
  // write on its own worth it.
  bool commitAll(std::span<const Write* const> writes, std::string* reason,
                 bool* writeAlone = nullptr) {
    if (damaged) {
      *reason = kDamagedReason;
      return false;
    }
    if (!stillOurFile(reason)) return false;
    if (!step(begin.get(), reason)) return noteDamage(lastError);
    bool ok = true;
    for (const Write* write : writes) {
      if (!(ok = run(*write, reason))) break;
    }
    if (ok && step(commit.get(), reason)) return true;
    if (!ok && writeAlone) *writeAlone = true;
    const int error = lastError;
    // Some errors (disk full, I/O) already end the transaction themselves.
    if (!sqlite3_get_autocommit(db.get())) {
      std::string rollbackReason;
      if (!step(rollback.get(), &rollbackReason)) logError("rollback", rollbackReason);
    }
    noteDamage(error);
    if (writeAlone && damaged) *writeAlone = false;
    return false;
  }

  // A damaged file is left exactly as it is now: no later write, and no
  // checkpoint when the connection closes. Returns false, for the caller.
  bool noteDamage(int error) {
    const int code = error & 0xff;
    if (damaged || (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)) return false;
    damaged = true;
    keepLogOnClose(true);
    engine::Log::error("key-value store " + path + ": the file is damaged (" +
                       sqlite3_errstr(error) + "); nothing more is written to it in this run");
    return false;
  }

  // ---- the file's identity ----

  static std::optional<Identity> identityOf(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return std::nullopt;
    return Identity{info.st_dev, info.st_ino};
  }

  bool rememberIdentity(std::string* reason) {
    std::optional<Identity> now = identityOf(path);
    if (!now) {
      *reason = std::string("cannot look at the file: ") + std::strerror(errno);
      return false;
    }
    file = *now;
    log = identityOf(path + "-wal");
    return true;
  }

  // Whether the path still names the file the connection writes to. A data
  // folder removed, or the file replaced, while the app runs would take every
  // later change into a file nobody opens again: once that is seen nothing
  // more is written (see leaveThePathAlone()).
  bool stillOurFile(std::string* reason) {
    if (!fileGone) {
      if (identityOf(path) == file) return true;
      fileGone = true;
      engine::Log::error("key-value store " + path +
                         ": the file was removed or replaced while open; nothing more is "
                         "written in this run");
      leaveThePathAlone();
    }
    *reason = "the file was removed or replaced; nothing is written to it";
    return false;
  }

  // Our log still at its name would be read as the log of the file that now
  // lies there: it is folded into our own file (through the connection's
  // descriptor) and emptied, and closing removes it as usual. Any other log
  // there is not ours, so closing does nothing by name (no checkpoint, no
  // log removed).
  void leaveThePathAlone() {
    if (log && identityOf(path + "-wal") == log &&
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                  nullptr) == SQLITE_OK)
      return;
    keepLogOnClose(true);
  }

  // ---- the writer thread ----

  // Moves the committed pages from the log into the database, as far as no
  // reader holds them back; a failure only leaves the log longer. Done once
  // the log passes kCheckpointPages: a full history is copied once every
  // few saves, not at every one.
  void checkpoint() {
    if (damaged || fileGone) return;
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    walPages = 0;
  }
  static int countWalPages(void* self, sqlite3*, const char*, int pages) {
    static_cast<Impl*>(self)->walPages = pages;
    return SQLITE_OK;
  }

  void runWriter() {
    std::unique_lock lock(queueMutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !queue.empty(); });
      if (queue.empty()) return;
      std::deque<Write> batch = std::exchange(queue, {});
      inFlightWrites = std::exchange(queuedWrites, 0);
      lock.unlock();
      std::vector<BatchTicket> failedBatches;
      std::vector<std::string> failedNow = commitBatch(batch, &failedBatches);
      const BatchTicket lastBatch = lastTicketIn(batch);
      batch.clear();  // frees large values outside the lock
      lock.lock();
      inFlightWrites = 0;
      failedKeys.insert(failedKeys.end(), std::make_move_iterator(failedNow.begin()),
                        std::make_move_iterator(failedNow.end()));
      settleTickets(lastBatch, failedBatches);
      idle.notify_all();
    }
  }

  // Commits the queue taken as one transaction. If that fails, each write is
  // tried in a transaction of its own (a batch's writes together), so that
  // one write that cannot be stored does not take the others down with it.
  // Returns the keys of single writes that still failed, and the batches.
  std::vector<std::string> commitBatch(const std::deque<Write>& batch,
                                       std::vector<BatchTicket>* failedBatches) {
    std::vector<const Write*> writes;
    for (const Write& write : batch) writes.push_back(&write);
    std::lock_guard lock(dbMutex);
    std::string reason;
    bool writeAlone = false;
    if (commitAll(writes, &reason, &writeAlone)) {
      if (walPages > kCheckpointPages) checkpoint();
      return {};
    }
    writeFailed = true;
    return retryOnTheirOwn(writes, writeAlone, reason, failedBatches);
  }

  // The writes of a failed transaction again, each on its own when that is
  // worth it; the writes of one batch are never parted.
  std::vector<std::string> retryOnTheirOwn(const std::vector<const Write*>& writes, bool retry,
                                           std::string reason,
                                           std::vector<BatchTicket>* failedBatches) {
    std::vector<std::string> failedNow;
    for (std::size_t begin = 0; begin < writes.size();) {
      std::size_t end = begin + 1;
      const BatchTicket ticket = writes[begin]->batch;
      while (ticket != 0 && end < writes.size() && writes[end]->batch == ticket) ++end;
      const std::span<const Write* const> unit(writes.data() + begin, end - begin);
      begin = end;
      if (retry && unit.size() < writes.size() && commitAll(unit, &reason)) continue;
      if (ticket != 0) {
        engine::Log::error("key-value store " + path + ": a batch of " +
                           std::to_string(unit.size()) + " writes (key \"" +
                           printableKey(unit.front()->key) + "\" first) failed: " + reason);
        failedBatches->push_back(ticket);
        continue;
      }
      engine::Log::error("key-value store " + path + ": background write of key \"" +
                         printableKey(unit.front()->key) + "\" failed: " + reason);
      failedNow.push_back(unit.front()->key);
    }
    return failedNow;
  }

  static BatchTicket lastTicketIn(const std::deque<Write>& writes) {
    BatchTicket last = 0;
    for (const Write& write : writes) last = std::max(last, write.batch);
    return last;
  }

  // ---- batches (the writer settles them, the main thread mends memory) ----

  // Under queueMutex: every batch up to `last` is done, `failed` of them failed.
  void settleTickets(BatchTicket last, const std::vector<BatchTicket>& failed) {
    if (last == 0 && failed.empty()) return;
    settledTicket = std::max(settledTicket, last);
    failedTickets.insert(failed.begin(), failed.end());
    failedToUndo.insert(failedToUndo.end(), failed.begin(), failed.end());
    batchesSettled = true;
  }

  engine::KeyValueStore::BatchState stateOf(BatchTicket ticket) {
    settleBatchesInMemory();
    std::lock_guard lock(queueMutex);
    if (ticket == 0 || ticket > lastTicket || failedTickets.contains(ticket))
      return engine::KeyValueStore::BatchState::kFailed;
    return ticket <= settledTicket ? engine::KeyValueStore::BatchState::kCommitted
                                   : engine::KeyValueStore::BatchState::kPending;
  }

  // Main thread: the keys of failed batches read as before them again, and
  // the undo records of settled batches go.
  void settleBatchesInMemory() {
    if (!batchesSettled.load(std::memory_order_relaxed) || !batchesSettled.exchange(false)) return;
    BatchTicket settled;
    std::vector<BatchTicket> failed;
    {
      std::lock_guard lock(queueMutex);
      settled = settledTicket;
      failed = std::exchange(failedToUndo, {});
    }
    while (!undos.empty() && undos.front().ticket <= settled) {
      BatchUndo& undo = undos.front();
      const bool undoIt = std::find(failed.begin(), failed.end(), undo.ticket) != failed.end();
      for (auto& [key, before] : undo.before) {
        auto owner = keyOwner.find(key);
        if (owner == keyOwner.end()) continue;
        if (owner->second == undo.ticket) {
          keyOwner.erase(owner);
          if (undoIt) remember({key, std::move(before)});
        } else if (undoIt) {
          passBefore(owner->second, key, std::move(before));
        }
      }
      undos.pop_front();
    }
  }

  // A later batch that wrote the key remembered this failed batch's value as
  // the one before it; what is really on disk is this batch's own before.
  void passBefore(BatchTicket later, const std::string& key, std::optional<Value> before) {
    for (BatchUndo& undo : undos) {
      if (undo.ticket != later) continue;
      for (auto& [laterKey, laterBefore] : undo.before)
        if (laterKey == key) laterBefore = std::move(before);
      return;
    }
  }

  BatchTicket acceptBatch(engine::KeyValueBatch batch) {
    settleBatchesInMemory();
    const BatchTicket ticket = ++lastTicket;
    std::vector<Write> writes;
    for (const engine::KeyValueBatch::Write& given : batch.writes())
      writes.push_back({given.key, valueOf(given), ticket});
    if (readOnly || writes.empty()) {
      for (const Write& write : writes) {
        keyOwner.erase(write.key);
        remember(write);
      }
      settleNow(ticket, true);
      return ticket;
    }
    if (!allInBackground && pending() == 0) {
      commitBatchNow(ticket, writes);
      return ticket;
    }
    BatchUndo undo{ticket, {}};
    for (Write& write : writes) {
      const Value* before = find(write.key);
      undo.before.emplace_back(write.key, before ? std::optional<Value>(*before) : std::nullopt);
      keyOwner.insert_or_assign(write.key, ticket);
      remember(write);
    }
    undos.push_back(std::move(undo));
    enqueueTogether(std::move(writes));
    return ticket;
  }

  // Under one lock: the writer takes all of a batch or none of it.
  void enqueueTogether(std::vector<Write> writes) {
    {
      std::lock_guard lock(queueMutex);
      queuedWrites += writes.size();
      for (Write& write : writes) queue.push_back(std::move(write));
    }
    wake.notify_one();
  }

  // Nothing is pending: the batch commits here and now.
  void commitBatchNow(BatchTicket ticket, const std::vector<Write>& writes) {
    std::vector<const Write*> pointers;
    for (const Write& write : writes) pointers.push_back(&write);
    std::string reason;
    bool committed;
    {
      std::lock_guard lock(dbMutex);
      committed = commitAll(pointers, &reason);
    }
    if (committed) {
      for (const Write& write : writes) {
        keyOwner.erase(write.key);
        remember(write);
      }
    } else {
      writeFailed = true;
      logError("a batch of " + std::to_string(writes.size()) + " writes", reason);
    }
    settleNow(ticket, committed);
  }

  void settleNow(BatchTicket ticket, bool committed) {
    std::lock_guard lock(queueMutex);
    settledTicket = std::max(settledTicket, ticket);
    if (!committed) failedTickets.insert(ticket);
  }

  static std::optional<Value> valueOf(const engine::KeyValueBatch::Write& write) {
    if (const auto* number = std::get_if<std::int64_t>(&write.value)) return Value(*number);
    if (const auto* text = std::get_if<engine::KeyValueBatch::Text>(&write.value))
      return Value(*text);
    return std::nullopt;
  }
};

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path,
                                                               std::string* error,
                                                               IfReadOnly ifReadOnly) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  std::string reason;
  if (!impl->connect(inspectFile(path), ifReadOnly, &reason) || !impl->loadValues(&reason) ||
      (!impl->readOnly && (!impl->rememberIdentity(&reason) || !impl->startWriter(&reason)))) {
    if (error) *error = "cannot open key-value store '" + path + "': " + reason;
    return nullptr;
  }
  return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(impl)));
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openForReading(const std::string& path,
                                                                         std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  FileState file = inspectFile(path);
  file.readOnly = true;
  std::string reason;
  if (!impl->connect(file, IfReadOnly::kKeepChangesInMemory, &reason) ||
      !impl->loadValues(&reason)) {
    if (error) *error = "cannot read key-value store '" + path + "': " + reason;
    return nullptr;
  }
  return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(impl)));
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

bool SqliteKeyValueStore::hasKey(std::string_view key) const {
  impl_->settleBatchesInMemory();
  return impl_->find(key) != nullptr;
}

bool SqliteKeyValueStore::hasString(std::string_view key) const {
  impl_->settleBatchesInMemory();
  const Value* value = impl_->find(key);
  return value && std::holds_alternative<Text>(*value);
}

std::int64_t SqliteKeyValueStore::getInt(std::string_view key) const {
  impl_->settleBatchesInMemory();
  const Value* value = impl_->find(key);
  const auto* number = value ? std::get_if<std::int64_t>(value) : nullptr;
  return number ? *number : 0;
}

std::string SqliteKeyValueStore::getString(std::string_view key) const {
  impl_->settleBatchesInMemory();
  const Value* value = impl_->find(key);
  const auto* text = value ? std::get_if<Text>(value) : nullptr;
  return text ? **text : std::string();
}

bool SqliteKeyValueStore::setInt(std::string_view key, std::int64_t value) {
  return impl_->accept("setInt", {std::string(key), Value(value)}, false);
}

bool SqliteKeyValueStore::setString(std::string_view key, std::string_view value) {
  Text text;
  try {
    text = std::make_shared<const std::string>(value);
  } catch (const std::bad_alloc&) {
    impl_->logError("setString", "out of memory");
    return false;
  }
  return impl_->accept("setString", {std::string(key), Value(std::move(text))},
                       value.size() > kBackgroundWriteBytes);
}

std::shared_ptr<const std::string> SqliteKeyValueStore::getSharedString(
    std::string_view key) const {
  impl_->settleBatchesInMemory();
  const Value* value = impl_->find(key);
  const auto* text = value ? std::get_if<Text>(value) : nullptr;
  return text ? *text : std::make_shared<const std::string>();
}

bool SqliteKeyValueStore::setSharedString(std::string_view key,
                                          std::shared_ptr<const std::string> value) {
  if (!value) return false;
  const bool large = value->size() > kBackgroundWriteBytes;
  return impl_->accept("setString", {std::string(key), Value(Text(std::move(value)))}, large);
}

bool SqliteKeyValueStore::deleteKey(std::string_view key) {
  return impl_->accept("deleteKey", {std::string(key), std::nullopt}, false);
}

std::optional<engine::KeyValueStore::StoredValue> SqliteKeyValueStore::getStoredValue(
    std::string_view key) const {
  impl_->settleBatchesInMemory();
  const Value* value = impl_->find(key);
  if (!value) return std::nullopt;
  return storedValueOf(*value);
}

bool SqliteKeyValueStore::setStoredValue(std::string_view key, const StoredValue& stored) {
  Value value;
  try {
    value = valueOf(stored);
  } catch (const std::bad_alloc&) {
    impl_->logError("setStoredValue", "out of memory");
    return false;
  }
  const bool large = bytesOf(value) > kBackgroundWriteBytes;
  return impl_->accept("setStoredValue", {std::string(key), std::move(value)}, large);
}

engine::KeyValueStore::BatchTicket SqliteKeyValueStore::commitBatch(engine::KeyValueBatch batch) {
  return impl_->acceptBatch(std::move(batch));
}

engine::KeyValueStore::BatchState SqliteKeyValueStore::batchState(BatchTicket ticket) const {
  return impl_->stateOf(ticket);
}

void SqliteKeyValueStore::commitAllInBackground() {
  impl_->allInBackground = true;
}

std::size_t SqliteKeyValueStore::pendingWrites() const {
  return impl_->pending();
}

void SqliteKeyValueStore::flush() {
  impl_->waitUntilIdle();
}

bool SqliteKeyValueStore::readOnly() const {
  return impl_->readOnly;
}

bool SqliteKeyValueStore::damaged() const {
  return impl_->damaged;
}

bool SqliteKeyValueStore::someWriteFailed() const {
  return impl_->writeFailed;
}

std::vector<std::string> SqliteKeyValueStore::takeFailedWrites() {
  std::lock_guard lock(impl_->queueMutex);
  return std::exchange(impl_->failedKeys, {});
}

}  // namespace platform
