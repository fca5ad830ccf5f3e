// Cost of the SQLite store's synchronous writes and large reads on a real
// file in the temp directory.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

constexpr std::size_t kLarge = 8 << 20;

class StoreInTempDir {
 public:
  explicit StoreInTempDir(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("mkdtemp failed");
      return;
    }
    dir_ = pattern;
    std::string error;
    store_ = platform::SqliteKeyValueStore::open((dir_ / "bench.db").string(), &error);
    if (!store_) state.SkipWithError(error.c_str());
  }
  ~StoreInTempDir() {
    store_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  platform::SqliteKeyValueStore* get() { return store_.get(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<platform::SqliteKeyValueStore> store_;
};

std::string largeValue(char seed) {
  std::string value(kLarge, '\0');
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>(seed + i * 7);
  return value;
}

void BM_SqliteWriteString8MB(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  // Two values alternate so every write really replaces the stored bytes.
  const std::string values[2] = {largeValue('a'), largeValue('b')};
  std::size_t i = 0;
  for (auto _ : state) {
    if (!store.get()->setString("large", values[i++ & 1])) {
      state.SkipWithError("setString failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLarge));
}
BENCHMARK(BM_SqliteWriteString8MB)->Unit(benchmark::kMillisecond);

void BM_SqliteReadString8MB(benchmark::State& state) {
  StoreInTempDir store(state);
  if (!store.get()) return;
  if (!store.get()->setString("large", largeValue('a'))) {
    state.SkipWithError("setString failed");
    return;
  }
  for (auto _ : state) {
    std::string value = store.get()->getString("large");
    benchmark::DoNotOptimize(value.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLarge));
}
BENCHMARK(BM_SqliteReadString8MB)->Unit(benchmark::kMillisecond);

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
