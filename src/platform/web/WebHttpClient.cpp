/*
 * Runs HTTP GETs through the browser's fetch and gives each caller a request object to poll. get()
 * checks the address, starts the fetch and keeps only a weak reference, so the caller's pointer
 * owns the request and dropping it aborts the transfer. The fetch callbacks, cancel(), a failed
 * start and the client's destructor all settle a request through end(), where the first outcome
 * stands.
 */
#include "platform/web/WebHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace platform {

class WebHttpClient::Request final : public engine::HttpRequest {
 public:
  explicit Request(std::size_t maxAnswerBytes) : _maxAnswerBytes(maxAnswerBytes) {}
  ~Request() override { close(); }

  bool isDone() const override { return _done; }
  std::string error() const override { return _error; }
  std::string text() const override { return _text; }
  long status() const override { return _status; }
  void cancel() override { end("the request was cancelled", 0); }

  void start(const std::string& url, unsigned timeoutMs) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeoutMs;
    // A raw pointer, valid in the callbacks because the destructor closes the fetch before the
    // request is gone.
    attr.userData = this;
    attr.onsuccess = [](emscripten_fetch_t* fetch) { owner(fetch)->finish(fetch); };
    attr.onerror = [](emscripten_fetch_t* fetch) { owner(fetch)->finish(fetch); };
    _fetch = emscripten_fetch(&attr, url.c_str());
    if (!_fetch) end("the browser could not start the request", 0);
  }

  // Later calls change nothing: cancel() after an answer keeps its text and status. _done is set
  // before close(), since closing an unfinished fetch can call onerror, which comes back here
  // through finish().
  void end(std::string error, long status) {
    if (_done) return;
    _done = true;
    _error = std::move(error);
    _status = status;
    close();
  }

 private:
  static Request* owner(emscripten_fetch_t* fetch) { return static_cast<Request*>(fetch->userData); }

  void finish(emscripten_fetch_t* fetch) {
    const long status = fetch->status;
    if (status == 0) {
      // No answer at all: the browser says only that the network failed
      // (refused, unreachable, a TLS failure, a blocked cross-origin answer)
      // or that time ran out.
      end(fetch->readyState == 4 && std::strstr(fetch->statusText, "imeout") ? "timed out"
                                                                             : "could not connect",
          0);
    } else if (status >= 400) {
      // The body is dropped: a 404 gives status() 404, an error and an empty text().
      end("the server answered with status " + std::to_string(status), status);
    } else if (fetch->numBytes > _maxAnswerBytes) {
      end("the answer is longer than " + std::to_string(_maxAnswerBytes) + " bytes", status);
    } else {
      // Copied before end(), which closes the fetch and frees its data.
      _text.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      end("", status);
    }
  }

  void close() {
    if (!_fetch) return;
    emscripten_fetch_t* fetch = _fetch;
    // Cleared first, so a nested call from the closing fetch finds nothing left to close.
    _fetch = nullptr;
    emscripten_fetch_close(fetch);  // aborts one still under way
  }

  std::size_t _maxAnswerBytes;
  emscripten_fetch_t* _fetch = nullptr;
  bool _done = false;
  std::string _error, _text;
  long _status = 0;
};

WebHttpClient::~WebHttpClient() {
  // Callers may hold requests longer than the client; ending them here lets isDone() turn true.
  for (const auto& weak : _inFlight)
    if (auto request = weak.lock()) request->end("the HTTP client was shut down", 0);
}

std::shared_ptr<engine::HttpRequest> WebHttpClient::get(const std::string& url) {
  auto request = std::make_shared<Request>(_options.maxAnswerBytes);
  if (!engine::isWebUrl(url)) {
    engine::Log::warning("refused to fetch an address that is not a well-formed http or https URL");
    request->end("not a well-formed http or https address", 0);
    return request;
  }
  // Dropped and finished requests are swept out at each new one, which keeps the list from
  // growing.
  std::erase_if(_inFlight, [](const std::weak_ptr<Request>& weak) {
    const auto request = weak.lock();
    return !request || request->isDone();
  });
  request->start(url, _options.totalTimeoutMs);
  _inFlight.push_back(request);
  return request;
}

}  // namespace platform
