#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ShareService.h"
#include "frame/Popup/PopupBase.h"
#include "ui/BoxCollider.h"

namespace services {

// "MMddyyyy_hhmmss" of the local time (hour on the 12-hour clock, no AM/PM
// marker) followed by `suffix`.
std::string screenShotName(const std::tm& local, std::string_view suffix);

// `name` when no file of that name is in `folder`; otherwise the first free
// "<date-time>-2<suffix>", "-3", ... so that no earlier picture is replaced
// (the 12-hour clock gives 1 a.m. and 1 p.m. the same name).
std::string unusedFileName(const std::filesystem::path& folder, const std::string& name);

// An event that a copy of the popup does not share: the copy starts with no
// handlers.
struct ScreenShotEvent : engine::Event<std::string> {
  ScreenShotEvent() = default;
  ScreenShotEvent(const ScreenShotEvent&) {}
  ScreenShotEvent& operator=(const ScreenShotEvent&) { return *this; }
};

// The share popup: a screenshot of the screen kept as a PNG in the data
// folder and the gallery, then handed with the share text to Facebook,
// Twitter, the mail composer or (text only, and only where one opens) the
// message composer; a share that cannot go anywhere writes no picture. While a
// share is in progress every button is off; each flow ends by turning them
// back on, mostly with a result alert.
class PopupShare : public engine::ComponentOf<PopupShare, frame::PopupBase> {
 public:
  // How long the Facebook login waits for the plug-in's access token.
  static constexpr double kTokenWaitSeconds = 10;
  // The wait before the Twitter login dialog opens.
  static constexpr float kTwitterLoginDelay = 1;

  // The local time the file names are made of; null reads the clock.
  static inline std::function<std::tm()> localTime;

  std::string _strShareMessage;
  // The share text with a line break before every "[".
  std::string _strShareEmail;
  std::vector<std::string> permission{"publish_actions"};
  // --- set on the template: the hit areas of every button
  std::vector<engine::Ref<ui::BoxCollider>> _collButtons;
  // Raised with the file name once a screenshot is written.
  ScreenShotEvent finishScreenShot;

  // Opens the share popup over the screen, keeping the screen as it is now
  // (the frame the player sees, at the screen's size) as the picture every
  // share from it uses: the popup itself is never in the picture.
  static PopupShare* open();

  void clickFacebook();
  void clickTwitter();
  void clickMessage();
  void clickEmail();
  void clickCancel();
  void feedOnlyLetter();
  void postOnlyLetter();
  void messageCannotScreenShot();
  void emailCannotScreenShot();
  void clickDestroy(engine::GameObject* button);

  void setCollider(bool on);
  // Waits for the end of the frame, writes the screen kept by open() (or,
  // for a popup made otherwise, the screen then) as `name` (or the next free
  // name) in the screenshot folder, copies it to the gallery and raises
  // finishScreenShot. A failed write ends the flow.
  engine::Routine takeScreenShot(std::string name);
  void facebookCapture(std::string name);
  void twitterCapture(std::string name);
  void messageCapture(std::string name);
  void emailCapture(std::string name);

  // --- plug-in answers
  void loginSucceeded();
  void loginFailedEvent();
  void OnPostImageCompletionHandler(const engine::SocialPostAnswer& answer);
  void loginSucceeded(const std::string& username);
  void loginFailed();
  void requestDidFinishEvent(const engine::SocialPostAnswer& answer);
  void requestDidFailEvent(const engine::SocialPostAnswer& answer);

  // The data folder + "/" + the app title.
  std::filesystem::path screenShotFolder() const;
  // The last screenshot written; empty before the first.
  const std::filesystem::path& lastScreenShot() const { return _pathLastScreenShot; }
  // While a share is under way (the buttons off, the indicator turning) the world is busy.
  bool busy() const override { return _bInFlow; }

  static void registerOperations(engine::Operations<PopupShare>& ops);

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  engine::Routine waitForFacebookToken();
  engine::Routine openTwitterLogin();
  void startScreenShot(const char* suffix, void (PopupShare::*capture)(std::string),
                       const std::string& flowTitle);
  void screenShotFailed();
  void finishFlow(const std::string& title, const std::string& message, bool literal = false);
  void postTo(engine::SocialNetwork& network, const std::string& imagePath, bool twitter);
  std::string postResultText(const engine::SocialPostAnswer& answer) const;
  std::string savedAtText(const char* key) const;

  bool _bInFlow = false;
  std::optional<engine::Image> _screenBefore;
  std::string _strFlowTitle;
  std::filesystem::path _pathLastScreenShot;
  engine::CoroutineHandle _tokenWait;
};

}  // namespace services
