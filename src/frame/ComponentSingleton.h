#pragma once

#include "engine/GameObject.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace frame {

// A component class of which one instance is reachable from anywhere:
// instance() returns the registered one, or registers the first active one
// in the scene, or makes a scene object named after the class to carry a
// new one. Derived classes do their one-time setup in init(); one that
// overrides onCreated or onQuit must call these versions first.
template <class T>
class ComponentSingleton : public engine::ComponentOf<T> {
 public:
  static T* instance() {
    if (T* registered = _mInstance.get()) return registered;
    engine::World& world = engine::World::current();
    if (T* found = world.findObjectOfType<T>()) {
      _mInstance = found;
      return found;
    }
    // Adding the component runs its creation hook, which registers it and calls init().
    return world.createObject(engine::typeNameOf<T>())->template addComponent<T>();
  }

  virtual void init() {}

 protected:
  void onCreated() override {
    if (_mInstance) return;
    _mInstance = static_cast<T*>(this);
    init();
  }
  void onQuit() override { _mInstance = nullptr; }

 private:
  static inline engine::Ref<T> _mInstance;
};

}  // namespace frame
