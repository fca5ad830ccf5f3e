/*
 * Converts world points to screen pixels and screen pixels to rays, in perspective when the
 * camera's object has a CameraLens and orthographically otherwise. For points in front of the
 * camera the two directions undo each other. A change to scale, aspect or rotation in one
 * therefore needs its counterpart in the other.
 */
#include "engine/CameraProjection.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {
const CameraLens* lensOf(const Camera& camera) {
  return camera.gameObject().getComponent<CameraLens>();
}

// Half the height of the view, in world units, at distance 1 (perspective).
float tanHalfFov(const CameraLens& lens) {
  return std::tan(glm::radians(lens.fieldOfView) / 2.0f);
}

// Falls back to 1 just as Camera::pixelsPerUnit() does, so both directions share one scale.
float halfHeight(const Camera& camera) {
  return camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
}
}  // namespace

CameraLens& CameraLens::of(Camera& camera) {
  if (auto* lens = camera.gameObject().getComponent<CameraLens>()) return *lens;
  return *camera.gameObject().addComponent<CameraLens>();
}

glm::vec3 worldToScreenPoint(const Camera& camera, const glm::vec3& world, glm::ivec2 screen) {
  const glm::vec2 half = glm::vec2(screen) / 2.0f;
  const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / screen.y : 1.0f;
  const CameraLens* lens = lensOf(camera);
  if (!lens) {
    // The drawer ignores the camera's rotation; so does this.
    const glm::vec3 d = world - camera.transform().position();
    // With orthographicSize 5 and a height of 640 this is 64, so 2 units right is 128 pixels.
    const float ppu = camera.pixelsPerUnit(screen.y);
    return {half.x + d.x * ppu, half.y + d.y * ppu, d.z};
  }
  // The view ignores the camera's scale, as lenses do.
  const Transform& t = camera.transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  // Dividing by zero or a negative depth would give no usable point, so callers tell this case by
  // z <= 0.
  if (local.z <= 0) return {half.x, half.y, local.z};  // behind the camera: no projection
  const float tan = tanHalfFov(*lens);
  // At 90 degrees tan is 1: y 5 at depth 10 gives 0.5, halfway from centre to top.
  const glm::vec2 ndc{local.x / (local.z * tan * aspect), local.y / (local.z * tan)};
  return {half.x + ndc.x * half.x, half.y + ndc.y * half.y, local.z};
}

Ray screenPointToRay(const Camera& camera, const glm::vec2& screenPoint, glm::ivec2 screen) {
  const glm::vec2 half = glm::vec2(screen) / 2.0f;
  // The floor of 0.5 avoids dividing by zero on an empty screen.
  const glm::vec2 ndc = (screenPoint - half) / glm::max(half, glm::vec2(0.5f));
  const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / screen.y : 1.0f;
  const Transform& t = camera.transform();
  const CameraLens* lens = lensOf(camera);
  if (!lens) {
    const float h = halfHeight(camera);
    return {t.position() + glm::vec3(ndc.x * h * aspect, ndc.y * h, 0.0f), {0.0f, 0.0f, 1.0f}};
  }
  const float tan = tanHalfFov(*lens);
  const glm::vec3 local{ndc.x * tan * aspect, ndc.y * tan, 1.0f};
  return {t.position(), glm::normalize(t.rotation() * local)};
}

}  // namespace engine
