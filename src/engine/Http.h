#pragma once

#include <memory>
#include <string>

namespace engine {

// One GET in flight. Nothing about it blocks: the client advances it when
// polled, once a frame, and the caller looks at it whenever it likes.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  // The request has ended: with the answer's text, or with an error.
  virtual bool isDone() const = 0;
  // Empty on success; what went wrong otherwise (refused, unreachable,
  // timed out, a status of 400 or more, an answer too big, ...).
  virtual std::string error() const = 0;
  // The answer's body once done without an error.
  virtual std::string text() const = 0;
  // The HTTP status, 0 when none came.
  virtual long status() const = 0;
  // Gives the request up; it ends at once with an error.
  virtual void cancel() = 0;
};

// GETs http and https addresses. Any other scheme is refused: the request
// is done at once with an error.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::shared_ptr<HttpRequest> get(const std::string& url) = 0;
  // Advances every request in flight; the app calls it once a frame.
  virtual void poll() = 0;
};

}  // namespace engine
