#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace frame {

// The app's scenes by name: each name builds its scene into the World. A
// scene a run may start on (the command line's --scene) also has a start
// name, and may be built differently when it is built again within a run.
class SceneRegistry {
 public:
  using Builder = std::function<void(engine::World&)>;

  struct Scene {
    Builder build;
    // Built again within a run (a new screen size); `build` when empty.
    Builder rebuild;
    // The name a run starts it by; empty when a run cannot start on it.
    std::string startName;
  };

  // Replaces any scene of the same name.
  static void add(const std::string& name, Builder build);
  static void add(const std::string& name, Scene scene);
  // The builder of the scene; nullptr when no scene has that name.
  static const Builder* find(std::string_view name);
  // The builder of the scene with that start name, the one that builds it
  // again when `again`; nullptr when no scene has that start name.
  static const Builder* findStart(std::string_view startName, bool again = false);
  // The start names, in the order their scenes were first added.
  static std::vector<std::string> startNames();
  static void remove(std::string_view name);
};

}  // namespace frame
