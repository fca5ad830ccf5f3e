#pragma once

#include <string>

#include "frame/ComponentSingleton.h"

namespace services {

// The tell-a-friend service: a text message with the app's short link.
// Nothing in the app calls it yet.
class EXNativeService : public frame::ComponentSingleton<EXNativeService> {
 public:
  // The short link a text message ends with; a deployment setting.
  static constexpr const char* shareSMSLink =
      "https://play.google.com/store/apps/details?id=com.varo.scoreboard";

  // Opens the message composer on `msg`, a line break and the short link;
  // where there is no composer (the desktop) the "not supported" alert.
  void SendTellFriendSMS(const std::string& msg);
};

}  // namespace services
