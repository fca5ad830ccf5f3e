#pragma once

#include <string>
#include <string_view>

namespace services {

// The app's links; their values are deployment settings. Only web
// addresses are opened (http and https), on every platform.
struct UrlList {
  // The app's store pages.
  static constexpr const char* AppAndroidDownLoadURL =
      "https://play.google.com/store/apps/details?id=com.varo.scoreboard";
  static constexpr const char* AppiOSDownLoadURL = "https://apps.apple.com/app/id0000000000";
  // The app's download page where there is no store: the desktop and the
  // browser (the CMake cache variable SCOREBOARD_DOWNLOAD_URL).
  static constexpr const char* AppDesktopDownLoadURL = SCOREBOARD_DOWNLOAD_URL;
  // The page of the other app that the banners advertise.
  static constexpr const char* ZelDeepLink =
      "https://play.google.com/store/apps/details?id=com.varo.zel";
  // The app's store page as the contact mail and share texts give it.
  static constexpr const char* Share_PlayStoreURL = AppAndroidDownLoadURL;
  static constexpr const char* Share_AppStoreURL = AppiOSDownLoadURL;

  // The version server's base address (scheme, host and path prefix; the
  // request paths are appended to it) unless the run says otherwise: a
  // deployment setting of the build (the CMake cache variable
  // SCOREBOARD_SERVER_URL), empty by default, which leaves the check off.
  static constexpr const char* DefaultCommonURL = SCOREBOARD_SERVER_URL;
  // The environment variable that may name another base address.
  static constexpr const char* CommonURLEnvironment = "SCOREBOARD_SERVER_URL";

  // The base address the version client uses; empty turns the check off.
  static const std::string& CommonURL();
  // Set once at start, before the version client is made (from the command
  // line or CommonURLEnvironment); a trailing '/' is dropped.
  static void setCommonURL(std::string_view url);
};

}  // namespace services
