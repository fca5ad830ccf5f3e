/*
 * Owns the game objects and runs their life from creation to removal, driven by one step() per
 * frame. A component is listed, created and enabled in componentAttached(), started by runStarts()
 * if it is still enabled, and then called through the hook lists. Destroying marks a whole tree at
 * once but frees nothing until processDestruction(). The component slots, name lists and hook
 * lists hold raw pointers, so code that frees an object or component must also take it out of them
 * or rebuild them. Activity flows down the hierarchy, and the enable and disable hooks follow its
 * changes.
 */
#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>

#include "engine/Log.h"

namespace engine {

namespace {
World* g_current = nullptr;
std::atomic<std::uint64_t> g_componentSerials{0};
}  // namespace

// Worlds nest: the newest becomes the current one, and its destructor hands the role back to the
// one it displaced.
World::World() : _coroutines(*this), _previous(g_current) {
  g_current = this;
}

World::~World() {
  _tearingDown = true;
  // Objects go with their hooks, as at the end of any frame.
  for (auto& object : _objects)
    if (!object->_transform.parent() && !object->_destroyPending) destroy(object.get());
  processDestruction();
  _objects.clear();
  if (g_current == this) g_current = _previous;
}

World& World::current() {
  assert(g_current && "no World exists");
  return *g_current;
}

World* World::currentOrNull() {
  return g_current;
}

// --- objects -----------------------------------------------------------------

GameObject* World::adopt(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject* raw = object.get();
  _objects.push_back(std::move(object));
  listName(*raw);
  if (parent) {
    // A child of a template becomes part of that template. The links are set directly here,
    // without hierarchyChanged(), so the activity has to be worked out below.
    raw->_template = parent->gameObject()._template;
    raw->_transform._parent = parent;
    parent->_children.push_back(&raw->_transform);
  }
  const bool parentActive = parent ? parent->gameObject()._activeInHierarchy : true;
  raw->_activeInHierarchy = parentActive && raw->_activeSelf && !raw->_template;
  return raw;
}

GameObject* World::createObject(std::string name, Transform* parent) {
  return adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

GameObject* World::createTemplate(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // The flag must be set before adopt() computes the activity: the template is then inactive from
  // the start, and componentAttached() runs no hooks on its components.
  object->_template = true;
  object->_keptAcrossLoads = true;
  return adopt(std::move(object), nullptr);
}

GameObject* World::copyTree(const GameObject& source, Transform* parent,
                            detail::CloneContext& context, std::vector<GameObject*>& made) {
  auto object = std::make_unique<GameObject>(*this, source._name);
  object->_tag = source._tag;
  object->_layer = source._layer;
  object->_activeSelf = source._activeSelf;
  Transform& t = object->_transform;
  t.localPosition = source._transform.localPosition;
  t.localRotation = source._transform.localRotation;
  t.localScale = source._transform.localScale;
  // The pairs of original and copy are collected over the whole tree before instantiate() calls
  // resolve(), since a component may refer to an object that is copied later.
  context.map(&source, object.get());
  context.map(&source._transform, &t);
  for (auto& component : source._components) {
    if (component->_destroyPending) continue;
    std::unique_ptr<Component> copy = component->clone();
    copy->_owner = object.get();
    context.map(component.get(), copy.get());
    object->_components.push_back(std::move(copy));
  }
  object->componentsChanged();
  GameObject* raw = adopt(std::move(object), parent);
  // adopt() took over the parent's template flag. It is cleared because componentAttached()
  // ignores components whose owner is a template.
  raw->_template = false;
  // A parent enters the list before its children. The activity pass in instantiate() depends on
  // this, as it reads the parent's finished flag.
  made.push_back(raw);
  for (Transform* child : source._transform.children())
    if (!child->gameObject()._destroyPending)
      copyTree(child->gameObject(), &raw->_transform, context, made);
  return raw;
}

GameObject* World::instantiate(const GameObject& original, Transform* parent) {
  std::vector<GameObject*> made;
  GameObject* root;
  {
    detail::CloneContext context;
    root = copyTree(original, parent, context, made);
    context.resolve();
  }
  rename(*root, original._name + "(Clone)");
  // Activity of the whole copy, then its hooks, object by object.
  for (GameObject* object : made) {
    Transform* p = object->_transform.parent();
    object->_activeInHierarchy =
        (p ? p->gameObject()._activeInHierarchy : true) && object->_activeSelf;
  }
  // Hooks wait until the entire copy is linked, resolved and has its activity, so the first
  // onCreated() already sees the complete tree.
  for (GameObject* object : made) {
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      if (object->isDestroyed()) break;
      componentAttached(*object->_components[i]);
    }
  }
  return root;
}

// Brings a component to life: it is listed, offered to the indices, created and, if active,
// enabled. Components of a template stop at the first check and stay uncreated, so later enabling
// and destroying skip their hooks too.
void World::componentAttached(Component& component) {
  GameObject& owner = component.gameObject();
  if (owner._template) return;
  ++_changes;
  component._slot = _components.size();
  component._serial = ++g_componentSerials;
  _components.push_back(&component);
  listHooks(component);
  // Set before onCreated(), so that a hook which switches its own component on or off gets through
  // componentEnabledChanged(). If that already enabled it, the guard in enableComponent() keeps
  // the call below from running onEnabled() twice.
  component._created = true;
  if (owner._activeInHierarchy) offerToIndices(component);
  component.onCreated();
  if (owner._activeInHierarchy && component._enabled && !component._destroyPending)
    enableComponent(component);
}

void World::enableComponent(Component& component) {
  if (component._enabledCalled || component._destroyed) return;
  ++_changes;
  // Set before the hook, so that a nested call sees the new state and the enable and disable calls
  // stay paired.
  component._enabledCalled = true;
  component.onEnabled();
  // A component switched off and on before its start is queued twice; runStarts() skips the second
  // entry because _started is set by then.
  if (!component._started) _startQueue.emplace_back(&component);
}

void World::disableComponent(Component& component) {
  if (!component._enabledCalled) return;
  ++_changes;
  component._enabledCalled = false;
  component.onDisabled();
}

// Before creation only the flag changes, and componentAttached() reads it later. Unlike
// deactivating the object in refreshActive(), this path does not stop the component's coroutines.
void World::componentEnabledChanged(Component& component) {
  if (!component._created || component._destroyed) return;
  if (component._enabled && component.gameObject()._activeInHierarchy)
    enableComponent(component);
  else
    disableComponent(component);
}

void World::hierarchyChanged(GameObject& object) {
  ++_changes;
  Transform* parent = object._transform.parent();
  // Only the moved object takes the flag. Its descendants become inactive because refreshActive()
  // passes the parent's inactivity down.
  if (parent && parent->gameObject()._template && !object._template) object._template = true;
  const bool parentActive = parent ? parent->gameObject()._activeInHierarchy : true;
  refreshActive(object, parentActive);
}

// An object is active when its own switch and every ancestor allow it. Switching a parent off
// leaves the child's _activeSelf alone, so a child that was on comes back with its parent, while
// one switched off itself stays off.
void World::refreshActive(GameObject& object, bool parentActive) {
  const bool active = parentActive && object._activeSelf && !object._template;
  if (active != object._activeInHierarchy) {
    ++_changes;
    object._activeInHierarchy = active;
    // The size is read anew each time because a hook may add components, which can also move the
    // vector's storage. The reference below is to the component itself, so it survives such a
    // move.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
      Component& c = *object._components[i];
      if (!c._created || c._destroyed) continue;
      // The indices are told before the hooks run, so they already match the new activity when a
      // hook uses them.
      if (active)
        offerToIndices(c);
      else
        withdrawFromIndices(c);
      if (active) {
        if (c._enabled) enableComponent(c);
      } else {
        disableComponent(c);
        _coroutines.stopAll(c);  // an inactive object runs no coroutines
      }
    }
  }
  for (Transform* child : object._transform.children()) refreshActive(child->gameObject(), active);
}

void World::rename(GameObject& object, std::string name) {
  // Must come before the name changes, since the list is looked up by the current name.
  unlistName(object);
  object._name = std::move(name);
  listName(object);
}

void World::listName(GameObject& object) {
  auto it = _byName.find(std::string_view(object._name));
  if (it == _byName.end()) it = _byName.emplace(object._name, std::vector<GameObject*>{}).first;
  object._nameSlot = it->second.size();
  it->second.push_back(&object);
}

void World::unlistName(GameObject& object) {
  const auto it = _byName.find(std::string_view(object._name));
  if (it == _byName.end()) return;
  std::vector<GameObject*>& named = it->second;
  // The last of the name takes the place of the one that goes.
  const std::size_t slot = object._nameSlot;
  if (slot >= named.size() || named[slot] != &object) return;
  // With A, B, C listed, removing A gives C, B and sets C's slot to 0. This avoids a search but
  // gives up the order, which is why find() compares serials.
  named[slot] = named.back();
  named[slot]->_nameSlot = slot;
  named.pop_back();
  if (named.empty()) _byName.erase(it);
}

void World::keepAcrossLoads(GameObject& object) {
  // The flag goes on the root because runSceneLoad() looks at roots only; keeping a child
  // therefore keeps its whole tree.
  object._transform.root()->gameObject()._keptAcrossLoads = true;
}

// Marks the object with all its descendants at once, so searches skip them from now on, but queues
// only the top one; destroyTree() gathers the rest. A second call, or one on a child of a marked
// object, does nothing.
void World::destroy(GameObject* object) {
  if (!object || object->_destroyPending) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_destroyPending = true;
    for (auto& c : o->_components) c->_destroyPending = true;
    for (Transform* child : o->_transform.children()) stack.push_back(&child->gameObject());
  }
  _destroyObjects.emplace_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->_destroyPending) return;
  component->_destroyPending = true;
  _destroyComponents.emplace_back(component);
}

// --- search ------------------------------------------------------------------

namespace {
bool matchesPathUpwards(const GameObject& object, std::string_view path) {
  // "a/b/c": the object is "c", its parent "b", that one's parent "a".
  const GameObject* current = &object;
  // For "/a/b", the first round matches "b" and leaves "/a"; the second matches "a" and leaves an
  // empty path, so "a" must have no parent. Without the leading slash, "a" may sit at any depth.
  while (true) {
    auto slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (current->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    if (path.empty()) return current->transform().parent() == nullptr;  // leading "/": a root
    Transform* parent = current->transform().parent();
    if (!parent) return false;
    current = &parent->gameObject();
  }
}
}  // namespace

GameObject* World::find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  const std::size_t slash = nameOrPath.rfind('/');
  const std::string_view last =
      slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
  // Of those that match, the one made first.
  GameObject* first = nullptr;
  // The name list narrows the search to the last path segment, and the walk up the ancestors comes
  // last as the costliest test.
  for (GameObject* object : objectsNamed(last))
    if (object->_activeInHierarchy && !object->_destroyPending &&
        (!first || object->_serial < first->_serial) && matchesPathUpwards(*object, nameOrPath))
      first = object;
  return first;
}

// The result refers to the live index: creating, renaming or removing an object of this name can
// change the list, or drop it once empty, so copy it before doing that in a loop.
const std::vector<GameObject*>& World::objectsNamed(std::string_view name) const {
  static const std::vector<GameObject*> kNone;
  const auto it = _byName.find(name);
  return it == _byName.end() ? kNone : it->second;
}

// Tags have no index, so this scans all objects. Removal keeps the order of _objects, so the first
// match is the one made earliest.
GameObject* World::findWithTag(std::string_view tag) const {
  for (auto& object : _objects)
    if (object->_activeInHierarchy && !object->_destroyPending && object->_tag == tag)
      return object.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& object : _objects)
    if (object->_activeInHierarchy && !object->_destroyPending && object->_tag == tag)
      out.push_back(object.get());
  return out;
}

// Includes inactive roots. It returns a copy, so the caller can destroy or create objects while
// looping over it.
std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& object : _objects)
    if (!object->_transform.parent() && !object->_template && !object->_destroyPending)
      out.push_back(object.get());
  return out;
}

// Compares the two lines of ancestors where they first differ. For R/A/X and R/B they part at
// index 1, so the sibling positions of A and B decide. An object is not before itself, as a
// sorting comparison requires.
bool World::walksBefore(const GameObject& a, const GameObject& b) const {
  if (&a == &b) return false;
  // Each object's line of ancestors, root first.
  auto line = [](const GameObject& o) {
    std::vector<const Transform*> up;
    for (const Transform* t = &o._transform; t; t = t->parent()) up.push_back(t);
    return std::vector<const Transform*>(up.rbegin(), up.rend());
  };
  const auto la = line(a), lb = line(b);
  std::size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
  if (i == la.size()) return true;   // a is an ancestor of b
  if (i == lb.size()) return false;  // b is an ancestor of a
  if (i > 0) return la[i]->siblingIndex() < lb[i]->siblingIndex();
  // Different roots: the one made first is walked first.
  return la[0]->gameObject()._serial < lb[0]->gameObject()._serial;
}

std::vector<GameObject*> World::templateRoots() const {
  std::vector<GameObject*> out;
  for (auto& object : _objects)
    if (!object->_transform.parent() && object->_template && !object->_destroyPending)
      out.push_back(object.get());
  return out;
}

// --- scenes ------------------------------------------------------------------

void World::loadScene(std::function<void(World&)> build) {
  // A second request before the load runs replaces the first, so only the last scene is built.
  // Within a frame the load waits for the end of step(), when the hooks and drawing are over.
  _pendingScene = std::move(build);
  if (!_inFrame) runSceneLoad();
}

void World::runSceneLoad() {
  if (!_pendingScene) return;
  // Taken out before any hook or build runs, so a loadScene() made from there is not lost. The
  // explicit reset is needed because a moved-from std::function has an unspecified state.
  auto build = std::move(_pendingScene);
  _pendingScene = nullptr;
  for (GameObject* root : rootObjects())
    if (!root->_keptAcrossLoads) destroy(root);
  processDestruction();
  build(*this);
}

// --- frame loop --------------------------------------------------------------

namespace {
// A hook is a single bit, and the position of that bit is the list index: a value of 4 gives 2.
std::size_t hookSlot(Component::Hook hook) {
  return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hook)));
}
}  // namespace

void World::listHooks(Component& component) {
  // Components are listed only under hooks they do not report as lacking, which spares each pass
  // the empty calls.
  const unsigned char lacked = component.lackedHooks();
  for (Component::Hook hook :
       {Component::kFixedStep, Component::kFrame, Component::kLateFrame, Component::kGui})
    if (!(lacked & hook)) _hooked[hookSlot(hook)].push_back(&component);
}

template <class F>
void World::eachLive(Component::Hook hook, F&& call) {
  // Components added during the pass wait for the next frame; nothing is
  // freed before the frame ends.
  const std::vector<Component*>& list = _hooked[hookSlot(hook)];
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // One enabled during this frame but not yet started waits for the next runStarts(). One merely
    // marked for destruction still gets its calls until the end of the frame.
    if (c->_enabledCalled && c->_started && !c->_destroyed) call(*c);
  }
}

void World::runStarts() {
  // Starts made by starting components run in this same pass.
  while (!_startQueue.empty()) {
    // The queue is moved out because onStarted() may enable components, which appends to
    // _startQueue during the loop.
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& ref : queue) {
      Component* c = ref.get();
      // An entry whose component was disabled meanwhile is simply dropped, as enableComponent()
      // queues it again.
      if (!c || c->_started || c->_destroyed || !c->_enabledCalled) continue;
      c->_started = true;
      c->onStarted();
    }
  }
}

void World::step(float deltaTime, const std::function<void()>& draw) {
  _inFrame = true;
  _time.deltaTime = deltaTime;
  // The first frame keeps the clock where it is: two steps of 0.5 leave the time 0.5 further on,
  // not 1.
  if (_time.frameCount > 0) _time.time += deltaTime;
  ++_time.frameCount;

  runStarts();
  _fixedAccumulator += deltaTime;
  // With a fixed step of 0.25, a frame of 0.625 runs two steps and carries 0.125 over; the next
  // such frame reaches 0.75 and runs three. The fixed step must be above zero for the loop to end.
  while (_fixedAccumulator >= _time.fixedDeltaTime) {
    _fixedAccumulator -= _time.fixedDeltaTime;
    eachLive(Component::kFixedStep, [](Component& c) { c.onFixedStep(); });
  }
  eachLive(Component::kFrame, [](Component& c) { c.onFrame(); });
  // Tweens and coroutines run between the two passes, so onLateFrame() sees the positions they
  // have written for this frame.
  _tweens.step(deltaTime);
  _coroutines.stepFrame();
  eachLive(Component::kLateFrame, [](Component& c) { c.onLateFrame(); });
  eachLive(Component::kGui, [](Component& c) {
    if (c.useGuiLayout) c.onGui();
  });
  if (draw) draw();
  _coroutines.stepEndOfFrame();
  processDestruction();
  runSceneLoad();
  _inFrame = false;
}

bool World::busy() const {
  if (_tweens.anyRunning() || _coroutines.secondsUntilDue() <= 0) return true;
  if (!_startQueue.empty() || !_destroyObjects.empty() || !_destroyComponents.empty() ||
      _pendingScene)
    return true;
  // Slots can be null here, because unlist() empties them and processDestruction() closes the gaps
  // only at its end.
  for (const Component* c : _components)
    if (c && c->_enabledCalled && !c->_destroyPending && c->busy()) return true;
  return false;
}

bool World::waitingForAnotherThread() const {
  for (const Component* c : _components)
    if (c && c->_enabledCalled && !c->_destroyPending && c->waitingForAnotherThread()) return true;
  return false;
}

void World::pause(bool paused) {
  // The count is fixed first, so components added by a hook are not told. Unlike the frame passes,
  // this also reaches disabled components and those on inactive objects.
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = _components[i]; c && !c->_destroyed) c->onPause(paused);
}

void World::quit() {
  _quitting = true;
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = _components[i]; c && !c->_destroyed) c->onQuit();
}

// --- destruction -------------------------------------------------------------

void World::destroyTree(GameObject& root) {
  std::vector<GameObject*> tree{&root};
  // The list grows while it is walked, which collects the tree level by level with parents ahead
  // of children.
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->_transform.children()) tree.push_back(&child->gameObject());
  // Two passes: the whole tree is disabled before the first onDestroyed() runs, so that hook finds
  // no component of the tree still enabled.
  for (GameObject* o : tree)
    for (auto& c : o->_components)
      if (c->_created && !c->_destroyed) disableComponent(*c);
  for (GameObject* o : tree)
    for (auto& c : o->_components)
      if (c->_created && !c->_destroyed) {
        // Set before the hook, so that enableComponent() refuses to revive the component from
        // inside it.
        c->_destroyed = true;
        _coroutines.stopAll(*c);
        c->onDestroyed();
      }
  // Takes the tree out of a surviving parent's children, which would otherwise point at freed
  // memory after the sweep.
  root._transform.detach();
  for (GameObject* o : tree) {
    for (auto& c : o->_components) unlist(*c);
    o->_erased = true;
  }
}

void World::offerToIndices(Component& component) {
  for (ComponentIndexBase* index : _indices) index->offer(component);
}

void World::withdrawFromIndices(const Component& component) {
  for (ComponentIndexBase* index : _indices) index->withdraw(component);
}

void World::unlist(Component& component) {
  withdrawFromIndices(component);
  // The slot is emptied, not erased, so the other components' slots stay right and loops by index
  // are not shifted. The comparison leaves alone a slot that belongs to another component, as with
  // one that was never attached.
  if (component._slot < _components.size() && _components[component._slot] == &component)
    _components[component._slot] = nullptr;
}

void World::processDestruction() {
  // Most frames destroy nothing, and then there is nothing to sweep.
  if (_destroyObjects.empty() && _destroyComponents.empty()) return;
  // Hooks may destroy more; run until nothing is left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    ++_changes;
    // Both queues are moved out before their loops, since hooks may add to them; the outer loop
    // picks up what they add.
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->_destroyed) continue;
      GameObject& owner = c->gameObject();
      if (c->_created) {
        disableComponent(*c);
        c->_destroyed = true;
        _coroutines.stopAll(*c);
        c->onDestroyed();
      }
      // Must precede the erase below, which frees the component while its slot would still point
      // to it.
      unlist(*c);
      auto& list = owner._components;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                 list.end());
      owner.componentsChanged();
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) destroyTree(*o);
  }
  // The name lists hold raw pointers, so erased objects leave them before the next statement frees
  // those objects.
  for (auto& object : _objects)
    if (object->_erased) unlistName(*object);
  _objects.erase(
      std::remove_if(_objects.begin(), _objects.end(), [](auto& o) { return o->_erased; }),
      _objects.end());
  _components.erase(std::remove(_components.begin(), _components.end(), nullptr),
                    _components.end());
  // The hook lists may still point to components freed above, so they are rebuilt before another
  // pass reads them. Closing the gaps also shifts slots: from A, null, C, component C moves from 2
  // to 1. The order of attachment, and with it the order of calls, is kept.
  for (auto& list : _hooked) list.clear();
  for (std::size_t i = 0; i < _components.size(); ++i) {
    _components[i]->_slot = i;
    listHooks(*_components[i]);
  }
}

}  // namespace engine
