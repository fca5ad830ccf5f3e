#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Platform.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "scenes/PopupTemplates.h"
#include "services/CommonConnect.h"
#include "services/PopupWebView.h"
#include "services/ServiceFixture.h"
#include "services/UrlList.h"
#include "ui/UIButton.h"
#include "ui/UIRoot.h"

using DefineManager::PrefsKey;

namespace fakes {

// A request answered by the script once the client has been polled
// `polls` times; `polls` < 0 never answers.
struct Script {
  long status = 200;
  std::string body;
  std::string error;  // a transport error ("refused"); empty for an answer
  // With 1 the first poll answers, with 0 the request is finished before get() returns it, and a
  // negative number leaves it open until it is cancelled.
  int polls = 1;
};

class ScriptedRequest final : public engine::HttpRequest {
 public:
  explicit ScriptedRequest(Script script) : _script(std::move(script)) {}
  bool isDone() const override { return _done; }
  std::string error() const override { return _error; }
  // The body is withheld while the request runs and also after an error, so the text scripted for
  // a status 500 never reaches the client.
  std::string text() const override { return _done && _error.empty() ? _script.body : ""; }
  long status() const override { return _done ? _script.status : 0; }
  void cancel() override {
    // A finished request keeps its result; a late cancel does not turn an answer into an error.
    if (_done) return;
    _done = true;
    _error = "cancelled";
  }
  void poll() {
    // The count goes down before it is tested. With polls at 2 the first call leaves 1 and
    // returns, and the second reaches 0 and finishes; starting at 0 it drops to -1 and finishes at
    // once.
    if (_done || _script.polls < 0 || --_script.polls > 0) return;
    _done = true;
    if (!_script.error.empty())
      _error = _script.error;
    else if (_script.status >= 400)
      _error = "status " + std::to_string(_script.status);
  }
  bool cancelled() const { return _error == "cancelled"; }

 private:
  Script _script;
  bool _done = false;
  std::string _error;
};

// Answers each GET with the next script queued for it (by the address's
// path, before the query); an address with none is refused at once.
class ScriptedHttp final : public engine::HttpClient {
 public:
  void answer(const std::string& path, Script script) { _scripts[path].push_back(script); }

  std::shared_ptr<engine::HttpRequest> get(const std::string& url) override {
    urls.push_back(url);
    auto& queue = _scripts[pathOf(url)];
    // Used when nothing is queued for the path: a transport error with polls at 0, which the poll
    // below completes before the client sees the request.
    Script script{0, "", "refused", 0};
    if (!queue.empty()) {
      script = queue.front();
      queue.pop_front();
    }
    auto request = std::make_shared<ScriptedRequest>(script);
    if (script.polls == 0) request->poll();
    requests.push_back(request);
    return request;
  }
  void poll() override {
    // Old requests stay in the list for the tests to inspect; polling a finished one does nothing.
    for (auto& r : requests) r->poll();
  }

  static std::string pathOf(const std::string& url) {
    const auto scheme = url.find("://");
    const auto slash = url.find('/', scheme == url.npos ? 0 : scheme + 3);
    const auto query = url.find('?');
    return slash == url.npos ? "/"
                             : url.substr(slash, query == url.npos ? url.npos : query - slash);
  }

  std::vector<std::string> urls;
  std::vector<std::shared_ptr<ScriptedRequest>> requests;

 private:
  std::map<std::string, std::deque<Script>> _scripts;
};

class RecordingWebView final : public services::InlineWebView {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void close() override { ++closed; }
  std::vector<std::string> opened;
  int closed = 0;
};

// Real time that passes only when a test says so.
struct ManualRealTime final : public engine::RealTime {
  double seconds() const override { return now; }
  double now = 0;
};

class RecordingAppControl final : public engine::AppControl {
 public:
  void quit() override { ++quits; }
  // Quitting only counts here, so the test runs on and can check how often it was asked for.
  bool quitRequested() const override { return quits > 0; }
  int quits = 0;
};

}  // namespace fakes

// The version client against a scripted server at kBase: popups built, the
// page viewer and the quit recorded, the device's identifiers stored.
class VersionFixture : public ServiceFixture {
 protected:
  static constexpr const char* kBase = "http://version.test/api";

  VersionFixture() {
    engine::Services::setKeyValueStore(&store);
    engine::Services::setHttpClient(&http);
    engine::Services::setAppControl(&control);
    engine::Services::setRealTime(&realTime);
    engine::Services::setUrlOpener(&browser);
    services::PopupWebView::setInlineWebView(&webView);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    services::UrlList::setCommonURL(kBase);
    store.setString(PrefsKey::DeviceToken, "varo");
    store.setString(PrefsKey::Udid, "udid");
    store.setString(PrefsKey::LanguageCode, "en");
    scenes::buildPopupTemplates(world);
  }
  ~VersionFixture() override {
    services::UrlList::setCommonURL(services::UrlList::DefaultCommonURL);
    services::PopupWebView::setInlineWebView(nullptr);
    engine::Services::setUrlOpener(nullptr);
    engine::Services::setRealTime(nullptr);
    engine::Services::setAppControl(nullptr);
    engine::Services::setHttpClient(nullptr);
    engine::Services::setKeyValueStore(nullptr);
  }

  // The ten pieces of an answer.
  static std::string answer(const std::string& version, const std::string& allowLower,
                            const std::string& maintenance = "NO", const std::string& bonus = "NO",
                            const std::string& whatsNew = "NO") {
    // One separator is written "<br>", so each test that uses this answer also needs the client to
    // accept lower case. The last "<BR>" leaves an empty tenth piece behind it.
    return "VERSION=" + version + "<BR>ALLOW_LOWER=" + allowLower +
           "<BR>SERVER_MAINTENANCE=" + maintenance +
           "<BR>AD_PRIORITY1=1<BR>AD_PRIORITY2=2<br>AD_PRIORITY3=3<BR>AD_PRIORITY4=4<BR>"
           "BONUS_PAGE=" +
           bonus + "<BR>WHATS_NEW=" + whatsNew + "<BR>";
  }

  // Runs a version check against `body` until it has been handled.
  void check(const std::string& body, long status = 200) {
    http.answer("/api/get_version.asp", {status, body});
    client()->requestGetVersion();
    settle();
  }
  void settle(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      // Polling comes before the frame, so the client can see a finished request in the same
      // round; the remaining rounds give it time to act.
      http.poll();
      frame();
    }
  }

  services::CommonConnect* client() { return services::CommonConnect::instance(); }

  std::vector<frame::PopupAlert*> alerts() { return world.findObjectsOfType<frame::PopupAlert>(); }
  // The one open alert's message; "" when none, "?" when more than one.
  std::string alertMessage() {
    const auto open = alerts();
    if (open.size() != 1) return open.empty() ? "" : "?";
    return open[0]->_lbMsg->text;
  }
  // Taps the shown button of the open alert whose index is given.
  bool tapAlert(frame::PopupAlert::OBJECT_ALERT which) {
    const auto open = alerts();
    if (open.empty()) return false;
    engine::GameObject* button = open.back()->_goButtons[static_cast<int>(which)].get();
    // A hidden button counts as not there, which is how tests prove that an alert does not offer a
    // choice.
    if (!button || !button->activeInHierarchy()) return false;
    return button->getComponent<ui::UIButton>()->click();
  }

  engine::MemoryKeyValueStore store;
  fakes::ScriptedHttp http;
  fakes::RecordingWebView webView;
  fakes::RecordingAppControl control;
  fakes::ManualRealTime realTime;
  fakes::RecordingOpener browser;
};
