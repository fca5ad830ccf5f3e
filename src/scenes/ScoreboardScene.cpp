#include "scenes/ScoreboardScene.h"

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "frame/ScreenAdaptation/SafeArea.h"
#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundService.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/HistoryViewerBuilder.h"
#include "scenes/MainMenuBuilder.h"
#include "scenes/PaperBuilder.h"
#include "scenes/PopupTemplates.h"
#include "scenes/ScoreboardScreenBuilder.h"
#include "services/EXAdmobManager.h"
#include "services/EXFirebaseService.h"
#include "services/EXFlurryManager.h"
#include "services/EXVideoAds.h"
#include "ui/DesignScreen.h"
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

// The paper and its menu, seen under either half: the camera stays at the
// screen's centre wherever the papers' root is held.
void addPaperCamera(engine::World& world, const std::vector<roads::BaccaratMarkingCard*>& papers) {
  engine::Transform* paperRoot = papers.empty() ? nullptr : &papers.front()->transform();
  while (paperRoot && paperRoot->parent() && paperRoot->parent()->parent())
    paperRoot = paperRoot->parent();
  if (!paperRoot) return;
  engine::GameObject* camera = world.createObject("Camera", paperRoot);
  camera->transform().localPosition = -paperRoot->localPosition;
  auto* drawing = camera->addComponent<engine::Camera>();
  using DefineManager::CustomLayers;
  drawing->cullingMask = ~(engine::Layers::mask(CustomLayers::markingCardUILayer()) |
                           engine::Layers::mask(CustomLayers::loadHistoryUILayer()));
  camera->addComponent<ui::UICameraInput>();
}

}  // namespace

namespace {

void build(engine::World& world, bool resumeShoe) {
  // The settings store writes the first-run defaults when it is first reached.
  frame::SettingManager::instance();
  engine::GameObject* root = world.createObject("UI Root");
  root->addComponent<ui::UIRoot>();
  root->addComponent<frame::ScoreBorderInitialize>();
  addServices(world);
  const auto papers = buildPapers(world, &root->transform());
  // The papers keep inside the device's safe area.
  if (engine::GameObject* paperRoot = world.find("2D Marking Card")) {
    auto* safeArea = root->addComponent<frame::SafeArea>();
    safeArea->anchor = &paperRoot->transform();
    safeArea->apply();
  }
  buildPopupTemplates(world);
  buildScoreboardScreen(world, root->transform(), papers, resumeShoe);
  buildHistoryViewer(world, root->transform());
  addPaperCamera(world, papers);
  // Last: the menu's creation hook finds both halves.
  if (engine::GameObject* paperRoot = world.find("2D Marking Card"))
    buildMainMenu(world, *paperRoot);
  // The pool of players the clicks and voices play on.
  frame::SoundService::create(world);
}

}  // namespace

void buildScoreboardScene(engine::World& world) {
  build(world, /*resumeShoe*/ false);
}

void rebuildScoreboardScene(engine::World& world) {
  build(world, /*resumeShoe*/ true);
}

void relayoutScene(engine::World& world, std::function<void(engine::World&)> build) {
  ui::DesignScreen::retake();
  world.loadScene(std::move(build));
}

}  // namespace scenes
