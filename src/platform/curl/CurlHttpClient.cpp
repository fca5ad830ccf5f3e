/*
 * Runs HTTP GET requests on libcurl's multi interface: get checks the address and starts a
 * transfer, and poll, which has to be called repeatedly, moves the transfers along and settles the
 * finished ones. A Request is shared between the caller and _inFlight, while libcurl holds only a
 * raw pointer to it, so its easy handle is removed before the list lets go of it. Completion,
 * cancelling and shutdown all end in Request::end, which fixes the result.
 */
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {

constexpr char kProtocols[] = "http,https";

void initCurlOnce() {
  // The function-local static runs the global initialisation once, even when several threads
  // create clients, and keeps its result for later calls.
  static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (result != CURLE_OK) engine::Log::error("libcurl did not initialise");
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// One part of a parsed URL, empty when it has none.
std::string urlPart(CURLU* url, CURLUPart part) {
  // libcurl allocates this string, so it is copied and then given back with curl_free.
  char* value = nullptr;
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return "";
  std::string text = value;
  curl_free(value);
  return text;
}

// Turns the outcome into the text that Request::error returns. An empty string means success, and
// both finish and Request::text rely on that.
std::string describe(CURLcode code, long status, bool tooBig, const CurlHttpOptions& options) {
  switch (code) {
    case CURLE_OK:
      return "";
    case CURLE_HTTP_RETURNED_ERROR:
      return "the server answered with status " + std::to_string(status);
    case CURLE_FILESIZE_EXCEEDED:
      return "the answer is longer than " + std::to_string(options.maxAnswerBytes) + " bytes";
    // onData returning 0 also surfaces as a write error; tooBig tells that case from any other.
    case CURLE_WRITE_ERROR:
      if (tooBig)
        return "the answer is longer than " + std::to_string(options.maxAnswerBytes) + " bytes";
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      return "more than " + std::to_string(options.maxRedirects) + " redirects";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "redirected to an address that is not http or https";
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_COULDNT_CONNECT:
      return "could not connect";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "could not resolve the host";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return std::string("the server's certificate was not accepted: ") + curl_easy_strerror(code);
    default:
      break;
  }
  // libcurl's own short texts name no address.
  return std::string("the request failed: ") + curl_easy_strerror(code);
}

// libcurl's parser forgives what a browser would, such as "http:/host" or
// "http:///host"; an address from outside gets no such benefit of the doubt.
bool hasAuthority(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  const auto first = colon + 3;
  return first < url.size() && url[first] != '/' && url[first] != '\\';
}

}  // namespace

// Rebuilds the address from scheme, host, port and path alone, so a user name, password, query or
// fragment never reaches the log. An empty result means the address is not acceptable, which get
// uses as its check.
std::string loggableUrl(const std::string& url) {
  if (!hasAuthority(url)) return "";
  CURLU* parsed = curl_url();
  if (!parsed) return "";
  std::string shown;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    const std::string scheme = lowered(urlPart(parsed, CURLUPART_SCHEME));
    const std::string host = urlPart(parsed, CURLUPART_HOST);
    if ((scheme == "http" || scheme == "https") && !host.empty()) {
      const std::string port = urlPart(parsed, CURLUPART_PORT);
      shown = scheme + "://" + host + (port.empty() ? "" : ":" + port) +
              urlPart(parsed, CURLUPART_PATH);
    }
  }
  curl_url_cleanup(parsed);
  return shown;
}

// Serves both as the caller's view of one transfer and as the target of libcurl's write callback.
// It can outlive the client that made it, if the caller keeps its pointer.
class CurlHttpClient::Request final : public engine::HttpRequest {
 public:
  Request(CurlHttpClient* owner, std::string shown, std::size_t limit)
      : owner(owner), shown(std::move(shown)), limit(limit) {}

  bool isDone() const override { return _done; }
  std::string error() const override { return _error; }
  // While the transfer runs this gives what has arrived so far, so check isDone before taking it
  // as the whole answer.
  std::string text() const override { return _error.empty() ? body : ""; }
  long status() const override { return _status; }

  void cancel() override {
    if (_done) return;
    if (owner)
      owner->release(*this, "cancelled", 0);
    else
      end("cancelled", 0);
  }

  void end(std::string error, long status) {
    _done = true;
    _error = std::move(error);
    _status = status;
    // A failed request keeps no partial answer.
    if (!_error.empty()) body.clear();
  }

  // libcurl calls this with each chunk received during curl_multi_perform. The limit is inclusive
  // and a chunk is taken whole or not at all: with a limit of 10 and 8 bytes held, 2 more fit but
  // 3 end the transfer.
  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Request*>(user);
    const size_t length = size * count;
    if (self->body.size() + length > self->limit) {
      self->tooBig = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    self->body.append(data, length);
    return length;
  }

  // Set to null when the client lets go of the request, so that no pointer to a destroyed client
  // remains.
  CurlHttpClient* owner;
  CURL* easy = nullptr;
  const std::string shown;
  const std::size_t limit;
  std::string body;
  bool tooBig = false;

 private:
  bool _done = false;
  std::string _error;
  long _status = 0;
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : _options(options) {
  initCurlOnce();
  _multi = curl_multi_init();
  if (!_multi) engine::Log::error("libcurl could not start: every request will fail");
}

CurlHttpClient::~CurlHttpClient() {
  // Easy handles have to leave the multi handle before it is cleaned up. Callers may still hold
  // these requests, so each one is ended with an error instead of staying unfinished.
  for (auto& request : _inFlight) {
    detach(*request);
    request->owner = nullptr;
    request->end("the HTTP client was shut down", 0);
  }
  _inFlight.clear();
  if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

std::shared_ptr<engine::HttpRequest> CurlHttpClient::get(const std::string& url) {
  std::string shown = loggableUrl(url);
  if (shown.empty()) {
    engine::Log::warning("refused to fetch an address that is not a well-formed http or https URL");
    return ended("not a well-formed http or https address");
  }
  // The transfer uses the full address; `shown` is only for the log.
  return start(url, std::move(shown));
}

// Makes a request that has already failed. It has no owner and never enters _inFlight, so the
// caller handles it like any other failure.
std::shared_ptr<CurlHttpClient::Request> CurlHttpClient::ended(std::string error) {
  auto request = std::make_shared<Request>(nullptr, "", 0);
  request->end(std::move(error), 0);
  return request;
}

std::shared_ptr<CurlHttpClient::Request> CurlHttpClient::start(const std::string& url,
                                                               std::string shown) {
  // Without a multi handle no easy handle is created, so both failures take the same way out.
  CURL* easy = _multi ? curl_easy_init() : nullptr;
  if (!easy) return ended("the HTTP client could not start a request");
  auto request = std::make_shared<Request>(this, std::move(shown), _options.maxAnswerBytes);
  configure(easy, url, request.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(_multi), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    return ended("the HTTP client could not start a request");
  }
  // Set only once the handle has been added, so detach never removes one that the multi handle
  // does not know.
  request->easy = easy;
  _inFlight.push_back(request);
  return request;
}

void CurlHttpClient::configure(void* handle, const std::string& url, Request* request) const {
  CURL* easy = handle;
  // libcurl copies string options, so `url` need not outlive this call.
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  // The limit on protocols is set for redirects too, so an answer cannot lead the transfer to
  // another scheme such as file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, _options.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!_options.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, _options.caBundle.c_str());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(_options.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_options.totalTimeout.count()));
  // Makes statuses of 400 and above end as CURLE_HTTP_RETURNED_ERROR, without delivering the error
  // page as the answer.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  // Lets libcurl stop early when the server announces too large a size; onData counts the bytes
  // that really arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(_options.maxAnswerBytes));
  // Keeps libcurl from using signals for timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A name still being resolved must not hold up a cancel or the shutdown.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::onData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request);
  // Lets poll get from a finished easy handle back to its request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request);
}

void CurlHttpClient::poll() {
  // This also covers a missing multi handle, because start then adds nothing to the list.
  if (_inFlight.empty()) return;
  auto* multi = static_cast<CURLM*>(_multi);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  // The loop goes through libcurl's messages, not _inFlight, so finish may erase from the list
  // meanwhile.
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle is removed: copy what is needed.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    char* user = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &user);
    if (user) finish(*reinterpret_cast<Request*>(user), code);
  }
}

void CurlHttpClient::finish(Request& request, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  // Has to come before release, which destroys the easy handle.
  curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
  std::string error = describe(code, status, request.tooBig, _options);
  // CURLOPT_FAILONERROR can let some statuses through, notably 401 and 407 when authentication is
  // involved, so the status is checked again.
  if (error.empty() && status >= 400)
    error = "the server answered with status " + std::to_string(status);
  if (!error.empty()) engine::Log::warning("GET " + request.shown + " failed: " + error);
  release(request, std::move(error), status);
}

// The common end for finished and cancelled transfers. Detaching comes first, so libcurl has
// dropped its raw pointer before the request can go away.
void CurlHttpClient::release(Request& request, std::string error, long status) {
  detach(request);
  // Keeps the request alive while it leaves the list, whoever else holds it.
  std::shared_ptr<Request> keep;
  auto it = std::find_if(_inFlight.begin(), _inFlight.end(),
                         [&](const auto& held) { return held.get() == &request; });
  if (it != _inFlight.end()) {
    keep = std::move(*it);
    _inFlight.erase(it);
  }
  request.owner = nullptr;
  request.end(std::move(error), status);
}

void CurlHttpClient::detach(Request& request) {
  // A null handle means there is nothing left to detach, so a repeated call does nothing.
  if (!request.easy) return;
  // libcurl requires an easy handle to be removed from the multi handle before it is cleaned up.
  curl_multi_remove_handle(static_cast<CURLM*>(_multi), request.easy);
  curl_easy_cleanup(request.easy);
  request.easy = nullptr;
}

}  // namespace platform
