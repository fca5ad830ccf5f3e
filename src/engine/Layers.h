#pragma once

#include <string>
#include <string_view>

namespace engine {

// The 32 object layers by number and name (cameras draw by layer).
class Layers {
 public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int nameToLayer(std::string_view name);
  static std::string layerToName(int layer);
  // Names a layer (the built-in ones are 0 "Default", 1 "TransparentFX",
  // 2 "Ignore Raycast", 4 "Water", 5 "UI").
  static void define(int layer, std::string name);
  static unsigned mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
};

}  // namespace engine
