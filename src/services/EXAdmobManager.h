#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace services {

// The place of the banner advertisements. This app shows no banner: the
// agent object is held for the scene, and no banner is ever requested.
class EXAdmobManager : public engine::ComponentOf<EXAdmobManager> {
 public:
  void loadAd() {}

  static void registerOperations(engine::Operations<EXAdmobManager>& ops) {
    ops.add("loadAd", &EXAdmobManager::loadAd);
  }

  engine::Ref<engine::GameObject> _goAdmobAdAgent;
};

}  // namespace services
