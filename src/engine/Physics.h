#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/CameraProjection.h"
#include "engine/Component.h"

namespace engine {

class World;

// A box that rays hit, in its object's space (moved, turned and scaled with
// the object). A disabled collider, or one on an inactive object, is missed.
class Collider : public ComponentOf<Collider> {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
};

// The nearest collider on a layer of `layerMask` that the ray enters within
// maxDistance; a ray starting inside a box hits it at its origin.
std::optional<RaycastHit> raycast(World& world, const Ray& ray, float maxDistance,
                                  unsigned layerMask = ~0u);

}  // namespace engine
