#pragma once

#include "engine/Component.h"
#include "engine/Layers.h"

namespace engine {

class World;

// A camera draws the objects of the layers in its culling mask; cameras
// draw in order of depth, and the event camera of the same layers takes the
// taps.
class Camera : public ComponentOf<Camera> {
 public:
  float depth = 0;
  unsigned cullingMask = ~0u;
  float orthographicSize = 1;

  bool drawsLayer(int layer) const { return (cullingMask & Layers::mask(layer)) != 0; }
  // How many screen pixels one world unit covers: the camera shows
  // 2 x orthographicSize units from the bottom of the screen to its top.
  float pixelsPerUnit(int screenHeight) const {
    return static_cast<float>(screenHeight) / (2 * (orthographicSize > 0 ? orthographicSize : 1));
  }
  // The active, enabled camera that draws the layer, with the highest depth;
  // nullptr when none does.
  static Camera* forLayer(World& world, int layer);
};

}  // namespace engine
