// The libcurl client against servers on 127.0.0.1 in this process: answers,
// failures, redirects, the answer's length limit, cancelling and shutting
// down with requests in flight.

#include "platform/SilentListener.h"
#include "platform/curl/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An HTTP server on its own thread, on a free port.
class LoopbackServer {
 public:
  // The port must be bound before the thread starts, because url() builds addresses from _port.
  // The wait for is_running() at the end means the first request, and a stop() right after
  // construction, both find a server that is already listening.
  LoopbackServer() {
    // This handler runs before route matching for each request that arrives, including each hop of
    // a redirect, so hits counts requests and not calls to get(). Returning Unhandled passes the
    // request on to the routes below.
    _server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    _server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello, table", "text/plain");
    });
    _server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("not this", "text/plain");
    });
    _server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The number in the path is the count of redirects still to come. /redirect/2 sends the
      // client to /redirect/1 and then /redirect/0, which answers "arrived" after exactly two
      // redirects.
      const int left = std::stoi(req.matches[1]);
      if (left == 0) return res.set_content("arrived", "text/plain");
      res.set_redirect("/redirect/" + std::to_string(left - 1));
    });
    _server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/text");
    });
    _server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    _server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    // No length announced: the limit has to be caught while the answer streams in.
    _server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "text/plain", [total](size_t offset, httplib::DataSink& sink) {
            // The provider is called again with the count of bytes sent so far, until it calls
            // done(). For a total of 65537 it sends sixteen pieces of 4096 bytes, then a last
            // piece of one byte.
            if (offset >= total) {
              sink.done();
              return true;
            }
            const std::string piece(std::min<size_t>(4096, total - offset), 'x');
            return sink.write(piece.data(), piece.size());
          });
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    // stop() makes listen_after_bind() return on the server's thread. Joining first would wait
    // forever.
    _server.stop();
    _thread.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

  // Raised on the server's threads and read on the test's thread, hence atomic.
  std::atomic<int> hits{0};

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

using loopback::SilentListener;

// Drives the client by calling poll() about once a millisecond, and returns whether the request
// finished within the limit. A request that never ends therefore fails its test instead of hanging
// it. The default limit of 2000 ms leaves room for the 500 ms total timeout of shortTimeouts() to
// be reported first.
bool pollUntilDone(engine::HttpClient& client, const engine::HttpRequest& request,
                   std::chrono::milliseconds limit = 2000ms) {
  const auto deadline = Clock::now() + limit;
  while (!request.isDone() && Clock::now() < deadline) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  return request.isDone();
}

platform::CurlHttpOptions shortTimeouts() {
  platform::CurlHttpOptions options;
  options.connectTimeout = 300ms;
  options.totalTimeout = 500ms;
  return options;
}

// Each test gets its own server and client, so hits starts at 0. The client is declared after the
// server and is therefore destroyed first, while the server still runs.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Loopback requests must not be sent to a proxy from the environment.
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
      unsetenv(name);
  }

  // Uses EXPECT and not ASSERT, so the request is returned even when it did not finish and the
  // caller's checks can show its state.
  std::shared_ptr<engine::HttpRequest> fetch(const std::string& path) {
    auto request = client.get(server.url(path));
    EXPECT_TRUE(pollUntilDone(client, *request)) << path;
    return request;
  }

  LoopbackServer server;
  platform::CurlHttpClient client{shortTimeouts()};
};

TEST_F(CurlHttpClientTest, AnswersWithTheText) {
  auto request = fetch("/text");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "hello, table");
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(CurlHttpClientTest, StatusOf400OrMoreIsAFailureWithoutText) {
  for (int status : {400, 404, 500, 503}) {
    SCOPED_TRACE(status);
    // The server sends "not this" as the body here, so the empty text shows that the body of a
    // failed answer is dropped while its status is kept.
    auto request = fetch("/status/" + std::to_string(status));
    EXPECT_EQ(request->error(), "the server answered with status " + std::to_string(status));
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(request->status(), status);
  }
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedUpToThree) {
  // The boundary lies between 3 and 4. Three redirects take four requests (/redirect/3, 2, 1, 0)
  // and succeed, while a fourth redirect turns the whole fetch into a failure without text.
  const struct {
    int redirects;
    bool followed;
  } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirects);
    auto request = fetch("/redirect/" + std::to_string(c.redirects));
    EXPECT_EQ(request->error(), c.followed ? "" : "more than 3 redirects");
    EXPECT_EQ(request->text(), c.followed ? "arrived" : "");
  }
}

TEST_F(CurlHttpClientTest, RedirectToAnotherSchemeIsRefused) {
  for (const char* path : {"/to-ftp", "/to-file"}) {
    SCOPED_TRACE(path);
    auto request = fetch(path);
    EXPECT_EQ(request->error(), "redirected to an address that is not http or https");
    EXPECT_EQ(request->text(), "");
  }
}

TEST_F(CurlHttpClientTest, AnswersLongerThan64KiBFailWhetherTheirLengthIsAnnouncedOrNot) {
  // 65536 bytes is the longest accepted answer and 65537 the shortest refused one. A refused
  // answer has length 0, so the caller never gets a truncated text.
  const struct {
    const char* path;
    size_t length;
    bool accepted;
  } cases[] = {
      {"/bytes/65536", 65536, true},   {"/bytes/65537", 0, false},
      {"/chunked/65536", 65536, true}, {"/chunked/65537", 0, false},
      {"/chunked/1000000", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = fetch(c.path);
    EXPECT_EQ(request->error(), c.accepted ? "" : "the answer is longer than 65536 bytes");
    EXPECT_EQ(request->text().size(), c.length);
  }
}

TEST_F(CurlHttpClientTest, OnlyWellFormedHttpAndHttpsAddressesAreFetched) {
  const std::string hostAndPort = server.url("").substr(std::string("http://").size());
  const std::string refused[] = {
      "",
      "ftp://" + hostAndPort + "/text",
      "file:///etc/hostname",
      "javascript:alert(1)",
      "mailto:someone@example.com",
      hostAndPort + "/text",
      "http://",
      "http:///text",
      "http:/127.0.0.1/text",
      "http://127.0.0.1:99999/text",
      "http://exa mple.com/",
      "http://127.0.0.1/\r\nHost: elsewhere",
  };
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    auto request = client.get(url);
    // No poll() has run yet: a refused address must be finished when get() returns, and must never
    // count as in flight.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "not a well-formed http or https address");
    EXPECT_EQ(client.inFlight(), 0u);
  }
  // One poll() gives a wrongly started transfer a chance to move before the hit count is checked.
  client.poll();
  EXPECT_EQ(server.hits, 0);

  // The scheme is matched without regard to case, so this address passes where the ones above were
  // refused.
  auto upper = client.get("HTTP://" + hostAndPort + "/text");
  ASSERT_TRUE(pollUntilDone(client, *upper));
  EXPECT_EQ(upper->text(), "hello, table");
}

TEST_F(CurlHttpClientTest, ClosedPortFailsWithoutWaitingForTheTimeout) {
  // Opening a listener and closing it again yields an address on which nothing listens any more.
  SilentListener closed;
  closed.close();
  // The default timeouts are needed here. They are far above the 1000 ms limit below, so finishing
  // in time proves that the refused connection itself ended the request.
  platform::CurlHttpClient defaults;
  auto request = defaults.get(closed.url());
  ASSERT_TRUE(pollUntilDone(defaults, *request, 1000ms));
  EXPECT_EQ(request->error(), "could not connect");
  EXPECT_EQ(request->status(), 0);
}

TEST_F(CurlHttpClientTest, ServerThatNeverAnswersFailsAtTheTimeout) {
  SilentListener silent;
  const auto started = Clock::now();
  auto request = client.get(silent.url());
  ASSERT_TRUE(pollUntilDone(client, *request));
  // The total timeout is 500 ms. The bound sits a little below it to allow for timer rounding, and
  // still catches a request that gives up early. The upper bound is the limit in pollUntilDone().
  EXPECT_GE(Clock::now() - started, 450ms);
  EXPECT_EQ(request->error(), "timed out");
}

TEST_F(CurlHttpClientTest, CancelEndsTheRequestAtOnce) {
  SilentListener silent;
  auto request = client.get(silent.url());
  // A few polls get the transfer under way, so that cancel() meets a running request and not one
  // that was merely queued.
  for (int i = 0; i < 5; ++i) client.poll();
  request->cancel();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_EQ(client.inFlight(), 0u);
  // Neither a second cancel() nor a later poll() may change the result or fail on the removed
  // transfer.
  request->cancel();
  client.poll();
  EXPECT_EQ(request->error(), "cancelled");

  // A finished request keeps its answer when cancelled late.
  auto done = fetch("/text");
  done->cancel();
  EXPECT_EQ(done->text(), "hello, table");
}

TEST_F(CurlHttpClientTest, ShuttingDownEndsRequestsInFlightWithoutWaitingForThem) {
  SilentListener silent;
  auto defaults = std::make_unique<platform::CurlHttpClient>();
  std::vector<std::shared_ptr<engine::HttpRequest>> requests;
  // One connection left open in the client's cache as well.
  auto earlier = defaults->get(server.url("/text"));
  ASSERT_TRUE(pollUntilDone(*defaults, *earlier));
  for (int i = 0; i < 3; ++i) requests.push_back(defaults->get(silent.url()));
  for (int i = 0; i < 5; ++i) {
    defaults->poll();
    std::this_thread::sleep_for(1ms);
  }
  // The clock starts right before the reset, so only the destruction of the client is timed.
  const auto started = Clock::now();
  // The test still holds the requests, so they outlive the client. Its destructor has to finish
  // each of them with an error, since no poll() can do so afterwards.
  defaults.reset();
  // Far below the 5 s and 10 s timeouts: nothing is waited out.
  EXPECT_LT(Clock::now() - started, 1000ms);
  for (auto& request : requests) {
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "the HTTP client was shut down");
    request->cancel();  // the client is gone; this must be harmless
  }
}

TEST_F(CurlHttpClientTest, LogShowsNoUserPasswordOrQuery) {
  std::vector<std::string> lines;
  auto previous = engine::Log::setSink(
      [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const std::string withSecrets = server.url("/status/500?password=hunter2&token=t0k3n#frag")
                                      .replace(0, 7, "http://player:s3cret@");
  auto request = client.get(withSecrets);
  pollUntilDone(client, *request);
  // The sink refers to the local lines, so it is put back before the ASSERTs below, which can
  // leave the test early.
  engine::Log::setSink(previous);

  ASSERT_EQ(request->error(), "the server answered with status 500");
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    for (const char* secret : {"hunter2", "t0k3n", "s3cret", "player", "frag", "?"})
      EXPECT_EQ(line.find(secret), std::string::npos);
  }
  // The address must still be recognisable in the log: the last line has to contain scheme, host,
  // port and path.
  EXPECT_NE(lines.back().find(server.url("/status/500")), std::string::npos);
}

TEST(LoggableUrl, KeepsSchemeHostPortAndPathOnly) {
  // A shown address gets a lower-case scheme and at least "/" as its path, while the host keeps
  // its spelling. Anything that is not a well-formed http or https address is shown as an empty
  // string.
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"https://example.com/a/b?x=1#y", "https://example.com/a/b"},
      {"http://u:p@example.com:8080/p?password=1", "http://example.com:8080/p"},
      {"HTTPS://Example.com", "https://Example.com/"},
      {"ftp://example.com/", ""},
      {"not a url", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(platform::loggableUrl(c.url), c.shown);
  }
}

}  // namespace
