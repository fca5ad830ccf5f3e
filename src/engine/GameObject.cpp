/*
 * Carries out the scene object's operations that involve its World or search its components.
 * Renaming is left wholly to the World, while activation and attachment change the object first
 * and then notify it. Serials and component stamps come from process-wide atomic counters.
 */
#include "engine/GameObject.h"

#include <atomic>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_componentsStamps{0};
std::atomic<std::uint64_t> g_objectSerials{0};
}  // namespace

GameObject::GameObject(World& world, std::string name)
    : _world(&world),
      _name(std::move(name)),
      _serial(++g_objectSerials),
      _transform(*this),
      _componentsStamp(++g_componentsStamps) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  _world->rename(*this, std::move(name));
}

void GameObject::setActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->hierarchyChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->_owner = this;
  // Taken before the move below empties the pointer; the World is told only once the component has
  // its owner and its place in the list.
  Component& added = *component;
  _components.push_back(std::move(component));
  componentsChanged();
  _world->componentAttached(added);
}

void GameObject::componentsChanged() {
  // A fresh number from the shared counter, not the old stamp plus one, keeps stamps from
  // repeating between objects.
  _componentsStamp = ++g_componentsStamps;
}

Component* GameObject::componentByTypeName(std::string_view typeName) const {
  for (auto& c : _components)
    if (!c->_destroyPending && c->typeName() == typeName) return c.get();
  return nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
  Transform* t = _transform.find(path);
  return t ? &t->gameObject() : nullptr;
}

bool GameObject::sendMessage(std::string_view operation, const Value& argument) {
  bool handled = false;
  // Index loop: an operation may add components to this object.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->_destroyPending || !c->hasOperation(operation)) continue;
    // invoke stands first so that it still runs after an earlier component has handled the
    // message.
    handled = c->invoke(operation, argument) || handled;
  }
  if (!handled)
    Log::warning("no operation \"" + std::string(operation) + "\" on object \"" + _name + "\"");
  return handled;
}

}  // namespace engine
