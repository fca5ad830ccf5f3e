// The history store with a full history (1000 shoes x 99 hands, about 8 MB
// of JSON): loading it into the shoe records, saving it into the SQLite
// store, reloading it through a new store object, and the store's part of
// a new shoe. SCOREBOARD_HISTORY_JSON names a file to load instead of the
// generated history (for example the one of ../shared/bench/gen_history.py).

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

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "history/VaroHistoryManager.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace {

using history::VaroHistory;
using history::VaroHistoryManager;

// A history like the app's own: numbered titles with a few user-edited ones
// (some Chinese), short memos with every kind of text, real-game odds.
std::vector<VaroHistory> generatedHistory(int shoes, int hands) {
  static const char* const kTitles[] = {"澳门 第3桌", "百家樂 長龍", "庄闲 记录", "永利 VIP 8號檯",
                                        "周末 夜场"};
  static const char* const kMemos[] = {"",
                                       "",
                                       "",
                                       "庄连六把，闲对两次",
                                       "長龍 after hand 40",
                                       "dealer said \"shuffle\" at C:\\shoe\\7",
                                       "line one\nline two",
                                       "tab\there",
                                       "好路 👍"};
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<VaroHistory> list;
  history::LocalDateTime when{2024, 1, 2, 9, 30, 0};
  for (int i = 1; i <= shoes; ++i) {
    VaroHistory shoe;
    std::string number = std::to_string(i);
    for (int at = static_cast<int>(number.size()) - 3; at > 0; at -= 3) number.insert(at, ",");
    shoe.setTitle(u(random) < 0.05 ? kTitles[random() % std::size(kTitles)] : "No. " + number);
    shoe.setMemo(kMemos[random() % std::size(kMemos)]);
    when.minute = (when.minute + 17) % 60;
    when.day = 1 + i % 28;
    shoe.setCreationTime(when);
    for (int h = 0; h < hands; ++h) {
      const double r = u(random);
      shoe.Results().push_back({u(random) < 0.5, u(random) < 0.0747, u(random) < 0.0747,
                                u(random) < 0.34,
                                r < 0.4586   ? history::VaroHistoryMarkType::Banker
                                : r < 0.9048 ? history::VaroHistoryMarkType::Player
                                             : history::VaroHistoryMarkType::Tie});
    }
    list.push_back(std::move(shoe));
  }
  return list;
}

// The history's JSON text: the named file, or the generated history written.
const std::string& historyText() {
  static const std::string text = [] {
    if (const char* path = getenv("SCOREBOARD_HISTORY_JSON")) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      return bytes.str();
    }
    return history::writeHistories(generatedHistory(VaroHistoryManager::kMaxHistorys, 99));
  }();
  return text;
}

std::vector<VaroHistory> historyList() {
  std::vector<VaroHistory> list;
  std::string error;
  if (!history::readHistories(historyText(), list, &error)) engine::Log::error(error);
  return list;
}

// A SQLite store in a fresh temp dir, installed as the app's store.
class InstalledSqliteStore {
 public:
  explicit InstalledSqliteStore(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "histbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      state.SkipWithError("mkdtemp failed");
      return;
    }
    _dir = pattern;
    std::string error;
    _store = platform::SqliteKeyValueStore::open((_dir / "bench.db").string(), &error);
    if (!_store) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::Services::setKeyValueStore(_store.get());
  }
  ~InstalledSqliteStore() {
    engine::Services::setKeyValueStore(nullptr);
    _store.reset();
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
  }
  platform::SqliteKeyValueStore* get() { return _store.get(); }

 private:
  std::filesystem::path _dir;
  std::unique_ptr<platform::SqliteKeyValueStore> _store;
};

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
    if (!store.get()->setString(VaroHistoryManager::kHistoryKey, text)) {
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
  store.get()->setString(VaroHistoryManager::kHistoryKey, historyText());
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
  store.get()->setString(VaroHistoryManager::kHistoryKey, historyText());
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
