#pragma once

// The app's side of the page's script interface (window.scoreboard, in
// web/page.js), for the browser build only. The page asks through
// Module.scoreboardApp, which this puts in place: play --play steps, read a
// stored value, find where an object is on screen, press the back key. It
// answers through Module.scoreboardPage: each frame drawn, each play settled.
//
// The browser's frame loop owns one WebInterface while its scene runs and
// calls it at fixed points of each frame, so that scripted steps go through
// the same input path, in the same order, as `--play` on the desktop:
//   input.beginFrame(); ...the window's events...;
//   web.beforeFrame(input, scale, width, height);   // the page's steps, its back key
//   events.process(world, input, scale, width, height);
//   world.step(...);  and, when the frame was drawn: web.frameDrawn();
// While busy() the loop keeps running frames (and drawing), as it does for
// the desktop's own --play.

#ifdef __EMSCRIPTEN__

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/PlayScript.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace app {

class WebInterface {
 public:
  // `busy` is what a settle step waits on (the app's animations, hands in
  // flight, store writes): each play() ends with one. `wake` asks the frame
  // loop for frames when it idles (may be empty).
  WebInterface(engine::World& world, std::function<bool()> busy, std::function<void()> wake = {});
  ~WebInterface();
  WebInterface(const WebInterface&) = delete;
  WebInterface& operator=(const WebInterface&) = delete;

  // Adds this frame's scripted events and the page's back key to `input`;
  // the arguments are those the event camera gets this frame.
  void beforeFrame(engine::Input& input, float scale, int screenW, int screenH);
  // After each frame that was drawn.
  void frameDrawn();
  // A play is queued or under way.
  bool busy() const { return _runner.has_value() || !_queue.empty(); }

  // What the page calls (through the exported functions).
  int play(std::string_view steps);
  std::optional<ScreenBox> rect(std::string_view name);
  void back() { _back = true; }
  void wake() {
    if (_wake) _wake();
  }
  int screenWidth() const { return _screenW; }
  int screenHeight() const { return _screenH; }

  // The one in place while a scene runs, or null.
  static WebInterface* current();

 private:
  struct Request {
    int id;
    PlayScript script;
  };
  void finishPlay();

  engine::World& _world;
  std::function<bool()> _busy;
  std::function<void()> _wake;
  std::deque<Request> _queue;
  std::optional<PlayRunner> _runner;
  int _runnerId = 0;
  int _nextId = 1;
  bool _back = false;
  float _scale = 1;
  int _screenW = 0, _screenH = 0;
};

}  // namespace app

#endif  // __EMSCRIPTEN__
