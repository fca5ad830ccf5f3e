#pragma once

#include <string>

#include "frame/TextManager.h"

namespace DefineManager {

// The app's identity. Deployment settings: the contact address and the
// activity class belong to the build.
#ifndef SCOREBOARD_VERSION
#error "the build names the app's version (SCOREBOARD_VERSION)"
#endif

class AppInfo {
 public:
  // Set by the build from the project's version.
  static constexpr const char* Version = SCOREBOARD_VERSION;
  static constexpr const char* ContactUsEmail = "support@varoscoreboard.example";
  static constexpr const char* MainActivity = "com.varo.scoreboard.MainActivity";

  // The app title of the text table.
  static std::string ProjectTitle() { return frame::TextManager::Instance()->_strAppTitle; }
};

}  // namespace DefineManager
