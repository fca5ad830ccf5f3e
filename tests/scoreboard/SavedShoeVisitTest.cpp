// A visit to a saved shoe on the whole scene: the list opens it, the viewer
// replays it on the Expert paper, and closing brings the live shoe back on
// every paper, each hand once.

#include "ScreenFixture.h"
#include "engine/GameObject.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/PopupGameHistory.h"
#include "history/PopupScoreBoard.h"
#include "ui/UIWidget.h"

using namespace screentest;
using roads::DisplayType;

namespace {

// Follows one visit from the list to the viewer and back. Both the viewer and the live screen work
// over several frames, so each step is followed by untilIdle() before anything is read.
class SavedShoeVisitTest : public ScreenFixture {
 protected:
  // Null if no list has appeared after one frame; the caller checks.
  history::PopupGameHistory* openList() {
    frame::PopupObjectManager::instance()->createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true,
                                                       false);
    frame();
    return world->findObjectOfType<history::PopupGameHistory>();
  }
  std::string openCaption() const {
    engine::Transform* label = world->find("Main Menu/1.Open")->transform().find("Label");
    // A missing label gives empty text, so the caption check fails with a readable difference.
    return label ? label->gameObject().getComponent<ui::UILabel>()->text : "";
  }
  void untilIdle() {
    // Waits until neither half is busy, for at most 400 frames. The viewer is looked up in every
    // round because it can disappear while closing. Running out of frames is not reported here;
    // the checks after it would show it.
    for (int i = 0; i < 400; ++i) {
      const auto* viewer = world->findObjectOfType<history::PopupScoreBoard>();
      if (!(viewer && viewer->busy()) && !screen().busy()) break;
      frame();
    }
  }
};

TEST_F(SavedShoeVisitTest, TheLiveShoeIsOnEveryPaperOnceAfterTheViewerCloses) {
  start();
  hands("P P Bb T");
  screen().saveVaroHistory();
  // As many hands as the saved shoe but in another order, so a count alone could not hide a
  // mix-up: the papers read "P P B T" for one and "B T P B" for the other.
  hands("B T Pn B");
  settle();

  history::PopupGameHistory* list = openList();
  ASSERT_NE(list, nullptr);
  // Only one shoe has been saved, so the front cell is that shoe.
  list->clickCellHistory(&list->cells().front()->gameObject());
  untilIdle();
  EXPECT_EQ(originalResults(DisplayType::Expert), "P P B T") << "the saved shoe, replayed";
  EXPECT_TRUE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_EQ(openCaption(), "Close") << "the menu's Open key closes the viewer";

  auto* viewer = world->findObjectOfType<history::PopupScoreBoard>();
  ASSERT_NE(viewer, nullptr);
  viewer->clickClose(nullptr);
  untilIdle();
  for (DisplayType level : {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert})
    EXPECT_EQ(originalResults(level), "B T P B") << static_cast<int>(level);
  EXPECT_EQ(openCaption(), "Open");
  EXPECT_EQ(screen()._cHistoryManager->resultCount(), 4);
  EXPECT_TRUE(world->findObjectOfType<history::PopupGameHistory>()) << "the list is back";
}

}  // namespace
