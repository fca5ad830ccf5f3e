#include <gtest/gtest.h>

#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"

namespace {

class OpeningUrlOpener final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string&) override { return true; }
};

class EnglishDevice final : public engine::DeviceInfo {
 public:
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return {}; }
};

class FixedTime final : public engine::RealTime {
 public:
  double seconds() const override { return 42; }
};

}  // namespace

// A run's backends go right after this call: none of them may still be reached.
TEST(Services, UninstallAllPutsEveryServiceBackToItsDefault) {
  using engine::Services;
  engine::MemoryKeyValueStore store;
  OpeningUrlOpener opener;
  EnglishDevice device;
  FixedTime time;
  Services::setKeyValueStore(&store);
  Services::setUrlOpener(&opener);
  Services::setDeviceInfo(&device);
  Services::setRealTime(&time);
  // Shows that installing took effect; without it the store's inequality below could pass with
  // nothing ever installed.
  ASSERT_EQ(&Services::keyValueStore(), &store);

  Services::uninstallAll();

  EXPECT_NE(&Services::keyValueStore(), &store);
  EXPECT_FALSE(Services::urlOpener().openUrl("https://example.com"));
  EXPECT_EQ(Services::deviceInfo().preferredLanguage(), "");
  EXPECT_NE(&Services::realTime(), &time);
}
