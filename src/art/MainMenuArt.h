#pragma once

#include <vector>

#include "ui/SpriteAtlas.h"

namespace art {

// The main menu's round badges (add, close, delete), the plain round key and
// its icons (graph, list, pairs).
void addMainMenuArt(std::vector<ui::SpriteRecipe>& list);

}  // namespace art
