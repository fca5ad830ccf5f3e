#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scoreboard {
class BaccaratMarkingCardUI;
}

namespace scenes {

// The scoreboard's main menu under `markingCard` (the papers' root "2D
// Marking Card"): "Main Menu", four keys in a 2 x 2 grid in the main menu's
// block of the room below the paper, and "Sub Menu", their drawers, which
// slide in from the screen's right edge over the paper's right side,
// clipped to it. Adds BaccaratMarkingCardUI on `markingCard` last: call it
// once both halves of the scene ("2D Marking Card_UI", "LoadHistoryUI")
// exist, as its creation hook finds them.
scoreboard::BaccaratMarkingCardUI* buildMainMenu(engine::World& world,
                                                 engine::GameObject& markingCard);

}  // namespace scenes
