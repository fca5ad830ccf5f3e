#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {

// The components of one class on the active objects of a World, kept as
// they come and go, so that a lookup that runs on every tap or frame costs
// what the class has, not what the scene has. The World offers every
// component that joins the active scene and withdraws every one that leaves
// it; the index keeps those of its class.
class ComponentIndexBase {
 public:
  virtual ~ComponentIndexBase() = default;
  virtual void offer(Component& component) = 0;
  virtual void withdraw(const Component& component) = 0;

  // A number for each class, given on first use.
  static std::size_t nextSlot();
};

template <class T>
class ComponentIndex final : public ComponentIndexBase {
 public:
  static std::size_t slot() {
    static const std::size_t kSlot = nextSlot();
    return kSlot;
  }

  void offer(Component& component) override {
    T* t = dynamic_cast<T*>(&component);
    if (!t || _at.contains(&component)) return;
    _at.emplace(&component, _members.size());
    _members.push_back(t);
  }
  void withdraw(const Component& component) override {
    const auto it = _at.find(&component);
    if (it == _at.end()) return;
    // The last member takes the place of the one that goes.
    const std::size_t index = it->second;
    _at.erase(it);
    T* last = _members.back();
    _members.pop_back();
    if (index < _members.size()) {
      _members[index] = last;
      _at[last] = index;
    }
  }
  // In no set order; those destroyed this frame are still here until it ends.
  const std::vector<T*>& members() const { return _members; }

 private:
  std::vector<T*> _members;
  std::unordered_map<const Component*, std::size_t> _at;
};

}  // namespace engine
