/*
 * Runs the app's frames on the browser's canvas: it opens the window and renderer, gathers input,
 * follows changes of canvas size, and steps and draws the world. Within a frame, gatherInput()
 * keeps the input, adaptToScreen() lets the page add its steps to it, stepWorld() moves the world
 * on, and afterFrame() lets the input go. A play from the page counts as busy, both when choosing
 * whether to draw and when working out how long to idle.
 */
#include "app/WebPresenter.h"

#ifdef __EMSCRIPTEN__

#include <utility>

#include "app/WebInterface.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/WebPlatform.h"

namespace app {

// Returns null, with the reason in the log, when either the window or the renderer cannot be had.
std::unique_ptr<WebPresenter> WebPresenter::open(int cssWidth, int cssHeight,
                                                 platform::WebDeviceInfo& device, Labels labels,
                                                 Relayout relayout) {
  std::string error;
  auto window = platform::SdlWindow::open("Baccarat Scoreboard", cssWidth, cssHeight, &error);
  if (!window) {
    engine::Log::error("no canvas to draw on: " + error);
    return nullptr;
  }
  // The screen factors are taken when the scene is built, so the canvas comes first.
  device.setScreen(window->screen());
  auto renderer = platform::SdlRenderer::forWindow(*window, &error);
  if (!renderer) {
    engine::Log::error("cannot draw on the canvas: " + error);
    return nullptr;
  }
  return std::unique_ptr<WebPresenter>(new WebPresenter(
      std::move(window), std::move(renderer), device, std::move(labels), std::move(relayout)));
}

WebPresenter::WebPresenter(std::unique_ptr<platform::SdlWindow> window,
                           std::unique_ptr<platform::SdlRenderer> renderer,
                           platform::WebDeviceInfo& device, Labels labels, Relayout relayout)
    : _window(std::move(window)),
      _renderer(std::move(renderer)),
      _device(device),
      _labels(std::move(labels)),
      _relayout(std::move(relayout)),
      _capture(*_renderer),
      _clock(static_cast<float>(FramePacing::kIdleWakeSeconds)),
      _size(_renderer->width(), _renderer->height()) {
  _view.emplace(*_renderer, _labels());
  engine::Services::setScreenCapture(&_capture);
}

// The service was given the address of a member, so it is withdrawn before that member is
// destroyed.
WebPresenter::~WebPresenter() { engine::Services::setScreenCapture(nullptr); }

bool WebPresenter::gatherInput(engine::Input& input) {
  // Kept for adaptToScreen() in the same frame; afterFrame() clears it.
  _input = &input;
  // A page is never closed from inside: its events always go on.
  _window->pumpEvents(input);
  return !engine::Services::appControl().quitRequested();
}

bool WebPresenter::adaptToScreen(engine::World& world) {
  // Refreshed before any relayout, which has to build from the current screen.
  _device.setScreen(_window->screen());
  const bool first = _first;
  _first = false;
  bool laidOut = false;
  // The first call never lays out again, and the size is not even asked for until the second.
  if (!first && _size.settled(_renderer->width(), _renderer->height())) {
    // No view exists while the world is laid out anew; the next one asks _labels() again.
    _view.reset();
    _relayout(world);
    _view.emplace(*_renderer, _labels());
    laidOut = true;
  }
  // The page's steps come after the canvas's own events, on the screen as
  // it is laid out now, before the event camera reads the frame's input.
  if (_web && _input)
    _web->beforeFrame(*_input, DefineManager::Ratio::ResizeScale(), width(), height());
  return laidOut;
}

int WebPresenter::width() const { return _renderer->width(); }
int WebPresenter::height() const { return _renderer->height(); }

void WebPresenter::stepWorld(engine::World& world, bool appBusy) {
  const float delta = _clock.nextFrameDelta();
  // A wake counts for one frame. While a play is busy the flag is not read, so it stays set until
  // a frame without one.
  const bool pageBusy = (_web && _web->busy()) || std::exchange(_woken, false);
  if (_pacing.drawFrame(world, _window->sawEvents(), delta, appBusy || pageBusy)) {
    // The world calls the drawing back from within its step. The other branch passes the same
    // delta without drawing, so time moves on either way, but the page is told only of drawn
    // frames.
    world.step(delta, [&] { _view->draw(world); });
    if (_web) _web->frameDrawn();
  } else {
    world.step(delta);
  }
}

// Gives exit code 0 when the run is stopping, and no code otherwise.
std::optional<int> WebPresenter::afterFrame(engine::World&, const FrameEnd& end) {
  _input = nullptr;
  if (end.stopping) return 0;
  return std::nullopt;
}

double WebPresenter::secondsUntilNextFrame(const engine::World& world, bool appBusy) {
  return _pacing.idleSeconds(world, appBusy || (_web && _web->busy()));
}

}  // namespace app

#endif  // __EMSCRIPTEN__
