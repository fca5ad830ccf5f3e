#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ComponentIndex.h"
#include "engine/Coroutines.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {

struct FrameTime {
  double time = 0;      // seconds since the first frame, at this frame's start
  float deltaTime = 0;  // duration of this frame
  long frameCount = 0;  // frames begun so far
  float fixedDeltaTime = 0.02f;
};

// The scene: every scene object and template, the frame loop's phases, the
// coroutines and tweens they run. One World is current at a time (the app
// has one; each test makes its own).
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static World* currentOrNull();

  // --- objects
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // A template: a real object tree kept out of the scene, to be mutated and
  // copied with instantiate.
  GameObject* createTemplate(std::string name);
  // A deep copy named "<name>(Clone)"; Refs inside the copied tree point into
  // the copy. Hooks of the copy run at once.
  GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
  // Deferred to the end of the frame; a destroyed object's hooks run once.
  void destroy(GameObject* object);
  void destroy(Component* component);
  // The object's root survives loadScene.
  void keepAcrossLoads(GameObject& object);

  // --- search (active scene objects only; templates never)
  // "Name", or a path "Parent/Child" (a leading "/" anchors it at a root).
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (Component* c : _components)
      if (c && !c->_destroyPending && c->gameObject().activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : _components)
      if (c && !c->_destroyPending && c->gameObject().activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // The components findObjectsOfType<T> finds, in no set order, from an
  // index the world keeps as objects come and go (built on the first call
  // for T): for lookups that run on every tap or frame.
  template <class T>
  std::vector<T*> indexedObjectsOfType() {
    std::vector<T*> out;
    for (T* t : indexOf<T>().members())
      if (!t->destroyPending()) out.push_back(t);
    return out;
  }
  // Every object whose own name is `name`, templates, inactive and destroyed
  // ones included, in no set order: from an index kept as names change.
  const std::vector<GameObject*>& objectsNamed(std::string_view name) const;
  // Whether a walk of the scene (roots in order, each object before its
  // children, children in order) meets `a` before `b`.
  bool walksBefore(const GameObject& a, const GameObject& b) const;
  std::vector<GameObject*> rootObjects() const;
  // The templates that are roots (each popup's, ...), which rootObjects leaves out.
  std::vector<GameObject*> templateRoots() const;

  // --- scenes
  // Destroys every object not kept across loads (with its hooks), then
  // builds the new scene. Inside a frame this happens at the frame's end.
  void loadScene(std::function<void(World&)> build);

  // --- the frame loop
  // One frame: starts, fixed steps, frame hooks, tweens, coroutines, late
  // hooks, GUI pass, `draw`, end-of-frame coroutines, destruction.
  void step(float deltaTime, const std::function<void()>& draw = {});
  const FrameTime& time() const { return _time; }
  bool inFrame() const { return _inFrame; }
  void pause(bool paused);
  // Tells every component that the app quits; isQuitting() stays true.
  void quit();
  bool isQuitting() const { return _quitting; }

  // Whether the next frame would change what is drawn even with no input:
  // a tween or a routine due, objects still to start, end or load, or a
  // component that says it is busy.
  bool busy() const;
  // Whether a component is waiting for another thread's work.
  bool waitingForAnotherThread() const;
  // Seconds from this frame's start until a routine waiting for a time is
  // due (infinity when none is); busy() covers everything sooner.
  double secondsUntilDue() const { return _coroutines.secondsUntilDue(); }
  // Counts changes of the scene's make-up: objects made, ended, shown or
  // hidden, components added, enabled or disabled. A frame that changed it
  // must be drawn.
  std::uint64_t changeCount() const { return _changes; }

  CoroutineScheduler& coroutines() { return _coroutines; }
  TweenRunner& tweens() { return _tweens; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;

  GameObject* adopt(std::unique_ptr<GameObject> object, Transform* parent);
  void componentAttached(Component& component);
  void hierarchyChanged(GameObject& object);
  void refreshActive(GameObject& object, bool parentActive);
  void enableComponent(Component& component);
  void disableComponent(Component& component);
  void componentEnabledChanged(Component& component);
  void runStarts();
  template <class F>
  void eachLive(Component::Hook hook, F&& call);
  void listHooks(Component& component);
  void processDestruction();
  void destroyTree(GameObject& root);
  void unlist(Component& component);
  void runSceneLoad();
  template <class T>
  ComponentIndex<T>& indexOf() {
    const std::size_t slot = ComponentIndex<T>::slot();
    if (slot >= _indexBySlot.size()) _indexBySlot.resize(slot + 1);
    if (!_indexBySlot[slot]) {
      auto index = std::make_unique<ComponentIndex<T>>();
      for (Component* c : _components)
        if (c && c->_created && !c->_destroyed && c->gameObject()._activeInHierarchy)
          index->offer(*c);
      _indices.push_back(index.get());
      _indexBySlot[slot] = std::move(index);
    }
    return static_cast<ComponentIndex<T>&>(*_indexBySlot[slot]);
  }
  void rename(GameObject& object, std::string name);
  void listName(GameObject& object);
  void unlistName(GameObject& object);
  void offerToIndices(Component& component);
  void withdrawFromIndices(const Component& component);
  GameObject* copyTree(const GameObject& source, Transform* parent, detail::CloneContext& context,
                       std::vector<GameObject*>& made);

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _components;  // scene components in order of creation; null = removed
  // Those of _components whose class has each frame hook, by Hook bit, in
  // the same order.
  std::array<std::vector<Component*>, 4> _hooked;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> _byName;
  // Indices of the active scene's components, by ComponentIndex slot.
  std::vector<std::unique_ptr<ComponentIndexBase>> _indexBySlot;
  std::vector<ComponentIndexBase*> _indices;
  std::vector<Ref<Component>> _startQueue;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  std::function<void(World&)> _pendingScene;
  CoroutineScheduler _coroutines;
  TweenRunner _tweens;
  FrameTime _time;
  double _fixedAccumulator = 0;
  std::uint64_t _changes = 0;
  bool _inFrame = false;
  bool _quitting = false;
  bool _tearingDown = false;
  World* _previous = nullptr;
};

}  // namespace engine
