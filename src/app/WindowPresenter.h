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
class ScreenDeviceInfo;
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

// SDL's window: the desktop's, or the one over a browser page's canvas.
// Frames on the real clock, drawn when something may have changed
// (FramePacing), waiting for the next event or due routine in between, so
// that an idle window draws nothing. A new window size (a drag of its edge,
// a rotation), once settled, is laid out as a start at that size would lay
// it out, the atlas drawn at the new scale.
class WindowPresenter final : public Presenter {
 public:
  // Lays the scene out again for the screen the device reports now.
  using Relayout = std::function<void(engine::World&)>;

  // The browser's page the window is drawn on, where there is one. The
  // browser calls one frame at a time (an animation frame each) and so
  // paces them: no cap, no waiting, and the page is never closed from inside.
  // Its script feeds steps and a back key into each frame's input.
  class Page {
   public:
    virtual ~Page() = default;
    // After the window's own events, on the screen as laid out now; the
    // arguments are those the event camera gets this frame.
    virtual void beforeFrame(engine::Input& input, float scale, int width, int height) = 0;
    // The page wants frames though nothing on the window asked.
    virtual bool busy() const = 0;
    // After each frame that was drawn.
    virtual void frameDrawn() = 0;
  };

  // Opens the window and its renderer and installs the reading of the
  // screen; null (and the reason logged) when either cannot be had. The
  // device reports the window's screen from then on. `probe`, when given,
  // tells the window whether its GPU renderer would draw in software.
  // `page`, when given, is the browser's page (the size is the canvas's box;
  // its pixels follow the device's pixel ratio); it outlives the presenter.
  static std::unique_ptr<WindowPresenter> open(int width, int height,
                                               platform::ScreenDeviceInfo& device, Labels labels,
                                               Relayout relayout,
                                               platform::SdlRendererProbe* probe = nullptr,
                                               Page* page = nullptr);
  ~WindowPresenter() override;

  // Frames wanted though nothing on the window asked (a call from the page).
  void wake() { _woken = true; }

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
                  std::unique_ptr<platform::SdlRenderer> renderer,
                  platform::ScreenDeviceInfo& device, Labels labels, Relayout relayout, Page* page);

  // The drawer's textures go before the renderer, the renderer before the window.
  std::unique_ptr<platform::SdlWindow> _window;
  std::unique_ptr<platform::SdlRenderer> _renderer;
  platform::ScreenDeviceInfo& _device;
  Labels _labels;
  Relayout _relayout;
  Page* _page;
  std::optional<SceneView> _view;
  platform::RendererScreenCapture _capture;
  engine::RealClock _clock;
  FramePacing _pacing;
  frame::FrameRateCap _cap;  // the target frame rate, as a cap (the desktop's)
  WindowSizeWatch _size;
  engine::Input* _input = nullptr;  // this frame's, between gatherInput and afterFrame
  bool _first = true;
  bool _woken = false;
};

}  // namespace app
