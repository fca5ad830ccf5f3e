#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace frame {

// The app's scenes by name: each name builds its scene into the World.
class SceneRegistry {
 public:
  using Builder = std::function<void(engine::World&)>;

  // Replaces any builder of the same name.
  static void add(const std::string& name, Builder build);
  // The builder of the scene; nullptr when no scene has that name.
  static const Builder* find(std::string_view name);
  static void remove(std::string_view name);
};

}  // namespace frame
