#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace services {

// The place of the usage analytics. This app sends no analytics event: the
// agent objects are held for the scene and nothing is started.
class EXFlurryManager : public engine::ComponentOf<EXFlurryManager> {
 public:
  engine::Ref<engine::GameObject> _goFlurryAnalyticsAgent;
  engine::Ref<engine::GameObject> _goFlurryStart;
};

}  // namespace services
