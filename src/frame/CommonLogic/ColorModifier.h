#pragma once

#include "engine/Color.h"

namespace CommonLogic {

class ColorModifier {
 public:
  // The colour (r, g, b, a); originColor, the colour being replaced, does not enter it.
  static engine::Color modifiedColor(const engine::Color& /*originColor*/, float r, float g,
                                     float b, float a) {
    return {r, g, b, a};
  }
};

}  // namespace CommonLogic
