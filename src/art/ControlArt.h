#pragma once

#include <vector>

#include "ui/SpriteAtlas.h"

namespace art {

// "popup_panel" draws its face this far inside its box, the rest being shadow;
// size the widget by the face plus twice this.
inline constexpr float kPopupShadowMargin = 16;

// The side keys, switches and frames of the screen, the popups' keys, inputs,
// panel and backdrop, the settings popup's pieces and the white icons on a
// 32-unit square (close, new, undo, history, settings, share, sound, help,
// mail, back, forward) with the spinner.
void addControlArt(std::vector<ui::SpriteRecipe>& list);

}  // namespace art
