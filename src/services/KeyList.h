#pragma once

namespace services {

// The identifiers of the outside services. Deployment settings: a release
// build puts its own accounts' ids here. They are public identifiers that
// every copy of the app carries, not secrets. Only VideoAds_Android is read
// (on every platform); the rest are held for the services' agents.
class KeyList {
 public:
  // Hosted backend: application ids and client keys, US and China editions
  // (40 letters and digits).
  static constexpr const char* ParseId_US = "VaroScoreboardParseApplicationIdUS000001";
  static constexpr const char* ParseId_CN = "VaroScoreboardParseApplicationIdCN000001";
  static constexpr const char* ParseClient_US = "VaroScoreboardParseClientIdUS00000000001";
  static constexpr const char* ParseClient_CN = "VaroScoreboardParseClientIdCN00000000001";

  // Flurry analytics per platform and edition (20 capital letters and digits).
  static constexpr const char* Flurry_Android_US = "VAROANDROIDUS0000001";
  static constexpr const char* Flurry_Android_CN = "VAROANDROIDCN0000001";
  static constexpr const char* Flurry_iOS_US = "VAROIOSUS00000000001";
  static constexpr const char* Flurry_iOS_CN = "VAROIOSCN00000000001";

  // AdMob publishers per platform and edition (15 lower-case hex digits).
  static constexpr const char* ADmob_Android_US = "a0000000000a001";
  static constexpr const char* ADmob_Android_CN = "a0000000000c001";
  static constexpr const char* ADmob_iOS_US = "b0000000000a001";
  static constexpr const char* ADmob_iOS_CN = "b0000000000c001";

  // Game ids of the rewarded-video service (7 digits).
  static constexpr const char* VideoAds_iOS = "4000001";
  static constexpr const char* VideoAds_Android = "4000002";
};

}  // namespace services
