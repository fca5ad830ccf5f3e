#pragma once

// Running the built app from a test, and reading what it stored.

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace apptest {

struct AppResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the binary built next to the tests with `args` (shell-quoted by the caller).
AppResult runApp(const std::string& args);

// The binary started with `args` (not quoted: one argument each), its
// output into `log`; running until stopApp or waitApp.
struct RunningApp {
  int pid = -1;
};
RunningApp startApp(const std::vector<std::string>& args, const std::filesystem::path& log);
// Sends `signal` (0: none) and waits at most `seconds` for the exit status;
// -1 when it did not exit in time (it is then killed).
int stopApp(RunningApp& app, int signal, int seconds = 60);

// Every row of the store file: key -> "type:value", as SQLite types it.
std::map<std::string, std::string> readStore(const std::filesystem::path& file);

// Makes a store file as the app makes it, holding `shoes` saved shoes titled
// `title` of `hands` hands each and the HistoryNumber `number`; the review
// question is answered already, so nothing opens over the board.
void seedStore(const std::filesystem::path& file, int shoes, int hands, int number,
               const std::string& title = "");

// A text value of the store file; empty when the key is not there.
std::string storedText(const std::filesystem::path& file, const std::string& key);

struct Spawned {
  pid_t pid = -1;
  std::filesystem::path log;  // stdout and stderr
};

// Starts the app with `args`; `fileLimit` > 0 sets RLIMIT_FSIZE in the child.
Spawned spawnApp(std::vector<std::string> args, const std::filesystem::path& log,
                 rlim_t fileLimit = 0);

// The raw wait status, or -1 when the child is still running after `limit`
// (it is then killed).
int waitAtMost(pid_t pid, std::chrono::seconds limit);

}  // namespace apptest
