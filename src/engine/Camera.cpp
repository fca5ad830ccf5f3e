#include "engine/Camera.h"

#include "engine/World.h"

namespace engine {

Camera* Camera::forLayer(World& world, int layer) {
  Camera* best = nullptr;
  // Of equal depths the one made first, as a walk in creation order finds it.
  for (Camera* camera : world.indexedObjectsOfType<Camera>())
    if (camera->enabled() && camera->drawsLayer(layer) &&
        (!best || camera->depth > best->depth ||
         (camera->depth == best->depth && camera->serial() < best->serial())))
      best = camera;
  return best;
}

}  // namespace engine
