/*
 * Paints the shared keys back to front, each later fill covering part of the one before.
 */
#include "art/ArtKit.h"

#include "ui/Shape.h"

namespace art {

using namespace ui::shapes;
using glm::vec2;
using glm::vec4;
using ui::Canvas;

vec4 shade(vec4 colour, float factor) {
  return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

void drawButton(Canvas& c, vec2 size, float radius, float lip) {
  c.fill(roundedRect({0, 0}, size, radius), grey(0.72f));
  // The face ends `lip` short of the bottom: at height 48 and lip 3, grey shows below y = 45.
  c.fill(roundedRect({0, 0}, {size.x, size.y - lip}, radius), kWhite);
}

void drawFrame(Canvas& c, vec2 size, float radius, float stroke, float shade) {
  c.fill(roundedRect({0, 0}, size, radius), kWhite);
  // `shade` is the float parameter here, hiding the function above.
  c.fill(roundedRectOutline({0, 0}, size, radius, stroke), grey(shade));
}

}  // namespace art
