// The saved-shoe list: rows recycled through long lists and named after
// their items, opening a shoe in the viewer, deleting one (the three ways a
// row comes back) or all of them, edit mode and cut titles.

#include "frame/DefineManager/PrefsKey.h"
#include "history/PopupGameHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "history/HistoryEvents.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"
#include "history/ViewerRequest.h"
#include "scenes/PopupTemplates.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UIEventCamera.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using DefineManager::PrefsKey;

using engine::GameObject;
using frame::PopupObjectManager;
using history::PopupGameHistory;
using history::VaroHistory;
using history::VaroHistoryManager;

namespace {

// The one screen size for the device info, the event processing and the pixel conversions. They
// must agree, or computed touch points miss their targets.
constexpr int kW = 960, kH = 640;

class Screen final : public engine::DeviceInfo {
 public:
  Screen() { _info.width = _info.safeWidth = kW, _info.height = _info.safeHeight = kH; }
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return _info; }

 private:
  engine::ScreenInfo _info;
};

// "2D Marking Card" and "LoadHistoryUI" as the list reaches them: by name.
class StandIn : public engine::ComponentOf<StandIn> {
 public:
  std::vector<std::string>* journal = nullptr;
  std::vector<history::ViewerRequest>* requests = nullptr;
  void enableCameraMarkingUI(bool on) { note("marking ", on); }
  void enableCameraHistoryUI(bool on) { note("history ", on); }
  void setInit(const history::ViewerRequest& request) {
    if (requests) requests->push_back(request);
  }
  // The strings are the names a caller looks up, so they must match what the list asks for;
  // renaming a method alone changes nothing for callers.
  static void registerOperations(engine::Operations<StandIn>& ops) {
    ops.add("enableCameraMarkingUI", &StandIn::enableCameraMarkingUI);
    ops.add("enableCameraHistoryUI", &StandIn::enableCameraHistoryUI);
    ops.add("setInit", &StandIn::setInit);
  }

 private:
  void note(const char* what, bool on) {
    if (journal) journal->push_back(std::string(what) + (on ? "on" : "off"));
  }
};

// Records the history events as text in the order they arrive. The handlers hold this object's
// address, so it unsubscribes with equal handlers before it goes and must not be copied or moved
// while subscribed.
struct EventLog {
  EventLog() {
    history::HistoryEvents::deleteHistory.subscribe(
        engine::Handler<int>::of(this, &EventLog::deleted));
    history::HistoryEvents::openHistory.subscribe(engine::Handler<>::of(this, &EventLog::opened));
    history::HistoryEvents::deleteAllHistory.subscribe(engine::Handler<>::of(this, &EventLog::all));
  }
  ~EventLog() {
    history::HistoryEvents::deleteHistory.unsubscribe(
        engine::Handler<int>::of(this, &EventLog::deleted));
    history::HistoryEvents::openHistory.unsubscribe(engine::Handler<>::of(this, &EventLog::opened));
    history::HistoryEvents::deleteAllHistory.unsubscribe(
        engine::Handler<>::of(this, &EventLog::all));
  }
  void deleted(int index) { events.push_back("delete " + std::to_string(index)); }
  void opened() { events.push_back("open"); }
  void all() { events.push_back("deleteAll"); }
  std::vector<std::string> events;
};

// Drives the real popup through simulated input. A test calls seed() for stored shoes, then
// open(), then taps, drags or deletes and lets frames pass until the slides are over. Most helpers
// go through list, so they need open() first.
class HistoryListTest : public ::testing::Test {
 protected:
  // The members, world included, already exist here, but the world is still empty. Services and
  // resets come first so that the settings and popup templates made below start from this test's
  // store and screen.
  HistoryListTest() {
    engine::Services::setKeyValueStore(&store);
    engine::Services::setDeviceInfo(&screen);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    VaroHistoryManager::resetForTests();
    _sink = engine::Log::setSink(
        [this](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    frame::SettingManager::instance();
    scenes::buildPopupTemplates(world);
    manager = PopupObjectManager::instance();
  }
  ~HistoryListTest() override {
    // The installed sink captures this fixture and writes to logged, so it is replaced before the
    // members are destroyed.
    engine::Log::setSink(_sink);
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
  }

  // `count` saved shoes, oldest first "Shoe 1" ... "Shoe <count>".
  void seed(int count) {
    std::vector<VaroHistory> shoes;
    for (int i = 1; i <= count; ++i) {
      VaroHistory shoe;
      // Keep the "Shoe " prefix: other helpers cut five characters off a title to get its number.
      shoe.setTitle("Shoe " + std::to_string(i));
      // 21:05 on 7 March 2019 is what the date label must later show as "2019/03/07 PM09:05".
      shoe.setCreationTime({2019, 3, 7, 21, 5, 9});
      shoe.Results().push_back({});
      shoes.push_back(shoe);
    }
    // Replaces the whole stored history, and has to happen before open() for the list to show it.
    store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes));
  }

  // Sets list for the other helpers and runs one frame, so the popup has been through an update
  // before a test looks at it.
  PopupGameHistory& open() {
    GameObject* popup = manager->createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true, false);
    EXPECT_TRUE(popup);
    list = popup->getComponent<PopupGameHistory>();
    frame();
    return *list;
  }

  void frame() {
    // Pointer input given since the last frame is handled first, then the world advances by a
    // sixtieth of a second. beginFrame() comes last so that input added afterwards belongs to the
    // next frame.
    events.process(world, input, 1, kW, kH);
    world.step(1.0f / 60);
    input.beginFrame();
  }
  void frames(float seconds) {
    // Steps in sixtieths of a second, so 0.4 seconds is about 24 frames. Tests use 0.4 to let a
    // slide finish and shorter times to look at it halfway.
    for (float t = 0; t < seconds; t += 1.0f / 60) frame();
  }

  // Where a real pointer would touch the object's centre.
  glm::vec2 screenPoint(const GameObject& object) const {
    const engine::Camera* camera =
        ui::UIEventCamera::inputCamera(const_cast<engine::World&>(world));
    const glm::vec3 at = object.transform().position();
    const glm::vec3 eye = camera->transform().position();
    const float ppu = camera->pixelsPerUnit(kH);
    // World y grows upwards and screen y downwards, hence the minus. An object at the camera's
    // centre lands on (480, 320), and one a unit higher lands ppu pixels nearer the top.
    return {kW / 2.0f + (at.x - eye.x) * ppu, kH / 2.0f - (at.y - eye.y) * ppu};
  }
  // Pixels for a distance in the list's own units.
  float pixels(float units) const {
    const engine::Camera* camera =
        ui::UIEventCamera::inputCamera(const_cast<engine::World&>(world));
    // The panel's accumulated scale turns list units into world units, and the camera's factor
    // turns those into pixels.
    return units * list->_panelInReuseScrollView->transform().lossyScale().y *
           camera->pixelsPerUnit(kH);
  }

  // Presses the object and releases it where it was pressed, in one frame.
  void tap(const std::string& path) {
    GameObject* object = list->gameObject().findChild(path);
    // ASSERT leaves only this helper: a wrong path is reported as a failure, but the calling test
    // goes on.
    ASSERT_TRUE(object) << path;
    tapObject(*object);
  }
  void tapObject(const GameObject& object) {
    const glm::vec2 at = screenPoint(object);
    input.pointerDown(1, at);
    input.pointerUp(1, at);
    frame();
  }
  // Drags the row by `units` of the list (up: positive, towards later shoes).
  void drag(int row, float units) {
    GameObject* object = rowNamed(row);
    ASSERT_TRUE(object) << "no row " << row;
    // The start is taken once because the row may be moved or given another number during the
    // drag; later points are offsets from it.
    const glm::vec2 start = screenPoint(*object);
    input.pointerDown(1, start);
    frame();
    // Dragging up means a smaller screen y, so positive list units become a negative pixel
    // distance.
    const float dy = -pixels(units);
    // Ten equal moves with a frame after each, so the list follows a path rather than one jump: a
    // drag of 3000 units moves 300 per frame. The release is at the last point and adds no
    // distance.
    for (int k = 1; k <= 10; ++k) {
      input.pointerMove(1, start + glm::vec2(0, dy * k / 10));
      frame();
    }
    input.pointerUp(1, start + glm::vec2(0, dy));
    frame();
  }

  // A row a real press would reach: inside the window.
  int visibleRow() const {
    for (const auto& cell : list->cells()) {
      // The cell's centre counts only if the hit there is the cell's own collider, which rules out
      // rows outside the window or covered by something else. The result is 0 on failure, which is
      // no row, as numbering starts at 1.
      const glm::vec3 at = cell->position();
      if (ui::UIEventCamera::hit(const_cast<engine::World&>(world), {at.x, at.y}) ==
          cell->gameObject().getComponent<ui::BoxCollider>())
        return std::stoi(cell->gameObject().name());
    }
    ADD_FAILURE() << "no row in the window";
    return 0;
  }
  // Clicks the row's delete key as a tap on it would.
  void deleteRow(int number) {
    GameObject* row = rowNamed(number);
    ASSERT_TRUE(row) << "no row " << number;
    // Calls click() directly instead of using the pointer, so rows outside the window can be
    // deleted too.
    row->findChild("ButtonDelete")->getComponent<ui::UIButton>()->click();
  }

  // How far below the window's top edge the row's centre is, in list units.
  float belowTop(const GameObject& row) const {
    const auto* panel = list->_panelInReuseScrollView.get();
    const glm::vec3 at = panel->transform().inverseTransformPoint(row.transform().position());
    // The clip centre is clipRange.y + clipOffset.y, and half the height clipRange.w above it is
    // the top edge. With a height of 342 the edge is 171 above the centre. A negative result means
    // the row's centre is above the window.
    return panel->clipRange.y + panel->clipOffset.y + panel->clipRange.w / 2 - at.y;
  }
  // The first row whose centre is inside the window.
  int topVisibleRow() const {
    // Cells are in display order from the top down, so the first centre below the top edge is the
    // highest visible one; the lower edge needs no test.
    for (const auto& cell : list->cells())
      if (belowTop(cell->gameObject()) > 0) return std::stoi(cell->gameObject().name());
    ADD_FAILURE() << "no row in the window";
    return 0;
  }

  GameObject* rowNamed(int number) const {
    // A shoe has a row only while it is among the live cells, so callers must expect null for
    // numbers that are scrolled away.
    const auto position = list->cellPositionOf(number);
    return position ? &list->cells()[static_cast<std::size_t>(*position)]->gameObject() : nullptr;
  }
  std::vector<int> names() const {
    std::vector<int> out;
    for (const auto& cell : list->cells()) out.push_back(std::stoi(cell->gameObject().name()));
    return out;
  }
  // Both ends are included, so range(6, 25) has twenty entries; a start above the end gives an
  // empty list.
  static std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  // The titles the rows show, in display order.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& cell : list->cells())
      out.push_back(cell->find("LabelTitle")->gameObject().getComponent<ui::UILabel>()->text);
    return out;
  }
  // The titles that rows named `numbers` must show: item n of the list, newest first.
  std::vector<std::string> expected(const std::vector<int>& numbers) const {
    std::vector<std::string> out;
    for (int n : numbers)
      out.push_back(list->reverseHistoryData[static_cast<std::size_t>(n - 1)].Title());
    return out;
  }
  // Rows one row height apart, top down, none left sliding.
  void expectColumn() const {
    const auto& cells = list->cells();
    // Starting at 1 compares each row with the one above and skips empty and single-row lists. The
    // tight tolerance also catches a row still sliding, so call this only after the slide time has
    // passed.
    for (std::size_t i = 1; i < cells.size(); ++i)
      EXPECT_NEAR(cells[i - 1]->localPosition.y - cells[i]->localPosition.y, list->CellHeight(),
                  0.01f)
          << "between rows " << i << " and " << i + 1;
    EXPECT_EQ(shown(), expected(names()));
  }
  static std::string storedTitles() {
    std::vector<VaroHistory> shoes;
    // Reads the store itself and not the popup, so it shows what was really saved, oldest first.
    history::readHistories(engine::Services::keyValueStore().getString(PrefsKey::VaroHistory),
                           shoes, nullptr);
    // Three shoes give " 1 2 3 ". The space on both sides of each number lets a search for " 1 "
    // pass over 12 or 21.
    std::string out = " ";
    for (const VaroHistory& s : shoes) out += s.Title().substr(5) + " ";
    return out;
  }

  // Members are destroyed in reverse order, so the world and its objects go before the store, the
  // screen and the log lines declared ahead of it.
  engine::MemoryKeyValueStore store;
  Screen screen;
  std::vector<std::string> logged;
  engine::World world;
  engine::Input input;
  ui::UIEventCamera events;
  PopupObjectManager* manager = nullptr;
  PopupGameHistory* list = nullptr;

 private:
  engine::Log::Sink _sink;
};

}  // namespace

// An ASCII letter counts as one unit and the other characters here as two. A title of 25 units or
// more is cut to whole characters within 24 units plus dots; 24 units pass unchanged. With 22
// letters and "é" the count is exactly 24, so "é" stays and "xyz" goes.
TEST(HistoryListTitle, CutsAtTwentyFiveUnitsWithoutSplittingACharacter) {
  // Each of these characters takes three bytes in UTF-8, so 12 * 3 bytes keep twelve of them, or
  // 24 units. All thirteen make 26 units and are cut.
  const std::string cjk13 = "一二三四五六七八九十百千万";
  const struct {
    std::string title, shown;
  } cases[] = {
      {std::string(30, 'a'), std::string(24, 'a') + "..."},
      {std::string(25, 'a'), std::string(24, 'a') + "..."},
      {std::string(24, 'a'), std::string(24, 'a')},
      {cjk13, cjk13.substr(0, 12 * 3) + "..."},
      {cjk13.substr(0, 12 * 3), cjk13.substr(0, 12 * 3)},
      // 23 units, then a character of two: a cut at 24 bytes would split it.
      {std::string(23, 'a') + "中b", std::string(23, 'a') + "..."},
      {std::string(22, 'a') + "é" + "xyz", std::string(22, 'a') + "é" + "..."},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PopupGameHistory::setTitleText(c.title), c.shown) << c.title;
}

TEST_F(HistoryListTest, ThreeShoesShowNewestFirstAndARowOpensItsShoeInTheViewer) {
  seed(3);
  std::vector<std::string> journal;
  std::vector<history::ViewerRequest> requests;
  auto* menu = world.createObject("2D Marking Card")->addComponent<StandIn>();
  menu->journal = &journal;
  world.createObject("LoadHistoryUI")->addComponent<StandIn>()->requests = &requests;
  EventLog log;
  open();
  EXPECT_EQ(names(), range(1, 3));
  EXPECT_EQ(shown(), (std::vector<std::string>{"Shoe 3", "Shoe 2", "Shoe 1"}));
  EXPECT_EQ(
      rowNamed(1)->transform().find("LabelDate")->gameObject().getComponent<ui::UILabel>()->text,
      "2019/03/07 PM09:05");

  tapObject(*rowNamed(1));
  EXPECT_EQ(log.events, std::vector<std::string>{"open"});
  // The order matters: the marking camera goes off before the history camera comes on.
  EXPECT_EQ(journal, (std::vector<std::string>{"marking off", "history on"}));
  ASSERT_EQ(requests.size(), 1u);
  // Rows count from 1 with the newest first, while the request counts from 0 with the oldest
  // first. Row 1 of three is therefore index 3 - 1 = 2.
  EXPECT_EQ(requests[0].historyIndex, 2);
  EXPECT_EQ(requests[0].history.Title(), "Shoe 3");
  EXPECT_FALSE(manager->isPopupDisplaying());
  // The popup no longer counts as displayed, but one more frame is allowed for its object to leave
  // the world.
  frame();
  EXPECT_FALSE(world.find("PopupGameHistory(Clone)"));
}

TEST_F(HistoryListTest, TwentyRowsCarryTwentyFiveShoesToTheEndAndBack) {
  seed(25);
  open();
  EXPECT_EQ(names(), range(1, 20));
  drag(visibleRow(), 3000);
  // The rows are reused, not added to: the last twenty of 25 shoes are items 25 - 20 + 1 = 6 to
  // 25, and the names move with the content.
  EXPECT_EQ(names(), range(6, 25));
  EXPECT_EQ(list->currentLastIndex(), 25);
  expectColumn();
  // Dragged on past the last shoe: nothing more comes, the last row rests at the bottom.
  drag(visibleRow(), 600);
  EXPECT_EQ(names(), range(6, 25));
  const auto* panel = list->_panelInReuseScrollView.get();
  const glm::vec3 bottom =
      panel->transform().inverseTransformPoint(rowNamed(25)->transform().position());
  // The row's centre less half its height is its lower edge, which must meet the lower edge of the
  // window.
  EXPECT_NEAR(bottom.y - rowNamed(25)->getComponent<ui::UISprite>()->height / 2.0f,
              panel->clipOffset.y - panel->clipRange.w / 2, 0.01f);

  drag(visibleRow(), -3000);
  EXPECT_EQ(names(), range(1, 20));
  EXPECT_EQ(list->currentLastIndex(), 20);
  expectColumn();
  drag(visibleRow(), -600);
  EXPECT_EQ(names(), range(1, 20));
  // Dragged on past the first shoe: it rests at the top of the window.
  const glm::vec3 top =
      panel->transform().inverseTransformPoint(rowNamed(1)->transform().position());
  const float half = rowNamed(1)->getComponent<ui::UISprite>()->height / 2.0f;
  EXPECT_NEAR(top.y + half, panel->clipOffset.y + panel->clipRange.w / 2, 0.01f);
  EXPECT_EQ(world.findObjectsOfType<PopupGameHistory>().size(), 1u);
}

TEST_F(HistoryListTest, AThousandShoesScrollInOneLongDragWithTwentyRows) {
  seed(1000);
  open();
  drag(visibleRow(), 50000);
  EXPECT_EQ(list->cells().size(), 20u);
  // Where this drag ends depends on the row height, so only a lower bound is checked. The names
  // must still run without a gap, the first plus 19 being the last.
  EXPECT_GT(names().front(), 400);
  EXPECT_EQ(names().front() + 19, names().back());
  expectColumn();
  // Far more than the list is long, so it stops at the end: 1000 - 20 + 1 = 981 is the first row
  // left.
  drag(visibleRow(), 200000);
  EXPECT_EQ(names(), range(981, 1000));
}

struct Deletion {
  // Becomes part of the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* what;
  int shoes;
  float scrolled;  // list units dragged before the deletion
  int item;        // the 1-based item deleted
  std::vector<int> rowsAfter;
  // Not a count of rows: it is 19 after a deletion from a short list, even when four rows or none
  // remain.
  int lastIndexAfter;
};

class HistoryListDeletionTest : public HistoryListTest,
                                public ::testing::WithParamInterface<Deletion> {};

TEST_P(HistoryListDeletionTest, TheRowsShowConsecutiveShoesOfTheNewListAndTheStoreLosesTheShoe) {
  const Deletion& d = GetParam();
  seed(d.shoes);
  EventLog log;
  open();
  tap("Content/Panel/ButtonEdit");
  frames(0.4f);
  if (d.scrolled != 0) drag(visibleRow(), d.scrolled);
  // Taken before the deletion, because afterwards the same position holds another shoe.
  const std::string removed =
      list->reverseHistoryData[static_cast<std::size_t>(d.item - 1)].Title();
  deleteRow(d.item);
  // Deleting the last item leaves nothing below it to slide, so the deletion is complete at once.
  // In every other case it stays incomplete until the slide ends.
  EXPECT_EQ(list->deleteComplete(), d.item == d.shoes);
  frames(0.4f);
  EXPECT_TRUE(list->deleteComplete());
  EXPECT_EQ(names(), d.rowsAfter);
  EXPECT_EQ(list->currentLastIndex(), d.lastIndexAfter);
  EXPECT_EQ(list->DataCount(), d.shoes - 1);
  expectColumn();
  const glm::vec2 offset = list->_panelInReuseScrollView->clipOffset;
  // Asks the view to correct itself; if it already rests within its bounds, the offset does not
  // change.
  list->_draggablePanelInReuseScrollView->restrictWithinBounds();
  EXPECT_NEAR(list->_panelInReuseScrollView->clipOffset.y, offset.y, 0.01f)
      << "the view rests within its bounds, no gap below the last row";
  // The event carries the index in the stored order, oldest first from 0. Item 3 of 25 is "Shoe
  // 23", which is index 25 - 3 = 22.
  EXPECT_EQ(log.events, std::vector<std::string>{"delete " + std::to_string(d.shoes - d.item)});
  EXPECT_EQ(storedTitles().find(" " + removed.substr(5) + " "), std::string::npos)
      << storedTitles();
  // A new manager reads the store again, so this counts the saved shoes and not the popup's copy.
  EXPECT_EQ(VaroHistoryManager().Histories().size(), static_cast<std::size_t>(d.shoes - 1));
}

// With 25 shoes at the top, deleting item 3 leaves the names 1 to 20, and row 20 now shows the
// former item 21. At the end, rows 6 to 25 become 5 to 24, as the new list of 24 has no item 25.
// With 21 shoes, rows 2 to 21 become 1 to 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryListDeletionTest,
    ::testing::Values(
        // Below the window the next shoe comes in at the bottom.
        Deletion{"C_topThird",
                 25,
                 0,
                 3,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                 20},
        Deletion{"C_topLastRow",
                 25,
                 0,
                 20,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                 20},
        Deletion{"C_topFirstRow",
                 25,
                 0,
                 1,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                 20},
        // At the end the shoe before the first row comes in at the top.
        Deletion{"B_endLast",
                 25,
                 3000,
                 25,
                 {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
                 24},
        Deletion{"B_endFifth",
                 21,
                 3000,
                 5,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                 20},
        Deletion{"B_endFirstRow",
                 25,
                 3000,
                 6,
                 {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
                 24},
        // Every shoe has a row.
        Deletion{"A_middle", 5, 0, 2, {1, 2, 3, 4}, 19},
        Deletion{"A_last", 5, 0, 5, {1, 2, 3, 4}, 19}, Deletion{"A_only", 1, 0, 1, {}, 19}),
    [](const auto& info) { return std::string(info.param.what); });

struct TopRowDeletion {
  const char* what;
  int shoes;
  float scrolledBefore;  // list units dragged before edit mode
  // Kept apart from the first drag because entering edit mode changes the window and may move the
  // rows in it.
  float scrolledIn;      // and in edit mode, before the deletion
};

class HistoryListTopRowTest : public HistoryListTest,
                              public ::testing::WithParamInterface<TopRowDeletion> {};

TEST_P(HistoryListTopRowTest, TheNextShoeTakesTheDeletedRowsPlaceInTheWindow) {
  const TopRowDeletion& d = GetParam();
  seed(d.shoes);
  open();
  if (d.scrolledBefore != 0) drag(visibleRow(), d.scrolledBefore);
  tap("Content/Panel/ButtonEdit");
  frames(0.4f);
  if (d.scrolledIn != 0) drag(visibleRow(), d.scrolledIn);
  const int top = topVisibleRow();
  const float place = belowTop(*rowNamed(top));
  // The list counts from 0, so index top is item top + 1, the shoe just below. After the deletion
  // it carries the number top itself, which is why the same number is looked up again.
  const std::string next = list->reverseHistoryData[static_cast<std::size_t>(top)].Title();
  deleteRow(top);
  frames(0.4f);
  ASSERT_TRUE(rowNamed(top));
  EXPECT_NEAR(belowTop(*rowNamed(top)), place, 0.01f);
  EXPECT_EQ(shown()[static_cast<std::size_t>(*list->cellPositionOf(top))], next);
  EXPECT_EQ(topVisibleRow(), top);
  expectColumn();
}

// The cases with 1000 shoes start from rows reused many times, where a row's number and its
// position among the cells are far apart.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryListTopRowTest,
                         ::testing::Values(TopRowDeletion{"Newest", 25, 0, 0},
                                           TopRowDeletion{"NewestOfFew", 6, 0, 0},
                                           TopRowDeletion{"ScrolledInEditMode", 25, 0, 250},
                                           TopRowDeletion{"FewScrolledInEditMode", 8, 0, 150},
                                           // Edit mode shows the first live row at the top.
                                           TopRowDeletion{"ScrolledThenEdited", 25, 600, 0},
                                           TopRowDeletion{"RecycledFarDown", 1000, 20000, 0},
                                           TopRowDeletion{"RecycledThenScrolled", 1000, 20000,
                                                          150}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HistoryListTest, AtTheListsEndTheRowsAboveComeDownAndTheNextRowStaysPut) {
  seed(25);
  open();
  tap("Content/Panel/ButtonEdit");
  frames(0.4f);
  drag(visibleRow(), 3000);
  const int top = topVisibleRow();
  const float topPlace = belowTop(*rowNamed(top));
  const float nextPlace = belowTop(*rowNamed(top + 1));
  // Index top - 2 is item top - 1, the shoe just above. It exists because the rows at the end of
  // 25 shoes start at 6.
  const std::string before = list->reverseHistoryData[static_cast<std::size_t>(top - 2)].Title();
  deleteRow(top);
  // Short enough to catch the rows still moving. A next shoe that jumped away and slid back would
  // pass the final check but not this one.
  frames(0.15f);
  // The next shoe is now row `top`.
  EXPECT_NEAR(belowTop(*rowNamed(top)), nextPlace, 3) << "mid-slide, the next shoe holds still";
  frames(0.4f);
  EXPECT_NEAR(belowTop(*rowNamed(top)), nextPlace, 0.01f);
  // No shoe is left to come in from below, so the gap is filled from above: row top - 1 takes the
  // deleted row's place.
  EXPECT_NEAR(belowTop(*rowNamed(top - 1)), topPlace, 0.01f) << "the shoe before came down";
  EXPECT_EQ(shown()[static_cast<std::size_t>(*list->cellPositionOf(top - 1))], before);
  expectColumn();
}

TEST_F(HistoryListTest, DeleteTapsWhileRowsSlideAreIgnored) {
  seed(25);
  open();
  tap("Content/Panel/ButtonEdit");
  frames(0.4f);
  deleteRow(3);
  // No frame passes between the two clicks, so the second arrives while the first deletion is
  // still open. Had it counted, 23 shoes would be left.
  deleteRow(3);
  frames(0.4f);
  EXPECT_EQ(list->DataCount(), 24);
  EXPECT_EQ(VaroHistoryManager().Histories().size(), 24u);
}

TEST_F(HistoryListTest, EditModeMovesTheWindowAndSlidesTheRowsToShowTheirDeleteKeys) {
  seed(3);
  open();
  const auto* panel = list->_panelInReuseScrollView.get();
  auto key = [&](int row) { return rowNamed(row)->findChild("ButtonDelete"); };
  // Outside edit mode the key takes no hits, so a press on the row cannot delete its shoe.
  EXPECT_FALSE(key(1)->getComponent<ui::BoxCollider>()->enabled());
  EXPECT_FALSE(world.find("DeleteAllCell"));

  tap("Content/Panel/ButtonEdit");
  // The window gets 95 units shorter (437 to 342) and its panel 48 lower (-37 to -85), about half
  // of that, which makes room above for the row that deletes everything.
  EXPECT_FLOAT_EQ(panel->clipRange.w, 342);
  EXPECT_FLOAT_EQ(panel->transform().localPosition.y, -85);
  EXPECT_FLOAT_EQ(list->_trGrid->localPosition.y, 125.7f);
  EXPECT_EQ(list->_arTitleLabels[1]->text, frame::TextManager::Instance()->_strDone);
  EXPECT_TRUE(world.find("DeleteAllCell"));
  EXPECT_TRUE(key(1)->getComponent<ui::UISprite>()->visible());
  // The key is put in its place at once; the grid's sideways move to 50 takes time and is checked
  // only after the frames below.
  EXPECT_FLOAT_EQ(key(1)->transform().localPosition.x, -431);
  tap("Content/Panel/ButtonEdit");  // ignored while sliding
  EXPECT_TRUE(list->editMode());
  frames(0.4f);
  EXPECT_FLOAT_EQ(list->_trGrid->localPosition.x, 50);

  // A row tapped in edit mode only leaves it.
  tapObject(*rowNamed(2));
  frames(0.4f);
  EXPECT_FALSE(list->editMode());
  EXPECT_FLOAT_EQ(panel->clipRange.w, 437);
  EXPECT_FLOAT_EQ(panel->transform().localPosition.y, -37);
  EXPECT_FLOAT_EQ(list->_trGrid->localPosition.x, 0);
  EXPECT_FALSE(key(1)->getComponent<ui::UISprite>()->visible());
  EXPECT_FLOAT_EQ(key(1)->transform().localPosition.x, 0);
  // Outside edit mode the same tap would have closed this popup and opened the viewer.
  EXPECT_TRUE(manager->isPopupDisplaying());
}

TEST_F(HistoryListTest, DeleteAllAsksThenEmptiesTheListAndTheStore) {
  seed(4);
  EventLog log;
  open();
  tap("Content/Panel/ButtonEdit");
  frames(0.4f);
  tap("Content/Panel/DeleteAllCell");
  GameObject* alert = world.find("PopupAlert(Clone)");
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->getComponent<frame::PopupAlert>()->_lbMsg->text,
            frame::TextManager::Instance()->_strResetMsg);

  // Cancel keeps everything.
  tapObject(*alert->findChild("Content/Panel/ButtonPairCancel"));
  frame();
  EXPECT_FALSE(world.find("PopupAlert(Clone)"));
  EXPECT_EQ(list->cells().size(), 4u);

  tap("Content/Panel/DeleteAllCell");
  // Looked up again because the first alert has been destroyed and the old pointer must not be
  // used.
  alert = world.find("PopupAlert(Clone)");
  tapObject(*alert->findChild("Content/Panel/ButtonPairOK"));
  frames(0.4f);
  EXPECT_FALSE(world.find("PopupAlert(Clone)"));
  EXPECT_TRUE(list->cells().empty());
  EXPECT_FALSE(list->editMode());
  EXPECT_FALSE(list->_goEditButton->activeSelf());
  // The key itself is removed; an empty list is not written in its place.
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
  EXPECT_EQ(log.events, std::vector<std::string>{"deleteAll"});
  // The row objects must have left the grid too, not just the list of cells.
  EXPECT_EQ(list->gameObject().findChild("Content/Panel/ScrollView/Grid")->transform().childCount(),
            0);
  EXPECT_TRUE(list->_lbEmpty->gameObject().activeInHierarchy()) << "the empty list says so";
}

TEST_F(HistoryListTest, DeletingTheLastShoeLeavesEditModeAndSaysTheListIsEmpty) {
  seed(2);
  open();
  EXPECT_FALSE(list->_lbEmpty->gameObject().activeInHierarchy());
  tap("Content/Panel/ButtonEdit");
  frames(0.4f);
  deleteRow(1);
  frames(0.4f);
  EXPECT_FALSE(list->_lbEmpty->gameObject().activeInHierarchy());
  EXPECT_TRUE(list->editMode());
  // The remaining shoe has moved up and is now row 1. The frames before this are needed, since a
  // delete during the slide would be ignored.
  deleteRow(1);
  frames(0.4f);
  EXPECT_TRUE(list->_lbEmpty->gameObject().activeInHierarchy());
  EXPECT_FALSE(list->editMode());
  EXPECT_FALSE(list->_goEditButton->activeSelf());
  EXPECT_FALSE(world.find("DeleteAllCell"));
}

TEST_F(HistoryListTest, NoShoesHidesTheEditKeyAndSaysSo) {
  // Nothing was seeded, so the history key does not exist and the list must treat that as empty.
  open();
  EXPECT_TRUE(list->cells().empty());
  EXPECT_FALSE(list->_goEditButton->activeSelf());
  ASSERT_TRUE(list->_lbEmpty);
  EXPECT_TRUE(list->_lbEmpty->gameObject().activeInHierarchy());
  EXPECT_EQ(list->_lbEmpty->text, frame::TextManager::Instance()->_strNoSavedShoes);
  EXPECT_FALSE(list->_lbEmpty->text.empty());
  EXPECT_EQ(list->_arTitleLabels[0]->text, frame::TextManager::Instance()->_strOpenPaper);
}

TEST_F(HistoryListTest, ARowHeightOfZeroOrLessRecyclesNothing) {
  seed(25);
  for (float height : {0.0f, -100.0f}) {
    GameObject* popup = manager->createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true, false);
    // Set by hand instead of through open(), so no frame runs before the height is changed.
    list = popup->getComponent<PopupGameHistory>();
    // The rows are made at once; a grid without height reaches the next drags.
    list->_gridInReuseScrollView->cellHeight = height;
    // Throws away the rows made with the normal height and builds them again for 25 shoes with the
    // bad one.
    list->clearCells();
    list->initReuseScrollView(25);
    // Puts the view far past one end and then the other, as long drags would, and ends a drag each
    // time. With no usable height there is no row distance to count by, so the last index must
    // still be 20.
    list->_panelInReuseScrollView->clipOffset.y = -5000;
    list->onDragFinished();
    list->_panelInReuseScrollView->clipOffset.y = 5000;
    list->onDragFinished();
    EXPECT_EQ(list->currentLastIndex(), 20);
    // The frame lets the destroyed popup go before the next height is tried; until then list must
    // not be used.
    world.destroy(popup);
    frame();
  }
}
