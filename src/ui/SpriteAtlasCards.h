#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ui/SpriteAtlas.h"

namespace ui {

// A sprite of the baccarat table drawn by the atlas: the 52 card faces
// ("card_c01" .. "card_s13": clubs, hearts, diamonds, spades, ace to king),
// the card back ("card_back"), and the felt, spots, chips and avatar pieces.
struct TableSpriteRecipe {
  std::string name;
  glm::vec2 size{0};
  SpriteBorder border;
  std::function<void(Canvas&)> draw;
  glm::vec3 matte{1};
};

// The design size of a card face and of its back.
inline constexpr glm::vec2 kCardSpriteSize{60, 84};

std::vector<TableSpriteRecipe> tableSpriteRecipes();

}  // namespace ui
