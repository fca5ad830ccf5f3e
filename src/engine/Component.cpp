/*
 * Ties a component to its object and world: enabled changes go to the world, coroutines to its
 * scheduler, and operations are looked up by name. Without an owner, setEnabled() just records the
 * flag and no coroutine starts, while transform(), world() and name() dereference the owner and so
 * need one.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// A copy belongs to no object yet and has run no hooks.
Component::Component(const Component& other)
    : Object(other), useGuiLayout(other.useGuiLayout), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::transform() const {
  return _owner->transform();
}
World& Component::world() const {
  return _owner->world();
}
const std::string& Component::name() const {
  return _owner->name();
}

void Component::setEnabled(bool enabled) {
  // Repeating the current value must not notify the world again.
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_owner) _owner->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _owner && _owner->activeInHierarchy() && !_destroyed;
}

CoroutineHandle Component::startCoroutine(Routine routine) {
  // The component's own enabled flag is not tested, so a disabled one on an active object can
  // still start coroutines.
  if (!_owner || !_owner->activeInHierarchy() || _destroyed) {
    Log::warning("coroutine not started: object \"" + (_owner ? _owner->name() : std::string("?")) +
                 "\" is inactive");
    return CoroutineScheduler::ended();
  }
  return world().coroutines().start(*this, std::move(routine));
}

void Component::stopCoroutine(const CoroutineHandle& handle) {
  if (_owner) world().coroutines().stop(handle);
}

void Component::stopAllCoroutines() {
  if (_owner) world().coroutines().stopAll(*this);
}

bool Component::invoke(std::string_view operation, const Value& argument) {
  const Operation* op = findOperation(operation);
  if (!op) return false;
  // An operation with a plain call never falls through to its routine, even when the argument is
  // rejected.
  if (op->call) {
    if (op->call(*this, argument)) return true;
    Log::warning("operation \"" + std::string(operation) + "\" of " + std::string(typeName()) +
                 " does not take the argument given");
    return false;
  }
  // A routine operation called as a plain one runs as a coroutine of this component.
  if (op->routine) {
    // The result tells that the operation exists; startCoroutine() may still refuse it on an
    // inactive object.
    startCoroutine(op->routine(*this));
    return true;
  }
  return false;
}

Routine Component::invokeRoutine(std::string_view operation) {
  const Operation* op = findOperation(operation);
  // Nothing is started here: the caller receives the routine to run.
  if (!op || !op->routine) return Routine();
  return op->routine(*this);
}

}  // namespace engine
