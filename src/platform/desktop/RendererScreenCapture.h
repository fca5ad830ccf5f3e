#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/Renderer.h"
#include "engine/ScreenCapture.h"

namespace platform {

// The screen as the renderer last finished it. A run that does not draw
// every frame (headless) passes `drawNow`, which draws the scene into the
// renderer first; asked at the end of a frame, that is the frame just run.
class RendererScreenCapture final : public engine::ScreenCapture {
 public:
  explicit RendererScreenCapture(engine::Renderer& renderer, std::function<void()> drawNow = {})
      : _renderer(renderer), _drawNow(std::move(drawNow)) {}

  std::optional<engine::Image> captureScreen() override {
    if (_drawNow) _drawNow();
    engine::Image image = _renderer.capture();
    if (image.empty()) return std::nullopt;
    return image;
  }

 private:
  engine::Renderer& _renderer;
  std::function<void()> _drawNow;
};

}  // namespace platform
