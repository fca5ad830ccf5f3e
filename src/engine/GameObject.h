#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Value.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, transform and components.
// Made and owned by a World (World::createObject, World::instantiate).
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void setName(std::string name);
  const std::string& tag() const { return _tag; }
  void setTag(std::string tag) { _tag = std::move(tag); }
  int layer() const { return _layer; }
  void setLayer(int layer) { _layer = layer; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void setActive(bool active);

  // A template is kept out of the scene: no hooks run on it and no search
  // finds it. Copies of it (World::instantiate) are ordinary objects.
  bool isTemplate() const { return _template; }
  bool isDestroyed() const { return _destroyPending; }
  // Numbers objects in the order they are made, across all worlds: one made
  // later has a larger number.
  std::uint64_t serial() const { return _serial; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  World& world() const { return *_world; }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    return raw;
  }

  template <class T>
  T* getComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyPending) out.push_back(t);
    return out;
  }
  // Depth first, this object included; inactive objects only on request.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy && !_template) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : _transform.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Changes whenever a component is added or removed; no two objects ever
  // share one, so a stamp seen before means the very same list.
  std::uint64_t componentsStamp() const { return _componentsStamp; }
  Component* componentByTypeName(std::string_view typeName) const;

  // A descendant by relative path "a/b/c", inactive objects included.
  GameObject* findChild(std::string_view path) const;

  // Calls the named operation on every component of this object that has
  // it; false when none has it.
  bool sendMessage(std::string_view operation, const Value& argument = {});

 private:
  friend class World;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  void componentsChanged();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && !_template) return;
    auto mine = getComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (Transform* child : _transform.children())
      child->gameObject().collectInChildren(out, includeInactive);
  }

  World* _world;
  std::string _name;
  std::uint64_t _serial;
  std::size_t _nameSlot = 0;  // in the World's list of objects of this name
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _template = false;
  bool _destroyPending = false;
  bool _keptAcrossLoads = false;
  bool _erased = false;  // destroyed; freed at the end of the destruction pass
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::uint64_t _componentsStamp;
};

}  // namespace engine
