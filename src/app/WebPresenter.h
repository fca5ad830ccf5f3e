#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/FramePacing.h"
#include "app/Presenter.h"
#include "app/SceneView.h"
#include "app/WindowPresenter.h"
#include "engine/Clock.h"
#include "platform/desktop/RendererScreenCapture.h"

namespace platform {
class SdlRenderer;
class SdlWindow;
class WebDeviceInfo;
}  // namespace platform

namespace app {

class WebInterface;

// The browser's canvas, which the browser calls one frame at a time (an
// animation frame each): SDL's window over the canvas for input and WebGL,
// frames on the real clock, drawn only when something may have changed
// (FramePacing), so that an idle page draws nothing. A new canvas size (a
// rotation, a resize) is laid out, once it has held for a moment, as a
// start at that size would lay it out. The page's script interface feeds
// its steps and back key into each frame's input after the canvas's own
// events, and hears of each frame drawn.
class WebPresenter final : public Presenter {
 public:
  using Relayout = std::function<void(engine::World&)>;

  // Opens SDL's window on the page's canvas (`cssWidth` x `cssHeight`, the
  // canvas's box; its pixels follow the device's pixel ratio) and its
  // renderer; null (and the reason logged) when either cannot be had.
  static std::unique_ptr<WebPresenter> open(int cssWidth, int cssHeight,
                                            platform::WebDeviceInfo& device, Labels labels,
                                            Relayout relayout);
  ~WebPresenter() override;

  // The page's interface, once the scene it drives is up; null for none.
  void attach(WebInterface* web) { _web = web; }
  // Frames wanted though nothing on the canvas asked (a call from the page).
  void wake() { _woken = true; }

  bool gatherInput(engine::Input& input) override;
  bool adaptToScreen(engine::World& world) override;
  int width() const override;
  int height() const override;
  bool realTime() const override { return true; }
  void stepWorld(engine::World& world, bool appBusy) override;
  std::optional<int> afterFrame(engine::World& world, const FrameEnd& end) override;
  double secondsUntilNextFrame(const engine::World& world, bool appBusy) override;
  // The browser paces the frames: nothing to wait for here.
  void wait(double) override {}

 private:
  WebPresenter(std::unique_ptr<platform::SdlWindow> window,
               std::unique_ptr<platform::SdlRenderer> renderer, platform::WebDeviceInfo& device,
               Labels labels, Relayout relayout);

  std::unique_ptr<platform::SdlWindow> _window;
  std::unique_ptr<platform::SdlRenderer> _renderer;
  platform::WebDeviceInfo& _device;
  Labels _labels;
  Relayout _relayout;
  std::optional<SceneView> _view;
  platform::RendererScreenCapture _capture;
  engine::RealClock _clock;
  FramePacing _pacing;
  WindowSizeWatch _size;
  WebInterface* _web = nullptr;
  engine::Input* _input = nullptr;  // this frame's, between gatherInput and the taps
  bool _first = true;
  bool _woken = false;
};

}  // namespace app
