/*
 * Asks the device service first and returns true at once if it reports success; otherwise tell()
 * raises a localized alert and the caller gets false.
 */
#include "frame/CommonLogic/ExternalLinks.h"

#include "engine/Services.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupObjectManager.h"

namespace CommonLogic {

namespace {

// The text of `key` with its "{0}" replaced by `address`.
void tell(const char* key, const std::string& address) {
  auto& localization = *frame::LocalizationManager::instance();
  std::string message = localization.localizedString(key);
  // Only the first "{0}" is replaced, its 3 characters giving way to the address; a text without
  // one is shown unchanged.
  if (const auto at = message.find("{0}"); at != std::string::npos)
    message.replace(at, 3, address);
  frame::PopupObjectManager::instance()->createNoticeAlert(
      localization.localizedString("STR_APP_TITLE"), message);
}

}  // namespace

bool ExternalLinks::openPage(const std::string& url) {
  if (engine::Services::openUrl(url)) return true;
  tell("STR_NO_BROWSER", url);
  return false;
}

bool ExternalLinks::writeMail(const std::string& address, const std::string& subject,
                              const std::string& body) {
  if (engine::Services::composeMail(address, subject, body)) return true;
  // Only the address reaches the alert; subject and body are dropped.
  tell("STR_NO_MAIL_APP", address);
  return false;
}

}  // namespace CommonLogic
