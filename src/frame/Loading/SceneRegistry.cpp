/*
 * Keeps the scene builders in one map, made on first use so that scenes can be added even during
 * static initialisation.
 */
#include "frame/Loading/SceneRegistry.h"

#include <map>

namespace frame {

namespace {
std::map<std::string, SceneRegistry::Builder, std::less<>>& scenes() {
  static std::map<std::string, SceneRegistry::Builder, std::less<>> registered;
  return registered;
}
}  // namespace

void SceneRegistry::add(const std::string& name, Builder build) {
  scenes()[name] = std::move(build);
}

// The pointer leads into the map: adding other names leaves it valid, removing this name does not.
const SceneRegistry::Builder* SceneRegistry::find(std::string_view name) {
  auto it = scenes().find(name);
  return it == scenes().end() ? nullptr : &it->second;
}

void SceneRegistry::remove(std::string_view name) {
  if (auto it = scenes().find(name); it != scenes().end()) scenes().erase(it);
}

}  // namespace frame
