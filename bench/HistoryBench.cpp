// The history store with a full history (1000 shoes x 99 hands, about 8 MB
// of JSON): loading it into the shoe records, saving it into the SQLite
// store, reloading it through a new store object, and the store's part of
// a new shoe. SCOREBOARD_HISTORY_JSON names a file to load instead of the
// generated history (for example the one of ../shared/bench/gen_history.py).

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "HistoryFixture.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryManager.h"
#include "platform/desktop/HeapSetup.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

using DefineManager::PrefsKey;

namespace {

using benchfixture::historyList;
using benchfixture::historyText;
using benchfixture::InstalledSqliteStore;
using history::VaroHistory;
using history::VaroHistoryManager;

// Parse and check the full history into the records: the path of a text
// that is not the cached one. The list read last run is freed outside the
// timing, as a load starts with an empty list.
void BM_HistoryLoad(benchmark::State& state) {
  const std::string& text = historyText();
  std::vector<VaroHistory> list;
  std::string error;
  for (auto _ : state) {
    if (!history::readHistories(text, list, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    std::vector<VaroHistory>().swap(list);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["shoes"] = static_cast<double>(historyList().size());
}
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);

// What the heap keeps after a full-history load, the list freed, with the
// heap set up as the app sets it: the parser's buffers for an 8 MB text are
// tens of megabytes, and free blocks the heap holds on to stay private memory
// of the run (`heap_free_mb`, about none when they go back to the system).
void BM_HistoryLoadHeapKept(benchmark::State& state) {
  platform::setUpHeap();
  const std::string& text = historyText();
  std::string error;
  double kept = 0;
  for (auto _ : state) {
    {
      std::vector<VaroHistory> list;
      if (!history::readHistories(text, list, &error)) {
        state.SkipWithError(error.c_str());
        break;
      }
    }
    state.PauseTiming();
    kept = std::max(kept, static_cast<double>(mallinfo2().fordblks) / (1 << 20));
    state.ResumeTiming();
  }
  state.counters["heap_free_mb"] = kept;
}
BENCHMARK(BM_HistoryLoadHeapKept)->Unit(benchmark::kMillisecond);

// Serialize the full history and commit it into the SQLite store (flush
// waits for the writer thread, so the commit is counted). Two lists that
// differ in one title alternate, so every write changes the stored bytes.
void BM_HistorySave(benchmark::State& state) {
  InstalledSqliteStore store(state);
  if (!store.get()) return;
  std::vector<VaroHistory> lists[2] = {historyList(), historyList()};
  lists[1].back().setTitle("renamed");
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string text = history::writeHistories(lists[i++ & 1]);
    if (!store.get()->setString(PrefsKey::VaroHistory, text)) {
      state.SkipWithError("setString failed");
      break;
    }
    store.get()->flush();
    if (!store.get()->takeFailedWrites().empty()) {
      state.SkipWithError("the commit failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * historyText().size()));
}
BENCHMARK(BM_HistorySave)->Unit(benchmark::kMillisecond);

// A new store object over the unchanged stored history (the cached path).
void BM_HistoryManagerReload(benchmark::State& state) {
  InstalledSqliteStore store(state);
  if (!store.get()) return;
  store.get()->setString(PrefsKey::VaroHistory, historyText());
  store.get()->flush();
  VaroHistoryManager first;  // reads and caches the text
  if (first.Histories().empty()) state.SkipWithError("the history did not load");
  for (auto _ : state) {
    VaroHistoryManager manager;
    benchmark::DoNotOptimize(manager.Histories().data());
  }
}
BENCHMARK(BM_HistoryManagerReload)->Unit(benchmark::kMillisecond);

// The store's part of the frame in which a new shoe begins on a full
// history: the shoe is added (the list serialized and handed to the store)
// and a new store object loads the list again. The commit runs on the
// store's writer thread meanwhile, as in the app. worst_frame_ms is the
// slowest iteration.
void BM_HistoryStoreNewShoeWorstFrame(benchmark::State& state) {
  InstalledSqliteStore store(state);
  if (!store.get()) return;
  store.get()->setString(PrefsKey::VaroHistory, historyText());
  store.get()->flush();
  engine::World world;  // the title and memo are localized texts
  auto manager = std::make_unique<VaroHistoryManager>();
  double worst = 0;
  int number = VaroHistoryManager::kMaxHistorys;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    manager->insertDataIsMarkType(history::VaroHistoryMarkType::Banker);
    if (!manager->addData(++number)) {
      state.SkipWithError("addData failed");
      break;
    }
    manager = std::make_unique<VaroHistoryManager>();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
  }
  store.get()->flush();
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_HistoryStoreNewShoeWorstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
