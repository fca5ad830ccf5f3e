#include "scenes/SceneList.h"

#include "frame/Loading/SceneRegistry.h"
#include "scenes/ScoreboardScene.h"
#include "scenes/TableScene.h"

namespace scenes {

void registerScenes() {
  // Built again within a run (a new window size), the scoreboard keeps the
  // run's shoe.
  frame::SceneRegistry::add("04_Baccarat",
                            {buildScoreboardScene, rebuildScoreboardScene, kScoreboardStart});
  // The table shows its sample round.
  frame::SceneRegistry::add(
      kTableSceneName, {[](engine::World& world) { buildTableScene(world); }, {}, kTableStart});
}

}  // namespace scenes
