#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "history/VaroHistory.h"

namespace history {

// The saved-shoe list last read from or written to the store, with its exact
// text. Store objects are made one after another (every save makes a new one,
// and so does each history popup), and each loads the list: while the stored
// text is unchanged, that load copies the list instead of parsing megabytes.
// Keyed by the bytes alone, so it holds for any store. Main thread only.
class HistoryListCache {
 public:
  // Copies the list into `out` when `text` is the remembered text.
  static bool find(std::string_view text, std::vector<VaroHistory>& out);
  // Remembers the text and the list it reads as.
  static void remember(std::string text, std::vector<VaroHistory> list);
  // Writes the list as text into the remembered text's own buffer (a big
  // list is written again without touching fresh memory, which costs more
  // than the writing), hands the text to `store` and, when that succeeded,
  // remembers it with the list; when it failed, remembers nothing.
  static bool writeThrough(const std::vector<VaroHistory>& list,
                           const std::function<bool(std::string_view text)>& store);
  static void clear();
};

}  // namespace history
