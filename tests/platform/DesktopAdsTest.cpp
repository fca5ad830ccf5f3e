// The desktop's ad and messaging services: no videos (said once, never
// answered), no messaging SDK.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/desktop/DesktopAds.h"

// Runs the desktop services for ads and messaging directly, then through the engine's service
// registry. Log lines and callbacks are captured in locals, so a test can count what was said and
// what was answered. The log sink and the registry are shared by the process, so each test that
// changes one puts it back.
TEST(DesktopAdsTest, TheAdServiceSaysOnceThatThereIsNoneAndNeverAnswers) {
  std::vector<std::string> logged;
  auto previous = engine::Log::setSink(
      [&](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
  platform::DesktopAdService ads;
  int answers = 0;
  ads.init("4000002");
  ads.show([&](engine::AdShowResult) { ++answers; });
  ads.show([&](engine::AdShowResult) { ++answers; });
  engine::Log::setSink(previous);
  EXPECT_EQ(logged, std::vector<std::string>{"no ad service"});
  EXPECT_EQ(answers, 0);
}

TEST(DesktopAdsTest, MessagingReportsTheSdkMissing) {
  platform::DesktopMessaging messaging;
  std::optional<engine::DependencyStatus> status;
  // The status is checked right after this call, so the callback has to run before
  // checkDependencies() returns.
  messaging.checkDependencies([&](engine::DependencyStatus s) { status = s; });
  EXPECT_EQ(status, engine::DependencyStatus::UnavailableMissing);
}

TEST(DesktopAdsTest, InstallingPutsBothInPlaceOfTheDefaults) {
  platform::installDesktopAds();
  EXPECT_NE(dynamic_cast<platform::DesktopAdService*>(&engine::Services::adService()), nullptr);
  EXPECT_NE(dynamic_cast<platform::DesktopMessaging*>(&engine::Services::messaging()), nullptr);
  // Takes the installed services out again, so that tests running later in this process do not
  // meet them.
  engine::Services::setAdService(nullptr);
  engine::Services::setMessaging(nullptr);
}
