/*
 * Talks to the version server and turns its answers into alerts and pages. A request method checks
 * its preconditions and calls start(), which parks the request in a slot and launches
 * awaitAnswer(); that routine polls until the request is done or too old, frees the slot and hands
 * over to answered(), which picks the handler by purpose. A version answer is worked through in a
 * fixed order: update alert, maintenance notice, then at most one page. It also leaves behind the
 * address requestWhatsNew() needs, so that call does nothing until a version answer has supplied
 * one. The alerts come back through operations registered here by name.
 */
#include "services/CommonConnect.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/AppInfo.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"
#include "services/KelWebController.h"
#include "services/PopupWebView.h"
#include "services/UrlList.h"
#include "services/VersionAnswer.h"

namespace services {

namespace {

using frame::ALERT_TYPE;

// A key that was never saved gives an empty string, so the version query still goes out, with that
// parameter left blank.
std::string stored(const char* key) {
  engine::KeyValueStore& store = engine::Services::keyValueStore();
  return store.hasKey(key) ? store.getString(key) : std::string();
}

std::string localized(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// The page this build updates from: the phone's store, else the download page.
const char* updatePage() {
#if defined(__ANDROID__)
  return UrlList::AppAndroidDownLoadURL;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
  return UrlList::AppiOSDownLoadURL;
#else
  return UrlList::AppDesktopDownLoadURL;
#endif
}

// A phone's store updates the app in place, so the app makes way; elsewhere
// the user downloads the new version and may go on until it is installed.
constexpr bool kOfferQuits =
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    true;
#else
    false;
#endif

// The names stand in the order of the Purpose enumerators, whose value is the index: WhatsNew is 2
// and gives "what's-new request". A new purpose needs its name at the same position.
const char* purposeName(int purpose) {
  constexpr const char* kNames[] = {"version check", "password request", "what's-new request"};
  return kNames[purpose];
}

}  // namespace

// The alerts raised below name their button actions by these strings, so renaming an operation
// means changing the matching createAlertPopup call too.
void CommonConnect::registerOperations(engine::Operations<CommonConnect>& ops) {
  ops.add("requestGetVersion", &CommonConnect::requestGetVersion);
  ops.add("requestWhatsNew", &CommonConnect::requestWhatsNew);
  ops.add("updateApplink", &CommonConnect::updateApplink);
  ops.add("removePopupCancel", &CommonConnect::removePopupCancel);
  ops.add("clickServerMaintenance", &CommonConnect::clickServerMaintenance);
}

void CommonConnect::init() {
  world().keepAcrossLoads(gameObject());
  // The address is read once, here; requests made later use this copy.
  _strUrl = UrlList::CommonURL();
}

void CommonConnect::onDestroyed() {
  cancelRequests();
}

// The base class does its own quitting work first, then the requests still in flight are dropped.
void CommonConnect::onQuit() {
  ComponentSingleton::onQuit();
  cancelRequests();
}

// Each request is cancelled before its slot lets go of it. A routine still waiting holds its own
// reference, so emptying the slot does not free the request under it.
void CommonConnect::cancelRequests() {
  if (_versionSlot) _versionSlot->cancel();
  if (_whatsNewSlot) _whatsNewSlot->cancel();
  _versionSlot.reset();
  _whatsNewSlot.reset();
}

// --- requests ---------------------------------------------------------------------------

std::string CommonConnect::versionRequestUrl(const std::string& base,
                                             const std::string& deviceToken,
                                             const std::string& udid, const std::string& version,
                                             const std::string& language) {
  // Each value is escaped by itself, so that a character such as & inside a token becomes %26 and
  // cannot start a new parameter. The base is joined as it stands.
  return base + "/get_version.asp?&device_token=" + engine::percentEncode(deviceToken) +
         "&udid=" + engine::percentEncode(udid) + "&version=" + engine::percentEncode(version) +
         "&whatsnew=YES&os=android&lang=" + engine::percentEncode(language);
}

std::string CommonConnect::passwordRequestUrl(const std::string& base, const std::string& email,
                                              const std::string& password) {
  return base + "/send_email.asp?email=" + engine::percentEncode(email) +
         "&passwd=" + engine::percentEncode(password);
}

bool CommonConnect::serverConfigured() {
  // The address is tested on each call, but the reason for skipping is logged once per component,
  // so repeated checks do not fill the log.
  if (engine::isWebUrl(_strUrl)) return true;
  if (!_bToldNoServer) {
    _bToldNoServer = true;
    engine::Log::info(_strUrl.empty()
                          ? "no version server is configured; the version check is skipped"
                          : "the version server's address is not http(s); the version check is "
                            "skipped");
  }
  return false;
}

void CommonConnect::requestGetVersion() {
  // Raised before the tests below, so listeners hear of the call even when no request goes out.
  VersionRequested.raise();
  if (!serverConfigured()) return;
  if (isChecking()) {
    engine::Log::info("a version check is running already; this one is skipped");
    return;
  }
  using namespace DefineManager;
  // No address: its query carries the device's identifiers, and a
  // deployment's base may carry credentials.
  engine::Log::info("version check sent");
  start(Purpose::Version,
        versionRequestUrl(_strUrl, stored(PrefsKey::DeviceToken), stored(PrefsKey::Udid),
                          AppInfo::Version, stored(PrefsKey::LanguageCode)));
}

void CommonConnect::requestInitPassword(const std::string& password, const std::string& email) {
  if (!serverConfigured()) return;
  // The password request shares the version check's slot, so either one blocks the other. The call
  // is dropped, not queued.
  if (isChecking()) {
    engine::Log::info(
        "a request to the version server is running already; the password "
        "request is skipped");
    return;
  }
  // Never the address: it holds the password.
  engine::Log::info("password request sent");
  start(Purpose::Password, passwordRequestUrl(_strUrl, email, password));
}

void CommonConnect::requestWhatsNew() {
  // Tests its own slot, so it can run beside a version check. The base address is not consulted,
  // since this one comes whole from the version answer.
  if (_whatsNewSlot) {
    engine::Log::info("a what's-new request is running already; this one is skipped");
    return;
  }
  // Empty before the first version answer with pages, and NO when the server has no such page;
  // both are ordinary, so nothing is logged.
  if (VersionAnswer::isNo(_strWhatsnewURL) || _strWhatsnewURL.empty()) return;
  if (!engine::isWebUrl(_strWhatsnewURL)) {
    engine::Log::warning("the what's-new address is not http(s); it is not fetched");
    return;
  }
  start(Purpose::WhatsNew, _strWhatsnewURL);
}

void CommonConnect::start(Purpose purpose, const std::string& url) {
  // The slot and the routine share the request: the slot marks it as running and lets
  // cancelRequests() reach it, the routine's copy keeps it alive until it is answered. The slot is
  // filled before the routine starts, so that the routine finds its request there to clear.
  std::shared_ptr<engine::HttpRequest> request = engine::Services::http().get(url);
  (purpose == Purpose::WhatsNew ? _whatsNewSlot : _versionSlot) = request;
  startCoroutine(awaitAnswer(purpose, std::move(request)));
}

engine::Routine CommonConnect::awaitAnswer(Purpose purpose,
                                           std::shared_ptr<engine::HttpRequest> request) {
  // Real time, not the frames': a headless run's frames take none, and would
  // give up on a server that is merely a little slow.
  const engine::RealTime& clock = engine::Services::realTime();
  // Counted from the routine's first step: with the clock at 100, the request is given up on the
  // first poll at or after 115.
  const double deadline = clock.seconds() + kRequestDeadline;
  while (!request->isDone()) {
    if (clock.seconds() >= deadline) {
      // Leaves the loop instead of returning, so that a request given up still frees its slot and
      // is reported by answered().
      request->cancel();
      break;
    }
    co_yield nullptr;
  }
  auto& slot = purpose == Purpose::WhatsNew ? _whatsNewSlot : _versionSlot;
  // Cleared only if it still holds this request; cancelRequests() may have emptied it, or a later
  // request may have taken it. This comes before answered(), so that isChecking() is already false
  // while the answer is handled.
  if (slot == request) slot.reset();
  answered(purpose, *request);
}

void CommonConnect::answered(Purpose purpose, const engine::HttpRequest& request) {
  const char* name = purposeName(static_cast<int>(purpose));
  // A request that was given up may carry no error text, so not being done counts as a failure by
  // itself.
  if (!request.isDone() || !request.error().empty()) {
    // A password request's error is not logged: it could quote the address.
    const std::string why = purpose == Purpose::Password
                                ? "status " + std::to_string(request.status())
                                : request.error();
    engine::Log::warning(std::string("the ") + name + " failed (" + why + "); nothing is shown");
    return;
  }
  switch (purpose) {
    case Purpose::Version:
      processVersionAnswer(request.text());
      break;
    case Purpose::Password:
      VersionAnswer::split(request.text());  // read and not used
      engine::Log::info("the password request was answered");
      break;
    case Purpose::WhatsNew:
      processWhatsNewAnswer(request.text());
      break;
  }
}

// --- answers ----------------------------------------------------------------------------

void CommonConnect::processVersionAnswer(const std::string& text) {
  const VersionAnswer answer = VersionAnswer::parse(text);
  // A problem does not end the handling: the parts that were read are optional values, and each is
  // used below if present.
  for (const std::string& problem : answer.problems)
    engine::Log::warning("version answer: " + problem + "; the rest of it is not read");
  if (answer.versions) {
    _strNowVersion = VersionAnswer::withoutDots(answer.versions->now);
    setCheckVersion(VersionAnswer::withoutDots(DefineManager::AppInfo::Version),
                    VersionAnswer::withoutDots(answer.versions->allowLower), _strNowVersion,
                    localized("LOW_PROTOCOL_VERSION_MSG"), localized("LAST_APP_VERSION_MSG"));
  }
  // Without a maintenance field the pages are not looked at either. The update alert above has
  // been dealt with by then.
  if (!answer.maintenance) return;
  // Any value but NO is the notice itself, and it keeps the pages from opening.
  if (!VersionAnswer::isNo(*answer.maintenance)) {
    showMaintenance(*answer.maintenance);
    return;
  }
  if (!answer.pages) return;
  // Kept even if the page is not opened now, since requestWhatsNew() fetches this address later.
  _strWhatsnewURL = answer.pages->whatsNew;
  // One page per answer: the what's-new page first.
  if (openPage(answer.pages->whatsNew, "what's-new")) return;
  openPage(answer.pages->bonus, "bonus");
}

// The link is looked for in the first field, after the WHATS_NEW= prefix; without it no page
// opens.
void CommonConnect::processWhatsNewAnswer(const std::string& text) {
  std::vector<std::string> problems;
  const std::optional<std::string> link =
      VersionAnswer::value(VersionAnswer::split(text), 0, "WHATS_NEW=", problems);
  for (const std::string& problem : problems)
    engine::Log::warning("what's-new answer: " + problem + "; it is not read");
  if (link) openPage(*link, "what's-new");
}

// False means that nothing was opened, whatever the reason, and lets processVersionAnswer() try
// its next page.
bool CommonConnect::openPage(const std::string& link, const char* what) {
  if (VersionAnswer::isNo(link)) return false;
  if (!engine::isWebUrl(link)) {
    engine::Log::warning(std::string("the ") + what +
                         " page is not an http(s) address; it is taken as NO");
    return false;
  }
  if (KelWebController::instance()->findExistNeverLink(link)) {
    engine::Log::info(std::string("the ") + what + " page is on the never-show list: " + link);
    return false;
  }
  if (world().findWithTag(PopupWebView::kTag)) {
    engine::Log::info(std::string("a page is open already; the ") + what + " page waits");
    return false;
  }
  return PopupWebView::open(link) != nullptr;
}

// The notice has a single button, whose action quits the app.
void CommonConnect::showMaintenance(const std::string& notice) {
  engine::GameObject* popup = frame::PopupObjectManager::instance()->createAlertPopup(
      ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
      VersionAnswer::shownText(notice), &gameObject(), "clickServerMaintenance", "", false, "", "",
      true, false);
  // The server's words, shown as sent (no colour tags read).
  if (auto* alert = popup ? popup->getComponent<frame::PopupAlert>() : nullptr)
    if (alert->_lbMsg) alert->_lbMsg->supportEncoding = false;
}

// --- the update alert -------------------------------------------------------------------

void CommonConnect::setCheckVersion(const std::string& currentversion,
                                    const std::string& allowlower, const std::string& nowversion,
                                    const std::string& updatemsgok,
                                    const std::string& updatemsgyesno) {
  // All three must be numbers before any is compared. With 120 running, 130 allowed and 140
  // newest, the update is forced; with 130 running it is offered; with 140 nothing is shown.
  const auto current = VersionAnswer::versionNumber(currentversion);
  const auto allowed = VersionAnswer::versionNumber(allowlower);
  const auto now = VersionAnswer::versionNumber(nowversion);
  if (!current || !allowed || !now) {
    engine::Log::warning("version answer: a version is not a number; no update is offered");
    return;
  }
  if (*current < *allowed) {
    if (!alertOpen()) {
      raiseUpdateAlert(ALERT_TYPE::AT_ONLY_OK, updatemsgok);
    } else if (!_bForcedUpdateWaiting) {
      // This version may not go on: the update waits for the open alert, never dropped.
      _bForcedUpdateWaiting = true;
      startCoroutine(forceUpdateWhenAlertsClose(updatemsgok));
    }
  } else if (*current < *now && !alertOpen()) {
    // An offer that meets an open alert is let go, unlike a forced update; a later version check
    // can make it again.
    raiseUpdateAlert(ALERT_TYPE::AT_OK_CANCEL, updatemsgyesno);
  }
}

// The message is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the wait.
engine::Routine CommonConnect::forceUpdateWhenAlertsClose(std::string message) {
  while (alertOpen()) co_yield nullptr;
  // Cleared once the wait is over, so that a later answer can queue a forced update again.
  _bForcedUpdateWaiting = false;
  raiseUpdateAlert(ALERT_TYPE::AT_ONLY_OK, message);
}

// Counts alerts from anywhere in the world, the update and maintenance alerts included.
bool CommonConnect::alertOpen() const {
  return !world().findObjectsOfType<frame::PopupAlert>().empty();
}

void CommonConnect::raiseUpdateAlert(ALERT_TYPE type, const std::string& message) {
  // Remembered for updateApplink(), which gets no argument telling it which kind of alert was
  // confirmed.
  _bUpdateForced = type == ALERT_TYPE::AT_ONLY_OK;
  _goUpdateAlert = frame::PopupObjectManager::instance()->createAlertPopup(
      type, frame::TextManager::Instance()->_strAppTitle, message, &gameObject(), "updateApplink",
      "removePopupCancel", false, "", "", true, false);
}

void CommonConnect::updateApplink() {
  const char* page = updatePage();
  if (!engine::Services::openUrl(page))
    engine::Log::warning(std::string("the download page could not be opened: ") + page);
  // This version may not go on once the update is forced.
  if (_bUpdateForced || kOfferQuits) {
    // Reached even when the page did not open. Otherwise, for an offer off the phone, the app goes
    // on and just the alert is closed.
    engine::Services::appControl().quit();
    return;
  }
  removePopupCancel();
}

// Serves both as the Cancel action and as the last step of an offer that does not quit. If the
// remembered alert is gone, it looks for one by object name; finding none is harmless.
void CommonConnect::removePopupCancel() {
  engine::GameObject* alert = _goUpdateAlert.get();
  if (!alert || alert->isDestroyed()) alert = world().find("PopupAlert(Clone)");
  if (alert) world().destroy(alert);
  _goUpdateAlert = nullptr;
}

void CommonConnect::clickServerMaintenance() {
  engine::Services::appControl().quit();
}

}  // namespace services
