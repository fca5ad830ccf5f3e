// The version check's entry point: every request is announced, a missing
// server is logged once, and the client survives scene loads.

#include <gtest/gtest.h>

#include "services/CommonConnect.h"
#include "services/ServiceFixture.h"
#include "services/UrlList.h"

using services::CommonConnect;

namespace {

// Counts the version requests announced by CommonConnect and checks its log lines. The fixture
// subscribes one counter per test, and the tests then drive the shared client through instance().
struct Counter {
  void count() { ++calls; }
  int calls = 0;
};

class CommonConnectTest : public ServiceFixture {
 protected:
  CommonConnectTest() {
    services::UrlList::setCommonURL("");
    CommonConnect::VersionRequested.subscribe(handler());
  }
  ~CommonConnectTest() override {
    // The event and the URL are static and outlive the test, so both are put back before the
    // counter goes away.
    CommonConnect::VersionRequested.unsubscribe(handler());
    services::UrlList::setCommonURL(services::UrlList::DefaultCommonURL);
  }
  // Each call builds an equal handler, which lets the destructor remove what the constructor
  // added.
  engine::Handler<> handler() { return engine::Handler<>::of(&requests, &Counter::count); }

  Counter requests;
};

}  // namespace

TEST_F(CommonConnectTest, EveryRequestIsAnnouncedAndTheMissingServerLoggedOnce) {
  CommonConnect::instance()->requestGetVersion();
  // Calling by name takes the same path: two announcements, yet one log line.
  EXPECT_TRUE(CommonConnect::instance()->invoke("requestGetVersion"));
  EXPECT_EQ(requests.calls, 2);
  EXPECT_EQ(linesWith("no version server"), 1);
}

TEST_F(CommonConnectTest, TheClientSurvivesASceneLoad) {
  CommonConnect* client = CommonConnect::instance();
  world.loadScene([](engine::World&) {});
  frame();
  EXPECT_EQ(CommonConnect::instance(), client);
}
