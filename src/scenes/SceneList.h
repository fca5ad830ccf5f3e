#pragma once

namespace scenes {

// Puts every scene of the app into the scene registry under its scene name,
// so that the loading manager can change to it: "04_Baccarat" is the
// scoreboard, the app's one scene.
void registerScenes();

}  // namespace scenes
