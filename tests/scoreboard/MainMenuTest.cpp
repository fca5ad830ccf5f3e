// The main menu on the scoreboard scene: its drawers, one slide at a time,
// the switches that mirror the settings, the new shoe behind a question
// (not offered while a saved shoe shows) and the help and contact links.

#include "ScreenFixture.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/RecordingPlatform.h"

#include <set>

#include "engine/Camera.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/RecordingAudio.h"
#include "frame/SettingManager.h"
#include "history/VaroHistoryManager.h"
#include "scoreboard/BaccaratMarkingCardUI.h"
#include "services/FakeAds.h"
#include "ui/UICamera.h"

using DefineManager::PrefsKey;

using namespace screentest;
using frame::SETTING_SCORECARD_PLAYERCOLOR;
using roads::DisplayType;
using scoreboard::BaccaratMarkingCardUI;

using fakes::RecordingAudio;

using fakes::Mail;
using fakes::RecordingBrowser;
using fakes::RecordingMail;

namespace {

// The menu runs against recorders for sound, ads, mail and browser. A test taps keys or calls a
// handler directly, lets frames pass, and then reads the outcome from the menu's widgets, the
// settings, the store and the recorders.
class MainMenuTest : public ScreenFixture {
 protected:
  // The services are hooked in here, ahead of start(), so that the scene finds the recorders from
  // its first frame. The language is passed on to the base, which lets a derived fixture run the
  // same scene in another one.
  explicit MainMenuTest(std::string language = "en") : ScreenFixture(std::move(language)) {
    engine::Services::setAudioDevice(&audio);
    engine::Services::setAdService(&ads);
    engine::Services::setMailComposer(&mail);
    engine::Services::setUrlOpener(&browser);
  }
  // The order matters: the recorders are members of this class and die before the base's, so the
  // world that calls them goes first and then each service is unhooked.
  ~MainMenuTest() override {
    world.reset();
    engine::Services::setUrlOpener(nullptr);
    engine::Services::setMailComposer(nullptr);
    engine::Services::setAdService(nullptr);
    engine::Services::setAudioDevice(nullptr);
  }

  BaccaratMarkingCardUI& menu() const {
    auto* menu = world->findObjectOfType<BaccaratMarkingCardUI>();
    EXPECT_TRUE(menu);
    return *menu;
  }
  frame::SettingManager& settings() const { return *frame::SettingManager::instance(); }
  // 0 is fully in and 100 fully out; a value between the two means that the drawer is still
  // sliding.
  float drawerX(scoreboard::VARO_SUBMENU which) const {
    return menu()._goVaroMenu[static_cast<std::size_t>(which)]->transform().localPosition.x;
  }
  // Waits at most 300 frames. The assertion records a failure but returns from this helper alone,
  // so the calling test still runs on.
  void finishSlide() {
    for (int i = 0; i < 300 && menu().isTweening(); ++i) frame();
    ASSERT_FALSE(menu().isTweening()) << "the slide never ended";
  }
  // Opens a drawer by its main-menu key and waits for it.
  void openDrawer(std::string_view key) {
    tap(key);
    finishSlide();
  }
  // Drawers out of sight are inactive: their objects are found by path from the menu.
  engine::GameObject* objectAt(std::string_view path) const {
    // The search of the world comes first; what it misses, such as a key in a drawer that is put
    // away, is looked up from the menu's own object. Null means that neither search found the
    // path.
    engine::GameObject* object = world->find(path);
    return object ? object : menu().gameObject().findChild(path);
  }
  ui::UISprite* spriteOf(std::string_view path) const {
    engine::GameObject* object = objectAt(path);
    return object ? object->getComponent<ui::UISprite>() : nullptr;
  }
  ui::UILabel* labelOf(std::string_view path) const {
    engine::GameObject* object = objectAt(path);
    return object ? object->getComponent<ui::UILabel>() : nullptr;
  }
  // Switches to the saved-shoe viewer as the history list does.
  void showViewer(bool on) {
    // The two halves get opposite values, so one is on while the other is off. Sending a single
    // message would leave both on or both off.
    engine::GameObject* card = world->find("2D Marking Card");
    card->sendMessage("enableCameraMarkingUI", !on);
    card->sendMessage("enableCameraHistoryUI", on);
  }

  RecordingAudio audio;
  fakes::FakeAdService ads;
  RecordingMail mail;
  RecordingBrowser browser;
};

class ChineseMainMenuTest : public MainMenuTest {
 protected:
  ChineseMainMenuTest() : MainMenuTest("zh-TW") {}
};

}  // namespace

TEST_F(MainMenuTest, TheViewerHalfStartsOffAndEveryDrawerOut) {
  start();
  EXPECT_FALSE(menu().viewerShown());
  ASSERT_EQ(menu()._goVaroMenu.size(), 4u);
  for (const auto& drawer : menu()._goVaroMenu) {
    EXPECT_EQ(drawer->transform().localPosition.x, BaccaratMarkingCardUI::kHiddenX)
        << drawer->name();
    EXPECT_FALSE(drawer->activeSelf()) << drawer->name() << " is out of sight";
  }
}

// The menu writes the colour setting when it is made, before the
// controller starts: the controller must still show the chosen paper only.
TEST_F(MainMenuTest, OnlyTheChosenPaperShowsOnceTheScreenStarts) {
  start();
  // One frame lets the controller start, since it could still change which papers show. With the
  // settings of a fresh start the chosen paper is Expert.
  frame();
  EXPECT_TRUE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Basic).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Advanced).isMarkingCardDisplaying());
}

TEST_F(MainMenuTest, TwoQuickTapsOnOpenSlideOnceWithOneClick) {
  start();
  // Clicks are heard while the sound setting is on, so it is switched on before the count is
  // taken; the later counts are relative to it.
  settings().setSoundEffect(true);
  const int before = audio.clicks();
  tap("1.Open");
  frame();
  // The same key again, one frame into its own slide, is swallowed: no second click, and the
  // drawer is not pushed to its end. A different key would end the slide at once.
  tap("1.Open");
  frames(5);
  EXPECT_EQ(audio.clicks(), before + 1);
  // Five frames later the drawer must be strictly between 0 and 100. Exactly 0 would mean that the
  // second tap had finished the slide.
  const float midway = drawerX(scoreboard::VARO_SUBMENU::OPEN);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  finishSlide();
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::OPEN), 0);
  engine::GameObject& drawer = *menu()._goVaroMenu[0];
  EXPECT_TRUE(drawer.activeSelf());

  tap("Sub Menu/1.OpenMenu/Close");
  frame();
  // The drawer may be switched off no sooner than the end of its slide, or it would vanish instead
  // of sliding away. The position reaches 100 first, and then the object is inactive.
  EXPECT_TRUE(drawer.activeSelf()) << "drawn while it slides out";
  finishSlide();
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::OPEN), 100);
  EXPECT_FALSE(drawer.activeSelf()) << "put away once out of sight";
  EXPECT_EQ(audio.clicks(), before + 2);

  openDrawer("1.Open");
  EXPECT_TRUE(drawer.activeSelf()) << "and back when asked for";
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::OPEN), 0);
}

TEST_F(MainMenuTest, ClosingADrawerThatIsAwayIsSilentAndHoldsNothing) {
  start();
  settings().setSoundEffect(true);
  const int clicks = audio.clicks();
  // The drawer already stands at its hidden place, so the handler must start no slide. One started
  // here would leave isTweening() true and hold up the next key, and a click would sound for
  // something the user never tapped.
  menu().clickCloseOpenMenu();  // as the viewer does when it shows a shoe
  EXPECT_FALSE(menu().isTweening());
  EXPECT_EQ(audio.clicks(), clicks);
  EXPECT_FALSE(menu()._goVaroMenu[0]->activeSelf());
}

// One slide at a time: a key tapped while a drawer slides ends that slide
// at once and then does what it says, with its own click.
TEST_F(MainMenuTest, AKeyTappedWhileASlideRunsEndsTheSlideAndActs) {
  start();
  settings().setSoundEffect(true);
  tap("1.Open");
  frame();
  // The count is taken after the click of the first tap, so the Settings key accounts for the +1
  // below and its Close key for the +2.
  const int clicks = audio.clicks();
  tap("3.Settings");
  // No frame has run since the tap, so 0 shows that the tap itself put the drawer in place rather
  // than the rest of its slide.
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::OPEN), 0) << "the Open drawer is in at once";
  EXPECT_EQ(audio.clicks(), clicks + 1);
  frame();
  const float midway = drawerX(scoreboard::VARO_SUBMENU::SETTINGS);
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);

  // Close comes while Settings is still sliding in. The running slide is completed first, so x
  // jumps to 0, and then the closing slide carries it from 0 to 100. Open, which was finished
  // earlier, stays at 0 throughout.
  tap("Sub Menu/3.SettingsMenu/Close");
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::SETTINGS), 0);
  finishSlide();
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::SETTINGS), 100) << "and out again, as tapped";
  EXPECT_FALSE(menu()._goVaroMenu[2]->activeSelf());
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::OPEN), 0);
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::SHARE), 100);
  EXPECT_EQ(drawerX(scoreboard::VARO_SUBMENU::GRAPH), 100);
  EXPECT_EQ(audio.clicks(), clicks + 2);
}

TEST_F(MainMenuTest, TheColourSwapTurnsPlayerRedOnTheKeysTheGraphAndEveryPaper) {
  start();
  // A known colour is written first, and initSettings() then brings the icons and captions in line
  // with it, so the tap below is sure to swap towards red.
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK);
  menu().initSettings();
  hands("P B");
  settle();
  openDrawer("3.Settings");
  tap("Sub Menu/3.SettingsMenu/1.Color Button");
  frame();

  EXPECT_EQ(settings().MarkingColor(), SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  ASSERT_FALSE(menu()._sprPBColor.empty());
  // The icons follow the Player's colour: the banker icon while Player is red, the player icon
  // after the swap back.
  for (const auto& icon : menu()._sprPBColor)
    EXPECT_EQ(icon->spriteName, "button_colorchange_banker_icon");
  EXPECT_EQ(labelOf("Sub Menu/4.GraphMenu/Player")->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(labelOf("Sub Menu/4.GraphMenu/Banker")->color, (engine::Color{0, 0, 1, 1}));
  for (DisplayType level : {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert}) {
    const roads::BaccaratMarkingCard& card = paper(level);
    EXPECT_EQ(card.PBColor(), roads::PBColorSetting::PRed_BBlue);
    ASSERT_FALSE(card.originalMarksList.empty());
    // The hands were "P B", so the first mark on each paper is the Player's. It was drawn before
    // the swap, and red here shows that marks already on the paper are recoloured, not just new
    // ones.
    const engine::GameObject* mark = card.originalMarksList.front().gameObject.get();
    EXPECT_EQ(mark->findChild("Mark")->getComponent<ui::UISprite>()->color, roads::kColorRed)
        << "the Player hand is drawn red";
  }

  tap("Sub Menu/3.SettingsMenu/1.Color Button");
  EXPECT_EQ(settings().MarkingColor(), SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK);
  EXPECT_EQ(menu()._sprPBColor.front()->spriteName, "button_colorchange_player_icon");
  // The setting named black draws the Player caption in blue, {0, 0, 1}, so blue is the right
  // value after the second tap.
  EXPECT_EQ(labelOf("Sub Menu/4.GraphMenu/Player")->color, (engine::Color{0, 0, 1, 1}));
}

// The click plays under the old setting: switching off clicks, switching on is silent.
TEST_F(MainMenuTest, TheSoundSwitchClicksOnlyWhileTheSoundWasOn) {
  start();
  settings().setSoundEffect(true);
  menu().initSettings();
  const char* key = "Sub Menu/3.SettingsMenu/2. Sound Button";
  int clicks = audio.clicks();
  // The handler is called directly because the drawer is still away and its key cannot be tapped.
  // The drawer is opened afterwards for the real tap.
  menu().clickSoundOnOff();
  EXPECT_EQ(audio.clicks(), clicks + 1);
  EXPECT_FALSE(settings().SoundEffect());
  EXPECT_EQ(spriteOf(std::string(key) + "/Icon")->spriteName, "button_sound_off_icon");
  openDrawer("3.Settings");
  // The count is read again after the drawer has opened, so the check concerns the tap on the
  // switch alone.
  clicks = audio.clicks();
  tap(key);
  EXPECT_EQ(audio.clicks(), clicks);
  EXPECT_TRUE(settings().SoundEffect());
  EXPECT_EQ(spriteOf(std::string(key) + "/Icon")->spriteName, "button_sound_on_icon");
}

TEST_F(MainMenuTest, ThePairAndTieSwitchesMirrorTheirSettings) {
  start();
  settings().setPairMark(true);
  settings().setTieMark(true);
  menu().initSettings();
  const std::string pair = "Sub Menu/3.SettingsMenu/4.Pair Button/Switch";
  const std::string tie = "Sub Menu/3.SettingsMenu/3.Tie Button";
  // Black marks a switch that is on and blue one that is off. The Tie key has no such background:
  // its caption and icon take the menu's disabled colour instead.
  const engine::Color black{0, 0, 0, 1}, blue{0, 0, 1, 1};
  EXPECT_EQ(spriteOf(pair + "/Background")->color, black);
  EXPECT_EQ(labelOf(pair + "/Label")->text, "On");
  EXPECT_EQ(labelOf(tie + "/Label")->color, black);

  // The checks above read the drawer while it was away, by path from the menu; a tap needs it in
  // sight, so it is opened first.
  openDrawer("3.Settings");
  tap("Sub Menu/3.SettingsMenu/4.Pair Button");
  tap(tie);
  EXPECT_FALSE(settings().PairMark());
  EXPECT_FALSE(settings().TieMark());
  EXPECT_EQ(spriteOf(pair + "/Background")->color, blue);
  EXPECT_EQ(labelOf(pair + "/Label")->text, "Off");
  EXPECT_EQ(labelOf(tie + "/Label")->color, menu()._colorTieDisable);
  EXPECT_EQ(spriteOf(tie + "/Icon")->color, menu()._colorTieDisable);
}

TEST_F(MainMenuTest, TheColourCaptionHasASpaceInEnglish) {
  start();
  ASSERT_TRUE(menu()._lbPBText);
  EXPECT_EQ(menu()._lbPBText->text, "P B");
}

TEST_F(ChineseMainMenuTest, TheColourCaptionHasNoSpaceInChinese) {
  start();
  ASSERT_TRUE(menu()._lbPBText);
  // The assertion is the English one with another caption; the fixture's language is what differs,
  // and the two signs stand together without the space.
  EXPECT_EQ(menu()._lbPBText->text, "閒莊");
}

// Confirmed, "New" stores the shoe under the next number, clears every
// paper and the toggles, and asks for the rewarded video.
TEST_F(MainMenuTest, NewWithTwelveHandsStoresTheShoeAndBeginsABlankOne) {
  start();
  // A first shoe is saved so that the number is put to the test: with "Shoe 1" taken, the next
  // must become "Shoe 2". Saving also ends that shoe, so its "B" must not turn up in front of the
  // twelve hands.
  hands("B");
  screen().saveVaroHistory();  // "Shoe 1"
  const char* twelve = "B P Pp T Bb B Pn P B Tw B P";
  hands(twelve);
  // The toggles are pressed after the last hand, so no hand uses them up and they are still set
  // when the new shoe begins. That is what makes the check that they are cleared mean something.
  tap("Button Natural");
  tap("Button PPair");
  settle();
  openDrawer("1.Open");
  tap("Sub Menu/1.OpenMenu/1.New Button");
  frame();
  ASSERT_TRUE(alertShown());
  const auto* alert = world->findObjectOfType<frame::PopupAlert>();
  EXPECT_EQ(alert->_lbTitle->text, "Baccarat Scoreboard");
  EXPECT_EQ(alert->_lbMsg->text, "Start a new scoreboard? This shoe will be saved in Saved Shoes.");
  tap("ButtonPairOK");
  frame();

  EXPECT_EQ(ads.shown, 1);
  // allPapers() joins the three papers with " | ", so three empty papers leave just the
  // separators.
  EXPECT_EQ(allPapers(), " |  | ");
  const std::vector<history::VaroHistory> shoes = storedShoes();
  ASSERT_EQ(shoes.size(), 2u);
  EXPECT_EQ(shoes[1].Title(), "Shoe 2");
  // The stored hands are compared word for word with the input, pairs and naturals included, so a
  // mark lost on the way to the store would show.
  EXPECT_EQ(words(shoes[1].Results(), 99), twelve);
  EXPECT_FALSE(screen().isNatural() || screen().isBPair() || screen().isPPair() ||
               screen().isWin());
  EXPECT_FALSE(alertShown());
}

// The menu's other new scoreboard (no key leads to it) tells the controller,
// which saves the shoe before the paper is cleared.
TEST_F(MainMenuTest, TheMenusNewScoreboardEventSavesTheShoe) {
  start();
  hands("B P T");
  settle();
  // The event is raised directly, with no question in between. The hands are then read from the
  // store, where they could not be if the paper had been cleared before the save.
  menu().openNewScoreBoard(nullptr);
  frame();
  const std::vector<history::VaroHistory> shoes = storedShoes();
  ASSERT_EQ(shoes.size(), 1u);
  EXPECT_EQ(words(shoes[0].Results(), 99), "B P T");
}

TEST_F(MainMenuTest, CancellingNewKeepsTheShoe) {
  start();
  hands("B P");
  settle();
  menu().clickNew();
  frame();
  tap("ButtonPairCancel");
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(allPapers(), "B P | B P | B P");
  EXPECT_EQ(ads.shown, 0);
  // Nothing was saved earlier in this test, so the key's absence proves that asking alone stores
  // nothing.
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
}

// While a saved shoe shows, the paper is not the live shoe's: no new shoe is offered.
TEST_F(MainMenuTest, NewIsIgnoredWhileTheViewerShows) {
  start();
  settings().setSoundEffect(true);
  hands("B P");
  settle();
  // The drawer is opened before the viewer shows, so the New key is in place for the tap and it is
  // the viewer that stops it.
  openDrawer("1.Open");
  showViewer(true);
  ASSERT_TRUE(menu().viewerShown());
  const char* key = "Sub Menu/1.OpenMenu/1.New Button";
  EXPECT_LT(labelOf(std::string(key) + "/Label")->color.a, 1) << "the key looks off";
  const int clicks = audio.clicks();
  tap(key);
  // A frame passes before the check, so a question that opens late would still be caught. No click
  // is counted either: an ignored key stays silent although the sound is on.
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(audio.clicks(), clicks);
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 2);

  // Back on the live shoe, the same key and tap bring up the question, which shows that the
  // earlier silence came from the viewer and not from a wrong path.
  showViewer(false);
  EXPECT_EQ(labelOf(std::string(key) + "/Label")->color.a, 1);
  tap(key);
  frame();
  EXPECT_TRUE(alertShown());
}

TEST_F(MainMenuTest, TheCameraSwitchesTurnBothCamerasOfAHalf) {
  start();
  showViewer(true);
  // Each half has one "Camera" object that carries both the drawing camera and the input camera.
  // The two components are switched together, so a half out of sight takes no taps and the one in
  // sight does.
  engine::GameObject* live = world->find("2D Marking Card_UI")->findChild("Camera");
  engine::GameObject* viewer = world->find("LoadHistoryUI")->findChild("Camera");
  EXPECT_FALSE(live->getComponent<engine::Camera>()->enabled());
  EXPECT_FALSE(live->getComponent<ui::UICameraInput>()->enabled());
  EXPECT_TRUE(viewer->getComponent<engine::Camera>()->enabled());
  EXPECT_TRUE(viewer->getComponent<ui::UICameraInput>()->enabled());
  showViewer(false);
  EXPECT_TRUE(live->getComponent<ui::UICameraInput>()->enabled());
  EXPECT_FALSE(viewer->getComponent<ui::UICameraInput>()->enabled());
}

TEST_F(MainMenuTest, TheGraphKeysSwitchThePaperLevel) {
  start();
  hands("B P P");
  settle();
  openDrawer("4.Graph");
  tap("Sub Menu/4.GraphMenu/1.Basic Button");
  frame();
  EXPECT_EQ(settings().ScoreboardType(), frame::SCOREBOARD_TYPE::BASIC);
  EXPECT_TRUE(paper(DisplayType::Basic).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  // The hands were given while Expert was showing, and Basic has them all the same: the papers are
  // filled together, and the Graph keys change which one shows, not what it holds.
  EXPECT_EQ(originalResults(DisplayType::Basic), "B P P");
  tap("Sub Menu/4.GraphMenu/3.Expert Button");
  frame();
  EXPECT_TRUE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Basic).isMarkingCardDisplaying());
}

TEST_F(MainMenuTest, HelpOpensTheLocalizedPageAndContactWritesTheMail) {
  start();
  openDrawer("3.Settings");
  tap("Sub Menu/3.SettingsMenu/6.Help Button");
  // Help opens its page straight from the tap, without a question. Contact, below, asks first and
  // writes the mail on OK.
  ASSERT_EQ(browser.urls.size(), 1u);
  EXPECT_EQ(browser.urls[0], "https://en.wikipedia.org/wiki/Baccarat");

  tap("Sub Menu/3.SettingsMenu/7.Contact Button");
  frame();
  ASSERT_TRUE(alertShown());
  EXPECT_TRUE(mail.mails.empty()) << "not before the user agrees";
  tap("ButtonPairCancel");
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_TRUE(mail.mails.empty());
  tap("Sub Menu/3.SettingsMenu/7.Contact Button");
  frame();
  tap("ButtonPairOK");
  frame();
  EXPECT_FALSE(alertShown());
  // One mail after two taps on the key: the cancelled question left nothing behind that the second
  // could send along.
  ASSERT_EQ(mail.mails.size(), 1u);
  EXPECT_EQ(mail.mails[0].address, "support@varoscoreboard.example");
  EXPECT_EQ(mail.mails[0].subject, "Inquiry");
  EXPECT_EQ(mail.mails[0].body,
            "Please write your question or suggestion here:\n\n\n\n< Baccarat Scoreboard v2021.2.0 "
            ">\nhttps://play.google.com/store/apps/details?id=com.varo.scoreboard");
}

// No browser or mail app: the user is told, with the address, in each language.
TEST_F(MainMenuTest, HelpAndContactWithNothingToOpenThemSayWhereToGo) {
  struct Case {
    const char* language;
    const char* page;
    const char* mail;
  };
  const Case cases[] = {
      {"en", "No browser could open the page. You can open it yourself: https://",
       "No mail app could be opened. Please write to us at support@varoscoreboard.example"},
      {"zh-CN", "没有浏览器能打开该页面。您可以自行打开：https://",
       "无法打开邮件应用。请写信给我们：support@varoscoreboard.example"},
      {"zh-TW", "沒有瀏覽器能開啟該頁面。您可以自行開啟：https://",
       "無法開啟郵件應用程式。請寫信給我們：support@varoscoreboard.example"},
  };
  // The recorders still note each request but report that nothing could be opened, which sends the
  // menu down its path for telling the user.
  browser.opens = false;
  mail.opens = false;
  // Gives an empty string when no alert is up, so a missing message fails the comparison instead
  // of ending the test run.
  auto message = [&] {
    auto* alert = world->find("PopupAlert(Clone)");
    return alert ? alert->getComponent<frame::PopupAlert>()->_lbMsg->text : std::string();
  };
  for (const Case& c : cases) {
    // The device is replaced before start(), so the scene is built in the language of the case.
    device = Device(960, 640, c.language);
    start();
    openDrawer("3.Settings");
    tap("Sub Menu/3.SettingsMenu/6.Help Button");
    frame();
    EXPECT_EQ(message().rfind(c.page, 0), 0u) << c.language << ": " << message();
    // The list of pages is not cleared between the cases, so the last entry is the one for this
    // language.
    EXPECT_NE(message().find(browser.urls.back()), std::string::npos) << message();
    tap("ButtonOK");
    frame();
    EXPECT_FALSE(alertShown());

    tap("Sub Menu/3.SettingsMenu/7.Contact Button");
    frame();
    tap("ButtonPairOK");
    frame();
    // OK on the question closes it and the failure message takes its place, so message() now reads
    // a different alert with a single OK key.
    EXPECT_EQ(message(), c.mail) << c.language;
    EXPECT_EQ(mail.mails.size(), 1u);
    // The failed attempt was recorded as well, so the list is emptied to let the next case count
    // from 0 to 1.
    mail.mails.clear();
    tap("ButtonOK");
    frame();
    EXPECT_FALSE(alertShown());
  }
  // The log is searched after the loop and so covers the taps made in all three languages.
  for (const std::string& line : logged)
    EXPECT_EQ(line.find("answers"), std::string::npos) << "a key wired to nothing: " << line;
}
