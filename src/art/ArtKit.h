#pragma once

#include <numbers>

#include <glm/glm.hpp>

#include "ui/Canvas.h"

// What the app's art shares across its groups: the greys a widget tints,
// the icons' one stroke and the two keys that several screens use, so that
// the pieces drawn in different files sit together as one set.

namespace art {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline glm::vec4 grey(float value, float alpha = 1) {
  return {value, value, value, alpha};
}
inline const glm::vec4 kWhite = grey(1);

// Icons share one stroke so that they sit together as a set.
inline constexpr float kIconStroke = 3.0f;

// The colour darkened by `factor`, its alpha kept.
glm::vec4 shade(glm::vec4 colour, float factor);
// A white face over a darker lip along its bottom: a key that stands up.
void drawButton(ui::Canvas& c, glm::vec2 size, float radius, float lip);
// A white face with a thin grey edge, so it reads on a white background too.
void drawFrame(ui::Canvas& c, glm::vec2 size, float radius, float stroke, float shade);

}  // namespace art
