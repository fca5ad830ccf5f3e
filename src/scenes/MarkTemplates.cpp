/*
 * Builds the small object trees a paper keeps as templates for its marks, all parented under the
 * holder the caller passes in. The Original and six-card builders also put a BaccaratMarkSetting
 * on the root and point its fields at the children just made, while the big mark is left as a bare
 * tree. Six-card and big marks share one helper that scales the layout from the mark size, and
 * derived marks and prediction icons share another that makes a repeat and break pair. Builders
 * that return a vector fix the meaning of each index by the order of their table.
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
constexpr int kDepthCorner = 3;
constexpr int kDepthText = 4;

// Corner signs and slashes start hidden; the mark setting shows them.
ui::UISprite* hidden(ui::UISprite* sprite) {
  // Returns the same pointer, so a creation call can be wrapped in place and its result still
  // assigned to a field.
  sprite->setVisible(false);
  return sprite;
}

// The pair dots of the four-child marks sit on the mark's rim, Banker pair
// top-left and Player pair bottom-right as players read them.
struct ResultMarkParts {
  ui::UISprite* pPair;
  ui::UISprite* bPair;
  ui::UISprite* mark;
  ui::UILabel* markType;
};

// Shared by the six-card and big marks, which differ only in sprite and sizes. The returned
// pointers refer to children of `root`; a caller may ignore them, as the big mark does, since the
// children stay attached under their names.
ResultMarkParts addResultMarkParts(engine::World& world, engine::GameObject& root,
                                   const char* markSprite, int markSize, int dotSize,
                                   int fontSize) {
  // 0.36 of the size on both axes puts a dot's centre about 0.51 of the size from the middle, just
  // on a round mark's edge: a size of 39 gives 14.04 per axis and a distance of 19.9, against a
  // radius of 19.5.
  const float corner = markSize * 0.36f;
  ResultMarkParts parts{};
  parts.pPair =
      hidden(addSprite(world, root.transform(), "PPair", "marking_pair_dot", {corner, -corner},
                       glm::vec2(dotSize), kDepthCorner, roads::kColorBlue));
  parts.bPair =
      hidden(addSprite(world, root.transform(), "BPair", "marking_pair_dot", {-corner, corner},
                       glm::vec2(dotSize), kDepthCorner, roads::kColorRed));
  parts.mark = addSprite(world, root.transform(), "Mark", markSprite, {0, 0}, glm::vec2(markSize),
                         kDepthMark, roads::kColorRed);
  // The label starts empty but visible, so setting its text is enough to show it, unlike the pair
  // dots, which must also be switched on.
  parts.markType = addLabel(world, root.transform(), "MarkType", "", {0, 0}, markSize, fontSize,
                            roads::kColorWhite, kDepthText, 2);
  return parts;
}

// Used only to build object names, such as "Small Road Mark (Break)". The fallback after the
// switch covers a value outside the three groups.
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
  const struct {
    const char* look;
    engine::Color color;
  } looks[] = {{"Repeat", roads::kColorRed}, {"Break", roads::kColorBlue}};
  // The table order decides the result's indices, repeat at 0 and break at 1, so swapping its rows
  // would swap the two marks for whoever indexes the vector.
  for (const auto& look : looks) {
    engine::GameObject* object =
        addObject(world, holder.transform(), title + " " + kind + " (" + look.look + ")", {0, 0});
    // The sprite goes on the named object itself rather than on a child, so each template is a
    // single object.
    addSprite(*object, derivedSpriteName(group), glm::vec2(size), kDepthMark, look.color);
    made.emplace_back(object);
  }
  return made;
}

}  // namespace

// Repeat and break share one sprite per group and differ only in colour. A value outside the three
// groups falls back to Group2's disc, so the result is never null.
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
  // The component comes first and its references are filled in below as each child is made, so it
  // is complete only when this function returns.
  auto* setting = root->addComponent<roads::BaccaratMarkSetting>();

  // Corner signs sit on the ring's rim; the slash crosses the whole cell.
  constexpr int kDot = 8;
  // An offset of 10 on both axes lies 14.1 from the centre, close to the 13.5 radius of the
  // 27-unit ring.
  constexpr float kCorner = 10.0f;
  // Larger than the 27-unit ring, so the slash sticks out past it, yet still inside the 31-unit
  // cell.
  constexpr int kSlash = 29;
  setting->_sprOriginalcardPPair =
      hidden(addSprite(world, root->transform(), "PPair", "marking_original_pair_dot",
                       {kCorner, -kCorner}, glm::vec2(kDot), kDepthCorner, roads::kColorBlue));
  setting->_sprOriginalcardBPair =
      hidden(addSprite(world, root->transform(), "BPair", "marking_original_pair_dot",
                       {-kCorner, kCorner}, glm::vec2(kDot), kDepthCorner, roads::kColorRed));
  setting->_sprOriginalcardMark =
      addSprite(world, root->transform(), "Mark", "marking_original_mark_loss", {0, 0},
                glm::vec2(kOriginalMarkSize), kDepthMark, roads::kColorRed);
  setting->_sprOriginalcardTie =
      hidden(addSprite(world, root->transform(), "Tie", "marking_original_tie_slash", {0, 0},
                       glm::vec2(kSlash), kDepthSlash, roads::kColorGreen));
  // Shares place, size and depth with "Tie", so nothing here orders the two if both are shown at
  // once.
  setting->_sprOriginalcardFirstTie =
      hidden(addSprite(world, root->transform(), "FirstTie", "marking_original_first_tie", {0, 0},
                       glm::vec2(kSlash), kDepthSlash, roads::kColorGreen));
  setting->_sprOriginalCardNatural =
      hidden(addSprite(world, root->transform(), "Natural", "marking_original_natural",
                       {kCorner, kCorner}, glm::vec2(kDot), kDepthCorner, roads::kColorOrange));
  ui::UILabel* number = addLabel(world, root->transform(), "WinningNumber", "", {0, 0},
                                 kOriginalMarkSize, 13, roads::kColorBlack, kDepthText, 2);
  setting->_lbOriginalWinningNumber = number;
  return root;
}

// Fixed looks need no setting component: a mark is chosen by index alone. The win look of a colour
// sits three places after its plain one, so red is 1 and red win is 4; keep both halves of the
// table in the same colour order.
std::vector<engine::Ref<engine::GameObject>> makeCompactOriginalMarkTemplates(
    engine::World& world, engine::GameObject& holder) {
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
    ui::UISprite* sprite = addSprite(world, holder.transform(), look.name, look.sprite, {0, 0},
                                     glm::vec2(kCompactMarkSize), kDepthMark, look.color);
    // addSprite hands back the widget, while the list holds the object that carries it.
    made.emplace_back(&sprite->gameObject());
  }
  return made;
}

engine::GameObject* makeSixCardMarkTemplate(engine::World& world, engine::GameObject& holder) {
  engine::GameObject* root = world.createObject("Six-card Mark", &holder.transform());
  auto* setting = root->addComponent<roads::BaccaratMarkSetting>();
  ResultMarkParts parts =
      addResultMarkParts(world, *root, "marking_six_mark", kSixCardMarkSize, 10, 22);
  setting->_sprSixcardPPair = parts.pPair;
  setting->_sprSixcardBPair = parts.bPair;
  setting->_sprSixcardMark = parts.mark;
  setting->_lbSixcardMarkType = parts.markType;
  return root;
}

engine::GameObject* makeBigMarkTemplate(engine::World& world, engine::GameObject& holder) {
  engine::GameObject* root = world.createObject("Big Mark", &holder.transform());
  addResultMarkParts(world, *root, "marking_big_mark", kBigMarkSize, 28, 64);
  return root;
}

std::vector<engine::Ref<engine::GameObject>> makeDerivedMarkTemplates(engine::World& world,
                                                                      engine::GameObject& holder,
                                                                      ChineseGroup group) {
  return makeDerivedPair(world, holder, group, kDerivedMarkSize, "Mark");
}

// Same shapes, colours and index order as the derived marks, only drawn at 16 units instead of 9
// and named "Icon".
std::vector<engine::Ref<engine::GameObject>> makePredictionIconTemplates(engine::World& world,
                                                                         engine::GameObject& holder,
                                                                         ChineseGroup group) {
  return makeDerivedPair(world, holder, group, kPredictionIconSize, "Icon");
}

}  // namespace scenes
