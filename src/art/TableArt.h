#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "ui/SpriteAtlas.h"

namespace art {

// The design size of a card face and of its back.
inline constexpr glm::vec2 kCardSpriteSize{60, 84};

// The baccarat table's sprites: the 52 card faces ("card_c01" .. "card_s13":
// clubs, hearts, diamonds, spades, ace to king), the card back ("card_back"),
// and the felt, spots, chips and avatar pieces.
void addTableArt(std::vector<ui::SpriteRecipe>& list);

}  // namespace art
