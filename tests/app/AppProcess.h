#pragma once

// Running the built app from a test, and reading what it stored.

#include <filesystem>
#include <map>
#include <string>

namespace apptest {

struct AppResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the binary built next to the tests with `args` (shell-quoted by the caller).
AppResult runApp(const std::string& args);

// Every row of the store file: key -> "type:value", as SQLite types it.
std::map<std::string, std::string> readStore(const std::filesystem::path& file);

// A text value of the store file; empty when the key is not there.
std::string storedText(const std::filesystem::path& file, const std::string& key);

}  // namespace apptest
