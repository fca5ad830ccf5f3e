#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Operations.h"
#include "engine/Routine.h"
#include "engine/TypeName.h"
#include "engine/Value.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a scene object. The engine calls the hooks in this
// order: onCreated (at once, when added or copied into the scene), onEnabled
// (whenever it becomes enabled on an active object), onStarted (before its
// first frame), onFrame / onLateFrame / onFixedStep / onGui each frame,
// onDisabled, onDestroyed (once, at the end of the frame it was destroyed
// in). onPause and onQuit come from the app. Objects that are templates run
// no hooks at all.
//
// Derive through ComponentOf<T> (below), which supplies copying, the class
// name and the named-operation table.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *_owner; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Destroyed this frame: still attached until the frame ends, but gone.
  bool destroyPending() const { return _destroyPending; }
  // Numbers components in the order they join a scene, across all worlds:
  // one that joined later has a larger number. 0 until it joins (a
  // template's components never do).
  std::uint64_t serial() const { return _serial; }

  // Coroutines hosted by this component end when it is destroyed or its
  // object is deactivated.
  CoroutineHandle startCoroutine(Routine routine);
  void stopCoroutine(const CoroutineHandle& handle);
  void stopAllCoroutines();

  // Named operations: false when the class has no such operation or the
  // argument does not fit it.
  bool invoke(std::string_view operation, const Value& argument = {});
  bool hasOperation(std::string_view operation) const {
    return findOperation(operation) != nullptr;
  }
  // The routine of a routine operation; an empty routine when there is none.
  Routine invokeRoutine(std::string_view operation);
  virtual const Operation* findOperation(std::string_view) const { return nullptr; }

  virtual std::string_view typeName() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;

  // The GUI pass hook runs only while this is set.
  bool useGuiLayout = false;

  // Whether this component will change what is drawn in coming frames with
  // no input and no task or tween of its own to show it (a per-frame
  // animation, a hand in flight, a shoe being drawn back). A window that no
  // component keeps busy waits for the next event instead of drawing.
  virtual bool busy() const { return false; }
  // Whether what keeps it busy is another thread's work (an answer from a
  // server): a run on a test clock, whose frames take no real time, then
  // gives that work a moment of real time before each frame it waits.
  virtual bool waitingForAnotherThread() const { return false; }

  // The frame hooks, as bits.
  enum Hook : unsigned char { kFixedStep = 1, kFrame = 2, kLateFrame = 4, kGui = 8 };
  // Those the class leaves as they are here, which the world need not call.
  virtual unsigned char lackedHooks() const { return 0; }

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStarted() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onFixedStep() {}
  virtual void onGui() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* _owner = nullptr;
  bool _enabled = true;
  // Hook bookkeeping, so that each hook runs exactly when it should.
  bool _created = false;
  bool _enabledCalled = false;
  bool _started = false;
  bool _destroyPending = false;
  bool _destroyed = false;
  std::size_t _slot = 0;  // index in the World's component list
  std::uint64_t _serial = 0;
};

// The base of every component class T: `class Foo : public ComponentOf<Foo>`
// or, below another component class, `ComponentOf<Foo, PopupBase>`.
// T may declare `static void registerOperations(Operations<T>& ops)` to
// register the operations that buttons and callbacks call by name; those
// of its base classes are found as well.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;

  std::string_view typeName() const override { return typeNameOf<T>(); }
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const Operation* findOperation(std::string_view name) const override {
    if (const Operation* op = table().find(name)) return op;
    return Base::findOperation(name);
  }
  // A hook named through T is Component's own unless T or a class between
  // overrides it; an override that is not public cannot be named here at
  // all, and counts as an override.
  unsigned char lackedHooks() const override {
    using Plain = void (Component::*)();
    unsigned char bits = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::onFixedStep), Plain>; })
      bits |= Component::kFixedStep;
    if constexpr (requires { requires std::is_same_v<decltype(&T::onFrame), Plain>; })
      bits |= Component::kFrame;
    if constexpr (requires { requires std::is_same_v<decltype(&T::onLateFrame), Plain>; })
      bits |= Component::kLateFrame;
    if constexpr (requires { requires std::is_same_v<decltype(&T::onGui), Plain>; })
      bits |= Component::kGui;
    return bits;
  }

 private:
  static const OperationTable& table() {
    static const OperationTable ops = [] {
      Operations<T> registry;
      if constexpr (requires { T::registerOperations(registry); }) T::registerOperations(registry);
      return registry.release();
    }();
    return ops;
  }
};

}  // namespace engine
