#include "scenes/ScoreboardScene.h"

#include "engine/Camera.h"
#include "engine/World.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundService.h"
#include "scenes/PaperBuilder.h"
#include "scenes/PopupTemplates.h"
#include "scenes/ScoreboardScreenBuilder.h"
#include "services/EXAdmobManager.h"
#include "services/EXFirebaseService.h"
#include "services/EXFlurryManager.h"
#include "services/EXVideoAds.h"
#include "ui/UICamera.h"
#include "ui/UIRoot.h"

namespace scenes {

namespace {

// The service components, each placed once in the scene.
void addServices(engine::World& world) {
  engine::GameObject* services = world.createObject("Services");
  services->addComponent<services::EXVideoAds>();
  services->addComponent<services::EXFirebaseService>();
  services->addComponent<services::EXAdmobManager>();
  services->addComponent<services::EXFlurryManager>();
}

}  // namespace

void buildScoreboardScene(engine::World& world) {
  // The settings store writes the first-run defaults when it is first reached.
  frame::SettingManager::instance();
  engine::GameObject* root = world.createObject("UI Root");
  root->addComponent<ui::UIRoot>();
  engine::GameObject* camera = world.createObject("Camera", &root->transform());
  camera->addComponent<engine::Camera>();
  camera->addComponent<ui::UICameraInput>();
  addServices(world);
  const auto papers = buildPapers(world, &root->transform());
  buildPopupTemplates(world);
  buildScoreboardScreen(world, root->transform(), papers);
  // The pool of players the clicks and voices play on.
  frame::SoundService::create(world);
}

}  // namespace scenes
