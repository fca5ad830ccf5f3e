/*
 * Sends the button's operation to its target by name, so wiring mistakes surface here at tap time:
 * a vanished target or an operation it lacks is logged, while a disabled button or one without an
 * operation fails silently.
 */
#include "ui/UIButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace ui {

bool UIButton::click() {
  if (!isEnabled || operation.empty()) return false;
  engine::Component* receiver = target.get();
  if (!receiver) {
    engine::Log::warning("button " + name() + " has no target for " + operation);
    return false;
  }
  if (!receiver->hasOperation(operation)) {
    engine::Log::warning("button " + name() + ": " + std::string(receiver->typeName()) +
                         " has no operation " + operation);
    return false;
  }
  if (passPressedObject) return receiver->invoke(operation, &gameObject());
  return receiver->invoke(operation);
}

}  // namespace ui
