#pragma once

namespace engine {
class World;
}

namespace scenes {

// Builds the scoreboard scene: the one scene the app runs.
void buildScoreboardScene(engine::World& world);

}  // namespace scenes
