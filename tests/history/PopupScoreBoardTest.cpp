// The saved-shoe viewer in its half of the scene: the replay a hand a frame,
// closing back to the list, the close key's two looks, and editing the title
// and memo (typed values saved as typed, the caret never).

#include "history/PopupScoreBoard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ViewerFixture.h"
#include "engine/Camera.h"
#include "history/HistoryListCache.h"
#include "history/VaroHistoryManager.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UIInput.h"
#include "ui/UIWidget.h"

namespace viewertest {
namespace {

using history::PopupScoreBoard;
using history::VaroHistory;
using testing::ElementsAre;
using testing::HasSubstr;

class PopupScoreBoardTest : public ViewerFixture {
 protected:
  // Reads the state from the collider and checks on the way that the sprite's colour says the
  // same, so each call also tests that the key never looks usable while it ignores touches, or the
  // reverse.
  bool shareUsable() const {
    engine::GameObject* share = world->find("Button Share");
    const bool grey = share->getComponentInChildren<ui::UISprite>()->color.r < 1;
    EXPECT_EQ(grey, !share->getComponent<ui::BoxCollider>()->enabled()) << "look and touch agree";
    return share->getComponent<ui::BoxCollider>()->enabled();
  }
  // The icon is a child of the key that closeKey() finds. Both paths spell out object names of the
  // scene, so renaming an object there breaks these helpers.
  ui::UISprite& closeIcon() const {
    return *world->find("Main Menu/1.Open/Background")->getComponent<ui::UISprite>();
  }
  ui::UIButton& closeKey() const {
    return *world->find("Main Menu/1.Open")->getComponent<ui::UIButton>();
  }
  ui::UIInput& field(std::string_view name) const {
    return *world->find(name)->getComponent<ui::UIInput>();
  }
  glm::vec3 panelAt() const {
    return world->find("LoadHistoryUI/Screen Top/Panel")->transform().localPosition;
  }
  // Empties the focused field with backspace.
  void eraseAll() {
    // 250 presses are more than the longest text a field keeps in these tests, the memo's 200
    // characters. They are all queued before the single frame that handles them.
    for (int i = 0; i < 250; ++i) input->pressKey(engine::Input::Key::Backspace);
    frame();
  }
  // Past the viewer's settling wait after an edit.
  void settle() { frames(12); }
};

TEST_F(PopupScoreBoardTest, ReplaysOneHandAFrameOnTheClearedPaperThenOffersSharing) {
  // Three hands lie on the paper beforehand, to show when the clearing happens: still 3 after
  // setInit, then 1 and not 4 after the first frame.
  for (int i = 0; i < 3; ++i)
    paper().addMarkOnCards(roads::MarkType::Banker, roads::MarkPairType::None, false, true, -1);
  storeShoes({shoe("Shoe 1", 40)});
  open(0);
  // The list's store object is gone once it opened the shoe: the viewer keeps its own.
  storeShoes({});

  EXPECT_FALSE(shareUsable());
  EXPECT_EQ(handsOnPaper(), 3u) << "nothing is drawn within setInit";
  for (std::size_t hand = 1; hand <= 40; ++hand) {
    frame();
    ASSERT_EQ(handsOnPaper(), hand) << "one hand a frame, the first with the clearing";
    ASSERT_FALSE(shareUsable()) << "after hand " << hand;
  }
  // Sharing comes a frame after the last hand: 40 frames draw the 40 hands, and the 41st enables
  // the key.
  frame();
  EXPECT_TRUE(shareUsable()) << "once the 40th is drawn";
  frames(3);
  EXPECT_EQ(handsOnPaper(), 40u);
  // The list is static and so outlives any one board; an entry left over from elsewhere would push
  // the count past 40.
  EXPECT_EQ(roads::BaccaratMarkingCard::sixCardMarksList.size(), 40u);
  EXPECT_THAT(journal, ElementsAre("clearHistory"));
}

TEST_F(PopupScoreBoardTest, ClosingAfterTenOfFortyStopsTheReplayAndReopensTheList) {
  storeShoes({shoe("Shoe 1", 40)});
  open(0);
  frames(10);
  ASSERT_EQ(handsOnPaper(), 10u);
  // Drops the clearHistory that the replay's first frame wrote, so the journal below holds only
  // what closing sends.
  journal.clear();

  ASSERT_TRUE(closeKey().click());
  // Closing clears the paper within the click, without waiting for a frame as opening does.
  EXPECT_EQ(handsOnPaper(), 0u) << "the paper is cleared";
  // 30 hands were still to come, so 40 frames are enough for a replay that had not stopped to show
  // itself.
  frames(40);
  EXPECT_EQ(handsOnPaper(), 0u) << "no further hand";
  EXPECT_THAT(journal, ElementsAre("enableCameraHistoryUI off", "enableCameraMarkingUI on",
                                   "clearHistory", "closeHistory"));
  EXPECT_THAT(logged, testing::Contains(HasSubstr("no popup template for PL_GAMEHISTORY")))
      << "the list is asked for (this scene has no template for it)";
  // The key was off during the replay, and the replay never reached its end, so closing has to
  // enable it.
  EXPECT_TRUE(shareUsable());
}

TEST_F(PopupScoreBoardTest, TheOpenKeyIsTheCloseKeyWhileAShoeShows) {
  storeShoes({shoe("Shoe 1", 2)});
  open(0);
  EXPECT_EQ(closeIcon().spriteName, "button_x_red");
  EXPECT_EQ(glm::ivec2(closeIcon().width, closeIcon().height), glm::ivec2(64, 64));
  // The key is one object with two jobs: its target is the viewer while a shoe shows, and after
  // closing a click reaches the main menu again. Icon and size have to change together with the
  // target.
  EXPECT_EQ(closeKey().target.get(), viewer);
  EXPECT_THAT(journal, ElementsAre()) << "open() clears the journal after setInit";

  closeKey().click();
  EXPECT_EQ(closeIcon().spriteName, "button_add_icon");
  EXPECT_EQ(glm::ivec2(closeIcon().width, closeIcon().height), glm::ivec2(42, 42));
  // The first click wrote its closing messages; without this they would stand before the one
  // checked below.
  journal.clear();
  closeKey().click();
  EXPECT_THAT(journal, ElementsAre("clickMainMenuOpen")) << "it opens the Open submenu again";
}

TEST_F(PopupScoreBoardTest, OpeningClosesTheOpenSubmenuAndShowsTheDate) {
  storeShoes({shoe("Shoe 1", 2)});
  // The steps are done by hand because open() clears the journal after setInit, and the message
  // that setInit sends is what this test is about.
  world->find("2D Marking Card")->sendMessage("enableCameraHistoryUI", true);
  journal.clear();
  viewer->setInit("", savedShoe(0), 0);
  EXPECT_THAT(journal, ElementsAre("clickCloseOpenMenu"));
  EXPECT_EQ(viewer->_lbDate->text, "2019/03/07 PM09:05");
  EXPECT_EQ(field("Input Title").labelWidget->text, "Shoe 1");
}

// Needs no scene, so it is a plain test. Hour 0 shows as AM12, hour 12 stays PM12, and 21 becomes
// PM09 by taking off 12. Seconds are left out.
TEST(ViewerDateTest, TwelveHourClockWithTheMarkerFirst) {
  EXPECT_EQ((history::LocalDateTime{2019, 3, 7, 21, 5, 9}.shortDate()), "2019/03/07 PM09:05");
  EXPECT_EQ((history::LocalDateTime{2020, 12, 31, 0, 30, 0}.shortDate()), "2020/12/31 AM12:30");
  EXPECT_EQ((history::LocalDateTime{2021, 1, 2, 12, 0, 0}.shortDate()), "2021/01/02 PM12:00");
  EXPECT_EQ((history::LocalDateTime{2021, 1, 2, 11, 59, 0}.shortDate()), "2021/01/02 AM11:59");
}

TEST_F(PopupScoreBoardTest, EditingOverAScreenKeyboardLowersThePanelAndReturnSavesTheTypedValue) {
  device.screenKeyboard = true;
  storeShoes({shoe("Shoe 1", 2), shoe("Shoe 2", 3)});
  open(1);
  // Enough frames for the three hands of this shoe and the one after them, so the replay is over
  // before editing begins.
  frames(5);
  journal.clear();
  const glm::vec3 rest = panelAt();

  tapOn("Input Title");
  ASSERT_TRUE(field("Input Title").isSelected());
  EXPECT_TRUE(editing()) << "the paper's camera is off while a field is edited";
  // Only x and y are compared, since the constant has no depth. The return to the resting place is
  // checked in all three axes at the end.
  EXPECT_EQ(glm::vec2(panelAt()), PopupScoreBoard::kEditingPanelPosition);
  eraseAll();
  // The typed bar looks just like the caret. In the label \"a|b|\" only the last bar is the caret,
  // so code that stripped bars from the shown text would save \"ab\".
  type("a|b");
  EXPECT_EQ(field("Input Title").labelWidget->text, "a|b|") << "the caret shows while focused";

  // Nothing is typed here; the call only sends the return key.
  type("", /*submit*/ true);
  EXPECT_FALSE(field("Input Title").isSelected()) << "return ends the edit";
  settle();
  EXPECT_EQ(savedShoe(1).Title(), "a|b") << "the value as typed, never the caret";
  EXPECT_EQ(savedShoe(0).Title(), "Shoe 1");
  // One entry means one save: focusing, erasing and each typed character told the controller
  // nothing.
  EXPECT_THAT(journal, ElementsAre("changeHistory 1 a|b"));
  EXPECT_EQ(field("Input Title").labelWidget->text, "a|b");
  EXPECT_FALSE(editing());
  EXPECT_EQ(panelAt(), rest);
}

// The device reports no screen keyboard unless a test sets it. The edit is saved the same way as
// with one; only the panel and the paper's camera are left alone.
TEST_F(PopupScoreBoardTest, WithAPhysicalKeyboardEditingKeepsTheBoardAndThePanelInPlace) {
  storeShoes({shoe("Shoe 1", 3)});
  open(0);
  frames(5);
  const glm::vec3 rest = panelAt();
  tapOn("Input Memo");
  ASSERT_TRUE(field("Input Memo").isSelected());
  EXPECT_FALSE(editing()) << "no on-screen keyboard covers the paper";
  EXPECT_EQ(panelAt(), rest);
  type("Note", /*submit*/ true);
  settle();
  EXPECT_EQ(savedShoe(0).Memo(), "Note");
  EXPECT_FALSE(editing());
  EXPECT_EQ(panelAt(), rest);
}

TEST_F(PopupScoreBoardTest, TypingReplacesTheShownTextUnlessASecondTapPutTheCaretAfterIt) {
  storeShoes({shoe("Shoe 1", 1)});
  open(0);
  frames(3);
  tapOn("Input Memo");
  type("Banker streak", /*submit*/ true);
  // The first tap focuses the field, and typing would then replace \"Shoe 1\" as it replaced the
  // memo. The second puts the caret at the end, so the text is added. One wait at the end covers
  // both fields, so the later edit must not lose the earlier one.
  tapOn("Input Title");
  tapOn("Input Title");
  type(" at table 7", /*submit*/ true);
  settle();
  EXPECT_EQ(savedShoe(0).Memo(), "Banker streak");
  EXPECT_EQ(savedShoe(0).Title(), "Shoe 1 at table 7");
}

TEST_F(PopupScoreBoardTest, AnEmptiedTitleLeftByATapElsewhereIsSavedEmpty) {
  device.screenKeyboard = true;
  storeShoes({shoe("Shoe 1", 2)});
  open(0);
  frames(5);
  tapOn("Input Title");
  // Empty is a value like any other here: it has to be stored and shown, not taken as a sign that
  // nothing was entered.
  eraseAll();
  tapOn("Input Memo");  // from one field to the other: the title is saved, the edit goes on
  settle();
  EXPECT_EQ(savedShoe(0).Title(), "");
  EXPECT_TRUE(editing()) << "the memo has the focus now";
  EXPECT_EQ(field("Input Title").labelWidget->text, "") << "not the old title as its default";

  tapAt({480, 620});  // on nothing: below the raised panel
  settle();
  EXPECT_FALSE(field("Input Memo").isSelected());
  EXPECT_FALSE(editing()) << "leaving the fields ends the edit";
  EXPECT_EQ(savedShoe(0).Title(), "");
  // The memo had the focus but nothing was typed, so leaving it must keep the old text.
  EXPECT_EQ(savedShoe(0).Memo(), "Memo");
}

// The field's object name serves twice: it finds the input to tap and selects whether title or
// memo is compared.
struct TypedCase {
  const char* field;
  std::string typed;
  std::string saved;
};

class TypedTextTest : public PopupScoreBoardTest, public testing::WithParamInterface<TypedCase> {};

// Repeats whole pieces, so n counts characters even when each takes several bytes: 40 of \"和\" are
// 120 bytes in UTF-8.
std::string times(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

TEST_P(TypedTextTest, IsShownLiterallyAndSavedAsTyped) {
  const TypedCase& c = GetParam();
  storeShoes({shoe("Shoe 1", 1)});
  open(0);
  frames(3);
  tapOn(c.field);
  // Removes the shoe's own text first, so the saved value can only come from what is typed next.
  eraseAll();
  type(c.typed, /*submit*/ true);
  settle();
  history::HistoryListCache::clear();  // read what the store holds, not the list in memory
  const VaroHistory saved = savedShoe(0);
  EXPECT_EQ(std::string_view(c.field) == "Input Title" ? saved.Title() : saved.Memo(), c.saved);
  const ui::UILabel& label = *field(c.field).labelWidget;
  EXPECT_EQ(label.text, c.saved);
  EXPECT_FALSE(label.supportEncoding) << "user text is never read as colour tags";
}

// The last case shows that dropped bytes use up no room: 39 characters, two bad bytes and 2 more
// characters make 41, cut to 40. Had the bad bytes counted towards the limit, fewer than 40 would
// be left.
INSTANTIATE_TEST_SUITE_P(
    Fields, TypedTextTest,
    testing::Values(TypedCase{"Input Title", "莊家", "莊家"},
                    TypedCase{"Input Memo", "[ff0000]red[-] | 和", "[ff0000]red[-] | 和"},
                    // Limits count characters and never split one.
                    TypedCase{"Input Title", times("和", 45), times("和", 40)},
                    TypedCase{"Input Memo", times("é", 210), times("é", 200)},
                    // Bytes that are no character (an overlong NUL, a surrogate) are
                    // dropped as they are typed, so what is shown and counted is saved.
                    TypedCase{"Input Title",
                              "a\xC0\x80"
                              "b\xED\xA0\x80"
                              "c",
                              "abc"},
                    TypedCase{"Input Title", times("和", 39) + "\xC0\x80" + "和和",
                              times("和", 40)}));

TEST_F(PopupScoreBoardTest, SavingReplacesTheShoeAtItsIndexAndTellsTheController) {
  storeShoes({shoe("Shoe 1", 1), shoe("Shoe 2", 2), shoe("Shoe 3", 3)});
  open(1);
  // Called directly, without the fields and their wait, so the result can be checked at once. Only
  // title and memo are replaced; the shoe keeps its two hands.
  viewer->updateHistory("Title", "Note");
  EXPECT_EQ(savedShoe(1).Title(), "Title");
  EXPECT_EQ(savedShoe(1).Memo(), "Note");
  EXPECT_EQ(savedShoe(1).Results().size(), 2u);
  EXPECT_EQ(savedShoe(0).Title(), "Shoe 1");
  EXPECT_EQ(savedShoe(2).Title(), "Shoe 3");
  EXPECT_THAT(journal, ElementsAre("changeHistory 1 Title"));

  // The shoe went from the list meanwhile: nothing is replaced, nobody told.
  storeShoes({shoe("Shoe 1", 1)});
  journal.clear();
  // The viewer still holds index 1 while the list now has a single shoe, so the index has to be
  // checked against the list as it is at the time of saving.
  viewer->updateHistory("Other", "");
  EXPECT_EQ(savedShoe(0).Title(), "Shoe 1");
  EXPECT_THAT(journal, ElementsAre());
  EXPECT_THAT(logged, testing::Contains(HasSubstr("saved shoe 1 is gone")));
}

TEST_F(PopupScoreBoardTest, ClosingWhileEditingKeepsTheEditAndShowsThePaperAgain) {
  device.screenKeyboard = true;
  storeShoes({shoe("Shoe 1", 4)});
  open(0);
  tapOn("Input Memo");
  // No return is sent, so the text is still being edited when the viewer closes, and closing
  // itself has to bring it to the store.
  type("Later");
  ASSERT_TRUE(editing());
  viewer->clickClose(nullptr);
  settle();
  EXPECT_FALSE(editing());
  EXPECT_EQ(savedShoe(0).Memo(), "Later");
}

TEST_F(PopupScoreBoardTest, TheViewerHalfIsOnItsLayerWithItsCameraOffAtStart) {
  engine::GameObject* half = world->find("LoadHistoryUI");
  auto* camera = world->find("LoadHistoryUI/Camera")->getComponent<engine::Camera>();
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(camera->depth, 1);
  const int layer = half->layer();
  EXPECT_TRUE(camera->drawsLayer(layer));
  // Walks the whole tree with a list of transforms still to visit, so an object at any depth that
  // was left on another layer fails by name.
  std::vector<engine::Transform*> open{&half->transform()};
  int objects = 0;
  while (!open.empty()) {
    engine::Transform* t = open.back();
    open.pop_back();
    ++objects;
    EXPECT_EQ(t->gameObject().layer(), layer) << t->gameObject().name();
    for (engine::Transform* child : t->children()) open.push_back(child);
  }
  // Guards the walk itself: with an almost empty tree the layer checks would pass without proving
  // anything.
  EXPECT_GT(objects, 10);
}

}  // namespace
}  // namespace viewertest
