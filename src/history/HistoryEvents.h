#pragma once

#include "engine/Event.h"

namespace history {

class VaroHistory;

// The class-wide events through which the saved-shoe list and the viewer
// (and an import) tell the scoreboard controller what they changed, so that
// it repeats each change on its own store object. The list and viewer raise
// them; the controller subscribes while it is enabled.
struct HistoryEvents {
  // A saved shoe was deleted in the list (its index, 0 the oldest).
  static inline engine::Event<int> deleteHistory;
  // A saved shoe was picked for viewing.
  static inline engine::Event<> openHistory;
  // Every saved shoe was deleted in the list.
  static inline engine::Event<> deleteAllHistory;
  // The viewer saved an edited title or memo (index, the edited shoe).
  static inline engine::Event<int, const VaroHistory&> changeHistory;
  // The viewer cleared its paper.
  static inline engine::Event<> clearHistory;
  // The viewer closed.
  static inline engine::Event<> closeHistory;
  // Saved shoes came into the store from outside the list and the viewer
  // (an import, HistoryTransfer): the controller reads the list again.
  static inline engine::Event<> importHistory;
};

}  // namespace history
