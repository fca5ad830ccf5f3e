#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

// The shape library the canvas draws: each shape is a signed distance, so
// that the canvas can anti-alias any of them, and their unions and holes, by
// the one rule of coverage from the distance to the edge.

namespace ui {

// A shape for the canvas: a signed distance in design units (negative inside)
// and a box in design units that holds every point where it is negative.
struct Shape {
  std::function<float(glm::vec2)> distance;
  glm::vec2 min{0};
  glm::vec2 max{0};
};

// Shapes in design units, y down (the image's top-left corner is 0, 0). Strokes
// are centred on their path; angles are in radians and grow clockwise on screen.
namespace shapes {
enum class Cap { Round, Butt };
Shape disc(glm::vec2 centre, float radius);
Shape ring(glm::vec2 centre, float radius, float thickness);
Shape segment(glm::vec2 a, glm::vec2 b, float thickness, Cap cap = Cap::Round);
Shape arc(glm::vec2 centre, float radius, float from, float sweep, float thickness);  // round caps
Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius);
// The stroke lies inside the rectangle: its outer edge is the rectangle's edge.
Shape roundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, float thickness);
// Any simple polygon, either winding; `rounding` grows it by that much with round corners.
Shape polygon(std::vector<glm::vec2> points, float rounding = 0);
Shape unite(Shape a, Shape b);
Shape subtract(Shape from, Shape hole);
}  // namespace shapes

}  // namespace ui
