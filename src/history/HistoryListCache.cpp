#include "history/HistoryListCache.h"

#include "history/VaroHistoryCodec.h"

namespace history {

namespace {

struct Entry {
  bool valid = false;
  std::string text;
  HistoryListCache::List list;
};

Entry& entry() {
  static Entry cached;
  return cached;
}

}  // namespace

HistoryListCache::List HistoryListCache::find(std::string_view text) {
  const Entry& cached = entry();
  if (!cached.valid || cached.text != text) return nullptr;
  return cached.list;
}

void HistoryListCache::release(const List& list) {
  Entry& cached = entry();
  if (!list || cached.list != list) return;
  cached.list.reset();
  cached.valid = false;
}

void HistoryListCache::remember(std::string text, List list) {
  Entry& cached = entry();
  cached.text = std::move(text);
  cached.list = std::move(list);
  cached.valid = true;
}

bool HistoryListCache::writeThrough(const List& list,
                                    const std::function<bool(std::string_view text)>& store) {
  Entry& cached = entry();
  cached.valid = false;
  cached.list.reset();
  writeHistories(*list, cached.text);
  if (!store(cached.text)) return false;
  cached.list = list;
  cached.valid = true;
  return true;
}

void HistoryListCache::clear() {
  entry() = Entry{};
}

}  // namespace history
