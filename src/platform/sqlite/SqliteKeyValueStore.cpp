#include "platform/sqlite/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace platform {
namespace {

constexpr int kBusyTimeoutMs = 2000;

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

// Binds exact bytes. An empty view may carry a null data pointer, which
// SQLite would bind as NULL rather than as an empty string.
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// With URI names compiled in (Debian does), "file:..." would be parsed as a
// URI whose query can set open options; "./" keeps it a plain file name.
std::string plainFileName(const std::string& path) {
  return path.starts_with("file:") ? "./" + path : path;
}

}  // namespace

struct SqliteKeyValueStore::Impl {
  std::string path;
  DbPtr db;
  StmtPtr has;
  StmtPtr select;
  StmtPtr upsert;
  StmtPtr erase;
  StmtPtr begin;
  StmtPtr commit;
  StmtPtr rollback;

  void logError(const char* operation, const char* reason) const {
    std::fprintf(stderr, "key-value store %s: %s failed: %s\n", path.c_str(), operation, reason);
  }

  // Runs a bound write statement inside BEGIN IMMEDIATE ... COMMIT. IMMEDIATE
  // takes the write lock up front, so contention shows up (and waits on the
  // busy timeout) before any work is done rather than at COMMIT.
  bool write(const char* operation, sqlite3_stmt* stmt) {
    ResetOnExit resetWrite(stmt);
    std::string reason;
    auto step = [&](sqlite3_stmt* s) {
      ResetOnExit resetStep(s);
      if (sqlite3_step(s) == SQLITE_DONE) return true;
      reason = sqlite3_errmsg(db.get());
      return false;
    };
    if (!step(begin.get())) {
      logError(operation, reason.c_str());
      return false;
    }
    if (step(stmt) && step(commit.get())) return true;
    logError(operation, reason.c_str());
    // Some errors (disk full, I/O) already end the transaction themselves.
    if (!sqlite3_get_autocommit(db.get())) {
      ResetOnExit resetRollback(rollback.get());
      if (sqlite3_step(rollback.get()) != SQLITE_DONE) {
        logError("rollback", sqlite3_errmsg(db.get()));
      }
    }
    return false;
  }

  // Steps a bound SELECT; true with the statement on its row, false when the
  // key is absent or the read failed (which is logged).
  bool readRow(const char* operation, sqlite3_stmt* stmt, std::string_view key) const {
    if (bindText(stmt, 1, key) != SQLITE_OK) {
      logError(operation, sqlite3_errmsg(db.get()));
      return false;
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logError(operation, sqlite3_errmsg(db.get()));
    return false;
  }
};

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path,
                                                               std::string* error) {
  auto fail = [&](std::string_view reason) -> std::unique_ptr<SqliteKeyValueStore> {
    if (error) {
      *error = "cannot open key-value store '" + path + "': ";
      error->append(reason);
    }
    return nullptr;
  };

  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(plainFileName(path).c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) return fail(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  sqlite3* handle = db.get();
  sqlite3_extended_result_codes(handle, 1);
  sqlite3_busy_timeout(handle, kBusyTimeoutMs);

  auto prepare = [&](const char* sql, StmtPtr* out) {
    sqlite3_stmt* stmt = nullptr;
    int prc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out->reset(stmt);
    return prc == SQLITE_OK;
  };

  // Read the schema before anything writes: opening is lazy, and this is
  // the first point at which SQLite looks at the file's contents. A file that
  // is not a database must be refused here, before journal_mode or CREATE
  // TABLE could rewrite it.
  {
    StmtPtr probe;
    if (!prepare("SELECT count(*) FROM sqlite_master", &probe) ||
        sqlite3_step(probe.get()) != SQLITE_ROW) {
      return fail(sqlite3_errmsg(handle));
    }
  }
  if (sqlite3_db_readonly(handle, "main") == 1) return fail("the file is read-only");

  {
    StmtPtr journal;
    if (!prepare("PRAGMA journal_mode=WAL", &journal)) return fail(sqlite3_errmsg(handle));
    rc = sqlite3_step(journal.get());
    if (rc != SQLITE_ROW) return fail(sqlite3_errmsg(handle));
    // A file system without shared memory support keeps the rollback journal;
    // writes are still atomic and durable with it, only slower.
    auto mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::string_view(mode) != "wal") {
      std::fprintf(stderr, "key-value store %s: WAL unavailable, journal mode is %s\n",
                   path.c_str(), mode ? mode : "unknown");
    }
  }
  char* message = nullptr;
  rc = sqlite3_exec(handle,
                    "PRAGMA synchronous=FULL;"
                    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);",
                    nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return fail(reason);
  }

  auto impl = std::make_unique<Impl>();
  // The value column has no declared type, so SQLite keeps each value in the
  // storage class it was bound with: INTEGER for ints, TEXT for strings.
  if (!prepare("SELECT 1 FROM kv WHERE key = ?1", &impl->has) ||
      !prepare("SELECT value FROM kv WHERE key = ?1", &impl->select) ||
      !prepare("INSERT INTO kv(key, value) VALUES(?1, ?2) "
               "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               &impl->upsert) ||
      !prepare("DELETE FROM kv WHERE key = ?1", &impl->erase) ||
      !prepare("BEGIN IMMEDIATE", &impl->begin) || !prepare("COMMIT", &impl->commit) ||
      !prepare("ROLLBACK", &impl->rollback)) {
    return fail(sqlite3_errmsg(handle));
  }
  impl->path = path;
  impl->db = std::move(db);
  return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(std::move(impl)));
}

SqliteKeyValueStore::SqliteKeyValueStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

bool SqliteKeyValueStore::hasKey(std::string_view key) const {
  sqlite3_stmt* stmt = impl_->has.get();
  ResetOnExit reset(stmt);
  return impl_->readRow("hasKey", stmt, key);
}

std::int64_t SqliteKeyValueStore::getInt(std::string_view key) const {
  sqlite3_stmt* stmt = impl_->select.get();
  ResetOnExit reset(stmt);
  if (!impl_->readRow("getInt", stmt, key)) return 0;
  if (sqlite3_column_type(stmt, 0) != SQLITE_INTEGER) return 0;
  return sqlite3_column_int64(stmt, 0);
}

std::string SqliteKeyValueStore::getString(std::string_view key) const {
  sqlite3_stmt* stmt = impl_->select.get();
  ResetOnExit reset(stmt);
  if (!impl_->readRow("getString", stmt, key)) return {};
  if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return {};
  // column_text before column_bytes, so the byte count is of the UTF-8 form.
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
  if (!text) {
    impl_->logError("getString", sqlite3_errmsg(impl_->db.get()));
    return {};
  }
  return std::string(text, size);
}

bool SqliteKeyValueStore::setInt(std::string_view key, std::int64_t value) {
  sqlite3_stmt* stmt = impl_->upsert.get();
  if (bindText(stmt, 1, key) != SQLITE_OK ||
      sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(value)) != SQLITE_OK) {
    impl_->logError("setInt", sqlite3_errmsg(impl_->db.get()));
    sqlite3_clear_bindings(stmt);
    return false;
  }
  return impl_->write("setInt", stmt);
}

bool SqliteKeyValueStore::setString(std::string_view key, std::string_view value) {
  sqlite3_stmt* stmt = impl_->upsert.get();
  if (bindText(stmt, 1, key) != SQLITE_OK || bindText(stmt, 2, value) != SQLITE_OK) {
    impl_->logError("setString", sqlite3_errmsg(impl_->db.get()));
    sqlite3_clear_bindings(stmt);
    return false;
  }
  return impl_->write("setString", stmt);
}

bool SqliteKeyValueStore::deleteKey(std::string_view key) {
  sqlite3_stmt* stmt = impl_->erase.get();
  if (bindText(stmt, 1, key) != SQLITE_OK) {
    impl_->logError("deleteKey", sqlite3_errmsg(impl_->db.get()));
    sqlite3_clear_bindings(stmt);
    return false;
  }
  return impl_->write("deleteKey", stmt);
}

}  // namespace platform
