/*
 * Drives the built app from tests as a child process and works on its SQLite store from outside.
 * runApp goes through a shell and blocks until the output ends, while spawnApp forks directly and
 * returns at once, with startApp as a thin wrapper. A spawned child stays unreaped until a waitpid
 * collects it, which waitAtMost does, for stopApp too. seedStore creates the kv table, so it
 * belongs before the app's first start on that file.
 */
#include "AppProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "history/VaroHistoryCodec.h"

namespace apptest {

void seedStore(const std::filesystem::path& file, int shoes, int hands, int number,
               const std::string& title) {
  std::vector<history::VaroHistory> list(static_cast<std::size_t>(shoes));
  for (history::VaroHistory& shoe : list) {
    if (!title.empty()) shoe.setTitle(title);
    shoe.Results().resize(static_cast<std::size_t>(hands));
  }
  const std::string text = history::writeHistories(list);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return;
  const std::string rows = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                           "INSERT INTO kv VALUES('HistoryNumber', " +
                           std::to_string(number) + "), ('WriteReview', 1);";
  sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO kv VALUES('VaroHistory', ?)", -1, &insert, nullptr);
  // SQLITE_STATIC makes SQLite read `text` in place, so the string has to outlive the step.
  sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  sqlite3_step(insert);
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

AppResult runApp(const std::string& args) {
  const char* bin = SCOREBOARD_BIN;  // the binary built next to the tests
  AppResult run;
  const std::string command = std::string("'") + bin + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

RunningApp startApp(const std::vector<std::string>& args, const std::filesystem::path& log) {
  return {spawnApp(args, log).pid};
}

int stopApp(RunningApp& app, int signal, int seconds) {
  // kill would take pid -1 as every process it may signal and 0 as the caller's own group. A
  // stopped app holds -1, so a second call ends here.
  if (app.pid <= 0) return -1;
  if (signal != 0) ::kill(app.pid, signal);
  const int raw = waitAtMost(app.pid, std::chrono::seconds(seconds));
  app.pid = -1;
  return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::map<std::string, std::string> readStore(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it still needs closing.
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
  // rfind at position 0 tests the prefix only: "text:udid" gives "udid", while "integer:1" gives
  // an empty string, as a missing key does.
  if (it == rows.end() || it->second.rfind("text:", 0) != 0) return "";
  return it->second.substr(5);
}

Spawned spawnApp(std::vector<std::string> args, const std::filesystem::path& log,
                 rlim_t fileLimit) {
  std::vector<char*> argv;
  std::string bin = SCOREBOARD_BIN;
  argv.push_back(bin.data());
  // `args` is this function's own copy, so the pointers stay valid up to execv.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // Set after the fork, so the limit binds the child and not the tests; 0 leaves the inherited
    // one.
    if (fileLimit > 0) {
      const rlimit limit{fileLimit, fileLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execv(bin.c_str(), argv.data());
    ::_exit(127);
  }
  // Only the parent gets here, as the child ends in execv or _exit. A failed fork comes back as
  // pid -1.
  return {pid, log};
}

int waitAtMost(pid_t pid, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL cannot be ignored, so the blocking waitpid that follows returns, and it reaps the
  // child.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace apptest
