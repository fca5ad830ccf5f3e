/*
 * Keeps the layer table behind the lookups in both directions. Slots without a name hold an empty
 * string.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {

namespace {
// Built on first use, so callers running during static initialisation find the built-in names
// already in place.
std::array<std::string, Layers::kCount>& names() {
  static std::array<std::string, Layers::kCount> table = [] {
    std::array<std::string, Layers::kCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}
}  // namespace

int Layers::nameToLayer(std::string_view name) {
  // Unnamed slots are empty strings, so an empty name would otherwise match slot 3.
  if (name.empty()) return -1;
  auto& table = names();
  for (int i = 0; i < kCount; ++i)
    if (table[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::layerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return names()[static_cast<std::size_t>(layer)];
}

void Layers::define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
