#pragma once

#include <string>

#include "frame/TextManager.h"

namespace DefineManager {

// The app's identity. Deployment settings: the contact address and the
// activity class belong to the build.
class AppInfo {
 public:
  static constexpr const char* Version = "2021.2.0";
  static constexpr const char* ContactUsEmail = "support@varoscoreboard.example";
  static constexpr const char* MainActivity = "com.varo.scoreboard.MainActivity";

  // The app title of the text table.
  static std::string ProjectTitle() { return frame::TextManager::Instance()->_strAppTitle; }
};

}  // namespace DefineManager
