#pragma once

#include <functional>

namespace engine {
class World;
}

namespace scenes {

// Builds the scoreboard scene: the one scene the app runs.
void buildScoreboardScene(engine::World& world);

// The same scene built again within a run for a new screen size, as a start
// at that size would build it, with the run's live shoe kept on the papers
// (the one parked while a saved shoe was viewed, if one was). Open popups,
// drawers and the viewer close; the toggles are off.
void rebuildScoreboardScene(engine::World& world);

// Lays a scene out again for the screen the device reports now: the screen
// factors are taken afresh and `build` replaces the scene (at once outside a
// frame, at the frame's end inside one).
void relayoutScene(engine::World& world, std::function<void(engine::World&)> build);

}  // namespace scenes
