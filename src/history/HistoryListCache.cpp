#include "history/HistoryListCache.h"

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

void HistoryListCache::clear() {
  entry() = Entry{};
}

}  // namespace history
