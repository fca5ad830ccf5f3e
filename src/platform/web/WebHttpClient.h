#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"

namespace platform {

// GETs through the browser's fetch (Emscripten's fetch API), under the same
// rules as the desktop's client: http and https only, a whole-request
// timeout, an answer of at most maxAnswerBytes, a status of 400 or more is a
// failure. The browser verifies TLS and follows redirects itself. Answers
// arrive between frames; poll() has nothing to move on. Requests still in
// flight when the client goes end at once with an error.
class WebHttpClient final : public engine::HttpClient {
 public:
  struct Options {
    unsigned totalTimeoutMs = 10000;
    std::size_t maxAnswerBytes = 64 * 1024;
  };

  WebHttpClient() = default;
  explicit WebHttpClient(Options options) : _options(options) {}
  ~WebHttpClient() override;
  WebHttpClient(const WebHttpClient&) = delete;
  WebHttpClient& operator=(const WebHttpClient&) = delete;

  std::shared_ptr<engine::HttpRequest> get(const std::string& url) override;
  void poll() override {}

  class Request;

 private:
  Options _options;
  std::vector<std::weak_ptr<Request>> _inFlight;
};

}  // namespace platform
