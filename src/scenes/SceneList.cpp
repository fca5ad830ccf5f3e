/*
 * Hands the scene registry a builder function for each scene name.
 */
#include "scenes/SceneList.h"

#include "frame/Loading/SceneRegistry.h"
#include "scenes/ScoreboardScene.h"
#include "scenes/TableScene.h"

namespace scenes {

void registerScenes() {
  frame::SceneRegistry::add("04_Baccarat", buildScoreboardScene);
  // The lambda discards any result of buildTableScene.
  frame::SceneRegistry::add(kTableSceneName, [](engine::World& world) { buildTableScene(world); });
}

}  // namespace scenes
