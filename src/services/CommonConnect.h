#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Http.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"
#include "frame/Popup/PopupObjectManager.h"

namespace services {

struct VersionAnswer;

// The client of the maker's version server: asks for the current version,
// offers or forces the update, stops the app during maintenance and opens
// the bonus or what's-new page unless it is on the never-show list.
//
// Requests go through engine::Services::http(), polled by the app once a
// frame; a routine on this component waits for each answer a frame at a
// time. One version check (or password request) runs at a time, and the
// what's-new request has a slot of its own. Every value in a query is
// escaped, and only http(s) addresses from the server are opened.
class CommonConnect : public frame::ComponentSingleton<CommonConnect> {
 public:
  // Raised by every requestGetVersion, on the main thread.
  static inline engine::Event<> VersionRequested;

  // A request still not done after this many seconds of real time is given
  // up (the HTTP client has its own, shorter timeouts; this holds whatever
  // client is installed).
  static constexpr double kRequestDeadline = 15;

  // The server's base address, from UrlList::CommonURL() when the client is
  // made; empty (or not http(s)) turns the requests off.
  std::string _strUrl;
  std::string _strNowVersion;
  std::string _strWhatsnewURL;

  const std::string& NowVersion() const { return _strNowVersion; }
  const std::string& WhatsnewURL() const { return _strWhatsnewURL; }

  // Starts a version check, unless one is running.
  void requestGetVersion();
  // Asks the server to mail a new password; the answer is not used.
  void requestInitPassword(const std::string& password, const std::string& email);
  // Fetches WhatsnewURL and opens the page its answer names.
  void requestWhatsNew();
  // Compares the dot-less versions as numbers and raises the update alert:
  // forced when current < allowlower, offered when current < nowversion.
  void setCheckVersion(const std::string& currentversion, const std::string& allowlower,
                       const std::string& nowversion, const std::string& updatemsgok,
                       const std::string& updatemsgyesno);

  // Alert actions. updateApplink opens the store page (the download page on
  // the desktop and the web); the forced update then quits, and so does the
  // offer on a phone, whose store updates the app in place.
  void updateApplink();
  void removePopupCancel();
  void clickServerMaintenance();

  // Whether a version check or password request is in flight.
  bool isChecking() const { return _versionSlot != nullptr; }
  // Whether any request is in flight, the what's-new page's included.
  bool isWaitingForServer() const { return _versionSlot || _whatsNewSlot; }
  // An answer still to come may open an alert.
  bool busy() const override { return isWaitingForServer(); }
  bool waitingForAnotherThread() const override { return isWaitingForServer(); }
  // The forced update waiting for an open alert to close.
  bool isForcedUpdateWaiting() const { return _bForcedUpdateWaiting; }

  // The version request's address (the base, then the query in its fixed order).
  static std::string versionRequestUrl(const std::string& base, const std::string& deviceToken,
                                       const std::string& udid, const std::string& version,
                                       const std::string& language);
  static std::string passwordRequestUrl(const std::string& base, const std::string& email,
                                        const std::string& password);

  // Kept across scene loads, as the other managers are.
  void init() override;

  static void registerOperations(engine::Operations<CommonConnect>& ops);

 protected:
  void onDestroyed() override;
  void onQuit() override;

 private:
  enum class Purpose { Version, Password, WhatsNew };

  bool serverConfigured();
  void start(Purpose purpose, const std::string& url);
  engine::Routine awaitAnswer(Purpose purpose, std::shared_ptr<engine::HttpRequest> request);
  void answered(Purpose purpose, const engine::HttpRequest& request);
  void processVersionAnswer(const std::string& text);
  void processWhatsNewAnswer(const std::string& text);
  // Opens the page unless it is "NO", not http(s) or never to be shown;
  // true when it was opened.
  bool openPage(const std::string& link, const char* what);
  void showMaintenance(const std::string& notice);
  bool alertOpen() const;
  void raiseUpdateAlert(frame::ALERT_TYPE type, const std::string& message);
  engine::Routine forceUpdateWhenAlertsClose(std::string message);
  void cancelRequests();

  std::shared_ptr<engine::HttpRequest> _versionSlot;
  std::shared_ptr<engine::HttpRequest> _whatsNewSlot;
  engine::Ref<engine::GameObject> _goUpdateAlert;
  bool _bForcedUpdateWaiting = false;
  bool _bUpdateForced = false;  // the open update alert is the forced one
  bool _bToldNoServer = false;
};

}  // namespace services
