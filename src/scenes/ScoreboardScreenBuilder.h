#pragma once

#include <vector>

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace roads {
class BaccaratMarkingCard;
}

namespace scoreboard {
class DriveMarkingCard;
}

namespace scenes {

// The room below the Expert paper, in design units (the screen's pixels over
// Ratio::ResizeScale()); the entry controls are laid out to fill it.
struct ScreenRoom {
  float width;
  float height;
};
ScreenRoom screenRoom();

// The height of the Expert paper on the design screen: it covers the top 481
// of the 640 rows.
inline constexpr float kPaperHeight = 481;

// Builds the scoreboard screen under `uiRoot` (the root of pixels): the
// "Scoreboard Screen" object with the result buttons, the four toggles, undo,
// menu, the tie and colour switches and the banner in the room below the
// papers, and on it the controller that drives them. `papers` are the Basic,
// Advanced and Expert papers, in that order; the papers' root is held to the
// top of the screen. The controller is added last, once every widget it
// refers to exists, as its creation hook uses them.
scoreboard::DriveMarkingCard* buildScoreboardScreen(
    engine::World& world, engine::Transform& uiRoot,
    std::vector<roads::BaccaratMarkingCard*> papers);

}  // namespace scenes
