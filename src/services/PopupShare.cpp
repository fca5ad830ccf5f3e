/*
 * Runs the share popup, where a button press leads to a screenshot that goes to a social network,
 * a mail composer or just the gallery. A flow locks the buttons, logs in where a network needs it,
 * and calls startScreenShot, which subscribes one capture method to finishScreenShot and starts a
 * coroutine. The coroutine writes the picture and raises the event with the file name; the capture
 * method unsubscribes itself and hands the picture on. A flow with a result to report ends in
 * finishFlow, which unlocks the buttons and shows an alert.
 */
#include "services/PopupShare.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/FreeFileName.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Loading/DataLoadingManager.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "services/MailWatch.h"
#include "services/UrlList.h"
#include "ui/UIButton.h"

namespace services {

namespace fs = std::filesystem;

namespace {

// Each suffix follows the time stamp and tells which flow took the picture, as in
// "03092024_030405_email.png".
constexpr const char* kFacebookSuffix = "_facebook.png";
constexpr const char* kTwitterSuffix = "_twitter.png";
constexpr const char* kMessageSuffix = "_message.png";
constexpr const char* kEmailSuffix = "_email.png";
// The length of "MMddyyyy_hhmmss".
constexpr std::size_t kDateTimeLength = 15;

const frame::TextManager& texts() {
  return *frame::TextManager::Instance();
}

std::string localized(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// The store link of the other platform, once the link list has one of its own.
template <class Links>
const char* appStoreLink() {
  // This test has to stay in a template: a missing member of a template parameter picks the other
  // branch, while outside a template it would stop the build.
  if constexpr (requires { Links::Share_AppStoreURL; })
    return Links::Share_AppStoreURL;
  else
    return Links::AppiOSDownLoadURL;
}

std::tm now() {
  // When localTime is set it replaces the system clock, and the screenshot names follow it.
  if (PopupShare::localTime) return PopupShare::localTime();
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// A folder name made of the title: one path part, never ".." or a hidden one.
std::string folderName(const std::string& title) {
  if (title.empty() || title.front() == '.' || title.find_first_of("/\\") != std::string::npos)
    return frame::TextManager::AppTitle;
  // Read as unsigned, because with a signed char the bytes of non-English UTF-8 letters would be
  // negative and count as control characters.
  for (unsigned char c : title)
    if (c < 0x20) return frame::TextManager::AppTitle;
  return title;
}

frame::DataLoadingManager& loading() {
  return *frame::DataLoadingManager::instance();
}

void showIndicator() {
  loading().LoadingAnimation(frame::LOADING_BG::LB_BLACK, false);
}

void hideIndicator() {
  loading().destroyIndicator();
}

// The codec writes a file whole or not at all; the name was free, so what a
// failed write left there is its own and goes.
bool writePng(const engine::Image& image, const fs::path& path, std::string* error) {
  if (engine::Services::imageCodec().writePng(image, path.string(), error)) return true;
  // The error-code form of remove does not throw for a file that is not there, and *error keeps
  // the codec's own reason for the log.
  std::error_code ignored;
  fs::remove(path, ignored);
  return false;
}

}  // namespace

std::string screenShotName(const std::tm& local, std::string_view suffix) {
  // Hours 0 and 12 both become 12, and 15 becomes 3. The stamp has no morning or afternoon mark,
  // so 03:04:05 and 15:04:05 on one day give the same name; takeScreenShot therefore asks for an
  // unused one.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char stamp[64];  // room for any int the fields can hold
  // tm_mon counts from 0 and tm_year from 1900: 9 March 2024 at 15:04:05 is held as 2, 9 and 124
  // and gives "03092024_030405".
  std::snprintf(stamp, sizeof stamp, "%02d%02d%04d_%02d%02d%02d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, hour12, local.tm_min, local.tm_sec);
  return std::string(stamp) + std::string(suffix);
}

std::string unusedFileName(const fs::path& folder, const std::string& name) {
  // The length passed covers the 8 date digits, the underscore and the 6 time digits, which is the
  // part of the name before the suffix.
  return engine::freeFileName(folder, name, kDateTimeLength);
}

void PopupShare::registerOperations(engine::Operations<PopupShare>& ops) {
  ops.add("clickFacebook", &PopupShare::clickFacebook);
  ops.add("clickTwitter", &PopupShare::clickTwitter);
  ops.add("clickMessage", &PopupShare::clickMessage);
  ops.add("clickEmail", &PopupShare::clickEmail);
  ops.add("clickCancel", &PopupShare::clickCancel);
  ops.add("feedOnlyLetter", &PopupShare::feedOnlyLetter);
  ops.add("postOnlyLetter", &PopupShare::postOnlyLetter);
  ops.add("messageCannotScreenShot", &PopupShare::messageCannotScreenShot);
  ops.add("emailCannotScreenShot", &PopupShare::emailCannotScreenShot);
  ops.add("clickDestroy", &PopupShare::clickDestroy);
}

PopupShare* PopupShare::open() {
  // The screen is read before the popup is created, so that the shared picture shows what was
  // under the popup and not the popup itself.
  std::optional<engine::Image> screen = engine::Services::screenCapture().captureScreen();
  engine::GameObject* popup =
      frame::PopupObjectManager::instance()->createPopup(frame::POPUP_LIST::Share, true, false);
  auto* share = popup ? popup->getComponent<PopupShare>() : nullptr;
  // A failed or empty capture is not stored; takeScreenShot then finds _screenBefore unset and
  // reads the screen at that time.
  if (share && screen && !screen->empty()) share->_screenBefore = std::move(screen);
  return share;
}

void PopupShare::onCreated() {
  const frame::TextManager& t = texts();
  _strShareMessage = t._strSharepaperPost + " [" + t._strPlaystore + "] " +
                     UrlList::Share_PlayStoreURL + " [" + t._strAppstore + "] " +
                     appStoreLink<UrlList>();
  _strShareEmail.clear();
  for (char c : _strShareMessage) {
    // Each '[' starts a new line, so "Post [A] link1 [B] link2" becomes three lines. A bracket
    // inside a translated text would break the line as well.
    if (c == '[') _strShareEmail += '\n';
    _strShareEmail += c;
  }
}

// A popup closed in the middle of a share takes its indicator with it.
void PopupShare::onDestroyed() {
  if (_bInFlow) hideIndicator();
  PopupBase::onDestroyed();
}

// The event carries only a file name, so the capture methods rebuild the full path from this
// folder. Writing and sharing must both go through here.
fs::path PopupShare::screenShotFolder() const {
  return fs::path(engine::Services::dataFolder().persistentDataPath()) /
         folderName(texts()._strAppTitle);
}

void PopupShare::setCollider(bool on) {
  // The click methods test this flag themselves, so a second press is refused even for a button
  // that has no collider in the list.
  _bInFlow = !on;
  for (const auto& collider : _collButtons) {
    ui::BoxCollider* box = collider.get();
    if (!box) continue;
    box->setEnabled(on);
    if (auto* button = box->gameObject().getComponent<ui::UIButton>()) button->isEnabled = on;
  }
}

// --- Facebook -------------------------------------------------------------------

void PopupShare::clickFacebook() {
  if (_bInFlow) return;
  setCollider(false);
  showIndicator();
  // The handle is kept so that loginFailedEvent can stop the wait.
  _tokenWait = startCoroutine(waitForFacebookToken());
}

// The plug-in's token may never come (no network, no account): the wait is
// bounded and ends as a failed login.
engine::Routine PopupShare::waitForFacebookToken() {
  const double started = world().time().time;
  engine::SocialNetwork& facebook = engine::Services::share().facebook();
  // With a token already there the body never runs and the login starts at once. Otherwise each
  // pass compares the world's time with the start and then yields.
  while (!facebook.hasAccessToken()) {
    if (world().time().time - started >= kTokenWaitSeconds) {
      engine::Log::warning("no Facebook access token after " +
                           std::to_string(static_cast<int>(kTokenWaitSeconds)) + " s");
      loginFailedEvent();
      co_return;
    }
    co_yield nullptr;
  }
  // The login may answer after the popup is closed. The callback holds a Ref and not a bare
  // pointer, and drops the answer when the Ref gives null.
  engine::Ref<PopupShare> self(this);
  facebook.login([self](bool loggedIn) {
    PopupShare* popup = self.get();
    if (!popup) return;
    if (loggedIn)
      popup->loginSucceeded();
    else
      popup->loginFailedEvent();
  });
}

void PopupShare::loginSucceeded() {
  // Hidden before the capture: where no earlier picture exists, the screen is read at the end of
  // the frame and would show the indicator.
  hideIndicator();
  startScreenShot(kFacebookSuffix, &PopupShare::facebookCapture, texts()._strFacebook);
}

void PopupShare::loginFailedEvent() {
  if (_tokenWait) stopCoroutine(_tokenWait);
  finishFlow(texts()._strFacebook, texts()._strLoginFail);
}

void PopupShare::facebookCapture(std::string name) {
  // Unsubscribed before anything else: a handler left behind would run again on the next
  // screenshot, so that a later e-mail share would also post to Facebook. The handler must name
  // the same object and method as in startScreenShot.
  finishScreenShot.unsubscribe(
      engine::Handler<std::string>::of(this, &PopupShare::facebookCapture));
  showIndicator();
  postTo(engine::Services::share().facebook(), (screenShotFolder() / name).string(), false);
}

// Only a result with no error is a success: an error that comes with a
// result is still a failed post.
void PopupShare::OnPostImageCompletionHandler(const engine::SocialPostAnswer& answer) {
  const bool posted = answer.hasResult && answer.error.empty();
  if (!answer.error.empty()) engine::Log::warning("Facebook post failed: " + answer.error);
  finishFlow(texts()._strFacebook, posted ? postResultText(answer) : texts()._strPostFail, true);
}

void PopupShare::feedOnlyLetter() {
  showIndicator();
  // The empty path means that no picture goes with the post, only the text and the store link.
  postTo(engine::Services::share().facebook(), "", false);
}

// --- Twitter --------------------------------------------------------------------

void PopupShare::clickTwitter() {
  if (_bInFlow) return;
  setCollider(false);
  showIndicator();
  startCoroutine(openTwitterLogin());
}

engine::Routine PopupShare::openTwitterLogin() {
  // The indicator from clickTwitter stays up through this delay and the login; loginSucceeded or
  // loginFailed takes it down.
  co_yield engine::WaitForSeconds{kTwitterLoginDelay};
  engine::Ref<PopupShare> self(this);
  engine::Services::share().twitter().login([self](bool loggedIn) {
    PopupShare* popup = self.get();
    if (!popup) return;
    if (loggedIn)
      popup->loginSucceeded(std::string());
    else
      popup->loginFailed();
  });
}

// The parameter only tells this overload, the Twitter one, from the Facebook one; openTwitterLogin
// passes an empty string to select it.
void PopupShare::loginSucceeded(const std::string& /*username*/) {
  hideIndicator();
  startScreenShot(kTwitterSuffix, &PopupShare::twitterCapture, texts()._strTwitter);
}

void PopupShare::loginFailed() {
  finishFlow(texts()._strTwitter, texts()._strLoginFail);
}

void PopupShare::twitterCapture(std::string name) {
  finishScreenShot.unsubscribe(engine::Handler<std::string>::of(this, &PopupShare::twitterCapture));
  showIndicator();
  postTo(engine::Services::share().twitter(), (screenShotFolder() / name).string(), true);
}

void PopupShare::requestDidFinishEvent(const engine::SocialPostAnswer& answer) {
  finishFlow(texts()._strTwitter, postResultText(answer), true);
}

void PopupShare::requestDidFailEvent(const engine::SocialPostAnswer& answer) {
  // An answer with neither a result nor an error also arrives here. It shows the same alert but
  // has no reason to log.
  if (!answer.error.empty()) engine::Log::warning("Twitter post failed: " + answer.error);
  finishFlow(texts()._strTwitter, texts()._strPostFail);
}

void PopupShare::postOnlyLetter() {
  showIndicator();
  postTo(engine::Services::share().twitter(), "", true);
}

// --- message and e-mail ---------------------------------------------------------

// A text message carries the text only; the picture is kept in the gallery
// once the message is on its way, and not at all when it cannot be.
void PopupShare::clickMessage() {
  if (_bInFlow) return;
  engine::ShareService& share = engine::Services::share();
  // The two checks give different alerts: one for a device that cannot send texts, the other for a
  // composer that did not open. Both come before the buttons are locked.
  if (!share.canComposeText()) {
    finishFlow(texts()._strMessage, texts()._strNotSupport);
    return;
  }
  if (!share.composeText(_strShareEmail)) {
    finishFlow(texts()._strMessage, localized("STR_SHARE_NO_COMPOSER"));
    return;
  }
  setCollider(false);
  startScreenShot(kMessageSuffix, &PopupShare::messageCapture, texts()._strMessage);
}

void PopupShare::messageCapture(std::string /*name*/) {
  finishScreenShot.unsubscribe(engine::Handler<std::string>::of(this, &PopupShare::messageCapture));
  // The message went out before the picture was taken, so the name is not needed. What remains is
  // to take down the indicator that takeScreenShot put up and unlock the buttons.
  hideIndicator();
  setCollider(true);
}

void PopupShare::clickEmail() {
  if (_bInFlow) return;
  setCollider(false);
  startScreenShot(kEmailSuffix, &PopupShare::emailCapture, texts()._strEmail);
}

void PopupShare::emailCapture(std::string name) {
  finishScreenShot.unsubscribe(engine::Handler<std::string>::of(this, &PopupShare::emailCapture));
  showIndicator();
  MailWatch::instance();  // a mail program may still fail once it has the mail
  using Mail = engine::ShareService::MailResult;
  const Mail result = engine::Services::share().composeMail(texts()._strAppTitle, _strShareEmail,
                                                            (screenShotFolder() / name).string());
  // With the picture attached the flow ends without an alert. The other two results show where the
  // file was saved, so that the user can find it and attach it by hand.
  switch (result) {
    case Mail::OpenedWithAttachment:
      hideIndicator();
      setCollider(true);
      return;
    case Mail::OpenedWithoutAttachment:
      finishFlow(texts()._strEmail, savedAtText("STR_SHARE_ATTACH"), true);
      return;
    case Mail::NotOpened:
      engine::Log::warning("no mail composer could be opened");
      finishFlow(texts()._strEmail, savedAtText("STR_SHARE_NO_MAIL"), true);
      return;
  }
}

void PopupShare::messageCannotScreenShot() {
  frame::PopupObjectManager::instance()->clearObjects();
  engine::ShareService& share = engine::Services::share();
  if (!share.canComposeText() || !share.composeText(_strShareEmail))
    engine::Log::warning("no message composer could be opened");
}

void PopupShare::emailCannotScreenShot() {
  frame::PopupObjectManager::instance()->clearObjects();
  MailWatch::instance();
  // The empty path asks for a mail without a picture, so a composer opened without an attachment
  // is the expected result and only NotOpened is logged.
  if (engine::Services::share().composeMail(texts()._strAppTitle, _strShareEmail, "") ==
      engine::ShareService::MailResult::NotOpened)
    engine::Log::warning("no mail composer could be opened");
}

void PopupShare::clickDestroy(engine::GameObject* /*button*/) {
  setCollider(true);
  frame::PopupObjectManager::instance()->clearObjects();
}

void PopupShare::clickCancel() {
  // This also works in the middle of a flow: onDestroyed takes the indicator down, and a late
  // network answer finds its Ref empty.
  world().destroy(&gameObject());
}

// --- the screenshot -------------------------------------------------------------

void PopupShare::startScreenShot(const char* suffix, void (PopupShare::*capture)(std::string),
                                 const std::string& flowTitle) {
  // Kept for screenShotFailed, which serves all four flows and could not tell otherwise which
  // title its alert needs.
  _strFlowTitle = flowTitle;
  // Subscribed before the coroutine starts, so that the event cannot be raised without its
  // listener. The time in the file name is that of this call, not of the write.
  finishScreenShot.subscribe(engine::Handler<std::string>::of(this, capture));
  startCoroutine(takeScreenShot(screenShotName(now(), suffix)));
}

engine::Routine PopupShare::takeScreenShot(std::string name) {
  co_yield engine::WaitForEndOfFrame{};
  // The early picture is copied, not moved, so a second share from the same popup can use it
  // again.
  std::optional<engine::Image> screen =
      _screenBefore ? _screenBefore : engine::Services::screenCapture().captureScreen();
  if (!screen || screen->empty()) {
    engine::Log::error("the screen could not be read back for the screenshot");
    screenShotFailed();
    co_return;
  }
  const fs::path folder = screenShotFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A folder error is put into the text now, because the test below then skips writePng and
  // nothing else would fill in the reason.
  std::string error = ec ? ec.message() : "";
  const std::string written = unusedFileName(folder, name);
  if (ec || !writePng(*screen, folder / written, &error)) {
    engine::Log::error("the screenshot could not be written: " + error);
    screenShotFailed();
    co_return;
  }
  // Set before the event is raised, since the capture methods can lead to alerts that read this
  // path.
  _pathLastScreenShot = folder / written;
  showIndicator();
  // A failed gallery copy is only logged: the picture is already in the app's folder, and the
  // share goes on with that file.
  if (!engine::Services::share().saveToGallery(_pathLastScreenShot.string(), written, &error))
    engine::Log::warning("the screenshot was not copied to the gallery: " + error);
  finishScreenShot.raise(written);
}

void PopupShare::screenShotFailed() {
  // Drops the waiting capture method. It has not run, so it has not unsubscribed itself, and would
  // otherwise answer the next flow's screenshot too.
  finishScreenShot.clear();
  finishFlow(_strFlowTitle, texts()._strPostFail);
}

// --- shared steps ---------------------------------------------------------------

void PopupShare::postTo(engine::SocialNetwork& network, const std::string& imagePath,
                        bool twitter) {
  engine::Ref<PopupShare> self(this);
  network.post(_strShareMessage, UrlList::Share_PlayStoreURL, imagePath,
               [self, twitter](engine::SocialPostAnswer answer) {
                 PopupShare* popup = self.get();
                 if (!popup) return;
                 // The flag chooses only who handles the answer. The Facebook handler sorts
                 // success from failure itself; for Twitter it is done here, and a result that
                 // comes with an error counts as failed.
                 if (!twitter)
                   popup->OnPostImageCompletionHandler(answer);
                 else if (answer.hasResult && answer.error.empty())
                   popup->requestDidFinishEvent(answer);
                 else
                   popup->requestDidFailEvent(answer);
               });
}

// A page opened for the user to finish the post is not a post: the alert
// says where the picture is, never that it was posted.
std::string PopupShare::postResultText(const engine::SocialPostAnswer& answer) const {
  if (answer.openedPage.empty()) return texts()._strPostSuccess;
  engine::Log::info("opened the share page " + answer.openedPage);
  // The path is empty when this popup has written no picture, as after feedOnlyLetter alone; the
  // text then names no file.
  return _pathLastScreenShot.empty() ? localized("STR_SHARE_PAGE_OPENED")
                                     : savedAtText("STR_SHARE_SAVED_AT");
}

std::string PopupShare::savedAtText(const char* key) const {
  std::string text = localized(key);
  const auto at = text.find("{0}");
  // Only the first mark is replaced: with the path /p/a.png, "Saved at {0}" becomes "Saved at
  // /p/a.png". A translation without the mark is returned as it is.
  if (at != std::string::npos) text.replace(at, 3, _pathLastScreenShot.string());
  return text;
}

// The alert may show a path, which is shown as it is, never read for
// colour tags.
void PopupShare::finishFlow(const std::string& title, const std::string& message, bool literal) {
  // Unlocking also clears _bInFlow, so closing the popup later does not hide the indicator a
  // second time. This is harmless when no flow was begun, as when clickMessage finds no composer.
  setCollider(true);
  hideIndicator();
  frame::PopupObjectManager& popups = *frame::PopupObjectManager::instance();
  if (literal) {
    popups.createNoticeAlert(title, message);
    return;
  }
  popups.createAlertPopup(frame::ALERT_TYPE::AT_ONLY_OK, title, message, nullptr, "clickButton",
                          "clickCancel", false, "", "", true, false);
}

}  // namespace services
