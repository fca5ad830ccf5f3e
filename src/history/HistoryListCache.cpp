#include "history/HistoryListCache.h"

#include "history/VaroHistoryCodec.h"

namespace history {

namespace {

struct Entry {
  bool valid = false;
  std::string text;
  std::vector<VaroHistory> list;
};

Entry& entry() {
  static Entry cached;
  return cached;
}

}  // namespace

bool HistoryListCache::find(std::string_view text, std::vector<VaroHistory>& out) {
  const Entry& cached = entry();
  if (!cached.valid || cached.text != text) return false;
  out = cached.list;
  return true;
}

void HistoryListCache::remember(std::string text, std::vector<VaroHistory> list) {
  Entry& cached = entry();
  cached.text = std::move(text);
  cached.list = std::move(list);
  cached.valid = true;
}

bool HistoryListCache::writeThrough(const std::vector<VaroHistory>& list,
                                    const std::function<bool(std::string_view text)>& store) {
  Entry& cached = entry();
  cached.valid = false;
  writeHistories(list, cached.text);
  if (!store(cached.text)) return false;
  cached.list = list;
  cached.valid = true;
  return true;
}

void HistoryListCache::clear() {
  entry() = Entry{};
}

}  // namespace history
