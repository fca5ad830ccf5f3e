/*
 * Holds one list with its text in a function-local static, guarded by a valid flag. A lookup
 * succeeds only while the flag is set and the bytes match.
 */
#include "history/HistoryListCache.h"

#include "history/VaroHistoryCodec.h"

namespace history {

namespace {

struct Entry {
  bool valid = false;
  HistoryListCache::Text text;
  HistoryListCache::List list;
};

Entry& entry() {
  static Entry cached;
  return cached;
}

}  // namespace

HistoryListCache::List HistoryListCache::find(const Text& text) {
  const Entry& cached = entry();
  if (!cached.valid || !text || !cached.text) return nullptr;
  // The pointer test comes first, so the very same buffer is accepted without comparing its bytes.
  if (cached.text != text && *cached.text != *text) return nullptr;
  return cached.list;
}

void HistoryListCache::release(const List& list) {
  Entry& cached = entry();
  if (!list || cached.list != list) return;
  cached.list.reset();
  cached.valid = false;
}

void HistoryListCache::remember(Text text, List list) {
  Entry& cached = entry();
  cached.text = std::move(text);
  cached.list = std::move(list);
  cached.valid = true;
}

bool HistoryListCache::writeThrough(const List& list,
                                    const std::function<bool(const Text& text)>& store) {
  Entry& cached = entry();
  // Dropped before the write, so a store that fails leaves nothing for find to return. The list
  // itself must not be null, as it is dereferenced below.
  cached.valid = false;
  cached.list.reset();
  cached.text.reset();  // its buffer goes back to the heap for this one
  auto text = std::make_shared<std::string>();
  writeHistories(*list, *text);
  if (!store(text)) return false;
  cached.text = std::move(text);
  cached.list = list;
  cached.valid = true;
  return true;
}

void HistoryListCache::clear() {
  entry() = Entry{};
}

}  // namespace history
