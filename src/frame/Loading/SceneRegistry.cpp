/*
 * Keeps scene builders in one map, created on first use, that every static method reaches through
 * scenes(). The map sorts by scene name, so each entry also carries the number of its first add,
 * and startNames() sorts by it to recover that order.
 */
#include "frame/Loading/SceneRegistry.h"

#include <algorithm>
#include <map>

namespace frame {

namespace {

struct Registered {
  SceneRegistry::Scene scene;
  int order;  // when the name was first added
};

std::map<std::string, Registered, std::less<>>& scenes() {
  static std::map<std::string, Registered, std::less<>> registered;
  return registered;
}

}  // namespace

void SceneRegistry::add(const std::string& name, Builder build) {
  add(name, Scene{std::move(build), {}, {}});
}

void SceneRegistry::add(const std::string& name, Scene scene) {
  static int added = 0;
  auto it = scenes().try_emplace(name, Registered{{}, added}).first;
  // A new name takes the current counter value and moves the counter on; a known name keeps its
  // older, smaller number. Adding A, B, then A again leaves A at 0 and B at 1.
  if (it->second.order == added) ++added;
  it->second.scene = std::move(scene);
}

const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) {
  auto it = scenes().find(name);
  // Points into the map, so it is good only until that scene is removed.
  return it == scenes().end() ? nullptr : &it->second.scene.build;
}

const SceneRegistry::Builder* SceneRegistry::findStart(std::string_view startName, bool again) {
  if (startName.empty()) return nullptr;
  for (const auto& [name, entry] : scenes()) {
    if (entry.scene.startName != startName) continue;
    return again && entry.scene.rebuild ? &entry.scene.rebuild : &entry.scene.build;
  }
  return nullptr;
}

std::vector<std::string> SceneRegistry::startNames() {
  std::vector<const Registered*> startable;
  for (const auto& [name, entry] : scenes())
    if (!entry.scene.startName.empty()) startable.push_back(&entry);
  std::sort(startable.begin(), startable.end(),
            [](const Registered* a, const Registered* b) { return a->order < b->order; });
  std::vector<std::string> names;
  for (const Registered* entry : startable) names.push_back(entry->scene.startName);
  return names;
}

void SceneRegistry::remove(std::string_view name) {
  if (auto it = scenes().find(name); it != scenes().end()) scenes().erase(it);
}

}  // namespace frame
