/*
 * Finds the nearest box a ray enters by testing every collider in the world. Each test moves the
 * ray into the collider's own space, where the box is axis-aligned, and takes the hit point back
 * to world space to measure its distance.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"

namespace engine {

namespace {
// Where a ray in the box's space enters the box [lo, hi], as a parameter t of
// origin + t x direction; none when it misses it.
std::optional<float> enterBox(const glm::vec3& origin, const glm::vec3& direction,
                              const glm::vec3& lo, const glm::vec3& hi) {
  // Starting at 0 drops boxes behind the origin and makes a ray that starts inside hit at t = 0.
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, so it misses unless it already lies
    // between them; this also avoids dividing by zero.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - origin[axis]) / direction[axis];
    float t1 = (hi[axis] - origin[axis]) / direction[axis];
    // With a negative direction the ray meets the high face first. From 5 with direction -1 and a
    // box from -1 to 1, t0 = 6 and t1 = 4 become 4 and 6.
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

std::optional<RaycastHit> hitCollider(Collider& collider, const Ray& ray) {
  const Transform& t = collider.transform();
  const glm::mat4 toLocal = t.worldToLocalMatrix();
  const glm::vec3 origin = toLocal * glm::vec4(ray.origin, 1.0f);
  // The w of 0 keeps translation out of the direction. It is not normalised, so t means the same
  // in both spaces.
  const glm::vec3 direction = toLocal * glm::vec4(ray.direction, 0.0f);
  // abs keeps lo below hi when a size is negative.
  const glm::vec3 half = glm::abs(collider.size) / 2.0f;
  const auto enter = enterBox(origin, direction, collider.center - half, collider.center + half);
  if (!enter) return std::nullopt;
  const glm::vec3 point = t.transformPoint(origin + *enter * direction);
  return RaycastHit{point, glm::length(point - ray.origin), &collider};
}
}  // namespace

std::optional<RaycastHit> raycast(World& world, const Ray& ray, float maxDistance,
                                  unsigned layerMask) {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : world.findObjectsOfType<Collider>()) {
    if (!collider->enabled() || !(layerMask & Layers::mask(collider->gameObject().layer())))
      continue;
    auto hit = hitCollider(*collider, ray);
    // On equal distances the collider found first stays.
    if (hit && hit->distance <= maxDistance && (!nearest || hit->distance < nearest->distance))
      nearest = hit;
  }
  return nearest;
}

}  // namespace engine
