#pragma once

#include <string>

#include "history/VaroHistory.h"

namespace history {

// What the saved-shoe list hands the viewer when a row is opened: passed
// by name ("setInit") so that the list needs no more of the viewer than this.
struct ViewerRequest {
  std::string title;  // not shown: the viewer shows the shoe's own title
  VaroHistory history;
  int historyIndex = 0;  // the shoe's index in the saved list, 0 the oldest
};

}  // namespace history
