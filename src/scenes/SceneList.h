#pragma once

namespace scenes {

// Puts every scene of the app into the scene registry under its scene name,
// so that the loading manager can change to it: "04_Baccarat" is the
// scoreboard, the app's main scene; kTableSceneName the baccarat table. A
// run starts on one of them by its start name (--scene). Adding them again
// changes nothing.
void registerScenes();

inline constexpr const char* kTableSceneName = "05_BaccaratTable";

// The start names: the scoreboard (a run's scene unless it names another)
// and the table.
inline constexpr const char* kScoreboardStart = "scoreboard";
inline constexpr const char* kTableStart = "table";

}  // namespace scenes
