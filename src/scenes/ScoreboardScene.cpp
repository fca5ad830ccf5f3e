#include "scenes/ScoreboardScene.h"

#include "engine/World.h"
#include "frame/SettingManager.h"
#include "scenes/PaperBuilder.h"

namespace scenes {

void buildScoreboardScene(engine::World& world) {
  // The settings store writes the first-run defaults when it is first reached.
  frame::SettingManager::instance();
  buildPapers(world);
}

}  // namespace scenes
