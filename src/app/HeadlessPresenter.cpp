/*
 * Runs the world without a window and decides after each frame whether the run is over.
 * afterFrame() moves through the phases in one direction, and one call may pass through several,
 * so a run without a script counts its frames from the first one on. Views are made only when
 * pixels are wanted: one kept by Capture for reads during the run, and a separate one for the PNG.
 */
#include "app/HeadlessPresenter.h"

#include "app/FrameLoop.h"
#include "app/SceneView.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"

namespace app {

HeadlessPresenter::Capture::Capture(engine::World& world, int width, int height, Labels labels)
    : _world(world), _width(width), _height(height), _labels(std::move(labels)) {}

HeadlessPresenter::Capture::~Capture() = default;

std::optional<engine::Image> HeadlessPresenter::Capture::captureScreen() {
  // Made at the first read and kept for later ones; a failed attempt leaves it null, so the next
  // read tries again.
  if (!_view) {
    std::string error;
    _view = SceneView::headless(_width, _height, _labels(), &error);
    if (!_view) {
      engine::Log::error("cannot draw the screen to read it: " + error);
      return std::nullopt;
    }
  }
  _view->draw(_world);
  engine::Image image = _view->capture();
  if (image.empty()) return std::nullopt;
  return image;
}

HeadlessPresenter::HeadlessPresenter(engine::World& world, Plan plan, Labels labels)
    : _plan(std::move(plan)),
      _labels(std::move(labels)),
      _capture(world, _plan.width, _plan.height, _labels) {
  engine::Services::setScreenCapture(&_capture);
}

HeadlessPresenter::~HeadlessPresenter() {
  // The services hold a bare pointer to _capture, so it is taken back before the member goes.
  engine::Services::setScreenCapture(nullptr);
}

void HeadlessPresenter::stepWorld(engine::World& world, bool) {
  world.step(_clock.nextFrameDelta());
}

std::optional<int> HeadlessPresenter::afterFrame(engine::World& world, const FrameEnd& end) {
  if (_phase == Phase::Script) {
    if (end.scriptRunning && !end.stopping) return std::nullopt;
    _phase = Phase::Frames;
  }
  if (_phase == Phase::Frames) {
    // _framesRun starts at 1: with frames = 3 two calls return here and the third goes on, three
    // frames in all.
    if (_framesRun < _plan.frames && !end.stopping) {
      ++_framesRun;
      return std::nullopt;
    }
    // A stop before settling ends the run without a PNG; one during settling only cuts the wait
    // short.
    if (_plan.screenshot.empty() || end.stopping) return 0;
    _phase = Phase::Settle;
  }
  // The screenshot frame comes after every animation, at least a few frames
  // in, unless it is asked for mid-flight.
  if (!_plan.screenshotNow &&
      (FrameLoop::screenBusy(world) || _settleFrames < kMinScreenshotFrames) && !end.stopping) {
    if (_settleFrames < kMaxSettleFrames) {
      ++_settleFrames;
      return std::nullopt;
    }
    engine::Log::warning("animations still running; taking the screenshot anyway");
  }
  return writeScreenshot(world);
}

int HeadlessPresenter::writeScreenshot(engine::World& world) {
  std::string error;
  auto view = SceneView::headless(_plan.width, _plan.height, _labels(), &error);
  if (!view) {
    engine::Log::error("cannot draw the screenshot: " + error);
    return 1;
  }
  // The draw is handed to step() so that the picture shows this last step; capture() may only read
  // the view afterwards.
  world.step(_clock.nextFrameDelta(), [&] { view->draw(world); });
  if (!engine::Services::imageCodec().writePng(view->capture(), _plan.screenshot, &error)) {
    engine::Log::error("the screenshot was not written: " + error);
    return 1;
  }
  return 0;
}

}  // namespace app
