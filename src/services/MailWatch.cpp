/*
 * Asks the share service in each frame for a mail that failed after its composer was opened, and
 * turns it into a one-button alert. The wording depends on whether the failure carries the path of
 * a picture.
 */
#include "services/MailWatch.h"

#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"

namespace services {

void MailWatch::init() {
  world().keepAcrossLoads(gameObject());
}

void MailWatch::onFrame() {
  const auto failure = engine::Services::share().takeMailFailure();
  // The usual frame ends here. At most one failure is taken per frame, so one call raises no more
  // than one alert.
  if (!failure) return;
  auto* texts = frame::LocalizationManager::instance();
  std::string message;
  if (failure->attachmentPath.empty()) {
    message = texts->localizedString("STR_SHARE_MAIL_FAILED_NO_PICTURE");
  } else {
    message = texts->localizedString("STR_SHARE_MAIL_FAILED");
    // The path replaces the three characters of the mark; a translation without the mark is shown
    // unchanged.
    if (const auto at = message.find("{0}"); at != std::string::npos)
      message.replace(at, 3, failure->attachmentPath);
  }
  engine::GameObject* alert = frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle, message, nullptr,
      "clickButton", "clickCancel", false, "", "", true, false);
  // A path is shown as it is, never read for colour tags.
  if (auto* popup = alert ? alert->getComponent<frame::PopupAlert>() : nullptr)
    if (popup->_lbMsg) popup->_lbMsg->supportEncoding = false;
}

}  // namespace services
