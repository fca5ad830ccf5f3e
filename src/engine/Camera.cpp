/*
 * Scans the world's cameras for a layer's topmost one; on equal depths the first found stays.
 */
#include "engine/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::forLayer(World& world, int layer) {
  Camera* best = nullptr;
  for (Camera* camera : world.findObjectsOfType<Camera>())
    if (camera->enabled() && camera->drawsLayer(layer) && (!best || camera->depth > best->depth))
      best = camera;
  return best;
}

}  // namespace engine
