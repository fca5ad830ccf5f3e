#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace CommonLogic {

// Announces trigger contacts of its object to whoever listens, with the
// object's name and the other collider. The engine has no physics of its
// own: whatever detects a contact reports it through onTriggerEnter /
// onTriggerExit (also reachable by name, e.g. with sendMessage).
class CommonTriggerEvents : public engine::ComponentOf<CommonTriggerEvents> {
 public:
  static inline engine::Event<std::string, engine::GameObject*> triggerEventOnEnter;
  static inline engine::Event<std::string, engine::GameObject*> triggerEventOnExit;

  void onTriggerEnter(engine::GameObject* other);
  void onTriggerExit(engine::GameObject* other);

  static void registerOperations(engine::Operations<CommonTriggerEvents>& ops);
};

}  // namespace CommonLogic
