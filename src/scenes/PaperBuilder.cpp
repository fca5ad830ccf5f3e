#include "scenes/PaperBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include "art/GridLook.h"
#include "engine/Color.h"
#include "engine/EnumName.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Localization/TextManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/MarkTemplates.h"
#include "scenes/SceneWidgets.h"
#include "ui/BoxCollider.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using roads::BaccaratMarkingCard;
using roads::DisplayType;

// Card-local coordinates on the 960 x 640 design screen, y up. A shown card
// sits at y = -196.5, so the screen spans x -480..480 and y -123.5..516.5 here;
// the papers keep above y 0, leaving the bottom of the screen to the entry
// buttons.

struct Rect {
  glm::vec2 centre;
  glm::vec2 size;
};

struct PredictionLayout {
  Rect frame;
  glm::vec2 captionP, captionB;
  std::array<glm::vec2, 3> player, banker;  // one icon place per derived road
};

struct PaperLayout {
  Rect paper;
  glm::vec2 original;               // window centres of the roads
  std::array<glm::vec2, 3> groups;  // Advanced and Expert
  PredictionLayout predictions;     // Advanced and Expert
  glm::vec2 six;                    // Expert
  Rect counts;                      // Expert
  glm::vec2 bigMarker;
};

// Basic: the Original road alone, centred along the top.
const PaperLayout kBasicLayout{
    .paper = {{0, 412}, {855, 204}},
    .original = {0, 412},
    .groups = {},
    .predictions = {},
    .six = {},
    .counts = {},
    .bigMarker = {0, 412},
};

// Advanced: the Original road on top; centred below it the three derived
// roads stacked, each with its two predicted icons beside it under the
// captions "P" and "B".
const PaperLayout kAdvancedLayout{
    .paper = {{0, 296.5f}, {855, 435}},
    .original = {0, 412},
    .groups = {{{-56.5f, 273.5f}, {-56.5f, 196.5f}, {-56.5f, 119.5f}}},
    .predictions =
        {
            .frame = {{217, 196.5f}, {105, 223}},
            .captionP = {199.5f, 297},
            .captionB = {234.5f, 297},
            .player = {{{199.5f, 273.5f}, {199.5f, 196.5f}, {199.5f, 119.5f}}},
            .banker = {{{234.5f, 273.5f}, {234.5f, 196.5f}, {234.5f, 119.5f}}},
        },
    .six = {},
    .counts = {},
    .bigMarker = {0, 296.5f},
};

// Expert: the Original road along the top with the counts in the box to its
// right; below, the six-card road on the left, the three derived roads
// stacked in the middle, and beside each derived road its two predicted
// icons under the captions "P" and "B".
const PaperLayout kExpertLayout{
    .paper = {{0, 275}, {952, 478}},
    .original = {-48.5f, 412},
    .groups = {{{144, 273.5f}, {144, 176}, {144, 78.5f}}},
    .predictions =
        {
            .frame = {{417.5f, 176}, {105, 264}},
            .captionP = {400, 296},
            .captionB = {435, 296},
            .player = {{{400, 273.5f}, {400, 176}, {400, 78.5f}}},
            .banker = {{{435, 273.5f}, {435, 176}, {435, 78.5f}}},
        },
    .six = {-273.5f, 176},
    .counts = {{425.5f, 412}, {89, 192}},
    .bigMarker = {0, 275},
};

const PaperLayout& layoutFor(DisplayType level) {
  switch (level) {
    case DisplayType::Basic:
      return kBasicLayout;
    case DisplayType::Advanced:
      return kAdvancedLayout;
    case DisplayType::Expert:
      break;
  }
  return kExpertLayout;
}

// Drawing order of the paper: background, frames, their grids, then the
// road panels with the marks, then the texts and icons over the frames.
constexpr int kDepthPaper = 0;
constexpr int kDepthFrame = 1;
constexpr int kDepthGrid = 2;
constexpr int kDepthRoadPanel = 3;
constexpr int kDepthText = 4;
constexpr int kDepthBigMark = 5;
constexpr int kFrameBorder = 3;
constexpr int kPredictionSlotSize = 24;
constexpr engine::Color kTextInk{0, 0, 0, 1};

// The narrowest of a grid's sprites that reaches past a window `width` units
// wide: its columns are the same, and its right edge is left outside.
art::GridSprite gridFor(std::string_view grid, float cell, float width) {
  for (const art::GridLook& look : art::kGridLooks)
    if (grid == look.name)
      return art::gridSprite(look, static_cast<int>(std::ceil(width / cell - 1e-3f)) + 1);
  return {std::string(grid), 0};
}

// The papers are laid out on the 960 x 640 design screen and placed on the
// real one in pixels: sizes and heights grow by s (Ratio::ResizeScale), x
// positions by the width factor f (Ratio::Width), which on a screen wider
// than 3:2 exceeds s. The roads' windows widen by f as well, as the card's
// scroll rule keeps that many more columns in view; everything else keeps
// its design shape. On the design screen both are 1.
struct Screen {
  float s = DefineManager::Ratio::ResizeScale();
  float f = DefineManager::Ratio::Width();
  float stretch() const { return f / s; }  // extra width of the windows, in design units
  glm::vec2 at(glm::vec2 design) const { return {design.x * f, design.y * s}; }
};

// An object of the card's decoration: at a design spot, drawn at design size.
engine::GameObject* addPlaced(engine::World& world, engine::Transform& card,
                              const std::string& name, glm::vec2 design, const Screen& screen) {
  engine::GameObject* object = addObject(world, card, name, screen.at(design));
  object->transform().localScale = glm::vec3(screen.s, screen.s, 1.0f);
  return object;
}

struct Road {
  ui::UIPanel* panel;
  engine::Transform* road;
};

// A road: a fixed frame with its grid, and in front of it a clipped panel
// holding the road transform the card draws into. The panel lives in the
// card's pixels, as the card scrolls it by pixels; the road inside it is
// scaled by s, the card placing marks in design units. The panel is placed
// so that its clip window lands on the frame's inside.
Road addRoad(engine::World& world, engine::Transform& card, const std::string& name,
             const RoadGeometry& geometry, glm::vec2 windowCentre, const char* gridSprite,
             const Screen& screen) {
  const glm::vec4 window = roadWindow(geometry);
  const float s = screen.s;
  // The window keeps its design left edge (the first cell) on the screen and
  // widens to the right by the stretch.
  const glm::vec2 windowSize(window.z * screen.stretch(), window.w);  // design units
  const glm::vec2 windowPixels = windowSize * s;
  const float leftPixel = (windowCentre.x - window.z / 2) * screen.f;
  const float roadLeft = window.x - window.z / 2;  // in the road's units

  engine::GameObject* frameObject = addObject(
      world, card, name + "Frame", glm::vec2(leftPixel + windowPixels.x / 2, windowCentre.y * s));
  frameObject->transform().localScale = glm::vec3(s, s, 1.0f);
  addSprite(*frameObject, "marking_road_frame", windowSize + glm::vec2(2 * kFrameBorder),
            kDepthFrame);
  // The grid reaches past the window and is cut to it.
  auto* gridWindow = frameObject->addComponent<ui::UIPanel>();
  gridWindow->clipRange = glm::vec4(0, 0, windowSize.x, windowSize.y);
  gridWindow->depth = kDepthFrame;
  const art::GridSprite grid = gridFor(gridSprite, geometry.cell, windowSize.x);
  const float gridWidth = geometry.cell * static_cast<float>(grid.columns);
  addSprite(world, frameObject->transform(), "Grid", grid.name.c_str(),
            {-windowSize.x / 2 + gridWidth / 2, 0}, {gridWidth, windowSize.y}, kDepthGrid);

  engine::GameObject* panelObject =
      addObject(world, card, name + "Panel",
                glm::vec2(leftPixel - roadLeft * s, (windowCentre.y - window.y) * s));
  auto* panel = panelObject->addComponent<ui::UIPanel>();
  panel->clipping = true;
  panel->clipRange =
      glm::vec4(roadLeft * s + windowPixels.x / 2, window.y * s, windowPixels.x, windowPixels.y);
  panel->depth = kDepthRoadPanel;

  engine::GameObject* road =
      addObject(world, panelObject->transform(), name + "Card", glm::vec2(0));
  road->transform().localScale = glm::vec3(s, s, 1.0f);
  // It only fixes the first cell. It slides with the marks when the road
  // scrolls, so it stays clear; the fixed frame draws the grid.
  ui::UISprite* background = addSprite(
      world, road->transform(), "CardBackground", "marking_road_background", {0, 0},
      {static_cast<float>(geometry.backgroundWidth), static_cast<float>(geometry.backgroundHeight)},
      kDepthGrid);
  background->color = {1, 1, 1, 0};
  return {panel, &road->transform()};
}

void addPredictionArea(engine::World& world, engine::Transform& card,
                       const PredictionLayout& layout, BaccaratMarkingCard& paper,
                       const Screen& screen) {
  addSprite(*addPlaced(world, card, "PredictionFrame", layout.frame.centre, screen),
            "marking_panel_frame", layout.frame.size, kDepthFrame);
  const auto& texts = frame::TextManager::Instance()->_strMarkingCardGraph;
  // Coloured by the card from the colour scheme.
  paper._lbPredictionP = addLabel(*addPlaced(world, card, "PredictionP", layout.captionP, screen),
                                  texts[0], 24, 16, kTextInk, kDepthText);
  paper._lbPredictionB = addLabel(*addPlaced(world, card, "PredictionB", layout.captionB, screen),
                                  texts[1], 24, 16, kTextInk, kDepthText);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    // The card empties the prediction transforms, so their slot frames are siblings.
    addSprite(*addPlaced(world, card, "PlayerPredictionSlot" + n, layout.player[i], screen),
              "marking_prediction_slot", glm::vec2(kPredictionSlotSize), kDepthGrid);
    addSprite(*addPlaced(world, card, "BankerPredictionSlot" + n, layout.banker[i], screen),
              "marking_prediction_slot", glm::vec2(kPredictionSlotSize), kDepthGrid);
    paper.playerPredictionTransforms.emplace_back(
        &addPlaced(world, card, "PlayerPrediction" + n, layout.player[i], screen)->transform());
    paper.bankerPredictionTransforms.emplace_back(
        &addPlaced(world, card, "BankerPrediction" + n, layout.banker[i], screen)->transform());
  }
}

// A table of seven rows, caption on the left and count on the right, in the
// index order of the card's counts.
void addCounts(engine::World& world, engine::Transform& card, const Rect& box,
               BaccaratMarkingCard& paper, const Screen& screen) {
  static const char* const kNames[] = {"Player",     "Banker",     "Tie",  "Natural",
                                       "PlayerPair", "BankerPair", "Hands"};
  constexpr int kCaptionWidth = 54;
  constexpr int kCountWidth = 30;
  engine::GameObject* counts = addPlaced(world, card, "CountsFrame", box.centre, screen);
  addSprite(*counts, "marking_panel_frame", box.size, kDepthFrame);
  const auto& texts = frame::TextManager::Instance()->_strMarkingCardGraph;
  const float left = -box.size.x / 2;
  const float right = box.size.x / 2;
  const float top = box.size.y / 2;
  const float row = box.size.y / 7;
  for (int i = 0; i < 7; ++i) {
    const float y = top - (i + 0.5f) * row;
    const std::string name = kNames[i];
    addLabel(*addObject(world, counts->transform(), name + "Caption",
                        glm::vec2(left + 2 + kCaptionWidth / 2.0f, y)),
             texts[static_cast<std::size_t>(i)], kCaptionWidth, 13, kTextInk, kDepthText);
    paper.resultCountLabels.emplace_back(
        addLabel(*addObject(world, counts->transform(), name + "Count",
                            glm::vec2(right - 2 - kCountWidth / 2.0f, y)),
                 "0", kCountWidth, 14, kTextInk, kDepthText));
  }
}

}  // namespace

glm::vec4 roadWindow(const RoadGeometry& road) {
  // The card's first cell centre lies half a cell less one unit inside the
  // background's top-left corner, so the cells start one unit outside it.
  const float left = -road.backgroundWidth / 2.0f - 1;
  const float top = road.backgroundHeight / 2.0f + 1;
  const float width = road.columns * road.cell;
  const float height = road.rows * road.cell;
  return {left + width / 2, top - height / 2, width, height};
}

std::string paperName(DisplayType level) {
  return "2D Marking Card (" + std::string(engine::enumName(level)) + ")";
}

BaccaratMarkingCard* buildPaper(engine::World& world, DisplayType level,
                                engine::Transform* parent) {
  const PaperLayout& layout = layoutFor(level);
  const std::string levelName(engine::enumName(level));
  const bool derived = level != DisplayType::Basic;
  const bool expert = level == DisplayType::Expert;

  const Screen screen;

  engine::GameObject* cardObject = world.createObject(paperName(level), parent);
  cardObject->transform().localPosition =
      glm::vec3(0, kCardShownY * screen.s + BaccaratMarkingCard::hiddenOffsetY(), 0);
  engine::Transform& card = cardObject->transform();
  auto* paper = cardObject->addComponent<BaccaratMarkingCard>();
  paper->_eDisplayType = level;

  // The paper widens with the windows of its roads.
  const glm::vec2 paperSize(layout.paper.size.x * screen.stretch(), layout.paper.size.y);
  ui::UISprite* background =
      addSprite(*addPlaced(world, card, "PaperBackground", layout.paper.centre, screen),
                "marking_paper_background", paperSize, kDepthPaper);
  auto* collider = background->gameObject().addComponent<ui::BoxCollider>();
  collider->size = glm::vec3(paperSize, 0);
  paper->_colliderBackground = collider;

  engine::GameObject* templates = world.createTemplate("Mark Templates (" + levelName + ")");
  paper->originalTemplate = makeOriginalMarkTemplate(world, *templates);
  paper->originMarkTemplates = makeCompactOriginalMarkTemplates(world, *templates);

  const Road original = addRoad(world, card, "Original", kOriginalRoad, layout.original,
                                "marking_grid_original", screen);
  paper->originalMarkingCard = original.road;
  paper->ScrollPanels.emplace_back(original.panel);

  if (derived) {
    for (int i = 0; i < 3; ++i) {
      roads::BaccaratMarkingCard::DerivedRoadParts& parts =
          paper->derivedRoads[static_cast<std::size_t>(i)];
      const roads::ChineseGroup group = roads::kChineseGroups[i];
      const Road road =
          addRoad(world, card, "ChineseGroup" + std::to_string(i + 1), kDerivedRoad,
                  layout.groups[static_cast<std::size_t>(i)], "marking_grid_derived", screen);
      parts.card = road.road;
      paper->ScrollPanels.emplace_back(road.panel);
      parts.markTemplates = makeDerivedMarkTemplates(world, *templates, group);
      parts.predictTemplates = makePredictionIconTemplates(world, *templates, group);
    }
    addPredictionArea(world, card, layout.predictions, *paper, screen);
  }

  if (expert) {
    const Road six =
        addRoad(world, card, "SixMarking", kSixCardRoad, layout.six, "marking_grid_six", screen);
    paper->sixMarkingCard = six.road;
    paper->ScrollPanels.emplace_back(six.panel);
    paper->sixMarkTemplate = makeSixCardMarkTemplate(world, *templates);
    addCounts(world, card, layout.counts, *paper, screen);
  }

  // Every level shows a tapped hand as the big mark until it lands.
  // Unscaled: the card scales the big mark itself. Its own panel draws it
  // over the roads.
  paper->_goMarkBigTemplate = makeBigMarkTemplate(world, *templates);
  auto* bigMarker = addObject(world, card, "PanelBigMarker", screen.at(layout.bigMarker))
                        ->addComponent<ui::UIPanel>();
  bigMarker->clipping = false;
  bigMarker->depth = kDepthBigMark;

  // The card coloured its captions when it was created, before they existed.
  paper->setTextColorForPrediction();
  return paper;
}

std::vector<BaccaratMarkingCard*> buildPapers(engine::World& world, engine::Transform* parent) {
  engine::GameObject* root = world.createObject("2D Marking Card", parent);
  std::vector<BaccaratMarkingCard*> papers;
  papers.push_back(buildPaper(world, DisplayType::Basic, &root->transform()));
  papers.push_back(buildPaper(world, DisplayType::Advanced, &root->transform()));
  engine::GameObject* expertRoot = world.createObject("Window root (Expert)", &root->transform());
  papers.push_back(buildPaper(world, DisplayType::Expert, &expertRoot->transform()));
  return papers;
}

}  // namespace scenes
