#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "history/VaroHistory.h"

namespace history {

// The saved-shoe list last read from or written to the store, with its exact
// text. Store objects are made one after another (every save makes a new one,
// and so does each history popup), and each loads the list: while the stored
// text is unchanged, that load shares the list instead of parsing megabytes
// (its holders copy it before they change it). Keyed by the bytes alone, so
// it holds for any store. Main thread only.
class HistoryListCache {
 public:
  using List = std::shared_ptr<std::vector<VaroHistory>>;
  using Text = std::shared_ptr<const std::string>;

  // The remembered list when `text` is the remembered text (the very buffer,
  // or the same bytes), else null.
  static List find(const Text& text);
  // Remembers the text and the list it reads as.
  static void remember(Text text, List list);
  // Lets go of the list when it is the remembered one, so that a holder
  // about to change it (and write it) need not copy it; the text is kept
  // for the buffer but no longer matches.
  static void release(const List& list);
  // Writes the list as text, hands the text to `store` (which may keep the
  // very buffer) and, when that succeeded, remembers it with the list; when
  // it failed, remembers nothing.
  static bool writeThrough(const List& list, const std::function<bool(const Text& text)>& store);
  static void clear();
};

}  // namespace history
