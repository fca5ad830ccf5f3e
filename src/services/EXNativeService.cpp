/*
 * Sends the tell-a-friend text through the platform's message composer and falls back to a
 * one-button alert when no composer takes it.
 */
#include "services/EXNativeService.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupObjectManager.h"

namespace services {

void EXNativeService::SendTellFriendSMS(const std::string& msg) {
  engine::ShareService& share = engine::Services::share();
  const std::string body = msg + "\n" + shareSMSLink;
  // A composer can be reported as present and still fail to open; both cases go on to the warning
  // and the alert.
  if (share.canComposeText() && share.composeText(body)) return;
  engine::Log::warning("no message composer: the tell-a-friend message was not sent");
  const frame::TextManager& texts = *frame::TextManager::Instance();
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, texts._strMessage, texts._strNotSupport, nullptr,
      "clickButton", "clickCancel", false, "", "", true, false);
}

}  // namespace services
