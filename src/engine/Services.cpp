/*
 * Keeps one table of service pointers and answers each getter either from it or, where the entry
 * is null, with a built-in default object. Getters look at the table on every call, so installing,
 * replacing or clearing a service takes effect at the next call, while a reference fetched earlier
 * still names the old object. Most defaults refuse or report nothing, in forms their callers
 * already handle as failure. The free functions at the end are plain text checks and an encoder;
 * openUrl and composeMail run the matching check first and reach the service only when it passes.
 */
#include "engine/Services.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"

namespace engine {

namespace {

// The false return is what makes Services::openUrl log that nothing could open the link.
class RefusingUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const std::string&) override { return false; }
};

// quit() ends nothing; it sets a flag that the main loop or a test can read back through
// quitRequested().
class RecordingAppControl final : public AppControl {
 public:
  void quit() override { _quit = true; }
  bool quitRequested() const override { return _quit; }

 private:
  // Nothing sets this back to false, and the default object lives until the program exits, so one
  // quit() stays visible even after uninstallAll().
  bool _quit = false;
};

class NoDataFolder final : public DataFolder {
 public:
  // A relative path: files built on it land in whatever directory the process is working in.
  std::string persistentDataPath() const override { return "."; }
};

// An empty language and a value-initialised ScreenInfo stand for "not known".
class DefaultDeviceInfo final : public DeviceInfo {
 public:
  std::string preferredLanguage() const override { return ""; }
  ScreenInfo screen() const override { return {}; }
};

class RefusingMailComposer final : public MailComposer {
 public:
  bool compose(const std::string&, const std::string&, const std::string&) override {
    return false;
  }
};

// Loading and playing both give kNone and isPlaying() is false at once, so code that waits for a
// sound to end does not wait here.
class SilentAudioDevice final : public AudioDevice {
 public:
  int load(const std::string&) override { return kNone; }
  int play(int, float, bool) override { return kNone; }
  bool isPlaying(int) const override { return false; }
  void stop(int) override {}
};

// No videos: a show is never answered, as when no ad is ready.
class NoAdService final : public AdService {
 public:
  // Unlike the messaging, login and post defaults, which call back, show() drops its callback, so
  // a caller must not block progress until an answer comes.
  void init(const std::string&) override {}
  void show(ShowCallback) override {}
};

// No messaging SDK on this platform; nothing is ever received.
class NoMessaging final : public MessagingService {
 public:
  // The answer comes before checkDependencies() returns, so the caller's state must be ready
  // before the call. An empty callback is skipped, since calling an empty std::function throws.
  void checkDependencies(StatusCallback done) override {
    if (done) done(DependencyStatus::UnavailableMissing);
  }
};

// A request that ended before it began.
class RefusedRequest final : public HttpRequest {
 public:
  // Done from the start with an error text and status 0, so a caller that polls isDone() goes
  // straight to its failure path.
  bool isDone() const override { return true; }
  std::string error() const override { return "no HTTP client is installed"; }
  std::string text() const override { return ""; }
  long status() const override { return 0; }
  void cancel() override {}
};

class RefusingHttpClient final : public HttpClient {
 public:
  // The result is a real request object rather than null, so callers can query it without a
  // special case. As it is already done, poll() has nothing to move forward.
  std::shared_ptr<HttpRequest> get(const std::string&) override {
    return std::make_shared<RefusedRequest>();
  }
  void poll() override {}
};

// Agrees with itself on all paths: not available, a reason in error(), no image, and metrics of
// zero, so a layout that fits its text gets no width or height.
class NoTextRenderer final : public TextRenderer {
 public:
  void setLanguage(std::string_view) override {}
  bool available() override { return false; }
  std::string error() const override { return "no text renderer is installed"; }
  std::shared_ptr<const Image> render(std::string_view, int, bool) override { return nullptr; }
  TextMetrics measure(std::string_view, int, bool) override { return {}; }
};

class NoScreenCapture final : public ScreenCapture {
 public:
  std::optional<Image> captureScreen() override { return std::nullopt; }
};

class NoImageCodec final : public ImageCodec {
 public:
  // The error pointer is optional here and in readPng(); it is written only when the caller passed
  // one.
  bool writePng(const Image&, const std::string&, std::string* error) override {
    if (error) *error = "no image codec is installed";
    return false;
  }
  std::optional<Image> readPng(const std::string&, std::string* error) override {
    if (error) *error = "no image codec is installed";
    return std::nullopt;
  }
};

// A network without a plug-in: never a token, every login and post fails.
class NoSocialNetwork final : public SocialNetwork {
 public:
  // A caller that waits for a token before logging in would wait forever on this network, as the
  // value never changes.
  bool hasAccessToken() const override { return false; }
  void login(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void post(const std::string&, const std::string&, const std::string&,
            std::function<void(SocialPostAnswer)> done) override {
    // The fields are error, hasResult and openedPage in that order: an error, no result and no
    // page opened for the user, so this cannot be read as a success.
    if (done) done({"no plug-in is installed", false, ""});
  }
};

class NoShareService final : public ShareService {
 public:
  bool saveToGallery(const std::string&, const std::string&, std::string* error) override {
    if (error) *error = "no gallery is installed";
    return false;
  }
  MailResult composeMail(const std::string&, const std::string&, const std::string&) override {
    return MailResult::NotOpened;
  }
  bool canComposeText() const override { return false; }
  bool composeText(const std::string&) override { return false; }
  // Facebook and Twitter share one object, which works because NoSocialNetwork holds no state of
  // its own.
  SocialNetwork& facebook() override { return _none; }
  SocialNetwork& twitter() override { return _none; }

 private:
  NoSocialNetwork _none;
};

// Null means "use the default". The pointers are not owned: nothing here deletes them, so whoever
// installed a service must clear or replace its entry before destroying it.
struct Installed {
  KeyValueStore* store = nullptr;
  UrlOpener* opener = nullptr;
  AppControl* control = nullptr;
  DataFolder* folder = nullptr;
  DeviceInfo* device = nullptr;
  MailComposer* mail = nullptr;
  AudioDevice* audio = nullptr;
  AdService* ads = nullptr;
  MessagingService* messaging = nullptr;
  HttpClient* http = nullptr;
  ScreenCapture* capture = nullptr;
  ImageCodec* codec = nullptr;
  ShareService* share = nullptr;
  TextRenderer* text = nullptr;
  RealTime* time = nullptr;
};

// Being a function-local static, the table is built on first use, so a setter called while other
// globals are still being initialised finds it ready.
Installed& installed() {
  static Installed services;
  return services;
}

}  // namespace

// The pattern of all the getters: the installed object if there is one, otherwise a static default
// built the first time it is needed and kept until exit. This default is a working clock, not one
// that refuses.
RealTime& Services::realTime() {
  if (auto* s = installed().time) return *s;
  static SteadyRealTime fallback;
  return fallback;
}

void Services::setRealTime(RealTime* time) {
  installed().time = time;
}

// The in-memory default keeps its contents between calls. Installing a real store hides them
// without copying them over, and they show again once that store is removed.
KeyValueStore& Services::keyValueStore() {
  if (auto* s = installed().store) return *s;
  static MemoryKeyValueStore fallback;
  return fallback;
}

UrlOpener& Services::urlOpener() {
  if (auto* s = installed().opener) return *s;
  static RefusingUrlOpener fallback;
  return fallback;
}

AppControl& Services::appControl() {
  if (auto* s = installed().control) return *s;
  static RecordingAppControl fallback;
  return fallback;
}

DataFolder& Services::dataFolder() {
  if (auto* s = installed().folder) return *s;
  static NoDataFolder fallback;
  return fallback;
}

DeviceInfo& Services::deviceInfo() {
  if (auto* s = installed().device) return *s;
  static DefaultDeviceInfo fallback;
  return fallback;
}

MailComposer& Services::mailComposer() {
  if (auto* s = installed().mail) return *s;
  static RefusingMailComposer fallback;
  return fallback;
}

AudioDevice& Services::audioDevice() {
  if (auto* s = installed().audio) return *s;
  static SilentAudioDevice fallback;
  return fallback;
}

AdService& Services::adService() {
  if (auto* s = installed().ads) return *s;
  static NoAdService fallback;
  return fallback;
}

MessagingService& Services::messaging() {
  if (auto* s = installed().messaging) return *s;
  static NoMessaging fallback;
  return fallback;
}

HttpClient& Services::http() {
  if (auto* s = installed().http) return *s;
  static RefusingHttpClient fallback;
  return fallback;
}

ScreenCapture& Services::screenCapture() {
  if (auto* s = installed().capture) return *s;
  static NoScreenCapture fallback;
  return fallback;
}

TextRenderer& Services::textRenderer() {
  if (auto* s = installed().text) return *s;
  static NoTextRenderer fallback;
  return fallback;
}

ImageCodec& Services::imageCodec() {
  if (auto* s = installed().codec) return *s;
  static NoImageCodec fallback;
  return fallback;
}

ShareService& Services::share() {
  if (auto* s = installed().share) return *s;
  static NoShareService fallback;
  return fallback;
}

// Only the pointer changes, as in the other setters: the previous service is neither told nor
// destroyed.
void Services::setKeyValueStore(KeyValueStore* store) {
  installed().store = store;
}
void Services::setUrlOpener(UrlOpener* opener) {
  installed().opener = opener;
}
void Services::setAppControl(AppControl* control) {
  installed().control = control;
}
void Services::setDataFolder(DataFolder* folder) {
  installed().folder = folder;
}
void Services::setDeviceInfo(DeviceInfo* info) {
  installed().device = info;
}
void Services::setMailComposer(MailComposer* composer) {
  installed().mail = composer;
}

void Services::setAudioDevice(AudioDevice* device) {
  installed().audio = device;
}
void Services::setAdService(AdService* ads) {
  installed().ads = ads;
}
void Services::setMessaging(MessagingService* messaging) {
  installed().messaging = messaging;
}
void Services::setHttpClient(HttpClient* client) {
  installed().http = client;
}
void Services::setScreenCapture(ScreenCapture* capture) {
  installed().capture = capture;
}
void Services::setTextRenderer(TextRenderer* text) {
  installed().text = text;
}
void Services::setImageCodec(ImageCodec* codec) {
  installed().codec = codec;
}
void Services::setShareService(ShareService* share) {
  installed().share = share;
}

// Assigning a fresh Installed sets each entry to null, so a field added to the struct later is
// cleared without a change here. The static defaults are not rebuilt and keep their state.
void Services::uninstallAll() {
  installed() = Installed{};
}

// The URL is checked before urlOpener() is even looked up, so a refused one never reaches the
// platform. The two log lines tell a refusal from an opener that failed, and neither quotes the
// URL.
bool Services::openUrl(const std::string& url) {
  if (!isWebUrl(url)) {
    Log::warning("refused to open a URL that is not http or https");
    return false;
  }
  if (!urlOpener().openUrl(url)) {
    Log::warning("nothing could open the link");
    return false;
  }
  return true;
}

// Only the address is checked; subject and body go to the composer as given, so any escaping they
// need is the composer's work.
bool Services::composeMail(const std::string& address, const std::string& subject,
                           const std::string& body) {
  if (!isPlainEmailAddress(address)) {
    Log::warning("refused to write a mail to an address that is not a plain e-mail address");
    return false;
  }
  if (!mailComposer().compose(address, subject, body)) {
    Log::warning("no mail app could be opened");
    return false;
  }
  return true;
}

// Accepts a deliberately narrow form: one '@', an ASCII local part and a dotted domain. Quoted
// names, display names, address lists and characters such as '?', '&' or '%' are refused.
bool isPlainEmailAddress(std::string_view address) {
  constexpr std::size_t kMaxLength = 254;
  const auto at = address.find('@');
  // The order matters: with no '@' the test stops before at + 1 is used, and at == 0 rules out an
  // empty local part, so front() and back() below have a character to read.
  if (address.size() > kMaxLength || at == std::string_view::npos || at == 0 ||
      address.find('@', at + 1) != std::string_view::npos)
    return false;
  // isalnum() depends on the locale and may accept bytes above 0x7F; the second test keeps the
  // result to ASCII.
  const auto alnum = [](unsigned char c) { return std::isalnum(c) != 0 && c < 0x80; };
  const std::string_view local = address.substr(0, at);
  for (unsigned char c : local)
    if (!alnum(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
  if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
    return false;
  // The domain: two or more labels of letters, digits and inner hyphens.
  std::string_view domain = address.substr(at + 1);
  int labels = 0;
  while (true) {
    const auto dot = domain.find('.');
    const std::string_view label = domain.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    for (unsigned char c : label)
      if (!alnum(c) && c != '-') return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    domain.remove_prefix(dot + 1);
  }
  return labels >= 2;
}

// Checks the scheme, that something other than a path, query or fragment follows it, and that no
// unwanted character occurs. It does not parse the host or port.
bool isWebUrl(std::string_view url) {
  std::string_view rest;
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    rest = url.substr(scheme.size());
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  // Spaces, control characters, quotes, backslashes and angle brackets are refused anywhere in the
  // URL; bytes from 0x80 up pass.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`')
      return false;
  return true;
}

// Works byte by byte, so a UTF-8 character becomes one escape per byte: "é" (C3 A9) gives
// "%C3%A9". Reserved characters such as '/' and '&' are escaped too, so pass it a single
// component, not a whole URL.
std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case is three characters per byte, so the string grows without reallocating.
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits come first: a space, 0x20, gives "%20". The unsigned loop variable
      // keeps both indexes within 0 to 15.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace engine
