#pragma once

#include "engine/Event.h"

namespace table {

// The class-wide event that announces a changed setting. The settings store
// raises it (SettingManager::SettingHasChanged) and the table hub names it
// (BaccaratTableManager::SettingHasChanged); both names are this one list of
// handlers, kept below the settings, the table and the marking cards so that
// each can reach it without including the others.
struct SettingEvents {
  static inline engine::Event<> SettingHasChanged;
};

}  // namespace table
