#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "app/FramePacing.h"
#include "app/Presenter.h"
#include "app/SceneView.h"
#include "engine/Clock.h"
#include "frame/ScreenAdaptation/FrameRateCap.h"
#include "platform/desktop/RendererScreenCapture.h"

namespace platform {
class SdlDeviceInfo;
class SdlRenderer;
class SdlRendererProbe;
class SdlWindow;
}  // namespace platform

namespace app {

// A window being resized reports one size after another while the edge is
// dragged; the scene is laid out again once the size has held for a moment,
// not at every step of the drag.
class WindowSizeWatch {
 public:
  WindowSizeWatch(int width, int height) : _laidOut(width, height) {}

  // True once (width, height), different from the size laid out, has held
  // for kHoldSeconds; it is then the size laid out. A minimised window's
  // empty size is never laid out.
  bool settled(int width, int height);

 private:
  static constexpr float kHoldSeconds = 0.2f;
  glm::ivec2 _laidOut;
  glm::ivec2 _pending = _laidOut;  // the size last seen, since _since
  std::chrono::steady_clock::time_point _since;
};

// The desktop window: frames on the real clock, drawn when something may
// have changed (FramePacing), waiting for the next event or due routine in
// between. A new window size, once settled, is laid out as a start at that
// size would lay it out, the atlas drawn at the new scale.
class WindowPresenter final : public Presenter {
 public:
  // Lays the scene out again for the screen the device reports now.
  using Relayout = std::function<void(engine::World&)>;

  // Opens the window and its renderer and installs the reading of the
  // screen; null (and the reason logged) when either cannot be had. The
  // device reports the window's screen from then on. `probe`, when given,
  // tells the window whether its GPU renderer would draw in software.
  static std::unique_ptr<WindowPresenter> open(int width, int height,
                                               platform::SdlDeviceInfo& device, Labels labels,
                                               Relayout relayout,
                                               platform::SdlRendererProbe* probe = nullptr);
  ~WindowPresenter() override;

  bool gatherInput(engine::Input& input) override;
  bool adaptToScreen(engine::World& world) override;
  int width() const override;
  int height() const override;
  bool realTime() const override { return true; }
  void stepWorld(engine::World& world, bool appBusy) override;
  std::optional<int> afterFrame(engine::World& world, const FrameEnd& end) override;
  double secondsUntilNextFrame(const engine::World& world, bool appBusy) override;
  void wait(double seconds) override;

 private:
  WindowPresenter(std::unique_ptr<platform::SdlWindow> window,
                  std::unique_ptr<platform::SdlRenderer> renderer, platform::SdlDeviceInfo& device,
                  Labels labels, Relayout relayout);

  // The drawer's textures go before the renderer, the renderer before the window.
  std::unique_ptr<platform::SdlWindow> _window;
  std::unique_ptr<platform::SdlRenderer> _renderer;
  platform::SdlDeviceInfo& _device;
  Labels _labels;
  Relayout _relayout;
  std::optional<SceneView> _view;
  platform::RendererScreenCapture _capture;
  engine::RealClock _clock;
  FramePacing _pacing;
  frame::FrameRateCap _cap;  // the target frame rate, as a cap
  WindowSizeWatch _size;
  bool _first = true;
};

}  // namespace app
