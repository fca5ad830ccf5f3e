#pragma once

// The full history the benchmarks work on (1000 shoes x 99 hands, about
// 8 MB of JSON) and a real SQLite store to keep it in.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "history/VaroHistory.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace benchfixture {

// A history like the app's own: numbered titles with a few user-edited ones
// (some Chinese), short memos with every kind of text, real-game odds.
std::vector<history::VaroHistory> generatedHistory(int shoes, int hands);

// The history's JSON text: the file SCOREBOARD_HISTORY_JSON names, or the
// generated full history written.
const std::string& historyText();

// historyText() read into the records.
std::vector<history::VaroHistory> historyList();

// A SQLite store in a fresh temp dir, installed as the app's store.
class InstalledSqliteStore {
 public:
  explicit InstalledSqliteStore(benchmark::State& state);
  ~InstalledSqliteStore();
  platform::SqliteKeyValueStore* get() { return _store.get(); }

 private:
  std::filesystem::path _dir;
  std::unique_ptr<platform::SqliteKeyValueStore> _store;
};

}  // namespace benchfixture
