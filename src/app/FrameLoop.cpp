/*
 * Puts the parts of a run together frame by frame. runFrame() lets the presenter fill the input,
 * lets the script add its own, hands both to the event camera, steps the world, and then asks the
 * presenter whether that was the last frame. Each way out goes through end(), which keeps the exit
 * status and makes later calls return at once. The first frame is special: it runs without the
 * script, and only after it are the hands begun and started() called.
 */
#include "app/FrameLoop.h"

#include <thread>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "ui/DesignScreen.h"

namespace app {

FrameLoop::FrameLoop(engine::World& world, Presenter& presenter, RunPlan plan)
    : _world(world),
      _presenter(presenter),
      _plan(std::move(plan)),
      _hands(_plan.hands, presenter.realTime()) {
  if (_plan.play) _play.emplace(*_plan.play, [&world] { return screenBusy(world); });
}

bool FrameLoop::screenBusy(engine::World& world) {
  engine::Services::keyValueStore().flush();
  if (world.waitingForAnotherThread()) std::this_thread::sleep_for(kWaitPerBusyCheck);
  return world.busy();
}

bool FrameLoop::scriptRunning() const {
  return _play && !_play->done();
}

bool FrameLoop::stopping() const {
  return engine::Services::appControl().quitRequested() ||
         (_plan.stopRequested && _plan.stopRequested());
}

FrameResult FrameLoop::end(int status) {
  _ended = true;
  _status = status;
  return {false, 0};
}

FrameResult FrameLoop::runFrame() {
  if (_ended) return {false, 0};
  _input.beginFrame();
  if (!_presenter.gatherInput(_input)) return end(0);
  if (_presenter.adaptToScreen(_world)) _hands.reattach(_world);
  engine::Services::http().poll();
  // The scene's factor and size, as the script and the event camera see the screen.
  const float scale = ui::DesignScreen::current().fitScale();
  const int width = _presenter.width(), height = _presenter.height();
  // Has to come before process(), which takes the script's presses in this same frame. _scripted
  // is still false in the first frame, so the script first meets a scene that has been stepped
  // once.
  if (_scripted && scriptRunning()) _play->beforeFrame(_world, _input, scale, width, height);
  // Taps land before the frame's hooks run, on the scene as last drawn.
  _events.process(_world, _input, scale, width, height);
  _presenter.stepWorld(_world, _first || scriptRunning() || _hands.pending());
  if (_first) {
    _first = false;
    if (!_plan.readOnlyCopy) _hands.begin(_world);
    if (_plan.started && !_plan.started()) return end(2);
    // A copy that may not use the store only shows why.
    _scripted = !_plan.readOnlyCopy;
  }
  if (!_plan.readOnlyCopy) _hands.update(_world);
  // Looked at before afterFrame(), so a failed script ends the run with 4 and no screenshot is
  // taken of it.
  if (_play && _play->failure()) {
    engine::Log::error("--play " + _play->failure()->message());
    return end(4);
  }
  Presenter::FrameEnd frameEnd;
  // In a read-only copy the script is never fed and so never finishes; without _scripted here the
  // presenter would wait for it for ever.
  frameEnd.scriptRunning = _scripted && scriptRunning();
  frameEnd.stopping = stopping();
  frameEnd.whyRead = _plan.readOnlyCopy && _plan.showingWhy && !_plan.showingWhy();
  if (const std::optional<int> status = _presenter.afterFrame(_world, frameEnd))
    return end(*status);
  const bool appBusy = !_plan.readOnlyCopy && (scriptRunning() || _hands.pending());
  return {true, _presenter.secondsUntilNextFrame(_world, appBusy)};
}

int FrameLoop::run() {
  for (FrameResult frame = runFrame(); frame.goesOn; frame = runFrame())
    _presenter.wait(frame.secondsUntilNext);
  return _status;
}

}  // namespace app
