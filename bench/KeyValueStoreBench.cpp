// Cost of the SQLite store on a real file in the temp directory: what a
// write costs the calling thread, how long until it is durable, reads and
// opening.

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

constexpr std::size_t kLarge = 8 << 20;  // the saved shoes
constexpr std::size_t kShoe = 8 << 10;   // the live shoe

class StoreInTempDir {
 public:
  explicit StoreInTempDir(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("mkdtemp failed");
      return;
    }
    dir_ = pattern;
    reopen(state);
  }
  ~StoreInTempDir() {
    store_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  platform::SqliteKeyValueStore* get() { return store_.get(); }

  // Commits what is pending and closes the file.
  void close() { store_.reset(); }
  // Closes the store and opens the file again.
  void reopen(benchmark::State& state) {
    close();
    std::string error;
    store_ = platform::SqliteKeyValueStore::open((dir_ / "bench.db").string(), &error);
    if (!store_) state.SkipWithError(error.c_str());
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::SqliteKeyValueStore> store_;
};

std::string valueOf(std::size_t size, char seed) {
  std::string value(size, '\0');
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>(seed + i * 7);
  return value;
}

// Waits for the commit of a write; false (and the benchmark skipped) when
// it was refused or failed.
bool committed(benchmark::State& state, platform::SqliteKeyValueStore& store, bool accepted) {
  store.flush();
  if (accepted && store.takeFailedWrites().empty()) return true;
  state.SkipWithError("write failed");
  return false;
}

bool writeDurably(benchmark::State& state, platform::SqliteKeyValueStore& store,
                  const std::string& value) {
  return committed(state, store, store.setString("value", value));
}

// The time setString keeps the calling thread: a value above the threshold
// is copied and queued. The commit is waited for outside the measured time,
// so each write finds the writer idle, as it does between hands.
void BM_SqliteQueueString(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  const auto size = static_cast<std::size_t>(state.range(0));
  // Two values alternate so every write really replaces the stored bytes.
  const std::string values[2] = {valueOf(size, 'a'), valueOf(size, 'b')};
  std::size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool accepted = store.get()->setString("value", values[i++ & 1]);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!committed(state, *store.get(), accepted)) break;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SqliteQueueString)
    ->Arg(kLarge)
    ->Arg(kShoe)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// From setString until the value is committed to disk (setString + flush).
void BM_SqliteDurableString(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  const auto size = static_cast<std::size_t>(state.range(0));
  const std::string values[2] = {valueOf(size, 'a'), valueOf(size, 'b')};
  std::size_t i = 0;
  for (auto _ : state) {
    if (!writeDurably(state, *store.get(), values[i++ & 1])) break;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SqliteDurableString)->Arg(kLarge)->Arg(kShoe)->Unit(benchmark::kMillisecond);

// Reads come from memory: the cost is the copy getString returns.
void BM_SqliteReadString8MB(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  if (!writeDurably(state, *store.get(), valueOf(kLarge, 'a'))) return;
  for (auto _ : state) {
    std::string value = store.get()->getString("value");
    benchmark::DoNotOptimize(value.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLarge));
}
BENCHMARK(BM_SqliteReadString8MB)->Unit(benchmark::kMillisecond);

// Opening reads every key into memory, so the saved shoes are read here.
void BM_SqliteOpenWith8MB(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  if (!writeDurably(state, *store.get(), valueOf(kLarge, 'a'))) return;
  for (auto _ : state) {
    store.close();
    const auto start = std::chrono::steady_clock::now();
    store.reopen(state);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!store.get()) break;
  }
}
BENCHMARK(BM_SqliteOpenWith8MB)->UseManualTime()->Unit(benchmark::kMillisecond);

// Small writes with nothing pending commit before they return.
void BM_SqliteWriteSmallInt(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  std::int64_t n = 0;
  for (auto _ : state) {
    if (!store.get()->setInt("counter", ++n)) {
      state.SkipWithError("setInt failed");
      break;
    }
  }
}
BENCHMARK(BM_SqliteWriteSmallInt)->Unit(benchmark::kMillisecond);

}  // namespace
