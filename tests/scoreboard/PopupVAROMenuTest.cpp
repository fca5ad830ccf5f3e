// The paper's small menu on the real scoreboard scene: its texts, the new
// scoreboard behind a question, and the popups it opens.

#include "ScreenFixture.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupBase.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/VaroHistoryManager.h"
#include "scoreboard/PopupVAROMenu.h"
#include "services/FakeAds.h"

using DefineManager::PrefsKey;

using namespace screentest;
using frame::POPUP_LIST;
using roads::DisplayType;
using scoreboard::PopupVAROMenu;

namespace {

// The popup manager names an opened popup after its template plus "(Clone)", so the menu is looked
// up under that name.
constexpr const char* kMenuName = "PopupVAROMenu(Clone)";

// Adds to the screen fixture an ad service that counts the ads shown and a counter on the menu's
// static event. That event belongs to the class and outlives a test, so each fixture must take its
// own handler off again.
class PopupVAROMenuTest : public ScreenFixture {
 protected:
  // The base constructor has already set the other services. The ad service joins them here,
  // before start() builds a scene that might ask for it.
  PopupVAROMenuTest() {
    engine::Services::setAdService(&ads);
    PopupVAROMenu::showNewScoreBoard.subscribe(raised());
  }
  // The world must go here and not in the base destructor: ads is a member of this class and is
  // destroyed before the base destructor runs, so a world still alive then would hold a service
  // that is gone.
  ~PopupVAROMenuTest() override {
    PopupVAROMenu::showNewScoreBoard.unsubscribe(raised());
    world.reset();
    engine::Services::setAdService(nullptr);
  }

  // Subscribe and unsubscribe both build their handler here, so the two name the same object and
  // method.
  engine::Handler<> raised() { return engine::Handler<>::of(this, &PopupVAROMenuTest::count); }
  void count() { ++newScoreBoards; }

  // Opens the menu as the live screen's menu key does.
  PopupVAROMenu& openMenu() {
    tap("Button Menu");
    frame();
    auto* menu = world->findObjectOfType<PopupVAROMenu>();
    EXPECT_TRUE(menu) << "no menu popup";
    return *menu;
  }
  bool menuOpen() const { return world->find(kMenuName) != nullptr; }
  // False when there is no menu and also when its camera is switched off. Tests pair it with
  // menuOpen() to tell a hidden menu from a closed one.
  bool menuDrawn() const {
    const engine::GameObject* menu = world->find(kMenuName);
    const auto* camera = menu ? menu->getComponentInChildren<engine::Camera>(true) : nullptr;
    return camera && camera->enabled();
  }
  frame::PopupObjectManager& popups() const { return *frame::PopupObjectManager::instance(); }

  // The service holds a pointer to this member, which is why the destructor sets it back to null.
  fakes::FakeAdService ads;
  int newScoreBoards = 0;
};

TEST_F(PopupVAROMenuTest, EachSlotShowsItsText) {
  start();
  PopupVAROMenu& menu = openMenu();
  const char* expected[] = {"Menu",
                            "New Scoreboard",
                            "Saved Shoes",
                            "Share",
                            "Settings",
                            "Save this shoe and start a blank scoreboard.",
                            "Replay a saved shoe, or change its title and memo.",
                            "Share a picture of the scoreboard.",
                            "Display level, colors and sound."};
  // A wrong count has to end the test here, since the loop below indexes the labels and the
  // expected texts with the same i.
  ASSERT_EQ(menu._lbPopup.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    ASSERT_TRUE(menu._lbPopup[i]) << "slot " << i;
    EXPECT_EQ(menu._lbPopup[i]->text, expected[i]) << "slot " << i;
  }
}

// With no hand entered there is nothing to save, so the key asks no question, shows no ad and
// writes no history. The menu stays open.
TEST_F(PopupVAROMenuTest, NewWithAnEmptyRoadDoesNothing) {
  start();
  openMenu();
  tap("ButtonNew");
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_TRUE(menuOpen());
  EXPECT_EQ(ads.shown, 0);
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
}

// Confirmed here, "New" begins the next shoe as the main menu's does: the
// shoe being played is saved under the next number, not thrown away.
TEST_F(PopupVAROMenuTest, NewConfirmedSavesTheShoeAndBeginsABlankOne) {
  start();
  hands("B");
  // Stores one shoe beforehand, so the shoe saved through the menu has to come second and take the
  // next number, "Shoe 2".
  screen().saveVaroHistory();  // "Shoe 1"
  hands("Bb P Tnw");
  // A hand switches its own toggles off, so these two are left on with no hand after them.
  // Otherwise the later check that the new shoe starts with all toggles off would pass without
  // proving anything.
  tap("Button Natural");
  tap("Button BPair");
  settle();
  openMenu();
  tap("ButtonNew");
  frame();
  ASSERT_TRUE(alertShown());
  ASSERT_TRUE(menuOpen());
  EXPECT_FALSE(menuDrawn()) << "the question takes the menu's place";
  const auto* alert = world->findObjectOfType<frame::PopupAlert>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->_lbTitle->text, "Baccarat Scoreboard");
  EXPECT_EQ(alert->_lbMsg->text, "Start a new scoreboard? This shoe will be saved in Saved Shoes.");
  EXPECT_EQ(alert->_lbButtons[2]->text, "OK");
  EXPECT_EQ(alert->_lbButtons[3]->text, "Cancel");
  tap("ButtonPairOK");
  frame();

  EXPECT_EQ(ads.shown, 1) << "the rewarded video";
  EXPECT_EQ(allPapers(), " |  | ");
  const std::vector<history::VaroHistory> shoes = storedShoes();
  ASSERT_EQ(shoes.size(), 2u);
  EXPECT_EQ(shoes[1].Title(), "Shoe 2");
  // 99 is only an upper limit. words() stops at the end of the list, so the three hands give three
  // words.
  EXPECT_EQ(words(shoes[1].Results(), 99), "Bb P Tnw");
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 0);
  EXPECT_FALSE(store.hasKey(PrefsKey::LiveHistory));
  EXPECT_FALSE(screen().isNatural() || screen().isBPair() || screen().isPPair() ||
               screen().isWin());
  EXPECT_EQ(newScoreBoards, 1);
  EXPECT_FALSE(alertShown());
  EXPECT_FALSE(menuOpen());
  // The popup stack and the objects in the world are checked apart, as a popup could leave the one
  // and linger in the other.
  EXPECT_FALSE(popups().isPopupDisplaying());
  EXPECT_TRUE(world->findObjectsOfType<frame::PopupBase>().empty());

  hands("P");
  settle();
  EXPECT_EQ(allPapers(), "P | P | P") << "the next shoe goes on as usual";
}

TEST_F(PopupVAROMenuTest, CancellingTheQuestionKeepsEverythingAndShowsTheMenuAgain) {
  start();
  hands("B Pp");
  // Left on without a hand, to show that cancelling keeps a waiting toggle as well as the hands.
  tap("Button Win");
  settle();
  openMenu();
  tap("ButtonNew");
  frame();
  tap("ButtonPairCancel");
  frame();
  EXPECT_FALSE(alertShown());
  // The papers' text carries results only, so the hand "Pp" reads as "P".
  EXPECT_EQ(allPapers(), "B P | B P | B P");
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 2);
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
  EXPECT_TRUE(screen().isWin());
  EXPECT_EQ(ads.shown, 0);
  EXPECT_EQ(newScoreBoards, 0);
  ASSERT_TRUE(menuOpen());
  EXPECT_EQ(popups().peekObject(), world->find(kMenuName));
  EXPECT_TRUE(menuDrawn()) << "the menu is back";
}

// Each key opens its popup over the menu and leaves the menu on the stack;
// a kind with no template yet (the share sheet) is logged, the menu kept.
TEST_F(PopupVAROMenuTest, OpenShareAndSettingsOpenTheirKindsOverTheMenu) {
  struct Case {
    const char* key;
    POPUP_LIST kind;
  };
  for (const Case c :
       {Case{"ButtonOpen", POPUP_LIST::PL_GAMEHISTORY}, Case{"ButtonShare", POPUP_LIST::Share},
        Case{"ButtonSettings", POPUP_LIST::PL_SETTING}}) {
    SCOPED_TRACE(c.key);
    // A new world for each key, so the stack sizes below count only the menu and what this key
    // opened.
    start();
    openMenu();
    // Cleared after the menu is open, so a message found later comes from the key under test.
    logged.clear();
    // Set to another value first, so SS_SCOREBOARD at the end can only come from the settings key.
    popups().setSettingPopupStatus(frame::SETTING_STATUS::SS_MAIN);
    tap(c.key);
    frame();
    ASSERT_TRUE(menuOpen()) << "the menu stays";
    if (popups().hasTemplate(c.kind)) {
      ASSERT_EQ(popups()._arPopups.size(), 2u);
      const engine::GameObject* opened = popups().peekObject();
      EXPECT_EQ(opened->name(),
                popups()._arPopupList[static_cast<std::size_t>(c.kind)]->name() + "(Clone)");
    } else {
      EXPECT_EQ(popups()._arPopups.size(), 1u);
      const std::string missing =
          std::string("no popup template for ") + std::string(engine::enumName(c.kind));
      EXPECT_NE(std::find(logged.begin(), logged.end(), missing), logged.end()) << missing;
    }
    if (c.kind == POPUP_LIST::PL_SETTING) {
      EXPECT_EQ(popups().SettingPopupStatus(), frame::SETTING_STATUS::SS_SCOREBOARD);
    }
  }
}

// The picture a share keeps is taken before its popup opens; from this menu
// it must show the board, so the menu is out of sight by then.
TEST_F(PopupVAROMenuTest, ShareTakesItsPictureWithTheMenuOutOfSight) {
  // Notes at the moment of capture whether the menu's camera is on, instead of looking at pixels.
  // It hands back a small blank image so that the share has a picture to go on with.
  struct Capture final : engine::ScreenCapture {
    std::function<bool()> menuDrawn;
    std::vector<bool> menuInPicture;
    std::optional<engine::Image> captureScreen() override {
      menuInPicture.push_back(menuDrawn());
      return engine::Image(8, 8);
    }
  } capture;
  capture.menuDrawn = [this] { return menuDrawn(); };
  engine::Services::setScreenCapture(&capture);
  start();
  openMenu();
  tap("ButtonShare");
  frames(2);
  // Compares the whole list, so it also proves that exactly one picture was taken.
  EXPECT_EQ(capture.menuInPicture, std::vector<bool>{false});
  EXPECT_TRUE(world->find("PopupShare(Clone)"));
  EXPECT_EQ(popups()._arPopups.size(), 2u) << "the menu stays on the stack";
  tap("ButtonCancel");
  frame();
  EXPECT_TRUE(menuDrawn()) << "and is back once the share closes";
  // capture is a local of this test, so the service must let go of it before the test returns.
  engine::Services::setScreenCapture(nullptr);
}

TEST_F(PopupVAROMenuTest, CloseTakesTheMenuOffTheStack) {
  start();
  openMenu();
  tap("ButtonClose");
  frame();
  EXPECT_FALSE(menuOpen());
  EXPECT_FALSE(popups().isPopupDisplaying());
}

}  // namespace
