#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "app/PlayScript.h"
#include "app/Presenter.h"
#include "app/RoadsCommand.h"
#include "app/StartingHands.h"
#include "engine/Input.h"
#include "ui/UIEventCamera.h"

namespace engine {
class World;
}

namespace app {

// What a run does beside its frames, from the command line and the store.
struct RunPlan {
  std::vector<Hand> hands;         // entered once the screen has started
  std::optional<PlayScript> play;  // run through the input from the second frame on
  // Another copy has the store: no hands, no script; the run shows why.
  bool readOnlyCopy = false;
  // After the first frame (the store's alert, the start popup); false ends
  // the run with exit status 2.
  std::function<bool()> started;
  // readOnlyCopy: whether the alert saying why is still open.
  std::function<bool()> showingWhy;
  // Whether the platform asked the run to stop (a signal); the app's own
  // quit request is always looked at.
  std::function<bool()> stopRequested;
};

// What one frame leaves: whether the run goes on, and in how many seconds
// the next frame is due (0: at once; a driver may call sooner, on an event).
struct FrameResult {
  bool goesOn = true;
  double secondsUntilNext = 0;
};

// The app's one frame loop. Each runFrame() is exactly one frame, in one
// order for every presenter: the platform's input, the screen's size, HTTP
// answers, the script's and the user's taps, the world's update with its
// drawing and showing, then the app's own work (the start, hands, the
// script's outcome) and whether the run goes on. A desktop drives it with
// run(), which waits between frames; a browser calls runFrame() from its
// animation-frame callback.
class FrameLoop {
 public:
  FrameLoop(engine::World& world, Presenter& presenter, RunPlan plan);

  FrameResult runFrame();
  // Once a frame has said the run does not go on: its exit status.
  int exitStatus() const { return _status; }
  // Frames until the run ends, waiting between them; the exit status.
  int run();

  // What a settle step and the screenshot wait for: store writes (waited
  // for outright, as a scripted frame takes no real time and a commit takes
  // many frames' worth of it), then whatever the world's components say is
  // still under way. A component waiting for another thread gets a moment
  // of real time each time it is asked.
  static bool screenBusy(engine::World& world);
  static constexpr std::chrono::milliseconds kWaitPerBusyCheck{5};

 private:
  FrameResult end(int status);
  bool scriptRunning() const;
  bool stopping() const;

  engine::World& _world;
  Presenter& _presenter;
  RunPlan _plan;
  StartingHands _hands;
  std::optional<PlayRunner> _play;
  engine::Input _input;
  ui::UIEventCamera _events;
  bool _first = true;
  bool _scripted = false;  // the script feeds the frames' input (from the second frame)
  bool _ended = false;
  int _status = 0;
};

}  // namespace app
