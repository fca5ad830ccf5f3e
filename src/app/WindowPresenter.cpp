#include "app/WindowPresenter.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "platform/desktop/ScreenDeviceInfo.h"
#include "platform/desktop/StopSignals.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace app {

bool WindowSizeWatch::settled(int width, int height) {
  const glm::ivec2 size(width, height);
  const auto now = std::chrono::steady_clock::now();
  if (size == _laidOut || width <= 0 || height <= 0) {
    _pending = _laidOut;
    return false;
  }
  if (_pending != size) {
    _pending = size;
    _since = now;
    return false;
  }
  if (std::chrono::duration<float>(now - _since).count() < kHoldSeconds) return false;
  _laidOut = size;
  return true;
}

std::unique_ptr<WindowPresenter> WindowPresenter::open(int width, int height,
                                                       platform::ScreenDeviceInfo& device,
                                                       Labels labels, Relayout relayout,
                                                       platform::SdlRendererProbe* probe,
                                                       Page* page) {
  std::string error;
  auto window = platform::SdlWindow::open("Baccarat Scoreboard", width, height, &error, probe);
  if (!window) {
    engine::Log::error(page ? "no canvas to draw on: " + error
                            : error + " (use --headless to run without a display)");
    return nullptr;
  }
  // The screen factors are taken when the scene is built, so the window comes first.
  device.setScreen(window->screen());
  auto renderer = platform::SdlRenderer::forWindow(*window, &error);
  if (!renderer) {
    engine::Log::error((page ? "cannot draw on the canvas: " : "cannot draw in the window: ") +
                       error);
    return nullptr;
  }
  return std::unique_ptr<WindowPresenter>(
      new WindowPresenter(std::move(window), std::move(renderer), device, std::move(labels),
                          std::move(relayout), page));
}

WindowPresenter::WindowPresenter(std::unique_ptr<platform::SdlWindow> window,
                                 std::unique_ptr<platform::SdlRenderer> renderer,
                                 platform::ScreenDeviceInfo& device, Labels labels,
                                 Relayout relayout, Page* page)
    : _window(std::move(window)),
      _renderer(std::move(renderer)),
      _device(device),
      _labels(std::move(labels)),
      _relayout(std::move(relayout)),
      _page(page),
      _capture(*_renderer),
      _clock(static_cast<float>(FramePacing::kIdleWakeSeconds)),
      _size(_renderer->width(), _renderer->height()) {
  _view.emplace(*_renderer, _labels());
  engine::Services::setScreenCapture(&_capture);
}

WindowPresenter::~WindowPresenter() {
  engine::Services::setScreenCapture(nullptr);
}

bool WindowPresenter::gatherInput(engine::Input& input) {
  _input = &input;
  // A page is never closed from inside: its events always go on.
  const bool open = _window->pumpEvents(input) || _page;
  return open && !engine::Services::appControl().quitRequested() && platform::stopSignal() == 0;
}

bool WindowPresenter::adaptToScreen(engine::World& world) {
  _device.setScreen(_window->screen());
  const bool first = _first;
  _first = false;
  bool laidOut = false;
  if (!first && _size.settled(_renderer->width(), _renderer->height())) {
    _view.reset();
    _relayout(world);
    _view.emplace(*_renderer, _labels());
    laidOut = true;
  }
  // The page's steps come after the window's own events, on the screen as
  // it is laid out now, before the event camera reads the frame's input.
  if (_page && _input)
    _page->beforeFrame(*_input, DefineManager::Ratio::ResizeScale(), width(), height());
  return laidOut;
}

int WindowPresenter::width() const {
  return _renderer->width();
}
int WindowPresenter::height() const {
  return _renderer->height();
}

void WindowPresenter::stepWorld(engine::World& world, bool appBusy) {
  const float delta = _clock.nextFrameDelta();
  const bool pageBusy = (_page && _page->busy()) || std::exchange(_woken, false);
  if (_pacing.drawFrame(world, _window->sawEvents(), delta, appBusy || pageBusy)) {
    world.step(delta, [&] { _view->draw(world); });
    if (_page) _page->frameDrawn();
  } else {
    world.step(delta);
  }
  // The browser paces a page's frames itself.
  if (!_page) _cap.endFrame();
}

std::optional<int> WindowPresenter::afterFrame(engine::World&, const FrameEnd& end) {
  _input = nullptr;
  // A copy that may not use the store closes once the user has read why.
  if (end.whyRead || end.stopping) return 0;
  return std::nullopt;
}

double WindowPresenter::secondsUntilNextFrame(const engine::World& world, bool appBusy) {
  return _pacing.idleSeconds(world, appBusy || (_page && _page->busy()));
}

void WindowPresenter::wait(double seconds) {
  // The browser calls each frame of a page: nothing to wait for here.
  if (!_page) _window->waitForEvent(seconds);
}

}  // namespace app
