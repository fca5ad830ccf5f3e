// Result entry on the real scoreboard scene: taps become hands on every
// paper and in the current shoe; toggles, undo, the full shoe, keys.

#include "ScreenFixture.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/SettingManager.h"
#include "history/VaroHistoryManager.h"
#include "ui/UICamera.h"
#include "ui/UIWidget.h"

using DefineManager::PrefsKey;

using namespace screentest;
using roads::DisplayType;
using roads::MarkPairType;

namespace {

// Each test here begins with the scene already loaded and an empty shoe, and compares the shoe and
// the papers as text in the form that hand() takes.
class ResultEntryTest : public ScreenFixture {
 protected:
  void SetUp() override { start(); }

  // The complete hands of the current shoe, in the form the taps use.
  std::string shoe() const {
    // Cut at resultCount(), so an entry of Results() beyond that count stays out of the text.
    const auto& manager = *screen()._cHistoryManager;
    return words(manager.CurrentHistory().Results(),
                 static_cast<std::size_t>(manager.resultCount()));
  }
  // Looks at the direct children only and returns the first that carries a sprite, or null when
  // none does. The button itself must exist.
  ui::UISprite* firstSprite(std::string_view button) const {
    engine::GameObject* object = world->find(button);
    for (engine::Transform* child : object->transform().children())
      if (auto* s = child->gameObject().getComponent<ui::UISprite>()) return s;
    return nullptr;
  }
};

TEST_F(ResultEntryTest, ATapLandsOnEveryPaperHalfASecondLaterAndInTheShoeAtOnce) {
  hand("Bbn");
  EXPECT_EQ(shoe(), "Bbn") << "the shoe has the hand at once";
  EXPECT_EQ(allPapers(), " |  | ");
  // 32 frames of 1/60 second are about 0.53 seconds, just past the half second a hand takes to
  // land.
  frames(32);
  EXPECT_EQ(allPapers(), "B | B | B");
  const roads::Mark& m = paper(DisplayType::Expert).originalMarksList[0].model;
  EXPECT_EQ(m.TypeOfPair(), MarkPairType::BankerPair);
  EXPECT_TRUE(m.IsNatural());
  EXPECT_FALSE(screen().isBPair() || screen().isNatural()) << "toggles off after the hand";
}

TEST_F(ResultEntryTest, BothPairsAndWinWithATie) {
  // Taps both pair toggles and Win, then Tie, so one hand carries three flags.
  hand("Tbpw");
  settle();
  EXPECT_EQ(shoe(), "Tbpw");
  for (DisplayType level : {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert}) {
    const roads::Mark& m = paper(level).originalMarksList.at(0).model;
    EXPECT_EQ(m.TypeOfPair(), MarkPairType::Both);
    EXPECT_TRUE(m.DidUserWin());
  }
  EXPECT_EQ(scoreboard::DriveMarkingCard::tempPair, MarkPairType::Both);
}

TEST_F(ResultEntryTest, TogglesShowTheirStateAndFollowTheColourScheme) {
  tap("Button BPair");
  EXPECT_EQ(firstSprite("Button BPair")->spriteName, "button_bpair");
  EXPECT_EQ(screen()._lbBPair->color, roads::kColorWhite);
  for (const auto& s : screen()._sprBPairs) EXPECT_TRUE(s->visible());
  // With the Player in red the Banker takes blue, so the Banker pair key now has to show the art
  // named for the other pair, while its on or off state stays as it was.
  frame::SettingManager::instance()->setMarkingColor(
      frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  frame();
  EXPECT_EQ(firstSprite("Button BPair")->spriteName, "button_ppair");
  EXPECT_EQ(screen()._lbBPair->color, roads::kColorWhite) << "still on";
  for (const auto& s : screen()._sprBPairs) {
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(s->spriteName, "button_player_pair");
  }
  tap("Button BPair");
  EXPECT_EQ(firstSprite("Button BPair")->spriteName, "button_ppair_off");
  EXPECT_EQ(screen()._lbBPair->color, roads::kColorBlue) << "Banker is blue in this scheme";
  // Two taps switch the toggle on and off again, so sprite and label colour must be back at their
  // resting values.
  tap("Button Natural");
  tap("Button Natural");
  EXPECT_EQ(firstSprite("Button Natural")->spriteName, "button_natural_off");
  EXPECT_EQ(screen()._lbNatural->color, screen()._colorNatural);
}

TEST_F(ResultEntryTest, UndoTakesTheLastHandEverywhereAndKeepsTheToggles) {
  hands("B P Tb");
  settle();
  tap("Button Win");
  tap("Button Undo");
  // Read without a frame in between: the undo takes the mark off the papers at once, unlike a
  // hand, which lands later.
  EXPECT_EQ(allPapers(), "B P | B P | B P");
  EXPECT_EQ(shoe(), "B P");
  EXPECT_TRUE(screen().isWin());
  EXPECT_EQ(roads::BaccaratMarkingCard::sixCardMarksList.size(), 2u);
}

TEST_F(ResultEntryTest, AnUndoWhileAHandIsInFlightTakesThatHand) {
  hands("B P");
  settle();
  hand("Bn");
  // Five frames are about 0.08 seconds, so the hand is already in the shoe but not yet on the
  // papers.
  frames(5);
  tap("Button Undo");
  EXPECT_EQ(shoe(), "B P");
  // Runs past the moment the undone hand would have landed. If the undo had left it in flight, a
  // third mark would show here.
  frames(40);
  EXPECT_EQ(allPapers(), "B P | B P | B P") << "papers and shoe agree";
}

// Every road of every paper, shown or not, scrolls back after undos and
// after a new shoe, as it does after a hand.
TEST_F(ResultEntryTest, UndoAndANewShoeScrollEveryPaperBack) {
  const DisplayType levels[] = {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert};
  // Joins the whole-number x offset of each scroll panel on the three papers, in a fixed order, so
  // one comparison covers them all. Empty panel slots are skipped.
  auto offsets = [&] {
    std::string out;
    for (DisplayType level : levels)
      for (const auto& panel : paper(level).ScrollPanels)
        if (panel) out += std::to_string(static_cast<int>(panel->clipOffset.x)) + " ";
    return out;
  };
  // 10 alternating hands: ten Original columns, two six-card ones, in every window.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += i % 2 ? "P " : "B ";
  hands(ten);
  settle();
  const std::string unscrolled = offsets();
  std::string more;
  for (int i = 0; i < 50; ++i) more += i % 2 ? "P " : "B ";
  hands(more);
  settle();
  // Without this the later comparison would also pass if nothing had ever scrolled.
  ASSERT_NE(offsets(), unscrolled) << "60 hands scroll the roads";
  for (int i = 0; i < 50; ++i) tap("Button Undo");
  settle();
  EXPECT_EQ(offsets(), unscrolled) << "undone to 10 hands";
  // Scrolls the roads away once more, so the new shoe has something to bring back.
  hands(more);
  settle();
  screen().setClearPaper();
  settle();
  EXPECT_EQ(allPapers(), " |  | ");
  std::string empty;
  for (DisplayType level : levels)
    for (const auto& panel : paper(level).ScrollPanels)
      if (panel) empty += "0 ";
  EXPECT_EQ(offsets(), empty) << "a new shoe";
}

TEST_F(ResultEntryTest, TheShoeHoldsNinetyNineHandsEvenWhenTappedFast) {
  // All 99 hands are tapped with no frame between them, so none has landed when the limit is
  // tested. The limit therefore has to count the shoe and not the marks on the papers.
  for (int i = 0; i < 99; ++i) hand(i % 2 ? "P" : "B");
  EXPECT_FALSE(alertShown());
  hand("T");  // in the same frame: the six-card road does not know the hands yet
  EXPECT_TRUE(alertShown());
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 99);
  hand("T");
  EXPECT_EQ(world->findObjectsOfType<frame::PopupAlert>().size(), 1u) << "asked once";
  settle();
  // The refused ties leave no trace: exactly the 99 accepted hands land.
  EXPECT_EQ(paper(DisplayType::Expert).originalMarksList.size(), 99u);
  tap("ButtonPairOK");
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 1);
  EXPECT_EQ(screen()._cHistoryManager->Histories().size(), 1u);
  EXPECT_EQ(screen()._cHistoryManager->Histories()[0].Title(), "Shoe 1");
  EXPECT_EQ(screen()._cHistoryManager->Histories()[0].Results().size(), 99u);
  EXPECT_EQ(allPapers(), " |  | ");
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 0);
}

TEST_F(ResultEntryTest, CancellingTheFullShoeQuestionKeepsTheShoe) {
  for (int i = 0; i < 99; ++i) hand("B");
  // The hundredth hand opens the question and is itself not entered.
  hand("P");
  tap("ButtonPairCancel");
  frame();
  EXPECT_FALSE(alertShown());
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 99);
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
}

TEST_F(ResultEntryTest, KeysGoThroughTheSameOperations) {
  // All six keys are pressed before a single frame and must be handled in order: "1" sets the
  // Banker pair for the hand "b" enters, and "n" and "W" belong to the tie. Upper and lower case
  // both work.
  for (const char* key : {"1", "b", "p", "n", "W", "t"}) pressKey(key);
  frame();
  settle();
  EXPECT_EQ(shoe(), "Bb P Tnw");
  pressKey("Backspace");
  frame();
  EXPECT_EQ(shoe(), "Bb P");
}

TEST_F(ResultEntryTest, KeysDoNothingWhileAPopupIsOpen) {
  hand("B");
  // With the hand before it this makes 99, so the next one opens the question.
  for (int i = 0; i < 98; ++i) hand("B");
  hand("B");
  ASSERT_TRUE(alertShown());
  pressKey("U");
  frame();
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 99);
}

}  // namespace

namespace {

// The viewer half shows a saved shoe on the same paper: the live keys are off.
TEST_F(ResultEntryTest, KeysDoNothingWhileTheLiveHalfIsOff) {
  auto* live = screen().gameObject().getComponentInChildren<ui::UICameraInput>();
  ASSERT_NE(live, nullptr);
  live->setEnabled(false);
  pressKey("B");
  frame();
  settle();
  EXPECT_EQ(shoe(), "");
  live->setEnabled(true);
  pressKey("B");
  frame();
  settle();
  // One hand and not two: the key pressed while the input was off was dropped, not kept for later.
  EXPECT_EQ(shoe(), "B");
}

}  // namespace
