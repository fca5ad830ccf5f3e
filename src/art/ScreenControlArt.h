#pragma once

#include <vector>

#include "ui/SpriteAtlas.h"

namespace art {

// The scoreboard screen's entry controls: the result key, the pair, natural
// and win toggles (on and off, in their colours), the pair dots, the check
// box and the menu icon.
void addScreenControlArt(std::vector<ui::SpriteRecipe>& list);

}  // namespace art
