#pragma once

namespace DefineManager {

// The app's identity, constants only. Deployment settings: the contact address
// and the activity class belong to the build. The title that mails carry is
// the text table's (TextManager::_strAppTitle, in the run's language), so it
// is read there, not kept here.
#ifndef SCOREBOARD_VERSION
#error "the build names the app's version (SCOREBOARD_VERSION)"
#endif

class AppInfo {
 public:
  // Set by the build from the project's version.
  static constexpr const char* Version = SCOREBOARD_VERSION;
  static constexpr const char* ContactUsEmail = "support@varoscoreboard.example";
  static constexpr const char* MainActivity = "com.varo.scoreboard.MainActivity";
};

}  // namespace DefineManager
