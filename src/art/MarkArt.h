#pragma once

#include <vector>

#include "ui/SpriteAtlas.h"

namespace art {

// The roads' marks (the Original road's rings, discs, dots, slashes and star,
// the derived roads' ring, disc and slash, the six-card and big marks), the
// paper and its roads' grounds and frames, every width of the three grids and
// the prediction slot. Shapes a widget tints are white or grey; the paper is
// drawn in its own colour.
void addMarkArt(std::vector<ui::SpriteRecipe>& list);

}  // namespace art
