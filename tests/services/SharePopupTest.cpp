// The share popup's flows with recording plug-ins: the screenshot file,
// each service's answers, the failures and the buttons during a flow.

#include "ShareFixture.h"
#include "services/EXNativeService.h"

using namespace sharetest;
using services::PopupShare;
using Mail = engine::ShareService::MailResult;

namespace {

// The fixture's date with a time of choice.
std::tm at(int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = 121, t.tm_mon = 1, t.tm_mday = 3;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
  return t;
}

// Hour 13 gives 01, 0 gives 12, and 12 stays 12. Nothing marks morning or afternoon, so 01:04:05
// and 13:04:05 share a name and unusedFileName() has to keep them apart.
TEST(ScreenShotName, MonthDayYearAndTheTwelveHourClock) {
  const struct {
    std::tm time;
    const char* suffix;
    const char* name;
  } cases[] = {
      {at(13, 4, 5), "_twitter.png", "02032021_010405_twitter.png"},
      {at(1, 4, 5), "_twitter.png", "02032021_010405_twitter.png"},
      {at(0, 0, 0), "_email.png", "02032021_120000_email.png"},
      {at(12, 59, 59), "_message.png", "02032021_125959_message.png"},
      {at(23, 10, 9), "_facebook.png", "02032021_111009_facebook.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(services::screenShotName(c.time, c.suffix), c.name);
}

TEST(ScreenShotName, ATakenNameGetsTheNextFreeNumber) {
  TempFolder dir;
  const std::string name = "02032021_010405_twitter.png";
  // A free name comes back unchanged; numbering begins at 2 and goes between the time and the
  // suffix.
  EXPECT_EQ(services::unusedFileName(dir.path, name), name);
  std::ofstream(dir.path / name) << "1 a.m.";
  EXPECT_EQ(services::unusedFileName(dir.path, name), "02032021_010405-2_twitter.png");
  std::ofstream(dir.path / "02032021_010405-2_twitter.png") << "1 p.m.";
  EXPECT_EQ(services::unusedFileName(dir.path, name), "02032021_010405-3_twitter.png");
}

using SharePopupTest = ShareFixture;

TEST_F(SharePopupTest, ShareTextsKeepTheLinksAndBreakLinesForMail) {
  PopupShare& popup = open();
  EXPECT_EQ(popup._strShareMessage.rfind(
                "My baccarat roads, kept with Baccarat Scoreboard. [Google Play] https://", 0),
            0u)
      << popup._strShareMessage;
  EXPECT_NE(popup._strShareMessage.find(" [App Store] https://"), std::string::npos);
  std::string expected = popup._strShareMessage;
  // After the insertion the bracket has moved to i + 1, so the search goes on at i + 2. Starting
  // at i + 1 would find the same bracket again without end.
  for (std::size_t i = expected.find('['); i != std::string::npos; i = expected.find('[', i + 2))
    expected.insert(i, "\n");
  EXPECT_EQ(popup._strShareEmail, expected);
}

// Two shares at the same second (and 1 a.m. against 1 p.m.) keep both pictures.
TEST_F(SharePopupTest, EMailAttachesAWholePictureAndASecondNeverReplacesIt) {
  PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonEmail"));
  EXPECT_TRUE(buttonsOff(popup));
  EXPECT_EQ(capture.reads, 0) << "the screen is read at the end of the frame";
  // One frame does it all: the screen is read, the file written, the mail composed and the buttons
  // switched back on.
  frame();
  ASSERT_EQ(share.mails.size(), 1u);
  const fs::path first = folder() / "02032021_010405_email.png";
  EXPECT_EQ(share.mails[0].attachment, first.string());
  EXPECT_EQ(share.mails[0].subject, "Baccarat Scoreboard");
  EXPECT_EQ(share.mails[0].body, popup._strShareEmail);
  EXPECT_EQ(pngSize(first), std::make_pair(320, 200));
  EXPECT_EQ(share.gallery, std::vector<std::string>{first.string()});
  EXPECT_TRUE(buttonsOn(popup));
  // The indicator may take one frame more than the buttons, so it is checked only now.
  frame();
  EXPECT_FALSE(indicatorShown());
  EXPECT_FALSE(alert()) << "a mail that holds the picture needs no alert";

  // The clock is fixed, so this second share asks for the same file name and has to get the number
  // 2.
  ASSERT_TRUE(tap(popup, "ButtonEmail"));
  frame();
  ASSERT_EQ(share.mails.size(), 2u);
  EXPECT_EQ(share.mails[1].attachment, (folder() / "02032021_010405-2_email.png").string());
  EXPECT_TRUE(pngSize(first));
  // Comparing the whole folder also shows that no temporary file was left beside the two pictures.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder()))
    left.push_back(entry.path().filename().string());
  // A directory is listed in no set order. After sorting, "-2_email" comes first because '-' is
  // below '_' in ASCII.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left,
            (std::vector<std::string>{"02032021_010405-2_email.png", "02032021_010405_email.png"}));
}

TEST_F(SharePopupTest, AMailWithoutThePictureOrWithoutAComposerSaysWhereItIs) {
  const struct {
    Mail result;
    const char* says;
  } cases[] = {{Mail::OpenedWithoutAttachment, "Please attach the picture saved at "},
               {Mail::NotOpened, "No mail app could be opened. The picture is saved at "}};
  for (const auto& c : cases) {
    share.mailResult = c.result;
    PopupShare& popup = open();
    ASSERT_TRUE(tap(popup, "ButtonEmail"));
    frame();
    // The first frame composes the mail; the second gives the alert time to appear.
    frame();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first, "E-mail");
    // The name is taken from the popup because the folder is kept between the cases, so the second
    // picture is numbered.
    EXPECT_NE(shown->second.find(c.says + popup.lastScreenShot().string()), std::string::npos)
        << shown->second;
    EXPECT_FALSE(world.findObjectOfType<frame::PopupAlert>()->_lbMsg->supportEncoding)
        << "a path is shown as it is";
    EXPECT_TRUE(buttonsOn(popup));
    EXPECT_FALSE(indicatorShown());
    // Removes the popup and its alert, and the frame after it lets that take effect, so alert()
    // cannot find the old one in the next case.
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
}

// A share that goes nowhere leaves no picture behind.
TEST_F(SharePopupTest, MessageIsNotSupportedAndWritesNothing) {
  PopupShare& popup = open();
  // The fixture's share double has no text composer by default, which is the case tested here.
  ASSERT_TRUE(tap(popup, "ButtonMessage"));
  frame();
  frame();
  EXPECT_EQ(alert(), std::make_pair(std::string("Message"),
                                    std::string("This device does not support it.")));
  EXPECT_FALSE(fs::exists(folder())) << "no picture, not even its folder";
  EXPECT_TRUE(share.gallery.empty());
  EXPECT_TRUE(share.texts.empty());
  EXPECT_TRUE(buttonsOn(popup));
  EXPECT_FALSE(indicatorShown());
}

TEST_F(SharePopupTest, AMessageComposerGetsTheMailTextOrSaysItCannotOpen) {
  // The device has a message app, but it refuses to open at first; the same popup then has to work
  // on a second try.
  share.textComposer = true;
  share.textOpens = false;
  PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonMessage"));
  frames(2);
  EXPECT_EQ(alert(), std::make_pair(std::string("Message"),
                                    std::string("The message app could not be opened.")));
  EXPECT_TRUE(share.gallery.empty()) << "nothing went, nothing is kept";
  EXPECT_TRUE(buttonsOn(popup));
  frame::PopupObjectManager::instance()->closeTopPopup();  // the alert's OK
  frame();

  share.textOpens = true;
  ASSERT_TRUE(tap(popup, "ButtonMessage"));
  frames(2);
  EXPECT_EQ(share.texts.back(), popup._strShareEmail);
  // The name has no number, although this is the second try in the same second: the failed try's
  // picture was removed.
  EXPECT_EQ(share.gallery,
            std::vector<std::string>{(folder() / "02032021_010405_message.png").string()})
      << "the picture is kept once the message is on its way";
  EXPECT_TRUE(buttonsOn(popup));
  EXPECT_FALSE(indicatorShown());
}

// The picture is the screen the player saw when asking to share, at its
// size, never the popup drawn over it.
TEST_F(SharePopupTest, ThePictureIsTheScreenAsItWasBeforeThePopupOpened) {
  capture.width = 480;
  capture.height = 270;
  capture.green = 200;  // the board
  // PopupShare::open() reads the screen before it makes the popup, unlike the fixture's open().
  PopupShare* popup = PopupShare::open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(capture.reads, 1);
  capture.green = 30;  // the dimmed board under the popup, from now on
  frame();
  ASSERT_TRUE(tap(*popup, "ButtonEmail"));
  frame();
  ASSERT_EQ(share.mails.size(), 1u);
  std::string error;
  // The attachment is read back with the real codec, so the check is made on the file that the
  // mail app would get.
  const std::optional<engine::Image> written = png.readPng(share.mails[0].attachment, &error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(written->width, 480);
  EXPECT_EQ(written->height, 270);
  EXPECT_EQ(written->pixel(240, 135)[1], 200) << "the board as it was";
}

// No button reacts while a share is in progress, the second tap included.
TEST_F(SharePopupTest, TwitterPostsOnceAfterItsLoginWithTheButtonsOff) {
  PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonTwitter"));
  EXPECT_FALSE(tap(popup, "ButtonTwitter"));
  EXPECT_FALSE(tap(popup, "ButtonCancel"));
  // A direct call gets past the disabled colliders, so the popup itself has to refuse a second
  // flow. The single login counted below shows that it does.
  popup.clickTwitter();  // even called directly
  // 30 frames are half a second, too early for the login; 40 more bring the total to about 1.17 s.
  frames(30);
  EXPECT_TRUE(share.tw.logins.empty()) << "the login dialog waits a second";
  frames(40);
  ASSERT_EQ(share.tw.logins.size(), 1u);
  EXPECT_TRUE(indicatorShown());
  share.tw.logins[0](true);
  EXPECT_TRUE(buttonsOff(popup));
  // The login's answer does not post at once: the post goes out in the next frame, with the
  // buttons still off.
  frame();
  ASSERT_EQ(share.tw.posts.size(), 1u);
  EXPECT_EQ(share.tw.posts[0].caption, popup._strShareMessage);
  EXPECT_EQ(share.tw.posts[0].imagePath, (folder() / "02032021_010405_twitter.png").string());
  EXPECT_TRUE(buttonsOff(popup));
  // An answer without error text and with a result is the one that counts as posted.
  share.tw.posts[0].done({"", true, ""});
  frame();
  EXPECT_EQ(alert(), std::make_pair(std::string("Twitter"), std::string("Posted.")));
  EXPECT_TRUE(buttonsOn(popup));
  EXPECT_FALSE(indicatorShown());
}

// Each failing answer ends the flow: buttons on, indicator off, its alert.
TEST_F(SharePopupTest, FailedAnswersEndTheFlowWithTheirAlert) {
  struct Case {
    const char* name;
    const char* key;
    // Plays the network's part once the flow has asked for a login.
    std::function<void(FakeShare&)> answer;
    const char* title;
    const char* message;
  };
  const Case cases[] = {
      {"twitter login", "ButtonTwitter", [](FakeShare& s) { s.tw.logins.at(0)(false); }, "Twitter",
       "Login failed. Please try again."},
      {"twitter post", "ButtonTwitter",
       [](FakeShare& s) {
         s.tw.logins.at(0)(true);
         // The post is only requested a frame after the login succeeds. These functions cannot
         // reach the fixture, so they step the current world.
         engine::World::current().step(1.0f / 60);
         s.tw.posts.at(0).done({"rate limited", false, ""});
       },
       "Twitter", "The post failed. Please try again."},
      {"facebook login", "ButtonFacebook", [](FakeShare& s) { s.fb.logins.at(0)(false); },
       "Facebook", "Login failed. Please try again."},
      {"facebook error with a result", "ButtonFacebook",
       [](FakeShare& s) {
         s.fb.logins.at(0)(true);
         engine::World::current().step(1.0f / 60);
         // Error text decides over the result flag: with both present the post has failed.
         s.fb.posts.at(0).done({"permission denied", true, ""});
       },
       "Facebook", "The post failed. Please try again."},
      {"facebook no result", "ButtonFacebook",
       [](FakeShare& s) {
         s.fb.logins.at(0)(true);
         engine::World::current().step(1.0f / 60);
         // No error but no result either is also a failure.
         s.fb.posts.at(0).done({"", false, ""});
       },
       "Facebook", "The post failed. Please try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Callbacks from the case before would still be at index 0, so both networks are emptied
    // first.
    share.fb = {};
    share.tw = {};
    PopupShare& popup = open();
    ASSERT_TRUE(tap(popup, c.key));
    // Long enough for Twitter's wait of a second. Facebook asks for its login sooner, and that
    // login simply stays unanswered until the next line.
    frames(70);
    c.answer(share);
    frame();
    EXPECT_EQ(alert(), std::make_pair(std::string(c.title), std::string(c.message)));
    EXPECT_TRUE(buttonsOn(popup));
    EXPECT_FALSE(indicatorShown());
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
}

TEST_F(SharePopupTest, FacebookWaitsTenSecondsForItsTokenThenTheLoginFails) {
  share.fb.token = false;
  PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonFacebook"));
  // 540 frames are 9 s, still inside the wait; the 62 below bring it to about 10.03 s, just past
  // the limit.
  frames(9 * 60);
  EXPECT_FALSE(alert());
  EXPECT_TRUE(buttonsOff(popup));
  EXPECT_TRUE(indicatorShown());
  frames(61 + 1);
  EXPECT_EQ(alert(), std::make_pair(std::string("Facebook"),
                                    std::string("Login failed. Please try again.")));
  // The login fails by timeout alone; the network was never asked.
  EXPECT_TRUE(share.fb.logins.empty());
  EXPECT_TRUE(buttonsOn(popup));
  EXPECT_FALSE(indicatorShown());
}

TEST_F(SharePopupTest, AFacebookPostWithAResultIsPosted) {
  PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonFacebook"));
  // With a token already there, Facebook asks for its login in the next frame, without Twitter's
  // wait.
  frame();
  ASSERT_EQ(share.fb.logins.size(), 1u);
  share.fb.logins[0](true);
  frame();
  ASSERT_EQ(share.fb.posts.size(), 1u);
  EXPECT_EQ(share.fb.posts[0].imagePath, (folder() / "02032021_010405_facebook.png").string());
  share.fb.posts[0].done({"", true, ""});
  frame();
  EXPECT_EQ(alert(), std::make_pair(std::string("Facebook"), std::string("Posted.")));
  EXPECT_TRUE(buttonsOn(popup));
}

TEST_F(SharePopupTest, AScreenshotThatCannotBeWrittenEndsAsAFailedPost) {
  struct Case {
    const char* name;
    bool screen;
    bool codecWorks;
  };
  FailingCodec failing;
  // The flow can break at two points: no image comes from the screen, or the image cannot be
  // written. Both must end the same way for the player.
  for (const Case& c : {Case{"no screen", false, true}, Case{"write fails", true, false}}) {
    SCOPED_TRACE(c.name);
    capture.works = c.screen;
    // The two codecs are different types, so one is cast to the common base to give the
    // conditional a single type.
    engine::Services::setImageCodec(c.codecWorks ? static_cast<engine::ImageCodec*>(&png)
                                                 : &failing);
    PopupShare& popup = open();
    ASSERT_TRUE(tap(popup, "ButtonEmail"));
    frames(2);
    EXPECT_EQ(alert(), std::make_pair(std::string("E-mail"),
                                      std::string("The post failed. Please try again.")));
    EXPECT_TRUE(share.mails.empty());
    EXPECT_TRUE(share.gallery.empty());
    EXPECT_TRUE(buttonsOn(popup));
    EXPECT_FALSE(indicatorShown());
    // A handler left on this event would run the failed flow again at the next screenshot.
    EXPECT_FALSE(popup.finishScreenShot.hasSubscribers());
    std::error_code ec;
    // Either no folder was made or it is empty, so the codec's half-written file is gone.
    EXPECT_TRUE(!fs::exists(folder(), ec) || fs::is_empty(folder(), ec))
        << "no partial file is left";
    frame::PopupObjectManager::instance()->clearObjects();
    frame();
  }
}

TEST_F(SharePopupTest, ClosingThePopupMidShareTakesTheIndicatorAlong) {
  PopupShare& popup = open();
  ASSERT_TRUE(tap(popup, "ButtonTwitter"));
  EXPECT_TRUE(indicatorShown());
  // The popup goes away during the wait before the login, so no answer will come to end the flow
  // and hide the indicator.
  frame::PopupObjectManager::instance()->clearObjects();
  frames(2);
  EXPECT_FALSE(indicatorShown());
}

}  // namespace

namespace {

TEST_F(SharePopupTest, TellAFriendIsNotSupportedWithoutAMessageComposer) {
  // This path needs no share popup and no picture: it uses the same text composer and raises the
  // same alert when there is none.
  services::EXNativeService::instance()->SendTellFriendSMS("Try it");
  frame();
  EXPECT_EQ(alert(), std::make_pair(std::string("Message"),
                                    std::string("This device does not support it.")));
  share.textComposer = true;
  services::EXNativeService::instance()->SendTellFriendSMS("Try it");
  // The link follows the text on a line of its own. The single entry also shows that the first
  // call composed nothing.
  EXPECT_EQ(share.texts, std::vector<std::string>{std::string("Try it\n") +
                                                  services::EXNativeService::shareSMSLink});
}

}  // namespace
