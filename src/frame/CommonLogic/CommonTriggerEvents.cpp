/*
 * Forwards contact reports to static events shared by all instances, so listeners tell sources
 * apart by the object name.
 */
#include "frame/CommonLogic/CommonTriggerEvents.h"

namespace CommonLogic {

void CommonTriggerEvents::onTriggerEnter(engine::GameObject* other) {
  if (triggerEventOnEnter.hasSubscribers()) triggerEventOnEnter.raise(gameObject().name(), other);
}

void CommonTriggerEvents::onTriggerExit(engine::GameObject* other) {
  if (triggerEventOnExit.hasSubscribers()) triggerEventOnExit.raise(gameObject().name(), other);
}

void CommonTriggerEvents::registerOperations(engine::Operations<CommonTriggerEvents>& ops) {
  // Callers by name must use these exact strings, whatever the methods are called.
  ops.add("onTriggerEnter", &CommonTriggerEvents::onTriggerEnter);
  ops.add("onTriggerExit", &CommonTriggerEvents::onTriggerExit);
}

}  // namespace CommonLogic
