#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "history/PopupScoreBoard.h"
#include "history/VaroHistory.h"
#include "roads/BaccaratMarkingCard.h"
#include "ui/UIEventCamera.h"

namespace viewertest {

class Screen final : public engine::DeviceInfo {
 public:
  Screen(int w, int h) {
    _info.width = _info.safeWidth = w;
    _info.height = _info.safeHeight = h;
  }
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return _info; }
  bool opensScreenKeyboard() const override { return screenKeyboard; }
  bool screenKeyboard = false;  // a desktop's physical keyboard

 private:
  engine::ScreenInfo _info;
};

// Stands in for the scoreboard menu on "2D Marking Card": journals the
// operations the viewer sends it, and switches the viewer half's cameras as
// the menu does.
class MenuStandIn : public engine::ComponentOf<MenuStandIn> {
 public:
  std::vector<std::string>* journal = nullptr;
  void clickCloseOpenMenu() { note("clickCloseOpenMenu"); }
  void clickMainMenuOpen() { note("clickMainMenuOpen"); }
  void enableCameraMarkingUI(bool on) { note(std::string("enableCameraMarkingUI ") + onOff(on)); }
  void enableCameraHistoryUI(bool on);
  static void registerOperations(engine::Operations<MenuStandIn>& ops);

 private:
  static const char* onOff(bool on) { return on ? "on" : "off"; }
  void note(const std::string& what) {
    if (journal) journal->push_back(what);
  }
};

// The paper, its camera, a stand-in menu with "Main Menu/1.Open/Background",
// and the viewer half as the scene builds it, on an in-memory store at
// 960 x 640, driven frame by frame.
class ViewerFixture : public ::testing::Test {
 protected:
  ViewerFixture();
  ~ViewerFixture() override;

  void frame();
  void frames(int n);
  // Saves the shoes as the saved list (oldest first).
  void storeShoes(const std::vector<history::VaroHistory>& shoes);
  // Opens saved shoe `index` as the list does: cameras switched, then "setInit".
  void open(int index);
  // A tap at the object's centre (or at a screen pixel) through the event camera.
  void tapOn(std::string_view name);
  void tapAt(glm::vec2 pixel);
  void type(const std::string& text, bool submit = false);

  roads::BaccaratMarkingCard& paper() const;
  std::size_t handsOnPaper() const { return paper().originalMarksList.size(); }
  history::VaroHistory savedShoe(int index) const;
  bool editing() const;

  static history::VaroHistory shoe(const std::string& title, int hands);

  engine::MemoryKeyValueStore store;
  Screen device{960, 640};
  std::vector<std::string> logged;
  std::vector<std::string> journal;  // the menu's operations and the events raised
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Input> input;
  ui::UIEventCamera events;
  history::PopupScoreBoard* viewer = nullptr;

 private:
  void build();
  void onClear() { journal.push_back("clearHistory"); }
  void onClose() { journal.push_back("closeHistory"); }
  void onChange(int index, const history::VaroHistory& shoe);

  engine::Log::Sink _previousSink;
};

}  // namespace viewertest
