/*
 * Builds small trees of sprites and labels that serve as patterns for the marks of each road. Each
 * maker creates its objects as children of the holder it is given and hands back either the root
 * or a list whose order matters. The Original and six-card makers also add a BaccaratMarkSetting
 * to the root and point its fields at the child widgets, while the compact, derived and icon
 * patterns are single objects with their look already fixed. Signs that only some hands need are
 * created hidden, so they exist from the start and need only be switched on.
 */
#include "scenes/MarkTemplates.h"
#include "scenes/SceneWidgets.h"

#include <string>

#include "engine/World.h"
#include "frame/DefineManager/RoadColors.h"
#include "roads/BaccaratMarkSetting.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using roads::ChineseGroup;

// Drawing order inside one mark: the disc or ring, then the tie slash over
// it, then the corner signs, then the number on top.
constexpr int kDepthMark = 1;
constexpr int kDepthSlash = 2;
// Pair dots and the natural sign can share one depth because they sit at different corners and do
// not overlap.
constexpr int kDepthCorner = 3;
constexpr int kDepthText = 4;

// Makes a square sprite on a child object of its own. This overload hides the scenes function of
// the same name inside the unnamed namespace, so the calls to the shared helpers must keep their
// scenes:: prefix.
ui::UISprite* addSprite(engine::World& world, engine::GameObject& parent, const char* name,
                        const char* spriteName, int size, glm::vec2 position, int depth,
                        engine::Color color, bool visible) {
  engine::GameObject* object =
      scenes::addObject(world, parent.transform(), name, glm::vec3(position, 0.0f));
  ui::UISprite* sprite = scenes::addSprite(*object, spriteName, glm::vec2(size), depth, color);
  sprite->setVisible(visible);
  return sprite;
}

// The label starts empty and centred on the parent, at the top depth so that no other part covers
// it.
ui::UILabel* addLabel(engine::World& world, engine::GameObject& parent, const char* name, int width,
                      int fontSize, engine::Color color) {
  engine::GameObject* object = scenes::addObject(world, parent.transform(), name, glm::vec3(0));
  return scenes::addLabel(*object, "", width, fontSize, color, kDepthText, 2);
}

// The pair dots of the four-child marks sit on the mark's rim, Banker pair
// top-left and Player pair bottom-right as players read them.
struct ResultMarkParts {
  ui::UISprite* pPair;
  ui::UISprite* bPair;
  ui::UISprite* mark;
  ui::UILabel* markType;
};

ResultMarkParts addResultMarkParts(engine::World& world, engine::GameObject& root,
                                   const char* markSprite, int markSize, int dotSize,
                                   int fontSize) {
  // Measured from the mark's centre along each axis: 14.04 for the 39-unit mark, 43.2 for the
  // 120-unit one. On the diagonal that is about 0.51 of the mark's size, which puts the dot's
  // centre on the rim of a round mark.
  const float corner = markSize * 0.36f;
  ResultMarkParts parts{};
  // The y axis points up, so a positive x with a negative y is the bottom-right corner.
  parts.pPair = addSprite(world, root, "PPair", "marking_pair_dot", dotSize, {corner, -corner},
                          kDepthCorner, roads::kColorBlue, false);
  parts.bPair = addSprite(world, root, "BPair", "marking_pair_dot", dotSize, {-corner, corner},
                          kDepthCorner, roads::kColorRed, false);
  parts.mark = addSprite(world, root, "Mark", markSprite, markSize, {0, 0}, kDepthMark,
                         roads::kColorRed, true);
  parts.markType = addLabel(world, root, "MarkType", markSize, fontSize, roads::kColorWhite);
  return parts;
}

// The title goes only into object names, for example "Big Eye Boy Mark (Repeat)". The return after
// the switch covers a value outside the three groups.
std::string groupTitle(ChineseGroup group) {
  switch (group) {
    case ChineseGroup::Group1:
      return "Big Eye Boy";
    case ChineseGroup::Group2:
      return "Small Road";
    case ChineseGroup::Group3:
      return "Cockroach Road";
  }
  return "Derived Road";
}

// Repeat marks are red and break marks blue whatever the colour scheme: the
// derived roads speak of the pattern, not of a side.
std::vector<engine::Ref<engine::GameObject>> makeDerivedPair(engine::World& world,
                                                             engine::GameObject& holder,
                                                             ChineseGroup group, int size,
                                                             const std::string& kind) {
  std::vector<engine::Ref<engine::GameObject>> made;
  const std::string title = groupTitle(group);
  // The row order becomes the index order of the result, so swapping these rows would swap the
  // repeat and break marks for the card.
  const struct {
    const char* look;
    engine::Color color;
  } looks[] = {{"Repeat", roads::kColorRed}, {"Break", roads::kColorBlue}};
  for (const auto& look : looks) {
    engine::GameObject* object =
        world.createObject(title + " " + kind + " (" + look.look + ")", &holder.transform());
    auto* sprite = object->addComponent<ui::UISprite>();
    // Both looks use the group's one sprite; colour alone tells repeat from break.
    sprite->spriteName = derivedSpriteName(group);
    sprite->width = size;
    sprite->height = size;
    sprite->depth = kDepthMark;
    sprite->color = look.color;
    made.emplace_back(object);
  }
  return made;
}

}  // namespace

// Returns string literals, so the pointer stays valid for the whole run. A value outside the three
// groups gets the disc, the same as Group2.
const char* derivedSpriteName(ChineseGroup group) {
  switch (group) {
    case ChineseGroup::Group1:
      return "marking_bigeye_ring";
    case ChineseGroup::Group2:
      return "marking_small_disc";
    case ChineseGroup::Group3:
      return "marking_cockroach_slash";
  }
  return "marking_small_disc";
}

engine::GameObject* makeOriginalMarkTemplate(engine::World& world, engine::GameObject& holder) {
  engine::GameObject* root = world.createObject("Original Mark", &holder.transform());
  auto* setting = root->addComponent<roads::BaccaratMarkSetting>();

  // Corner signs sit on the ring's rim; the slash crosses the whole cell.
  constexpr int kDot = 8;
  // With an 8-unit sign centred 10 units out, the sign covers 6 to 14 on each axis, half a unit
  // past the 27-unit mark's edge at 13.5.
  constexpr float kCorner = 10.0f;
  // One unit longer than the mark on every side, yet still inside the 31-unit cell.
  constexpr int kSlash = 29;
  setting->_sprOriginalcardPPair =
      addSprite(world, *root, "PPair", "marking_original_pair_dot", kDot, {kCorner, -kCorner},
                kDepthCorner, roads::kColorBlue, false);
  setting->_sprOriginalcardBPair =
      addSprite(world, *root, "BPair", "marking_original_pair_dot", kDot, {-kCorner, kCorner},
                kDepthCorner, roads::kColorRed, false);
  setting->_sprOriginalcardMark =
      addSprite(world, *root, "Mark", "marking_original_mark_loss", kOriginalMarkSize, {0, 0},
                kDepthMark, roads::kColorRed, true);
  // This slash and the first-tie sign below share place, size and depth, so depth would not order
  // them if both were shown at once.
  setting->_sprOriginalcardTie = addSprite(world, *root, "Tie", "marking_original_tie_slash",
                                           kSlash, {0, 0}, kDepthSlash, roads::kColorGreen, false);
  setting->_sprOriginalcardFirstTie =
      addSprite(world, *root, "FirstTie", "marking_original_first_tie", kSlash, {0, 0}, kDepthSlash,
                roads::kColorGreen, false);
  // Takes the top-right corner, which neither pair dot uses.
  setting->_sprOriginalCardNatural =
      addSprite(world, *root, "Natural", "marking_original_natural", kDot, {kCorner, kCorner},
                kDepthCorner, roads::kColorOrange, false);
  ui::UILabel* number =
      addLabel(world, *root, "WinningNumber", kOriginalMarkSize, 13, roads::kColorBlack);
  setting->_lbOriginalWinningNumber = number;
  return root;
}

std::vector<engine::Ref<engine::GameObject>> makeCompactOriginalMarkTemplates(
    engine::World& world, engine::GameObject& holder) {
  // The win looks repeat the colours of the first three rows, so a win mark lies three places
  // after its plain one: red is index 1 and red with a win is index 4.
  const struct {
    const char* name;
    const char* sprite;
    engine::Color color;
  } looks[] = {
      {"Compact Mark (Blue)", "marking_original_mark_loss", roads::kColorBlue},
      {"Compact Mark (Red)", "marking_original_mark_loss", roads::kColorRed},
      {"Compact Mark (Tie)", "marking_original_mark_loss", roads::kColorGreen},
      {"Compact Mark (Blue, Win)", "marking_original_mark_win", roads::kColorBlue},
      {"Compact Mark (Red, Win)", "marking_original_mark_win", roads::kColorRed},
      {"Compact Mark (Tie, Win)", "marking_original_mark_win", roads::kColorGreen},
  };
  std::vector<engine::Ref<engine::GameObject>> made;
  for (const auto& look : looks) {
    engine::GameObject* object = world.createObject(look.name, &holder.transform());
    auto* sprite = object->addComponent<ui::UISprite>();
    sprite->spriteName = look.sprite;
    sprite->width = kCompactMarkSize;
    sprite->height = kCompactMarkSize;
    sprite->depth = kDepthMark;
    sprite->color = look.color;
    made.emplace_back(object);
  }
  return made;
}

engine::GameObject* makeSixCardMarkTemplate(engine::World& world, engine::GameObject& holder) {
  engine::GameObject* root = world.createObject("Six-card Mark", &holder.transform());
  auto* setting = root->addComponent<roads::BaccaratMarkSetting>();
  ResultMarkParts parts =
      addResultMarkParts(world, *root, "marking_six_mark", kSixCardMarkSize, 10, 22);
  // Only the six-card fields are filled in; the setting's Original fields stay as they were
  // constructed.
  setting->_sprSixcardPPair = parts.pPair;
  setting->_sprSixcardBPair = parts.bPair;
  setting->_sprSixcardMark = parts.mark;
  setting->_lbSixcardMarkType = parts.markType;
  return root;
}

engine::GameObject* makeBigMarkTemplate(engine::World& world, engine::GameObject& holder) {
  engine::GameObject* root = world.createObject("Big Mark", &holder.transform());
  // The returned parts are dropped and nothing on the root refers to them, so code that fills in a
  // copy has to find the children itself, and their names and order matter.
  addResultMarkParts(world, *root, "marking_big_mark", kBigMarkSize, 28, 64);
  return root;
}

std::vector<engine::Ref<engine::GameObject>> makeDerivedMarkTemplates(engine::World& world,
                                                                      engine::GameObject& holder,
                                                                      ChineseGroup group) {
  return makeDerivedPair(world, holder, group, kDerivedMarkSize, "Mark");
}

std::vector<engine::Ref<engine::GameObject>> makePredictionIconTemplates(engine::World& world,
                                                                         engine::GameObject& holder,
                                                                         ChineseGroup group) {
  // Differs from the road marks only in size, 16 units against 9, and in the word used in the
  // object names; the repeat and break order is the same.
  return makeDerivedPair(world, holder, group, kPredictionIconSize, "Icon");
}

}  // namespace scenes
