#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "roads/Mark.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace roads {
class BaccaratMarkingCard;
}

namespace scenes {

// One road's cells and its "CardBackground". The card computes the first
// cell from the background's size, so the background is chosen to put the
// first cell where the visible window starts; `columns` is how many columns
// the window shows. The card's scroll rule keeps 27 Original and 9
// six-card columns in view, and 38 derived columns (19 scroll units of 21);
// a derived window shows its whole background, 40 columns.
struct RoadGeometry {
  float cell;
  int columns;
  int rows;
  int backgroundWidth;
  int backgroundHeight;
};
inline constexpr RoadGeometry kOriginalRoad{31.0f, 27, 6, 840, 186};
inline constexpr RoadGeometry kDerivedRoad{10.5f, 40, 6, 420, 66};
inline constexpr RoadGeometry kSixCardRoad{43.0f, 9, 6, 390, 260};

// The visible window of a road in its road transform's space: centre x, y,
// width, height. Its top-left corner is the first cell's top-left corner.
glm::vec4 roadWindow(const RoadGeometry& road);

// Where a shown card sits in its parent on the design screen, in pixels
// times the screen factor; the card moves itself there (and 1500 above to
// hide) in displayMarkingCard.
inline constexpr float kCardShownY = -196.5f;

// "2D Marking Card (Basic)", "... (Advanced)", "... (Expert)".
std::string paperName(roads::DisplayType level);

// Builds one paper: the card object with its BaccaratMarkingCard, the
// level's roads, templates, prediction area, counts and touch area, every
// reference of the card filled in before it starts. The card is left hidden;
// the scoreboard shows the selected level.
roads::BaccaratMarkingCard* buildPaper(engine::World& world, roads::DisplayType level,
                                       engine::Transform* parent = nullptr);

// The scoreboard's three papers, Basic, Advanced and Expert, under the root
// "2D Marking Card"; the Expert one under "Window root (Expert)". Returns
// them in that order.
std::vector<roads::BaccaratMarkingCard*> buildPapers(engine::World& world,
                                                     engine::Transform* parent = nullptr);

}  // namespace scenes
