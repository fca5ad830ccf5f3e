#pragma once

namespace frame {

// The pages of the settings popup, by index (there is no 9). The popup
// manager keeps the page the next settings popup opens on, so the pages are
// named here, beside it, and the settings popup builds on both.
enum class SETTING_STATUS {
  SS_MAIN = 0,
  SS_SOUND = 1,
  SS_SCOREBOARD = 2,
  SS_SQUEEZE = 3,
  SS_HOTKEYS = 4,
  SS_ALARMS = 5,
  SS_WRITEAREVIEW = 6,
  SS_VERSION = 7,
  ADMIN = 8,
  VARO_MENU = 10,
  VARO_SETTING = 11,
  MAX = 12
};

}  // namespace frame
