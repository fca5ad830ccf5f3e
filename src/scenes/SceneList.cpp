#include "scenes/SceneList.h"

#include "frame/Loading/SceneRegistry.h"
#include "scenes/ScoreboardScene.h"

namespace scenes {

void registerScenes() {
  frame::SceneRegistry::add("04_Baccarat", buildScoreboardScene);
}

}  // namespace scenes
