#include "scenes/ScoreboardScene.h"

#include "engine/Camera.h"
#include "engine/World.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundService.h"
#include "scenes/PaperBuilder.h"
#include "scenes/PopupTemplates.h"
#include "ui/UICamera.h"
#include "ui/UIRoot.h"

namespace scenes {

void buildScoreboardScene(engine::World& world) {
  // The settings store writes the first-run defaults when it is first reached.
  frame::SettingManager::instance();
  engine::GameObject* root = world.createObject("UI Root");
  root->addComponent<ui::UIRoot>();
  engine::GameObject* camera = world.createObject("Camera", &root->transform());
  camera->addComponent<engine::Camera>();
  camera->addComponent<ui::UICameraInput>();
  buildPapers(world, &root->transform());
  buildPopupTemplates(world);
  // The pool of players the clicks and voices play on.
  frame::SoundService::create(world);
}

}  // namespace scenes
