#pragma once

#include <functional>
#include <optional>

namespace engine {
class Input;
class TextRenderer;
class World;
}  // namespace engine

namespace app {

// The text renderer a view draws its labels with, asked each time a view is
// made; null draws no labels.
using Labels = std::function<engine::TextRenderer*()>;

// What the frame loop asks of the place a run shows itself in: a window, a
// headless run's memory, a browser's canvas. The loop owns the order of a
// frame (input, update, draw, present); the presenter owns the platform's
// side of each step and the clock the frames run on.
class Presenter {
 public:
  // What the app made of the frame just run, for afterFrame.
  struct FrameEnd {
    bool scriptRunning = false;  // the --play script has steps still to run
    bool stopping = false;       // the app was asked to quit, or a stop signal came
    bool whyRead = false;        // a copy that may not use the store: its alert is closed
  };

  virtual ~Presenter() = default;

  // The frame's platform events into `input` (already begun); false once
  // the run is to end before this frame (the window was closed).
  virtual bool gatherInput(engine::Input& input) = 0;
  // Before the frame's taps land: the screen as the platform reports it now;
  // true when the scene was laid out anew for a new size (never on the
  // first frame).
  virtual bool adaptToScreen(engine::World& world) = 0;
  // The screen in pixels, as taps and the script see it this frame.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Whether hands given at start come at a dealer's pace (a real clock) or
  // all at once (a test clock).
  virtual bool realTime() const = 0;
  // The world's frame on the presenter's clock, drawn and shown when it may
  // have changed. `appBusy`: the app's own work (the first frame, a script,
  // hands still to enter) is under way.
  virtual void stepWorld(engine::World& world, bool appBusy) = 0;
  // After the frame: the run's exit status when it ends now (with whatever
  // the end still does, such as a screenshot); none to go on.
  virtual std::optional<int> afterFrame(engine::World& world, const FrameEnd& end) = 0;
  // Seconds the next frame may wait (0: at once), with `appBusy` as the
  // frame just run left the app's own work.
  virtual double secondsUntilNextFrame(const engine::World& world, bool appBusy) = 0;
  // Waits up to `seconds` for the next frame, waking early on an event. A
  // driver that is called back per frame (a browser) does not call it.
  virtual void wait(double seconds) = 0;
};

}  // namespace app
