#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/HeldBatchStore.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "history/VaroHistory.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/DriveMarkingCard.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIButton.h"
#include "ui/UIRoot.h"

namespace screentest {

// A device of any size and language.
class Device final : public engine::DeviceInfo {
 public:
  Device(int w, int h, std::string language) : _language(std::move(language)) {
    _info.width = _info.safeWidth = w;
    _info.height = _info.safeHeight = h;
  }
  std::string preferredLanguage() const override { return _language; }
  engine::ScreenInfo screen() const override { return _info; }
  // The window took a new size.
  void resize(int w, int h) {
    _info.width = _info.safeWidth = w;
    _info.height = _info.safeHeight = h;
  }

 private:
  std::string _language;
  engine::ScreenInfo _info;
};

// Records quits.
class Control final : public engine::AppControl {
 public:
  void quit() override { quitted = true; }
  bool quitRequested() const override { return quitted; }
  bool quitted = false;
};

// The real scoreboard scene on an in-memory store, driven frame by frame;
// taps go to the named buttons as the event camera sends them.
class ScreenFixture : public ::testing::Test {
 protected:
  explicit ScreenFixture(std::string language = "en");
  ~ScreenFixture() override;

  // Builds the scene (a fresh world on the same store) and runs its first frame.
  void start();
  void frame();
  void frames(int n);
  // Until every hand in flight has landed.
  void settle();

  // Clicks the button of the named object; fails the test when there is none.
  void tap(std::string_view name);
  // "Bbn": the toggles b, p, n, w in that order, then the result.
  void hand(std::string_view word);
  void hands(std::string_view words);  // separated by spaces
  void pressKey(std::string_view name);
  void pressBack();

  scoreboard::DriveMarkingCard& screen() const;
  roads::BaccaratMarkingCard& paper(roads::DisplayType level) const;
  std::string originalResults(roads::DisplayType level) const;  // "B P T"
  std::string storedResults(std::string_view key) const;        // of a stored shoe object
  // "Basic | Advanced | Expert", each paper's Original road.
  std::string allPapers() const;
  // The saved shoes as the store holds them.
  std::vector<history::VaroHistory> storedShoes() const;
  // The first `count` hands in the form the taps use: "Bbn P Tw".
  static std::string words(const std::vector<history::VaroHistoryData>& hands, std::size_t count);
  bool alertShown() const;

  testing_support::HeldBatchStore store;
  Control control;
  Device device;
  std::vector<std::string> logged;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Input> input;

 private:
  engine::Log::Sink _previousSink;
  bool _pressedThisFrame = false;
};

}  // namespace screentest
