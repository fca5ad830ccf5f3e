#pragma once

namespace scenes {

// Puts every scene of the app into the scene registry under its scene name,
// so that the loading manager can change to it: "04_Baccarat" is the
// scoreboard, the app's main scene; kTableSceneName the baccarat table.
void registerScenes();

inline constexpr const char* kTableSceneName = "05_BaccaratTable";

}  // namespace scenes
