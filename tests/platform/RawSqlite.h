#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testing_support {

// A direct SQLite connection, for looking at a store's file from outside it.
class RawSqlite {
 public:
  enum Mode { kExisting, kCreate };
  explicit RawSqlite(const std::string& path, Mode mode = kExisting) {
    const int flags = SQLITE_OPEN_READWRITE | (mode == kCreate ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
    }
  }
  ~RawSqlite() { sqlite3_close(db_); }
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;

  // The first column of the first row as text; a failure is reported and
  // reads as "<error>".
  std::string queryText(const char* sql, std::optional<std::string_view> param = std::nullopt) {
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      if (param)
        sqlite3_bind_text64(stmt, 1, param->data(), param->size(), SQLITE_STATIC, SQLITE_UTF8);
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result = text ? text : "<null>";
      } else if (rc == SQLITE_DONE) {
        result = "<no row>";
      }
    }
    if (result == "<error>") ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return result;
  }

  // Runs SQL that returns no rows; false (and a reported failure) on error.
  bool exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) ADD_FAILURE() << sql << ": " << (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace testing_support
