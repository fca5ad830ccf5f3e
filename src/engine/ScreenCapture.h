#pragma once

#include <optional>

#include "engine/Image.h"

namespace engine {

// Reads back the screen as last drawn. The system asks for it at the end of
// a frame (after the drawing pass), so the picture is the frame just shown.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The whole screen, RGBA from the top row, alpha 255; empty when nothing
  // can be read back.
  virtual std::optional<Image> captureScreen() = 0;
};

}  // namespace engine
