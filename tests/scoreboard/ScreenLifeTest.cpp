// The screen's life and its history side on the real scoreboard scene:
// start-up, levels, back key, review request, banner, version check, new
// shoes and their numbers, parking and drawing back, and no hand lost to a
// crash.

#include "ScreenFixture.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupBase.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "history/HistoryEvents.h"
#include "history/HistoryTransfer.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"
#include "services/CommonConnect.h"
#include "ui/UIWidget.h"

using DefineManager::PrefsKey;

using namespace screentest;
using roads::DisplayType;

namespace {

// Tests seed a shoe in one of two ways: storedShoe() gives its encoded text to put in the store
// before start() reads it, or hands() plays it on the running screen. Results are read from two
// sides as well: saved() is the list the screen's own manager holds, while storedShoes() and
// storedResults() read what the store holds.
class ScreenLifeTest : public ScreenFixture {
 protected:
  // A shoe object as stored, of hands written as the taps are.
  static std::string storedShoe(std::string_view words) {
    history::VaroHistory shoe;
    // Just the result letters and w count here; the toggles b, p and n are passed over. "B Pw"
    // gives two hands, a Banker and a Player with Win set.
    for (char c : words) {
      if (c == ' ') continue;
      if (c == 'B' || c == 'P' || c == 'T') {
        history::VaroHistoryData h;
        h.MarkType = c == 'B'   ? history::VaroHistoryMarkType::Banker
                     : c == 'P' ? history::VaroHistoryMarkType::Player
                                : history::VaroHistoryMarkType::Tie;
        shoe.Results().push_back(h);
      }
      // A w marks the hand before it, so it must follow a result letter: back() on an empty list
      // is undefined.
      if (c == 'w') shoe.Results().back().Win = true;
    }
    // The text is one shoe object. It can stand alone under the live and parked keys, but the list
    // of saved shoes needs it wrapped in brackets, as the review tests do.
    return history::writeHistory(shoe);
  }
  // Call this again after each start() rather than keep the reference, since start() builds a
  // fresh world with its own screen and manager.
  const std::vector<history::VaroHistory>& saved() const {
    return screen()._cHistoryManager->Histories();
  }
};

TEST_F(ScreenLifeTest, AtStartThePaperOfTheChosenTypeIsShownAndTheVersionIsChecked) {
  int requests = 0;
  struct Counter {
    int* n;
    void count() { ++*n; }
  } counter{&requests};
  auto handler = engine::Handler<>::of(&counter, &Counter::count);
  // Subscribed before start(), because the first request is raised while the scene starts. The
  // event is static and outlives this test, so the handler must come off again before counter goes
  // out of scope.
  services::CommonConnect::VersionRequested.subscribe(handler);
  // Advanced is chosen because a start with nothing stored shows Expert; the checks below would
  // fail if the stored type were ignored.
  store.setInt("ScoreboardType", static_cast<int>(frame::SCOREBOARD_TYPE::ADVANCED));
  start();
  EXPECT_FALSE(paper(DisplayType::Basic).isMarkingCardDisplaying());
  EXPECT_TRUE(paper(DisplayType::Advanced).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(store.getString(PrefsKey::Udid), "udid");
  EXPECT_EQ(store.getString(PrefsKey::DeviceToken), "varo");
  // Up to here the store holds the token "varo". The platform's token replaces it and causes a
  // second version request, which makes the count 2.
  screen().didInitialized("token-from-the-platform");
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(store.getString(PrefsKey::DeviceToken), "token-from-the-platform");
  services::CommonConnect::VersionRequested.unsubscribe(handler);
}

TEST_F(ScreenLifeTest, ChoosingAnotherTypeShowsThatPaperWithItsHands) {
  start();
  hands("B P P");
  settle();
  // The hands were played while Expert was shown. Basic must already have them when it appears, so
  // papers out of sight take hands too.
  frame::SettingManager::instance()->setScoreboardType(frame::SCOREBOARD_TYPE::BASIC);
  frame();
  EXPECT_TRUE(paper(DisplayType::Basic).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_EQ(originalResults(DisplayType::Basic), "B P P");
  frame::SettingManager::instance()->setScoreboardType(frame::SCOREBOARD_TYPE::ADVANCED);
  frame();
  EXPECT_TRUE(paper(DisplayType::Advanced).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Basic).isMarkingCardDisplaying());
}

TEST_F(ScreenLifeTest, TheReviewIsAskedFromTenSavedShoesAndOnlyUntilAnswered) {
  std::string ten = "[";
  // The list is joined by hand into a JSON array: no comma before the first shoe, one before each
  // of the others.
  for (int i = 0; i < 10; ++i) ten += (i ? "," : "") + storedShoe("B");
  store.setString(PrefsKey::VaroHistory, ten + "]");
  start();
  ASSERT_TRUE(alertShown());
  tap("ButtonPairCancel");
  frame();
  // Declining counts as an answer too, and it is kept in the store so that it outlasts the run.
  EXPECT_EQ(store.getInt(PrefsKey::WriteReview), 1);
  // The second start finds the same ten shoes, so the stored answer is what keeps the alert away.
  start();
  EXPECT_FALSE(alertShown());
}

TEST_F(ScreenLifeTest, NineSavedShoesAskForNoReview) {
  std::string nine = "[";
  // One shoe short of the ten that bring up the request, so the two tests together fix the limit.
  for (int i = 0; i < 9; ++i) nine += (i ? "," : "") + storedShoe("B");
  store.setString(PrefsKey::VaroHistory, nine + "]");
  start();
  EXPECT_FALSE(alertShown());
}

TEST_F(ScreenLifeTest, SwitchColorFlipsItsCaptionAndThePapers) {
  start();
  tap("Button ColorSwitch");
  // Captions are compared exactly: this one has a space after its line break, the other has none.
  EXPECT_EQ(screen().switchColorLabel->text, "Color:\n PRed_BBlue");
  // The two colour checks read different papers, Expert here and Basic below. Basic is hidden at
  // this point, so the switch has to reach papers that are not shown.
  EXPECT_EQ(paper(DisplayType::Expert).PBColor(), roads::PBColorSetting::PRed_BBlue);
  tap("Button ColorSwitch");
  EXPECT_EQ(screen().switchColorLabel->text, "Color:\nPBlue_BRed");
  EXPECT_EQ(paper(DisplayType::Basic).PBColor(), roads::PBColorSetting::PBlue_BRed);
}

TEST_F(ScreenLifeTest, NewShoesAreNumberedAndAnEmptyOneGivesItsNumberBack) {
  start();
  // No hand has been entered, so this save takes a number and has to return it; the first real
  // shoe below is then still "Shoe 1".
  screen().saveVaroHistory();
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 0) << "nothing saved, the number given back";
  hands("B P");
  screen().saveVaroHistory();
  hands("T");
  screen().saveVaroHistory();
  ASSERT_EQ(saved().size(), 2u);
  EXPECT_EQ(saved()[0].Title(), "Shoe 1");
  EXPECT_EQ(saved()[1].Title(), "Shoe 2");
  EXPECT_EQ(saved()[0].Memo(), "Memo");
  // One below the largest 32-bit int, 2147483647. The next shoe starts over at 1 instead of taking
  // that last value.
  store.setInt(PrefsKey::HistoryNumber, 2147483646);
  hands("B");
  screen().saveVaroHistory();
  EXPECT_EQ(saved().back().Title(), "Shoe 1") << "the number wraps round";
}

// The viewer replays on the Expert paper: it is the one shown while a saved
// shoe is open, and the chosen level comes back when the viewer closes.
TEST_F(ScreenLifeTest, TheExpertPaperIsShownWhileASavedShoeIsViewed) {
  start();
  frame::SettingManager::instance()->setScoreboardType(frame::SCOREBOARD_TYPE::BASIC);
  hands("B P");
  settle();
  // The swap to Expert is checked with no frame in between, so it has to happen while the event is
  // being raised.
  history::HistoryEvents::openHistory.raise();
  EXPECT_TRUE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Basic).isMarkingCardDisplaying());
  // A level chosen during viewing is remembered but not shown yet. Closing must then bring up
  // Advanced, the latest choice, and not Basic, which was chosen when the viewer opened.
  frame::SettingManager::instance()->setScoreboardType(frame::SCOREBOARD_TYPE::ADVANCED);
  frame();
  EXPECT_TRUE(paper(DisplayType::Expert).isMarkingCardDisplaying()) << "still viewing";
  history::HistoryEvents::closeHistory.raise();
  // Closing draws the live shoe back over several frames, so the papers are complete only after
  // settling.
  settle();
  EXPECT_TRUE(paper(DisplayType::Advanced).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_EQ(originalResults(DisplayType::Advanced), "B P");
}

TEST_F(ScreenLifeTest, AParkedShoeIsDrawnBackOneHandPerFrameOnEveryPaperOnce) {
  start();
  hands("B P Pw T B");
  settle();
  history::HistoryEvents::openHistory.raise();
  // Opening the viewer parks the live shoe under its own key. The win flag has to be checked here,
  // because the papers' results read "P" for both P and Pw.
  EXPECT_EQ(storedResults(PrefsKey::CurrentHistory), "B P Pw T B");
  history::HistoryEvents::clearHistory.raise();
  // With the papers emptied, the hands found on them later must have come from the parked shoe.
  screen().clearPaper();
  history::HistoryEvents::closeHistory.raise();
  EXPECT_TRUE(screen()._colBoxCollider->enabled()) << "taps kept off while drawing";
  frames(2);
  // The length is of text, not a count of hands: "B P" is two letters and the space between them.
  EXPECT_EQ(originalResults(DisplayType::Expert).size(), 3u) << "two hands after two frames";
  // Three hands are left, so ten frames are more than enough; the surplus would reveal a shoe
  // drawn a second time.
  frames(10);
  EXPECT_EQ(originalResults(DisplayType::Basic), "B P P T B");
  EXPECT_EQ(originalResults(DisplayType::Expert), "B P P T B");
  // The parked copy must go once it is drawn, or the next start would find it and treat it as a
  // shoe left by a run that died.
  EXPECT_FALSE(store.hasKey(PrefsKey::CurrentHistory));
  EXPECT_FALSE(screen()._colBoxCollider->enabled());
  // Five and not ten: drawing a hand back does not enter it in the history again.
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 5);
}

// Deleting every saved shoe is about the saved ones: the shoe being played,
// on the papers, goes on and is saved as usual.
TEST_F(ScreenLifeTest, DeletingAllSavedShoesKeepsTheLiveShoe) {
  start();
  hands("B P");
  screen().saveVaroHistory();
  hands("T Bb P");
  settle();
  // This is a separate manager working on the same store. The screen's manager has its own list
  // and learns of the deletion from the event, which is therefore raised afterwards.
  history::VaroHistoryManager().deleteAllData();
  history::HistoryEvents::deleteAllHistory.raise();
  EXPECT_TRUE(saved().empty());
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 3);
  hands("B");
  // The live copy still has the three hands from before the deletion and gains the fourth, so the
  // saved shoe below has 4 results.
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "T Bb P B");
  screen().saveVaroHistory();
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(saved()[0].Results().size(), 4u);
}

// A fresh shoe's blank entry is no hand: deleting every saved shoe leaves it
// without one, and the next new shoe saves nothing.
TEST_F(ScreenLifeTest, DeletingAllSavedShoesLeavesAFreshShoeWithoutAHand) {
  start();
  hands("B P");
  screen().saveVaroHistory();
  settle();
  history::VaroHistoryManager().deleteAllData();
  history::HistoryEvents::deleteAllHistory.raise();
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 0);
  screen().saveVaroHistory();
  settle();
  EXPECT_TRUE(saved().empty()) << "a fresh shoe is no shoe to save";
  hands("T");
  // Just "T": the blank entry must not be stored ahead of the first real hand.
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "T");
}

// An import writes the store under the controller: its next new shoe goes
// after the imported ones (not over them), numbered on from them, and the
// live shoe stays as it was (a fresh one stays without a hand).
TEST_F(ScreenLifeTest, ShoesImportedWhileTheScreenRunsStayAndTheLiveShoeToo) {
  start();
  hands("B P");
  screen().saveVaroHistory();
  hands("T Bb");
  settle();
  // Stands in for an import: two shoes of three default hands each, planned against the store's
  // present content. The batch is committed before the event is raised, so that the screen finds
  // the new shoes when it is told of them.
  auto import = [&] {
    std::vector<history::VaroHistory> file(2);
    for (history::VaroHistory& shoe : file) shoe.Results().resize(3);
    const auto plan = history::HistoryTransfer::prepareImport(store, file, "a.json");
    ASSERT_EQ(plan.outcome, history::HistoryTransfer::Import::Outcome::kReady);
    store.commitBatch(plan.batch());
    history::HistoryEvents::importHistory.raise();
  };
  import();
  // One shoe saved by the screen and two imported make 3; the live shoe's T and Bb are still its 2
  // results.
  EXPECT_EQ(saved().size(), 3u);
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 2);
  hands("P");
  screen().saveVaroHistory();
  settle();
  // Read from the store and not from the screen's list, since an imported shoe that was
  // overwritten would be missing there.
  ASSERT_EQ(storedShoes().size(), 4u);
  // One own shoe and two imported ones come before it, so the numbering goes on at 4.
  EXPECT_EQ(storedShoes().back().Title(), "Shoe 4");
  EXPECT_EQ(words(storedShoes().back().Results(), 3), "T Bb P");

  import();
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 0);
  screen().saveVaroHistory();
  // Four shoes and two more imported make 6; the save in between adds none.
  EXPECT_EQ(storedShoes().size(), 6u) << "a fresh shoe is no shoe to save";
}

TEST_F(ScreenLifeTest, EveryHandIsInTheStoreAndTheNextStartCarriesTheShoeOn) {
  start();
  hands("B Pw T");
  // No frame is run before this check: a hand must be in the store as soon as it is entered, and
  // an undone one must be gone from it just as soon.
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B Pw T");
  tap("Button Undo");
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B Pw");
  // The app ends here; the next start goes on with the shoe, not saving it.
  start();
  EXPECT_TRUE(saved().empty());
  EXPECT_EQ(allPapers(), "B P | B P | B P");
  // Redrawing the shoe at start must leave the stored copy as it was, with no hand doubled and the
  // win flag kept.
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B Pw");
  hands("Tb");
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B Pw Tb");
  screen().saveVaroHistory();
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(saved()[0].Title(), "Shoe 1");
  EXPECT_EQ(words(saved()[0].Results(), 3), "B Pw Tb");
  // Saving has to remove the live copy as well; if it stayed, the next start would carry on a shoe
  // that is already saved.
  EXPECT_FALSE(store.hasKey(PrefsKey::LiveHistory));
  start();
  EXPECT_EQ(saved().size(), 1u) << "saved once";
  // Three empty papers joined by " | ", which leaves two spaces between the bars.
  EXPECT_EQ(allPapers(), " |  | ");
}

// A run that died while a saved shoe was viewed left the live shoe parked
// (and, while it was being drawn back, under the live key too).
TEST_F(ScreenLifeTest, AParkedShoeFoundAtStartIsCarriedOnAndOneThatDiffersIsSaved) {
  struct Case {
    const char* parked;
    const char* live;  // nullptr: none
    const char* onPapers;
    std::size_t savedShoes;
  };
  // The three outcomes: a parked shoe alone is carried on; one equal to the live shoe is the same
  // shoe, so nothing is saved; one that differs is saved while the live shoe stays on the papers.
  for (const Case& c : {Case{"B B P", nullptr, "B B P", 0}, Case{"B B P", "B B P", "B B P", 0},
                        Case{"T P", "B P", "B P", 1}}) {
    SCOPED_TRACE(std::string(c.parked) + " / " + (c.live ? c.live : "none"));
    // The rounds share one fixture, so the store is emptied to keep shoes of the previous round
    // out of this one.
    store = {};
    store.setString(PrefsKey::CurrentHistory, storedShoe(c.parked));
    if (c.live) store.setString(PrefsKey::LiveHistory, storedShoe(c.live));
    start();
    EXPECT_FALSE(store.hasKey(PrefsKey::CurrentHistory));
    EXPECT_EQ(originalResults(DisplayType::Expert), c.onPapers);
    EXPECT_EQ(storedResults(PrefsKey::LiveHistory), c.onPapers);
    ASSERT_EQ(saved().size(), c.savedShoes);
    if (c.savedShoes) {
      // Reached in the last case alone, whose parked shoe "T P" has two hands.
      EXPECT_EQ(words(saved()[0].Results(), 2), c.parked);
    }
  }
}

TEST_F(ScreenLifeTest, ANewShoeLeavesThePapersOnlyOnceItsSaveIsDurable) {
  start();
  hands("B P Tn");
  // From here a batch stays pending until release() decides its outcome, which lets the test look
  // at the screen in the middle of a save.
  store.holdBatches();
  screen().saveVaroHistory();
  EXPECT_EQ(originalResults(DisplayType::Expert), "B P T") << "still there while saving";
  EXPECT_TRUE(screen().busy());
  EXPECT_TRUE(world->find("PopupLoading(Clone)")) << "the busy indicator shows";
  hands("P");  // a result tapped meanwhile is not entered
  frames(3);
  EXPECT_EQ(originalResults(DisplayType::Expert), "B P T");
  store.release(true);
  // The screen takes up the outcome in a frame, and the busy popup is looked for one frame later
  // still.
  frame();
  EXPECT_FALSE(screen().busy());
  frame();
  EXPECT_FALSE(world->find("PopupLoading(Clone)"));
  // Empty also means that the P tapped during the save was dropped and not kept for the next shoe;
  // the missing live copy below confirms it.
  EXPECT_EQ(originalResults(DisplayType::Expert), "");
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(words(saved()[0].Results(), 3), "B P Tn");
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 1);
  EXPECT_FALSE(store.hasKey(PrefsKey::LiveHistory));
  EXPECT_FALSE(alertShown());
}

TEST_F(ScreenLifeTest, AFailedSaveKeepsTheShoeOnThePapersAndInTheStoreAndGivesTheNumberBack) {
  // Starting from 7 tells a number given back apart from a counter reset to zero.
  store.setInt(PrefsKey::HistoryNumber, 7);
  start();
  hands("B P Tn");
  store.holdBatches();
  screen().saveVaroHistory();
  // The batch fails as a whole: list, number and live copy must all be as they were before the
  // save.
  store.release(false);
  frame();
  EXPECT_EQ(originalResults(DisplayType::Expert), "B P T");
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B P Tn");
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 7);
  EXPECT_TRUE(saved().empty());
  ASSERT_TRUE(alertShown());
  const std::string said =
      world->find("PopupAlert(Clone)")->getComponent<frame::PopupAlert>()->_lbMsg->text;
  EXPECT_NE(said.find("still on the screen"), std::string::npos) << said;
  // The shoe goes on, and the next New saves all of it under the next number.
  tap("ButtonOK");
  // Gives the alert time to close before the next hand is tapped.
  frames(30);
  hands("P");
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B P Tn P");
  screen().saveVaroHistory();
  ASSERT_EQ(saved().size(), 1u);
  // The failed save took 8 and returned it, leaving 7, so this one is 8 again and no number is
  // skipped.
  EXPECT_EQ(saved()[0].Title(), "Shoe 8");
  EXPECT_EQ(words(saved()[0].Results(), 4), "B P Tn P");
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 8);
  EXPECT_EQ(originalResults(DisplayType::Expert), "");
}

TEST_F(ScreenLifeTest, ChineseBannersTurnEveryTenSeconds) {
  // Replaced before start(), so that the scene comes up with this language.
  device = Device(960, 640, "zh-TW");
  start();
  auto shown = [&] { return screen().AD->gameObject().getComponent<ui::UISprite>()->spriteName; };
  EXPECT_EQ(shown(), "game_banner_cn01");
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    // One frame more than ten seconds at 60 frames a second. Three turns lead from the first
    // banner through the other two and back to it.
    frames(601);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"game_banner_cn02", "game_banner_cn03", "game_banner_cn01"}));
}

TEST_F(ScreenLifeTest, TheBannerAsksAboutTheOtherAppHalfASecondAfterATap) {
  start();
  tap("AD");
  // At 60 frames a second, 20 frames are a third of a second and 40 are two thirds, one on each
  // side of the half second.
  frames(20);
  EXPECT_EQ(world->findObjectsOfType<frame::PopupBase>().size(), 0u);
  frames(20);
  EXPECT_EQ(world->findObjectsOfType<frame::PopupBase>().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ScreenLifeTest, ADamagedHistorySurvivesByteForByteAndNewShoesAreStillSaved) {
  const std::string damaged = std::string("[{\"Title\":\"Shoe 1\",\"MarkType\":7,\xff\x00", 22);
  store.setString(PrefsKey::VaroHistory, damaged);
  start();
  EXPECT_TRUE(alertShown()) << "the user is told";
  tap("ButtonOK");
  frame();
  hands("B P Tw");
  settle();
  screen().saveVaroHistory();
  // The unreadable text is kept under a second key, which frees the usual one for a new list.
  EXPECT_EQ(store.getString("VaroHistory.damaged"), damaged);
  // The damaged list contributes no shoe; the single entry is the one just played.
  ASSERT_EQ(saved().size(), 1u);
  EXPECT_EQ(saved()[0].Results().size(), 3u);
  start();
  // The second start reads the list written by the save, not the damaged text, so there is nothing
  // to report.
  EXPECT_FALSE(alertShown()) << "told once: the list reads again";
  EXPECT_EQ(store.getString("VaroHistory.damaged"), damaged);
  EXPECT_EQ(saved().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ScreenLifeTest, TheMenuButtonOpensTheSettingsOnTheirScoreboardPageUntilTheMenuExists) {
  start();
  // A scene without the menu's template.
  auto& templates = frame::PopupObjectManager::instance()->_arPopupList;
  // The popup's enum value is its index in the template list, so this empties the menu's slot and
  // the button has to fall back on the settings popup.
  templates[static_cast<std::size_t>(frame::POPUP_LIST::VARO_MENU)] = nullptr;
  tap("Button Menu");
  frame();
  const auto* popups = frame::PopupObjectManager::existing();
  // existing() may give a null pointer, so it is tested before use, and ASSERT stops the test
  // ahead of the calls below.
  ASSERT_TRUE(popups && popups->isPopupDisplaying());
  EXPECT_EQ(popups->SettingPopupStatus(), frame::SETTING_STATUS::SS_SCOREBOARD);
  EXPECT_TRUE(world->find("PopupSettings(Clone)")) << "the settings popup";
}

}  // namespace
