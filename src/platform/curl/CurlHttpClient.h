#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"

namespace platform {

// The limits every request runs under; tests shorten the timeouts.
struct CurlHttpOptions {
  std::chrono::milliseconds connectTimeout{5000};
  // The whole request, redirects included.
  std::chrono::milliseconds totalTimeout{10000};
  long maxRedirects = 3;
  // A longer answer is a failure.
  std::size_t maxAnswerBytes = 64 * 1024;
  // A PEM file of trusted certificates in place of the system's, when set.
  std::string caBundle;
};

// GETs over libcurl's multi interface on the calling thread: get() only
// queues, poll() (once a frame) moves every transfer on without waiting.
// TLS peers and host names are verified; only http and https are spoken,
// redirects included. Requests still in flight when the client goes end at
// once with an error, and may outlive it.
class CurlHttpClient final : public engine::HttpClient {
 public:
  using Options = CurlHttpOptions;

  CurlHttpClient();
  explicit CurlHttpClient(Options options);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<engine::HttpRequest> get(const std::string& url) override;
  void poll() override;

  // Requests not yet done.
  std::size_t inFlight() const { return _inFlight.size(); }

 private:
  class Request;

  static std::shared_ptr<Request> ended(std::string error);
  std::shared_ptr<Request> start(const std::string& url, std::string shown);
  void configure(void* easy, const std::string& url, Request* request) const;
  void finish(Request& request, int curlCode);
  void release(Request& request, std::string error, long status);
  void detach(Request& request);

  Options _options;
  void* _multi = nullptr;  // CURLM*, kept out of the header
  std::vector<std::shared_ptr<Request>> _inFlight;
};

// What may be logged of an http(s) address: scheme, host, port and path,
// never its user, password, query or fragment. Empty when the address is not
// a well-formed http or https URL.
std::string loggableUrl(const std::string& url);

}  // namespace platform
