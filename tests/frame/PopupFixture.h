/*
 * Gives popup tests a world they can step by hand, with storage and logging redirected into
 * members that the tests can inspect. Services and static state are set up before the first
 * manager is created and put back when the test ends. Tests then drive time through the frame
 * helpers and input through the tap helper, and can count setting changes with a scoped
 * subscriber.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/SettingManager.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIButton.h"
#include "ui/UIRoot.h"

// A fresh world on the design screen with an in-memory store, the settings
// written, and the log captured.
class PopupFixture : public ::testing::Test {
 protected:
  PopupFixture() {
    engine::Services::setKeyValueStore(&store);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    _previousSink = engine::Log::setSink(
        [this](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
    // Comes last because the manager works on the store, which must already be installed.
    frame::SettingManager::instance();
  }
  // The members die after this body, so the world is torn down with the earlier sink back in place
  // and no store set.
  ~PopupFixture() override {
    engine::Log::setSink(_previousSink);
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setKeyValueStore(nullptr);
  }

  void frame(float seconds = 1.0f / 60) { world.step(seconds); }
  void frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) frame();
  }

  // Taps the button on the object at `path` below `root`, as the event
  // camera would.
  static bool tap(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.findChild(path);
    EXPECT_TRUE(object) << path;
    // EXPECT only records a failure and goes on, so a null must be turned away here before it is
    // used.
    if (!object) return false;
    EXPECT_TRUE(object->activeInHierarchy()) << path << " is hidden";
    auto* button = object->getComponent<ui::UIButton>();
    EXPECT_TRUE(button) << path << " is no button";
    return button && button->click();
  }

  engine::MemoryKeyValueStore store;
  std::vector<std::string> logged;
  engine::World world;

 private:
  engine::Log::Sink _previousSink;
};

// Counts SettingHasChanged while alive.
struct SettingEvents {
  SettingEvents() { table::BaccaratTableManager::SettingHasChanged.subscribe(handler()); }
  ~SettingEvents() { table::BaccaratTableManager::SettingHasChanged.unsubscribe(handler()); }
  // Built anew at each call from the same object and method, so unsubscribing matches what was
  // subscribed. It holds this object's address, so the counter must not be moved or copied.
  engine::Handler<> handler() { return engine::Handler<>::of(this, &SettingEvents::changed); }
  void changed() { ++count; }
  int count = 0;
};
