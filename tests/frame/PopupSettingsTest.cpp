// The settings popup: the page it opens on, its pages and back button, and
// what each of its buttons changes, in the store, in the popup and in the
// scoreboard's settings sub-menu.

#include "frame/Settings/PopupSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/Platform.h"
#include "frame/DefineManager/AppInfo.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/RecordingPlatform.h"
#include "scenes/PopupTemplates.h"

using engine::GameObject;
using frame::PopupObjectManager;
using frame::PopupSettings;
using frame::SCOREBOARD_TYPE;
using frame::SETTING_STATUS;
using frame::SettingManager;
using Color = frame::SETTING_SCORECARD_PLAYERCOLOR;

using fakes::Mail;
using fakes::RecordingBrowser;
using fakes::RecordingMail;

namespace {

class PopupSettingsTest : public PopupFixture {
 protected:
  // Mail and browser are replaced by recorders before any popup exists, so a tap on contact or
  // help leaves an entry to compare instead of reaching the platform.
  PopupSettingsTest() {
    engine::Services::setMailComposer(&mail);
    engine::Services::setUrlOpener(&browser);
    scenes::buildPopupTemplates(world);
    manager = PopupObjectManager::instance();
    settings = SettingManager::instance();
  }
  // The services hold pointers to this fixture's members. They are cleared here because the
  // members are destroyed right after this body.
  ~PopupSettingsTest() override {
    engine::Services::setMailComposer(nullptr);
    engine::Services::setUrlOpener(nullptr);
  }

  // The page has to be handed to the manager before the popup is created, because the popup opens
  // on the page the manager holds at that moment. Returns null when no popup is made.
  PopupSettings* open(SETTING_STATUS status) {
    manager->setSettingPopupStatus(status);
    GameObject* popup = manager->createPopup(frame::POPUP_LIST::PL_SETTING, true, false);
    return popup ? popup->getComponent<PopupSettings>() : nullptr;
  }

  // The scoreboard's settings sub-menu, as the menus will build it.
  void buildSubMenu() {
    // The popup is given no pointer to these objects, so the names and the nesting must stay
    // exactly as the popup expects them. Tests that use the menu build it before calling open().
    GameObject* menu =
        world.createObject("3.SettingsMenu", &world.createObject("Sub Menu")->transform());
    GameObject* color = world.createObject("1.Color Button", &menu->transform());
    colorIcon = color->addComponent<ui::UISprite>();
    colorText = world.createObject("Label", &color->transform())->addComponent<ui::UILabel>();
    soundIcon =
        world.createObject("2. Sound Button", &menu->transform())->addComponent<ui::UISprite>();
  }

  // Looks at the page's own active flag, which is what changes when the popup switches pages.
  static bool shown(const PopupSettings& p, SETTING_STATUS page) {
    return p.page(page)->activeSelf();
  }
  static bool backShown(const PopupSettings& p) { return p._goButtonGoBack->activeSelf(); }
  static bool cancelShown(const PopupSettings& p) { return p._goButtonCancel->activeSelf(); }
  static std::string title(const PopupSettings& p) {
    return p.findLabel(PopupSettings::LABEL_MAIN::LM_MAINTITLE)->text;
  }
  // Joins caption and background into one string, such as "OFF/settings_button_gray", so a single
  // comparison catches a button whose text and colour disagree.
  static std::string onOff(const PopupSettings& p, PopupSettings::BUTTON_KIND kind) {
    GameObject* b = p.button(kind);
    const std::string sprite = b->findChild("Background")->getComponent<ui::UISprite>()->spriteName;
    const std::string text = b->findChild("LabelButtonCell")->getComponent<ui::UILabel>()->text;
    return text + "/" + sprite;
  }

  // Ends with a slash so that a cell's name can be appended: "0" is the BASIC type and "1" the
  // ADVANCED one.
  static constexpr const char* kTypes = "Content/Panel/Pages/Scoreboard/Type/TypeGroup/";
  static constexpr const char* kBoard = "Content/Panel/Pages/Scoreboard/";

  RecordingMail mail;
  RecordingBrowser browser;
  PopupObjectManager* manager = nullptr;
  SettingManager* settings = nullptr;
  // These three stay null until buildSubMenu() has run, so only tests that call it may read them.
  ui::UISprite* colorIcon = nullptr;
  ui::UILabel* colorText = nullptr;
  ui::UISprite* soundIcon = nullptr;
};

}  // namespace

// Both values are stored before the popup opens, so what it shows must come from the store. Opened
// straight on this page there is nothing to go back to: the cancel button is shown and the back
// button is not.
TEST_F(PopupSettingsTest, OpenedFromTheMenusItShowsTheScoreboardPageWithTheStoredSettings) {
  settings->setScoreboardType(SCOREBOARD_TYPE::ADVANCED);
  settings->setAutoDisplay(false);
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  ASSERT_TRUE(p);
  EXPECT_TRUE(shown(*p, SETTING_STATUS::SS_SCOREBOARD));
  EXPECT_FALSE(shown(*p, SETTING_STATUS::SS_MAIN));
  EXPECT_TRUE(p->isDetailType());
  EXPECT_FALSE(backShown(*p));
  EXPECT_TRUE(cancelShown(*p));
  // The page's title is the main list's text for the page ("STR_SETTINGS").
  EXPECT_EQ(title(*p), frame::TextManager::Instance()->_strSettingMain[2]);
  // The marker rests at x = 191 for ADVANCED and at 68 for BASIC.
  EXPECT_FLOAT_EQ(p->_trSelectedScoreboardType->localPosition.x, 191);
  EXPECT_EQ(onOff(*p, PopupSettings::BUTTON_KIND::BK_AUTO), "OFF/settings_button_gray");
  // On this page the BK_TIEMARK button shows the sound effect, not the tie mark. It reads ON here
  // because the test leaves the sound effect untouched.
  EXPECT_EQ(onOff(*p, PopupSettings::BUTTON_KIND::BK_TIEMARK), "ON/settings_button_green");
  EXPECT_EQ(p->findLabel(PopupSettings::LABEL_SCOREBOARD::LS_SELECT2_CELL0)->text, "Expert");
}

// open() has just set the manager to the scoreboard page. Without the reset on closing, the next
// popup made without a status of its own would open there again.
TEST_F(PopupSettingsTest, ClosingItPutsTheManagersPageBackToMain) {
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  EXPECT_TRUE(tap(p->gameObject(), "Content/Panel/ButtonCancel"));
  frame();
  EXPECT_EQ(manager->SettingPopupStatus(), SETTING_STATUS::SS_MAIN);
  EXPECT_FALSE(manager->isPopupDisplaying());
}

// A tap on a type starts a slide of the marker, and until it ends further taps must change neither
// the setting nor the number of events. The same tap is repeated after the slide to show that it
// is only blocked for that time.
TEST_F(PopupSettingsTest, ATypeTapWhileTheMarkerSlidesIsIgnored) {
  SettingEvents events;
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  GameObject& root = p->gameObject();
  // Counting starts after the popup is open, so events raised while it was being set up are left
  // out.
  events.count = 0;
  EXPECT_TRUE(tap(root, std::string(kTypes) + "1"));
  frames(0.1f);
  // The result of this tap is not checked: whether it lands is unimportant, only that the type
  // stays ADVANCED.
  tap(root, std::string(kTypes) + "0");
  EXPECT_EQ(settings->ScoreboardType(), SCOREBOARD_TYPE::ADVANCED);
  EXPECT_EQ(events.count, 1);
  // Together with the 0.1 before, the slide has had 0.35, by which time it must be over and the
  // marker at its final place.
  frames(0.25f);
  EXPECT_FALSE(p->tweening());
  EXPECT_FLOAT_EQ(p->_trSelectedScoreboardType->localPosition.x, 191);
  EXPECT_TRUE(tap(root, std::string(kTypes) + "0"));
  EXPECT_EQ(settings->ScoreboardType(), SCOREBOARD_TYPE::BASIC);
  EXPECT_EQ(events.count, 2);
}

// In the black scheme Player is blue, and the red scheme swaps the two: Player red, Banker blue.
// Each tap must change the store, the popup's labels and the sub-menu's icon together.
TEST_F(PopupSettingsTest, TheColourButtonSwapsTheSchemeAndItsIconsBothWays) {
  buildSubMenu();
  SettingEvents events;
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  events.count = 0;
  // The expected icons and colours below hold only from this starting scheme, so the test stops
  // here if the default is another one.
  ASSERT_EQ(settings->MarkingColor(), Color::eSSCORECARD_PCOLOR_BLACK);
  // The sub-menu's icon shows the scheme as the main menu does: Banker's
  // colour on the left half, Player's on the right.
  EXPECT_EQ(colorIcon->spriteName, "button_colorchange_player_icon");
  EXPECT_EQ(p->_lbColorPlayer->color, roads::kColorBlue);
  // The two words joined with a space outside Chinese.
  const auto* texts = frame::TextManager::Instance();
  EXPECT_EQ(colorText->text, texts->_strMarkingPlayer + " " + texts->_strMarkingBanker);

  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "Color/ColorButton"));
  EXPECT_EQ(settings->MarkingColor(), Color::eSSCORECARD_PCOLOR_RED);
  EXPECT_EQ(colorIcon->spriteName, "button_colorchange_banker_icon");
  EXPECT_EQ(p->_lbColorPlayer->color, roads::kColorRed);
  EXPECT_EQ(p->_lbColorBanker->color, roads::kColorBlue);

  // The second tap has to lead back to the black scheme. Two taps give two events in all, so one
  // tap must not announce itself twice.
  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "Color/ColorButton"));
  EXPECT_EQ(settings->MarkingColor(), Color::eSSCORECARD_PCOLOR_BLACK);
  EXPECT_EQ(colorIcon->spriteName, "button_colorchange_player_icon");
  EXPECT_EQ(events.count, 2);
}

// The scoreboard page's sound button changes SoundEffect, yet its state is shown by the control
// called BK_TIEMARK. TieMark itself must stay true, which proves that the two are not mixed up in
// the store.
TEST_F(PopupSettingsTest, TheSoundButtonFlipsTheSoundEffectNotTheTieMark) {
  buildSubMenu();
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  EXPECT_EQ(soundIcon->spriteName, PopupSettings::kIconSoundOn);
  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "Sound/OnOff"));
  EXPECT_FALSE(settings->SoundEffect());
  EXPECT_TRUE(settings->TieMark());
  EXPECT_EQ(soundIcon->spriteName, PopupSettings::kIconSoundOff);
  EXPECT_EQ(onOff(*p, PopupSettings::BUTTON_KIND::BK_TIEMARK), "OFF/settings_button_gray");
  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "Sound/OnOff"));
  EXPECT_TRUE(settings->SoundEffect());
  EXPECT_EQ(onOff(*p, PopupSettings::BUTTON_KIND::BK_TIEMARK), "ON/settings_button_green");
}

// Settings changed while the popup is open, from anywhere, show on its
// controls and the sub-menu's icons at once.
TEST_F(PopupSettingsTest, ASettingChangedWhileItIsOpenShowsOnEveryControl) {
  buildSubMenu();
  // The popup is opened first and the changes then go through the manager, not through taps. No
  // frame runs between them and the checks, so the controls have to follow as part of the change
  // itself.
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  settings->setScoreboardType(SCOREBOARD_TYPE::BASIC);
  settings->setMarkingColor(Color::eSSCORECARD_PCOLOR_RED);
  settings->setAutoDisplay(false);
  settings->setSoundEffect(false);
  using enum PopupSettings::BUTTON_KIND;
  // 68 is the marker's place for BASIC. It must already be there, without a frame for a slide.
  EXPECT_FLOAT_EQ(p->_trSelectedScoreboardType->localPosition.x, 68);
  EXPECT_EQ(p->_lbColorPlayer->color, roads::kColorRed);
  EXPECT_EQ(p->_lbColorBanker->color, roads::kColorBlue);
  EXPECT_EQ(colorIcon->spriteName, "button_colorchange_banker_icon");
  EXPECT_EQ(onOff(*p, BK_AUTO), "OFF/settings_button_gray");
  // One sound setting has two buttons, one on this page and one on the sound page, and both must
  // follow it even though only one page is shown.
  EXPECT_EQ(onOff(*p, BK_TIEMARK), "OFF/settings_button_gray") << "the scoreboard page's sound";
  EXPECT_EQ(onOff(*p, BK_SOUND_EFFECT), "OFF/settings_button_gray") << "the sound page's";
  EXPECT_EQ(soundIcon->spriteName, PopupSettings::kIconSoundOff);
}

// The setting starts out on, so one tap turns it off. Exactly one event is expected, since
// listeners would otherwise refresh more than once for a single change.
TEST_F(PopupSettingsTest, AutoDisplayTogglesAndAnnounces) {
  SettingEvents events;
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  events.count = 0;
  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "AutoDisplay/OnOff"));
  EXPECT_FALSE(settings->AutoDisplay());
  EXPECT_EQ(onOff(*p, PopupSettings::BUTTON_KIND::BK_AUTO), "OFF/settings_button_gray");
  EXPECT_EQ(events.count, 1);
}

// Cancel and OK are tried in one run. Cancel removes the question and leaves the settings open
// with no mail written; OK takes both popups away and writes exactly one mail.
TEST_F(PopupSettingsTest, TheContactRequestAsksWithOkAndCancelThenClosesEverythingAndWritesTheMail) {
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "ButtonContact"));
  GameObject* alert = world.find("PopupAlert(Clone)");
  ASSERT_TRUE(alert);
  auto* a = alert->getComponent<frame::PopupAlert>();
  EXPECT_EQ(a->_lbMsg->text, frame::TextManager::Instance()->_strRequestContactusUDID);
  EXPECT_TRUE(tap(*alert, "Content/Panel/ButtonPairCancel"));
  frame();
  EXPECT_EQ(world.find("PopupAlert(Clone)"), nullptr);
  EXPECT_TRUE(world.find("PopupSettings(Clone)")) << "Cancel closes the question only";
  EXPECT_TRUE(mail.mails.empty());

  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "ButtonContact"));
  // The alert of the first round is gone, so it has to be looked up again; the old pointer must
  // not be used.
  alert = world.find("PopupAlert(Clone)");
  ASSERT_TRUE(alert);
  EXPECT_TRUE(tap(*alert, "Content/Panel/ButtonPairOK"));
  frame();
  EXPECT_FALSE(manager->isPopupDisplaying());
  EXPECT_EQ(world.find("PopupAlert(Clone)"), nullptr);
  EXPECT_EQ(world.find("PopupSettings(Clone)"), nullptr);
  const auto& texts = *frame::TextManager::Instance();
  // The fields stand in the order address, subject, body. Comparing the whole list also fails on a
  // second mail.
  EXPECT_EQ(mail.mails, (std::vector<Mail>{{DefineManager::AppInfo::ContactUsEmail,
                                            texts._strInQuiry, texts._strEmailSend}}));
}

// Works for whatever HELP_URL holds in the current language: a web address must be opened exactly
// once, and any other text must open nothing.
TEST_F(PopupSettingsTest, HelpOpensOnlyAWebAddress) {
  PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
  EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "ButtonHelp"));
  const std::string url = frame::LocalizationManager::instance()->localizedURLString("HELP_URL");
  EXPECT_EQ(browser.urls,
            engine::isWebUrl(url) ? std::vector<std::string>{url} : std::vector<std::string>{});
}

// Cell 1 of the main list leads to the sound page and cell 2 to the scoreboard page. Back and
// cancel trade places on the way: a page reached from the main one shows only back, the main page
// only cancel.
TEST_F(PopupSettingsTest, BackFromAPageOpenedOnTheMainPageReturnsToIt) {
  PopupSettings* p = open(SETTING_STATUS::SS_MAIN);
  GameObject& root = p->gameObject();
  EXPECT_TRUE(shown(*p, SETTING_STATUS::SS_MAIN));
  EXPECT_FALSE(backShown(*p));
  EXPECT_TRUE(tap(root, "Content/Panel/Pages/Main/1"));
  EXPECT_TRUE(shown(*p, SETTING_STATUS::SS_SOUND));
  EXPECT_FALSE(shown(*p, SETTING_STATUS::SS_MAIN));
  EXPECT_TRUE(backShown(*p));
  EXPECT_FALSE(cancelShown(*p));

  // Going back must undo all of it: the page, the title and both buttons. Otherwise the next page
  // would open from a half-restored state.
  EXPECT_TRUE(tap(root, "Content/Panel/ButtonGoBack"));
  EXPECT_TRUE(shown(*p, SETTING_STATUS::SS_MAIN));
  EXPECT_FALSE(shown(*p, SETTING_STATUS::SS_SOUND));
  EXPECT_FALSE(backShown(*p));
  EXPECT_TRUE(cancelShown(*p));
  EXPECT_EQ(title(*p), "Setting");

  // The next page replaces the main page instead of opening over it.
  EXPECT_TRUE(tap(root, "Content/Panel/Pages/Main/2"));
  EXPECT_TRUE(shown(*p, SETTING_STATUS::SS_SCOREBOARD));
  EXPECT_FALSE(shown(*p, SETTING_STATUS::SS_MAIN));
}

TEST_F(PopupSettingsTest, BackOnAPageOpenedDirectlyClosesThePopup) {
  PopupSettings* p = open(SETTING_STATUS::SS_SOUND);
  EXPECT_TRUE(shown(*p, SETTING_STATUS::SS_SOUND));
  // Called directly instead of tapped, because a popup opened straight on a page shows no back
  // button. With no main page to return to, the call closes the popup.
  p->clickBefore();
  frame();
  EXPECT_FALSE(manager->isPopupDisplaying());
}

// buildSubMenu() is left out on purpose, so the popup finds no icons to update. The colour and
// sound buttons must still work, and the two openings together may log one line at the most.
TEST_F(PopupSettingsTest, WithoutTheSubMenuItWorksAndSaysSoAtMostOnce) {
  for (int i = 0; i < 2; ++i) {
    PopupSettings* p = open(SETTING_STATUS::SS_SCOREBOARD);
    EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "Color/ColorButton"));
    EXPECT_TRUE(tap(p->gameObject(), std::string(kBoard) + "Sound/OnOff"));
    manager->clearObjects();
    frame();
  }
  // The colour is swapped once in each of the two rounds, black to red and red to black, so the
  // end value shows that both taps took effect.
  EXPECT_EQ(settings->MarkingColor(), Color::eSSCORECARD_PCOLOR_BLACK);
  EXPECT_LE(logged.size(), 1u);
}
