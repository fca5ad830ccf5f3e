// The back key (Escape on the desktop) on the real scoreboard scene: it
// closes the topmost popup, drawer or viewer, ends an edit and opens
// nothing then, and only on the bare live screen asks whether to quit.

#include "ScreenFixture.h"
#include "frame/Popup/PopupBase.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/RecordingPlatform.h"
#include "history/PopupGameHistory.h"
#include "history/PopupScoreBoard.h"
#include "scoreboard/BaccaratMarkingCardUI.h"
#include "ui/UIInput.h"

using namespace screentest;
using scoreboard::BaccaratMarkingCardUI;
using scoreboard::VARO_SUBMENU;

namespace {

// The composer is hooked in before a test calls start(), so a mail the contact key writes lands in
// `mail`, where a test can count it.
class BackKeyTest : public ScreenFixture {
 protected:
  BackKeyTest() { engine::Services::setMailComposer(&mail); }
  // The world is torn down first, while the composer it may call is still hooked in. `mail`
  // belongs to this class and dies before the base's members do, so leaving the world to the base
  // would let it outlive the composer.
  ~BackKeyTest() override {
    world.reset();
    engine::Services::setMailComposer(nullptr);
  }

  // A frame follows the press, so the checks after it read a world that has had its turn to act.
  void back() {
    pressBack();
    frame();
  }
  // The quit question counts here too, being a popup like the menu and the settings.
  std::size_t popups() const { return world->findObjectsOfType<frame::PopupBase>().size(); }
  frame::PopupObjectManager& manager() const { return *frame::PopupObjectManager::instance(); }
  BaccaratMarkingCardUI& menu() const { return *world->findObjectOfType<BaccaratMarkingCardUI>(); }
  engine::GameObject& drawer(VARO_SUBMENU which) const {
    return *menu()._goVaroMenu[static_cast<std::size_t>(which)];
  }
  // Gives up after 300 frames without failing; a slide that hangs shows up in the checks that
  // follow.
  void slideEnds() {
    for (int i = 0; i < 300 && menu().isTweening(); ++i) frame();
  }
  // A saved shoe shown in the viewer, opened from the list.
  history::PopupScoreBoard* view() {
    // The list needs a saved shoe before it opens, because the first of its cells is clicked
    // below.
    hands("B P");
    screen().saveVaroHistory();
    settle();
    manager().createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true, false);
    frame();
    auto* list = world->findObjectOfType<history::PopupGameHistory>();
    list->clickCellHistory(&list->cells().front()->gameObject());
    auto* viewer = world->findObjectOfType<history::PopupScoreBoard>();
    for (int i = 0; i < 300 && viewer->busy(); ++i) frame();
    return viewer;
  }

  fakes::RecordingMail mail;
};

}  // namespace

TEST_F(BackKeyTest, OnTheBareScreenItAsksOnceAndAgainClosesTheQuestion) {
  start();
  back();
  ASSERT_TRUE(alertShown());
  EXPECT_EQ(popups(), 1u);
  back();
  EXPECT_EQ(popups(), 0u) << "the question is closed, as Cancel closes it";
  EXPECT_FALSE(control.quitted);
  // A question closed by the back key must not block the next one: the third press asks again, and
  // now OK quits.
  back();
  ASSERT_TRUE(alertShown());
  tap("ButtonPairOK");
  frame();
  EXPECT_TRUE(control.quitted);
}

TEST_F(BackKeyTest, ItClosesTheTopPopupOnlyAndAsksNothing) {
  start();
  manager().createPopup(frame::POPUP_LIST::VARO_MENU, true, false);
  frame();
  tap("ButtonSettings");  // the settings over the menu
  frame();
  ASSERT_EQ(popups(), 2u);
  back();
  EXPECT_EQ(popups(), 1u);
  EXPECT_TRUE(world->find("PopupVAROMenu(Clone)")) << "the menu under it stays";
  back();
  // Two popups need two presses, 2 to 1 to 0, and the press that closes the last one must not also
  // ask about quitting.
  EXPECT_EQ(popups(), 0u);
  EXPECT_FALSE(alertShown());
  EXPECT_FALSE(control.quitted);
}

TEST_F(BackKeyTest, ItSlidesOutTheTopDrawerThenAsks) {
  start();
  tap("1.Open");
  // The first slide has to end before the next key, as a key tapped during a slide cuts it short.
  // Both drawers are then in, with Settings over Open.
  slideEnds();
  tap("3.Settings");
  slideEnds();
  back();
  slideEnds();
  EXPECT_FALSE(drawer(VARO_SUBMENU::SETTINGS).activeSelf()) << "the one on top goes first";
  EXPECT_TRUE(drawer(VARO_SUBMENU::OPEN).activeSelf());
  EXPECT_FALSE(alertShown());
  back();
  slideEnds();
  EXPECT_FALSE(drawer(VARO_SUBMENU::OPEN).activeSelf());
  EXPECT_FALSE(alertShown());
  back();
  EXPECT_TRUE(alertShown());
}

TEST_F(BackKeyTest, ItClosesTheViewerAndAnEditFirstEndsOpeningNothing) {
  start();
  history::PopupScoreBoard* viewer = view();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(menu().viewerShown());
  // The title field becomes the current edit, which gives the next press something to end before
  // the viewer.
  viewer->_inputTitle->setSelected(true);
  frame();
  back();
  EXPECT_EQ(ui::UIInput::selection(), nullptr) << "the edit ends";
  EXPECT_TRUE(menu().viewerShown());
  // Neither the viewer nor the list it came from counts in popups() at this point, so 0 means the
  // press opened no question.
  EXPECT_EQ(popups(), 0u) << "and nothing opens";
  for (int i = 0; i < 30; ++i) frame();
  back();
  EXPECT_FALSE(menu().viewerShown());
  EXPECT_TRUE(world->findObjectOfType<history::PopupGameHistory>()) << "back on the list";
  back();
  EXPECT_EQ(popups(), 0u);
  EXPECT_FALSE(alertShown());
}

TEST_F(BackKeyTest, TheContactQuestionIsCancelledAndNoMailIsWritten) {
  start();
  tap("3.Settings");
  slideEnds();
  tap("Sub Menu/3.SettingsMenu/7.Contact Button");
  frame();
  ASSERT_TRUE(alertShown());
  back();
  // Back has to act as Cancel here: the question goes, no mail is recorded, and the drawer below
  // is left for a press of its own.
  EXPECT_FALSE(alertShown());
  EXPECT_TRUE(mail.mails.empty());
  EXPECT_TRUE(drawer(VARO_SUBMENU::SETTINGS).activeSelf()) << "one step back only";
}
