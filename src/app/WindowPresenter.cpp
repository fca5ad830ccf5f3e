#include "app/WindowPresenter.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "platform/desktop/StopSignals.h"
#include "platform/sdl/SdlPlatform.h"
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
                                                       platform::SdlDeviceInfo& device,
                                                       Labels labels, Relayout relayout,
                                                       platform::SdlRendererProbe* probe) {
  std::string error;
  auto window = platform::SdlWindow::open("Baccarat Scoreboard", width, height, &error, probe);
  if (!window) {
    engine::Log::error(error + " (use --headless to run without a display)");
    return nullptr;
  }
  // The screen factors are taken when the scene is built, so the window comes first.
  device.setScreen(window->screen());
  auto renderer = platform::SdlRenderer::forWindow(*window, &error);
  if (!renderer) {
    engine::Log::error("cannot draw in the window: " + error);
    return nullptr;
  }
  return std::unique_ptr<WindowPresenter>(new WindowPresenter(
      std::move(window), std::move(renderer), device, std::move(labels), std::move(relayout)));
}

WindowPresenter::WindowPresenter(std::unique_ptr<platform::SdlWindow> window,
                                 std::unique_ptr<platform::SdlRenderer> renderer,
                                 platform::SdlDeviceInfo& device, Labels labels, Relayout relayout)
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

WindowPresenter::~WindowPresenter() {
  engine::Services::setScreenCapture(nullptr);
}

bool WindowPresenter::gatherInput(engine::Input& input) {
  return _window->pumpEvents(input) && !engine::Services::appControl().quitRequested() &&
         platform::stopSignal() == 0;
}

bool WindowPresenter::adaptToScreen(engine::World& world) {
  _device.setScreen(_window->screen());
  const bool first = _first;
  _first = false;
  if (first || !_size.settled(_renderer->width(), _renderer->height())) return false;
  _view.reset();
  _relayout(world);
  _view.emplace(*_renderer, _labels());
  return true;
}

int WindowPresenter::width() const {
  return _renderer->width();
}
int WindowPresenter::height() const {
  return _renderer->height();
}

void WindowPresenter::stepWorld(engine::World& world, bool appBusy) {
  const float delta = _clock.nextFrameDelta();
  if (_pacing.drawFrame(world, _window->sawEvents(), delta, appBusy))
    world.step(delta, [&] { _view->draw(world); });
  else
    world.step(delta);
  _cap.endFrame();
}

std::optional<int> WindowPresenter::afterFrame(engine::World&, const FrameEnd& end) {
  // A copy that may not use the store closes once the user has read why.
  if (end.whyRead || end.stopping) return 0;
  return std::nullopt;
}

double WindowPresenter::secondsUntilNextFrame(const engine::World& world, bool appBusy) {
  return _pacing.idleSeconds(world, appBusy);
}

void WindowPresenter::wait(double seconds) {
  _window->waitForEvent(seconds);
}

}  // namespace app
