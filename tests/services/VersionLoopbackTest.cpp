// The version check end to end: the real HTTP client against a server on
// 127.0.0.1 in this process.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame/DefineManager/PrefsKey.h"
#include "platform/SilentListener.h"
#include "platform/curl/CurlHttpClient.h"
#include "services/VersionFixture.h"

using DefineManager::PrefsKey;

using namespace std::chrono_literals;

namespace {

// Answers get_version.asp with `answer` and keeps every request line.
class VersionServer {
 public:
  // The handler runs on the server's thread while the test runs on its own, so the answer, the
  // status and the recorded targets are touched under _mutex alone.
  VersionServer() {
    _server.Get("/api/get_version.asp",
                [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(_mutex);
                  _targets.push_back(req.target);
                  res.status = _status;
                  res.set_content(_answer, "text/html");
                });
    // The port is bound before the thread starts, so _port is set by the time base() can be
    // called. The wait after the thread starts keeps the constructor from returning until the
    // server runs, so stop() does not meet one still starting.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~VersionServer() { stop(); }
  void stop() {
    // A test may stop the server itself; after the join the thread is no longer joinable, so the
    // destructor's second call does nothing.
    if (!_thread.joinable()) return;
    _server.stop();
    _thread.join();
  }

  void answer(std::string body, int status = 200) {
    std::lock_guard lock(_mutex);
    _answer = std::move(body);
    _status = status;
  }
  // Returns a copy made under the lock, because the server thread may append while the caller
  // reads.
  std::vector<std::string> targets() {
    std::lock_guard lock(_mutex);
    return _targets;
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api"; }

 private:
  httplib::Server _server;
  std::mutex _mutex;
  std::string _answer;
  int _status = 200;
  std::vector<std::string> _targets;
  int _port = 0;
  std::thread _thread;
};

// The 600 ms total lies well inside the 3 s that checkAt() waits, so a server that says nothing
// ends the check as a failure rather than running into that deadline.
platform::CurlHttpOptions shortTimeouts() {
  platform::CurlHttpOptions options;
  options.connectTimeout = 300ms;
  options.totalTimeout = 600ms;
  return options;
}

class VersionLoopbackTest : public VersionFixture {
 protected:
  VersionLoopbackTest() { engine::Services::setHttpClient(&curl); }

  // A check against `base`, the frames run (each polling the client, as
  // the app does) until it has been handled; false when it never ended.
  bool checkAt(const std::string& base) {
    services::UrlList::setCommonURL(base);
    client()->_strUrl = services::UrlList::CommonURL();
    client()->requestGetVersion();
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (client()->isChecking() && std::chrono::steady_clock::now() < deadline) {
      curl.poll();
      frame();
      std::this_thread::sleep_for(1ms);
    }
    // Runs once more whether the check ended or the time ran out, so the screen has had a frame
    // after the answer before a test looks at it.
    frame();
    return !client()->isChecking();
  }

  // The server outlives the client, which closes its kept-alive connections first.
  VersionServer server;
  platform::CurlHttpClient curl{shortTimeouts()};
};

}  // namespace

TEST_F(VersionLoopbackTest, TheServerGetsTheEscapedRequestAndItsOfferIsShown) {
  store.setString(PrefsKey::DeviceToken, "a b&c");
  store.setString(PrefsKey::LanguageCode, "zh-CN");
  // The body ends in a line break, yet the address opened below must come out without one.
  server.answer(answer("2021.3.0", "2021.1.0", "NO", "NO", "http://news.test/?x=1") + "\r\n");
  ASSERT_TRUE(checkAt(server.base()));
  ASSERT_EQ(server.targets().size(), 1u);
  // The token "a b&c" has to arrive as a%20b%26c: a bare & would end the parameter and start
  // another.
  EXPECT_EQ(server.targets()[0],
            "/api/get_version.asp?&device_token=a%20b%26c&udid=udid&version=2021.2.0"
            "&whatsnew=YES&os=android&lang=zh-CN");
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(webView.opened, std::vector<std::string>{"http://news.test/?x=1"});
}

// Each kind of answer, as the server sends it, has its effect on the screen.
TEST_F(VersionLoopbackTest, EachAnswerOverTheWireShowsWhatItSays) {
  // The fifth case sends this same address, which is why it opens nothing.
  store.setString(PrefsKey::NeverLink, "[\"http://never.test/\"]");
  struct Case {
    std::string body;
    std::size_t alerts;
    std::string message;  // of the alert, when one shows
    std::vector<std::string> opened;
  } cases[] = {
      {answer("2021.2.0", "2021.1.0"), 0, "", {}},
      {answer("2021.3.0", "2021.3.0"), 1, "LOW_PROTOCOL_VERSION_MSG", {}},
      {answer("2021.2.0", "2021.1.0", "Back at 10:00 [ff0000]"), 1, "Back at 10:00 [ff0000]", {}},
      {answer("2021.2.0", "2021.1.0", "NO", "http://bonus.test/"), 0, "", {"http://bonus.test/"}},
      {answer("2021.2.0", "2021.1.0", "NO", "NO", "http://never.test/"), 0, "", {}},
      {answer("2021.2.0", "2021.1.0", "NO", "NO", "javascript:alert(1)"), 0, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Alerts of the case before are destroyed and a frame is run, so the count below belongs to
    // this case.
    for (frame::PopupAlert* open : alerts()) world.destroy(&open->gameObject());
    frame();
    webView.opened.clear();
    server.answer(c.body);
    ASSERT_TRUE(checkAt(server.base()));
    ASSERT_EQ(alerts().size(), c.alerts);
    if (c.alerts == 1 && c.message != "LOW_PROTOCOL_VERSION_MSG") {
      EXPECT_EQ(alertMessage(), c.message) << "the server's text, as sent";
    }
    EXPECT_EQ(webView.opened, c.opened);
  }
}

TEST_F(VersionLoopbackTest, AnErrorStatusARefusedPortOrASilentServerChangesNothing) {
  // With status 200 this body would raise an alert, so an empty alert list shows that the status
  // was heeded.
  server.answer(answer("2021.3.0", "2021.3.0", "Down"), 500);
  EXPECT_TRUE(checkAt(server.base()));
  loopback::SilentListener silent;
  EXPECT_TRUE(checkAt(silent.url("/api")));
  const std::string base = server.base();
  server.stop();
  EXPECT_TRUE(checkAt(base));
  EXPECT_TRUE(alerts().empty());
  EXPECT_TRUE(webView.opened.empty());
  // One line for each of the three checks: the 500, the timeout and the refused connection.
  EXPECT_EQ(linesWith("the version check failed"), 3);
}

TEST_F(VersionLoopbackTest, QuittingWithARequestInFlightEndsIt) {
  loopback::SilentListener silent;
  services::UrlList::setCommonURL(silent.url("/api"));
  client()->_strUrl = services::UrlList::CommonURL();
  client()->requestGetVersion();
  curl.poll();
  ASSERT_TRUE(client()->isChecking());
  // The listener gives no answer, so the request is still open here; destroying the client's
  // object must take its transfer out of curl within a frame.
  world.destroy(&client()->gameObject());
  frame();
  EXPECT_EQ(curl.inFlight(), 0u);
}
