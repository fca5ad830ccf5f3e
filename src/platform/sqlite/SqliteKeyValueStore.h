#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

namespace platform {

// The KeyValueStore on disk: one SQLite database file in WAL mode with
// synchronous=FULL, one BEGIN IMMEDIATE ... COMMIT per batch of writes.
//
// Every key is read into memory at open, and reads are served from there:
// they always see the newest value written, committed or not. The store
// assumes no other process changes the file while it is open (the app holds
// a StoreLock for that). Every commit first checks that the path still names
// the file opened (device and inode): once it was removed or replaced, no
// write reaches any file again and each fails, as after damage.
//
// Writes of strings longer than kBackgroundWriteBytes, and every write made
// while earlier ones are still pending, are accepted at once (true) and
// committed in order by a writer thread; a failed one is logged by key and
// reported by takeFailedWrites(). Other writes commit before they return, as
// before: false means the old value is still in memory and on disk. The
// destructor commits everything pending.
//
// The public members are for one thread (the main thread); the connection is
// used by one thread at a time. Integers are stored as SQLite INTEGER and
// strings as TEXT of exact bytes (embedded NULs and invalid UTF-8 survive).
// Run-time failures go to the engine log and the return values; nothing
// throws.
class SqliteKeyValueStore : public engine::KeyValueStore {
 public:
  // Longer string values are committed in the background.
  static constexpr std::size_t kBackgroundWriteBytes = 1024;

  // What open() does with a file (or folder) that may not be written.
  enum class IfReadOnly {
    kRefuse,
    // Its values are read, and writes are kept in memory only: they return
    // true and are never reported as failed.
    kKeepChangesInMemory,
  };

  // Opens the database at path, creating it if the file is missing or empty.
  // The file is looked at before anything writes to it: one that is not a
  // SQLite database (a file of a few bytes included), fails the integrity
  // check, or holds anything but this store's table (other columns, views,
  // other tables) is refused. Returns nullptr and sets *error (if error is
  // not null) when the file is refused or cannot be opened; an existing file
  // is then left exactly as it was. A second process opening the same new
  // file at once waits for the first one's setup.
  static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path, std::string* error,
                                                   IfReadOnly ifReadOnly = IfReadOnly::kRefuse);

  // Opens an existing file as open() does, for reading only: nothing is
  // written to it, not even its table or journal mode, so it may be read
  // beside a copy of the app that has it open and writes to it. Writes are
  // kept in memory only (readOnly() is true).
  static std::unique_ptr<SqliteKeyValueStore> openForReading(const std::string& path,
                                                             std::string* error);

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  // From now on every write is accepted at once and committed by the writer
  // thread, as large ones are: the calling thread never waits for the disk,
  // and failures come only through takeFailedWrites() (the value read back
  // stays the newest one given). The app runs so, as a frame cannot wait for
  // a commit; the default keeps small writes synchronous.
  void commitAllInBackground();

  bool hasKey(std::string_view key) const override;
  bool hasString(std::string_view key) const override;
  std::int64_t getInt(std::string_view key) const override;
  std::string getString(std::string_view key) const override;
  bool setInt(std::string_view key, std::int64_t value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool deleteKey(std::string_view key) override;
  // The buffer the store keeps (strings read from the file carry spare
  // capacity for readers that look past the end); a shared one given is
  // kept as it is.
  std::shared_ptr<const std::string> getSharedString(std::string_view key) const override;
  bool setSharedString(std::string_view key, std::shared_ptr<const std::string> value) override;
  // REAL and BLOB rows (left by other software) are kept whole in memory
  // too, and written back with their storage class.
  std::optional<StoredValue> getStoredValue(std::string_view key) const override;
  bool setStoredValue(std::string_view key, const StoredValue& value) override;

  // Opened read-only (see IfReadOnly): nothing of this run is kept.
  bool readOnly() const;
  // A commit found the file damaged (SQLite's corrupt or not-a-database
  // errors): from then on nothing is written to the file, not even a
  // checkpoint at close, and every write fails (memory keeps the value).
  bool damaged() const;
  // Some write of this run, synchronous or in the background, did not reach
  // the file.
  bool someWriteFailed() const;

  // A batch is one transaction: committed at once when nothing is pending
  // (and the writes are not all in the background), else by the writer in
  // order. Should the writer's transaction fail, a batch is retried whole or
  // fails whole; its keys then read as before it. Kept in memory when read-only.
  BatchTicket commitBatch(engine::KeyValueBatch batch) override;
  BatchState batchState(BatchTicket ticket) const override;

  std::size_t pendingWrites() const override;
  void flush() override;
  std::vector<std::string> takeFailedWrites() override;

 private:
  struct Impl;
  explicit SqliteKeyValueStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
