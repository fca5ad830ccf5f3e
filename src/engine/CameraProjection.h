#pragma once

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"

namespace engine {

// Gives the camera on the same object a perspective: it looks along its
// local +z with this vertical field of view. Without a lens a camera is
// orthographic, as the scene drawer draws it (its position at the screen's
// centre, 2 x orthographicSize units from bottom to top).
class CameraLens : public ComponentOf<CameraLens> {
 public:
  float fieldOfView = 60.0f;  // degrees, vertical

  // The lens of the camera's object, added when it has none.
  static CameraLens& of(Camera& camera);
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// Screen points are in pixels from the bottom left corner of a screen of
// `screen` pixels; z is the distance in front of the camera.
glm::vec3 worldToScreenPoint(const Camera& camera, const glm::vec3& world, glm::ivec2 screen);
// The ray from the camera through a screen point: for a perspective camera
// from its position, for an orthographic one from the point on its plane
// along its forward axis.
Ray screenPointToRay(const Camera& camera, const glm::vec2& screenPoint, glm::ivec2 screen);

}  // namespace engine
