// The real binary against a slow version server on the loopback: a settle
// step waits for the answer and the alert it opens.

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "AppProcess.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr char kForced[] =
    "VERSION=2021.3.0<BR>ALLOW_LOWER=2021.3.0<BR>SERVER_MAINTENANCE=NO<BR>AD_PRIORITY1=1<BR>"
    "AD_PRIORITY2=2<BR>AD_PRIORITY3=3<BR>AD_PRIORITY4=4<BR>BONUS_PAGE=NO<BR>WHATS_NEW=NO<BR>";

// Answers get_version.asp with the forced update after `delay`.
class SlowServer {
 public:
  explicit SlowServer(std::chrono::milliseconds delay) {
    _server.Get("/api/get_version.asp",
                [this, delay](const httplib::Request&, httplib::Response& res) {
                  ++requests;
                  std::this_thread::sleep_for(delay);
                  res.set_content(kForced, "text/html");
                });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~SlowServer() {
    _server.stop();
    _thread.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port) + "/api"; }
  std::atomic<int> requests{0};

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

}  // namespace

// The alert's OK key is tapped after the settle: a run that did not wait for
// the answer finds no such key and exits 4.
TEST(VersionRun, SettleWaitsForAnAnswerThatTakesHalfASecond) {
  SlowServer server(500ms);
  const fs::path dir =
      fs::temp_directory_path() / ("scoreboard-version-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const apptest::AppResult run =
      apptest::runApp("--headless --lang en --server " + server.base() + " --data-dir '" +
                      dir.string() + "' --play 'wait 30; settle; tap ButtonOK'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(server.requests, 1);
  fs::remove_all(dir);
}
