#include "scenes/ScoreboardScene.h"

#include "engine/World.h"
#include "frame/SettingManager.h"

namespace scenes {

void buildScoreboardScene(engine::World& world) {
  (void)world;
  // The settings store writes the first-run defaults when it is first reached.
  frame::SettingManager::instance();
}

}  // namespace scenes
