#pragma once

#include <vector>

#include "ui/SpriteAtlas.h"

namespace art {

// The game banners (English and Chinese, three each): gradients with cards,
// chips and a small road chart, with room for the caption the screen lays
// over them (the atlas draws no text).
void addBannerArt(std::vector<ui::SpriteRecipe>& list);

}  // namespace art
