// A window that takes a new size is laid out as a start at that size would
// lay it out, with the shoe of the run still on the papers and not saved.

#include <map>
#include <string>

#include "ScreenFixture.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/PopupGameHistory.h"
#include "history/PopupScoreBoard.h"
#include "history/VaroHistoryManager.h"
#include "scenes/ScoreboardScene.h"
#include "ui/BoxCollider.h"

using DefineManager::PrefsKey;

namespace screentest {
namespace {

// A box in screen pixels, y up, the origin at the screen's centre.
struct Box {
  glm::vec2 min, max;
  bool operator==(const Box&) const = default;
};
void PrintTo(const Box& b, std::ostream* out) {
  *out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// Controls of every part of the screen: the keys, the toggles, the main
// menu, the banner.
const char* const kControls[] = {"Button Banker", "Button Player", "Button Tie", "Button BPair",
                                 "Button Win",    "Button Undo",   "Button Menu", "1.Open",
                                 "2.Share",       "3.Settings",    "4.Graph",    "AD"};

class ResizeTest : public ScreenFixture {
 protected:
  Box boxOf(const char* name) {
    engine::GameObject* object = world->find(name);
    if (!object) {
      ADD_FAILURE() << "no " << name;
      return {};
    }
    const auto* collider = object->getComponent<ui::BoxCollider>();
    if (!collider) {
      ADD_FAILURE() << name << " has no touch area";
      return {};
    }
    const glm::vec2 half(collider->size / 2.0f);
    const glm::vec2 centre(collider->center);
    // The cameras span two world units from the bottom of the screen to its top.
    const float perPixel = 2.0f / static_cast<float>(device.screen().height);
    const glm::vec2 a(object->transform().transformPoint(glm::vec3(centre - half, 0)) / perPixel);
    const glm::vec2 b(object->transform().transformPoint(glm::vec3(centre + half, 0)) / perPixel);
    return {glm::round(glm::min(a, b) * 100.0f) / 100.0f, glm::round(glm::max(a, b) * 100.0f) / 100.0f};
  }
  std::map<std::string, Box> boxes() {
    std::map<std::string, Box> out;
    for (const char* name : kControls) out[name] = boxOf(name);
    return out;
  }
  void resizeTo(int w, int h) {
    device.resize(w, h);
    scenes::relayoutScene(*world, scenes::rebuildScoreboardScene);
    frame();
    settle();
  }
};

TEST_F(ResizeTest, ANewSizeIsLaidOutAsAStartAtThatSize) {
  struct Size {
    int w, h;
  };
  for (const Size& size : {Size{960, 800}, Size{800, 1280}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    device.resize(960, 640);
    start();
    resizeTo(size.w, size.h);
    const std::map<std::string, Box> resized = boxes();
    for (const auto& [name, box] : resized) {
      EXPECT_GE(box.min.x, -size.w / 2.0f - 0.01f) << name;
      EXPECT_GE(box.min.y, -size.h / 2.0f - 0.01f) << name;
      EXPECT_LE(box.max.x, size.w / 2.0f + 0.01f) << name;
      EXPECT_LE(box.max.y, size.h / 2.0f + 0.01f) << name;
    }
    start();  // at the new size
    EXPECT_EQ(resized, boxes());
  }
}

TEST_F(ResizeTest, TheShoeOfTheRunStaysOnThePapersAndIsNotSaved) {
  start();
  hands("B P Bb T Pn");
  settle();
  resizeTo(960, 800);
  EXPECT_EQ(allPapers(), "B P B T P | B P B T P | B P B T P");
  // The six-card road starts again at its first cell.
  ASSERT_EQ(roads::BaccaratMarkingCard::sixCardMarksList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const roads::MarkEntry& entry = roads::BaccaratMarkingCard::sixCardMarksList[i];
    EXPECT_EQ(entry.model.MarkedRow(), i);
    EXPECT_EQ(entry.model.MarkedColumn(), 0);
    EXPECT_TRUE(entry.gameObject) << "drawn on the new screen";
  }
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B P Bb T Pn");
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory) && !storedShoes().empty()) << "saved as a shoe";
  EXPECT_FALSE(alertShown());
  // It goes on as the current shoe: one more hand and New save all six.
  hand("B");
  settle();
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B P Bb T Pn B");
  screen().saveVaroHistory();
  ASSERT_EQ(storedShoes().size(), 1u);
  EXPECT_EQ(words(storedShoes()[0].Results(), 99), "B P Bb T Pn B");
}

// While a saved shoe is viewed the live one is parked; a new size closes the
// viewer and the parked shoe is the one drawn back.
TEST_F(ResizeTest, AShoeParkedForTheViewerComesBack) {
  start();
  hands("P P B");
  settle();
  screen().saveHistory();  // what opening a saved shoe does first
  ASSERT_TRUE(store.hasKey(PrefsKey::CurrentHistory));
  resizeTo(1280, 720);
  EXPECT_EQ(originalResults(roads::DisplayType::Expert), "P P B");
  EXPECT_FALSE(store.hasKey(PrefsKey::CurrentHistory));
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "P P B");
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory) && !storedShoes().empty());
}

// The same with the viewer really open on a saved shoe.
TEST_F(ResizeTest, AResizeWhileASavedShoeIsViewedBringsTheLiveShoeBack) {
  start();
  hands("P P Bb T");
  screen().saveVaroHistory();
  hands("B T Pn B");
  settle();
  frame::PopupObjectManager::instance()->createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true,
                                                     false);
  frame();
  auto* list = world->findObjectOfType<history::PopupGameHistory>();
  ASSERT_TRUE(list);
  list->clickCellHistory(&list->cells().front()->gameObject());
  frames(120);
  ASSERT_EQ(originalResults(roads::DisplayType::Expert), "P P B T") << "the saved shoe shows";
  resizeTo(800, 1280);
  frames(10);
  EXPECT_EQ(allPapers(), "B T P B | B T P B | B T P B");
  EXPECT_EQ(storedResults(PrefsKey::LiveHistory), "B T Pn B");
  EXPECT_FALSE(store.hasKey(PrefsKey::CurrentHistory));
  EXPECT_EQ(storedShoes().size(), 1u) << "only the shoe saved before";
  EXPECT_FALSE(world->findObjectOfType<history::PopupScoreBoard>() &&
               world->findObjectOfType<history::PopupScoreBoard>()->busy());
}

}  // namespace
}  // namespace screentest
