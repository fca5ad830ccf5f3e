/*
 * Keeps one busy indicator at a time and drives scene changes. LoadLevelAnimation validates the
 * request, sets the state and starts loadLevelAsync, which waits for the World to build the scene
 * and then raises DidLoadScene.
 */
#include "frame/Loading/DataLoadingManager.h"

#include <memory>

#include "engine/EnumName.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/Loading/SceneRegistry.h"
#include "frame/Popup/PopupObjectManager.h"

namespace frame {

void DataLoadingManager::init() {
  world().keepAcrossLoads(gameObject());
}

void DataLoadingManager::LoadingAnimation(LOADING_BG type, bool isLobby) {
  if (indicator) return;
  const engine::GameObject* original = isLobby ? _goIndicator2.get() : _goIndicator.get();
  if (!original) {
    engine::Log::warning("no busy indicator template");
    return;
  }
  indicator = world().instantiate(*original);
  if (auto* overlay = indicator->getComponent<DataLoading>()) overlay->setBackgroundImage(type);
}

void DataLoadingManager::destroyIndicator() {
  // The reference is not cleared here; it reads as empty once the object is gone.
  if (indicator) world().destroy(indicator.get());
}

void DataLoadingManager::LoadLevelAnimation(SCENE_TYPE type) {
  const auto index = static_cast<std::size_t>(type);
  // MAX is 4, the array's size, so it is refused here, before popups or state are touched.
  if (index >= _strLevelName.size() || !SceneRegistry::find(_strLevelName[index])) {
    engine::Log::warning("no scene to load for " + std::string(engine::enumName(type)));
    return;
  }
  PopupObjectManager::instance()->clearObjects();
  isLoadingScene = true;
  LoadingAnimation(LOADING_BG::LB_BLACK, false);
  // Set at the request, so CurrentScene names the new scene while it is still being built.
  _eCurrentScene = type;
  startCoroutine(loadLevelAsync(_strLevelName[index]));
}

engine::Routine DataLoadingManager::loadLevelAsync(std::string levelName) {
  // Outside a frame the World would replace the scene at once, under the
  // feet of whoever asked (a button being tapped); wait for a frame, whose
  // end is where scenes change.
  if (!world().inFrame()) co_yield nullptr;
  auto loaded = std::make_shared<bool>(false);
  const SceneRegistry::Builder* build = SceneRegistry::find(levelName);
  if (build) {
    // The builder is copied and the flag shared, so the callback depends on neither the registry
    // entry nor this routine's frame.
    world().loadScene([build = *build, loaded](engine::World& w) {
      build(w);
      *loaded = true;
    });
    while (!*loaded) co_yield nullptr;
    DidLoadScene.raise();
  } else {
    engine::Log::warning("the scene " + levelName + " is no longer registered");
  }
  // Cleared after the event, so DidLoadScene handlers still see isLoadingScene as true.
  isLoadingScene = false;
}

}  // namespace frame
