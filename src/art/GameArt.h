#pragma once

#include <vector>

#include "ui/SpriteAtlas.h"

// Every sprite the app draws, as recipes for the atlas, and the atlas that
// holds them. The art lives above ui/ so that the atlas stays a toolkit piece
// that draws whatever it is handed; the groups are one file each (marks and
// grids, controls and icons, the screen's entry controls, the main menu, the
// banners, the table) and this lists them in one order, in which the first
// recipe of a name wins.

namespace art {

std::vector<ui::SpriteRecipe> gameArt();

// The app's atlas at the screen's scale (1 is the 960 x 640 design screen).
ui::SpriteAtlas gameAtlas(float scale);

}  // namespace art
