/*
 * Runs the built program through a shell pipe and reads its SQLite store back as strings. Trouble
 * comes back as a value, not a test failure: status -1, an empty map or an empty string, so
 * callers must assert on what they get.
 */
#include "AppProcess.h"

#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>

namespace apptest {

AppResult runApp(const std::string& args) {
  const char* bin = SCOREBOARD_BIN;  // the binary built next to the tests
  AppResult run;
  const std::string command = std::string("'") + bin + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  // -1 means the shell did not exit normally, and also that the pipe never opened.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::map<std::string, std::string> readStore(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle that must be closed.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, typeof(value) || ':' || value FROM kv", -1, &stmt,
                         nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

std::string storedText(const std::filesystem::path& file, const std::string& key) {
  const auto rows = readStore(file);
  const auto it = rows.find(key);
  // A value of another type, such as "integer:1", also gives an empty string.
  if (it == rows.end() || it->second.rfind("text:", 0) != 0) return "";
  return it->second.substr(5);
}

}  // namespace apptest
