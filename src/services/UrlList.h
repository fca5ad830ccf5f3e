#pragma once

namespace services {

// The app's links; their values are deployment settings. Only web
// addresses are opened (http and https), on every platform.
struct UrlList {
  // The app's store pages.
  static constexpr const char* AppAndroidDownLoadURL =
      "https://play.google.com/store/apps/details?id=com.varo.scoreboard";
  static constexpr const char* AppiOSDownLoadURL = "https://apps.apple.com/app/id0000000000";
  // The page of the other app that the banners advertise.
  static constexpr const char* ZelDeepLink =
      "https://play.google.com/store/apps/details?id=com.varo.zel";
  // The app's store page as the contact mail and share texts give it.
  static constexpr const char* Share_PlayStoreURL = AppAndroidDownLoadURL;
};

}  // namespace services
