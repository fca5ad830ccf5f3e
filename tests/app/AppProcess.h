#pragma once

// Running the built app from a test, and reading what it stored.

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

// A text value of the store file; empty when the key is not there.
std::string storedText(const std::filesystem::path& file, const std::string& key);

}  // namespace apptest
