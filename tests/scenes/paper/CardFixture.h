#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/World.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/RoadWords.h"

namespace roadtest {

using roads::BaccaratMarkingCard;

inline constexpr float kFrame = 1.0f / 60.0f;

// Which entries of a road were drawn: "D" drawn, "-" kept but not drawn.
std::string drawnFlags(const MarkList& list);

// A road's scene objects that are not on their way out.
std::vector<engine::GameObject*> liveChildren(const engine::Transform* parent);

// The widget of a drawn mark's child, for checks of one property.
ui::UISprite* sprite(const engine::GameObject* mark, const char* child);
ui::UILabel* label(const engine::GameObject* mark, const char* child);

// Everything a card shows and keeps, to compare two moments of a card.
struct WidgetLook {
  std::string object;  // path below the mark ("" for the mark itself)
  bool visible = false;
  engine::Color color;
  std::string spriteName;
  std::string text;
  bool operator==(const WidgetLook&) const = default;
};

struct MarkLook {
  // The record; the win flag only where the road uses it (Original road).
  MarkType type = MarkType::None;
  MarkPairType pair = MarkPairType::None;
  int actualRow = 0, actualColumn = 0, markedRow = 0, markedColumn = 0;
  bool natural = false, win = false;
  int number = -1;
  // What was drawn for it.
  bool drawn = false, active = false, hasScript = false;
  glm::vec3 position{0.0f};
  std::string predictIcon;  // derived roads: the icon kind it was predicted with
  std::vector<WidgetLook> widgets;
  bool operator==(const MarkLook&) const = default;
};

struct Picture {
  std::vector<MarkLook> original;
  std::array<std::vector<MarkLook>, 3> groups;
  std::vector<MarkLook> six;  // Expert cards only: the shared list is theirs
  // Per group: what a next Player and a next Banker would add, and the icon shown.
  std::array<std::array<std::vector<MarkLook>, 2>, 3> prepared;
  std::array<std::array<std::string, 2>, 3> icons;
  std::vector<int> counts;
  std::vector<std::string> countLabels;
  engine::Color captionP, captionB;
  std::array<int, 5> liveObjects{};  // per road transform, to catch leaks
  bool operator==(const Picture&) const = default;
};

// Without widgets the picture keeps the records and where their marks are,
// not how each mark looks.
Picture picture(const BaccaratMarkingCard& card, bool widgets = true);
// A readable list of the first differences; empty when the pictures agree.
std::string difference(const Picture& expected, const Picture& actual);

// The kind ("R" repeat, "X" break, "" none) a group would receive for a
// next hand of the side, and the icon shown for it.
std::string predicted(const BaccaratMarkingCard& card, ChineseGroup group, MarkType side);
std::string shownIcon(const BaccaratMarkingCard& card, ChineseGroup group, MarkType side);

// A fresh world and settings store for every test; the class-wide six-card
// road and the setting event are emptied on both ends. The papers come from
// the scene's own paper builder, so these tests see the cards as drawn.
class CardFixture : public ::testing::Test {
 protected:
  CardFixture();
  ~CardFixture() override;

  frame::SettingManager& settings() { return *frame::SettingManager::instance(); }

  // A complete paper of the level, started.
  BaccaratMarkingCard* paper(DisplayType level);
  // Several papers, built in this order, then started together.
  std::vector<BaccaratMarkingCard*> papers(std::initializer_list<DisplayType> levels);
  // A paper built but not started yet, for scene data changes before start.
  BaccaratMarkingCard* unstartedPaper(DisplayType level);

  // Adds the hands at once, each with its own win flag.
  static void add(BaccaratMarkingCard* card, std::string_view text);
  static void add(const std::vector<BaccaratMarkingCard*>& cards, std::string_view text);
  static void add(BaccaratMarkingCard* card, const Hand& hand);

  void frames(int count) {
    for (int i = 0; i < count; ++i) world.step(kFrame);
  }

  engine::MemoryKeyValueStore store;
  engine::World world;
};

}  // namespace roadtest
