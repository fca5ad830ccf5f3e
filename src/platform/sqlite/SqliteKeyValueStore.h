#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace platform {

// The KeyValueStore on disk: one SQLite database file in WAL mode, one
// synchronous transaction per write. Main thread only.
//
// Integers are stored as SQLite INTEGER and strings as TEXT of exact bytes
// (embedded NULs and invalid UTF-8 survive). Run-time failures are reported on
// stderr and through the return value; they never throw.
class SqliteKeyValueStore : public engine::KeyValueStore {
 public:
  // Opens the database at path, creating it if the file does not exist.
  // Returns nullptr and sets *error (if error is not null) when the file
  // cannot be opened, is read-only or is not a SQLite database; an existing
  // file is then left exactly as it was.
  static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path, std::string* error);

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  bool hasKey(std::string_view key) const override;
  std::int64_t getInt(std::string_view key) const override;
  std::string getString(std::string_view key) const override;
  bool setInt(std::string_view key, std::int64_t value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool deleteKey(std::string_view key) override;

 private:
  struct Impl;
  explicit SqliteKeyValueStore(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
