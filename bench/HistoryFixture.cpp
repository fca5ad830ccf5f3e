/*
 * Supplies the benchmarks' saved history and a throwaway SQLite store to hold it. historyText()
 * fixes one text for the whole process, generated or read from a file, and historyList() parses
 * that same text, so records and stored bytes agree. InstalledSqliteStore registers its store with
 * Services while it lives; if setup fails it marks the benchmark skipped and get() returns null.
 */
#include "HistoryFixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/Services.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"

namespace benchfixture {

using history::VaroHistory;
using history::VaroHistoryManager;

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
  // The fixed seed repeats the same draws on each run, so timings compare like with like.
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<VaroHistory> list;
  history::LocalDateTime when{2024, 1, 2, 9, 30, 0};
  for (int i = 1; i <= shoes; ++i) {
    VaroHistory shoe;
    std::string number = std::to_string(i);
    // Works from the right, so an insertion does not shift the positions still to come: 1000
    // becomes 1,000, while 999 starts at 0 and stays as it is.
    for (int at = static_cast<int>(number.size()) - 3; at > 0; at -= 3) number.insert(at, ",");
    shoe.setTitle(u(random) < 0.05 ? kTitles[random() % std::size(kTitles)] : "No. " + number);
    shoe.setMemo(kMemos[random() % std::size(kMemos)]);
    // Minutes wrap without carrying into the hour, and days stay within 1 to 28, valid in any
    // month: shoe 1 gets day 2, 9:47.
    when.minute = (when.minute + 17) % 60;
    when.day = 1 + i % 28;
    shoe.setCreationTime(when);
    for (int h = 0; h < hands; ++h) {
      const double r = u(random);
      // Braces evaluate left to right, which keeps the draw order fixed. r splits into Banker
      // 45.86%, Player 44.62% and Tie 9.52%.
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

InstalledSqliteStore::InstalledSqliteStore(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "histbench-XXXXXX").string();
  // mkdtemp rewrites the X's in place; until it succeeds _dir stays empty and the destructor
  // removes nothing.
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

InstalledSqliteStore::~InstalledSqliteStore() {
  // Unregisters the store before destroying it, and closes the file before its directory is
  // removed.
  engine::Services::setKeyValueStore(nullptr);
  _store.reset();
  std::error_code ignored;
  if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
}

}  // namespace benchfixture
