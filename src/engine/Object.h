#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object;

namespace detail {
class RefBase;

// While a tree of objects is being copied, every Ref that the copy
// constructors make is recorded here; once the whole copy exists, the
// recorded references that point into the original tree are pointed at the
// matching copies.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  static CloneContext* active();

  void map(const Object* original, Object* copy) { _map[original] = copy; }
  void defer(RefBase* ref) { _pending.insert(ref); }
  void forget(RefBase* ref) { _pending.erase(ref); }
  // Remaps the recorded references and ends the context.
  void resolve();

 private:
  CloneContext* _previous;
  std::unordered_map<const Object*, Object*> _map;
  std::unordered_set<RefBase*> _pending;
};
}  // namespace detail

// Base of everything that lives in a scene (objects, transforms,
// components). Each has a lifetime token, so that references to it (Ref)
// read as null once it is gone instead of dangling.
class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) {}
  // A copy is a new object with its own identity.
  Object(const Object&) : _life(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<void> lifetime() const { return _life; }

 private:
  std::shared_ptr<void> _life;
};

namespace detail {
class RefBase {
 public:
  Object* object() const { return _life.expired() ? nullptr : _object; }

 protected:
  RefBase() = default;
  explicit RefBase(Object* object) { assign(object); }
  RefBase(const RefBase& other) : _object(other._object), _life(other._life) { track(); }
  RefBase& operator=(const RefBase& other) {
    _object = other._object;
    _life = other._life;
    track();
    return *this;
  }
  ~RefBase() {
    if (auto* context = CloneContext::active()) context->forget(this);
  }

  void assign(Object* object) {
    _object = object;
    _life = object ? object->lifetime() : std::weak_ptr<void>();
  }

 private:
  friend class CloneContext;
  void track() {
    if (auto* context = CloneContext::active()) context->defer(this);
  }

  Object* _object = nullptr;
  std::weak_ptr<void> _life;
};
}  // namespace detail

// A reference to a scene object or component that reads as null once the
// target is destroyed. Refs held by components are remapped when the
// component is copied with its object tree (see World::instantiate).
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(upcast(target)) {}
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : RefBase(upcast(other.get())) {}

  Ref& operator=(T* target) {
    assign(upcast(target));
    return *this;
  }

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  static Object* upcast(T* target) { return target; }
};

}  // namespace engine
