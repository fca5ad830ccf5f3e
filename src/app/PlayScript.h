#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Input;
class World;
}  // namespace engine

namespace app {

// One step of a scripted play (--play "Bbn; undo; tap Popup/ButtonOK; drag Row 0 -300; ...").
struct PlayStep {
  enum class Kind { Hand, Undo, Tap, Key, Text, Wait, Settle, Drag };

  Kind kind = Kind::Settle;
  std::string source;     // the step as written, without the whitespace around it
  char result = 0;        // Hand: 'B', 'P' or 'T'
  std::string modifiers;  // Hand: the toggles to tap first, in the order written ("bn")
  std::string argument;   // Tap: the object's name or path; Key: the SDL key name; Text: UTF-8
  long frames = 0;        // Wait
  int dx = 0, dy = 0;     // Drag: how far, in screen pixels (y down)

  bool operator==(const PlayStep&) const = default;
};

struct PlayScript {
  std::vector<PlayStep> steps;
};

constexpr long kMaxWaitFrames = 100000;

// Reads the steps, separated by ';' (empty ones are skipped). On a step that
// does not parse, sets *error to what is wrong and where (to follow "--play ")
// and returns no steps.
PlayScript parsePlay(std::string_view text, std::string* error);

// The key names a `key` step takes, as SDL spells them.
const std::vector<std::string>& playKeyNames();

// Text from the command line, fit for a message: invalid UTF-8 and control
// characters as \xNN, cut to about `limit` characters with "...".
std::string printable(std::string_view text, std::size_t limit = 60);

// The object's path from its root ("UI Root/Popup/ButtonOK").
std::string objectPath(const engine::GameObject& object);

// Where an object is on screen, in pixels from the top left (y down).
struct ScreenBox {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenBox&) const = default;
};

// The box on screen of the object that a tap step on `name` would tap (the
// topmost shown object of that name or path ending): its enabled collider's
// box, else its widget's, else its bare position. `scale`, `screenW` and
// `screenH` are what the event camera gets. nullopt when none is shown. Tells
// a page script or a test where to touch, as a finger would.
std::optional<ScreenBox> screenBoxOf(engine::World& world, std::string_view name, float scale,
                                     int screenW, int screenH);

// Plays a script through the app's input: called once per frame, after the
// frame's Input is begun and before the event camera processes it, it adds
// that frame's pointer, key and text events. A tap is a press and release in
// one frame, at the object's centre on screen, after checking that a real
// tap there would reach it.
class PlayRunner {
 public:
  struct Failure {
    std::size_t step = 0;  // from 1
    std::string source;
    std::string reason;
    // step 3 "tap Button Menu": covered by "PopupAlert(Clone)/Backdrop"
    std::string message() const;
  };

  // A settle step ends when `busy` says false, or after this many frames.
  static constexpr long kMaxSettleFrames = 60 * 60;
  // Scripted taps come from a pointer of their own, so that they cannot cut
  // short a real press of the mouse.
  static constexpr std::int64_t kPointer = -1;
  // A drag moves over this many frames between its press and its release.
  static constexpr long kDragFrames = 12;

  PlayRunner(PlayScript script, std::function<bool()> busy);

  // Fills this frame's input. `scale`, `screenW` and `screenH` are what the
  // event camera gets this frame. False when there is nothing left to do:
  // the script has ended or failed, and no event was added.
  bool beforeFrame(engine::World& world, engine::Input& input, float scale, int screenW,
                   int screenH);

  bool done() const { return _failure || _step >= _script.steps.size(); }
  const std::optional<Failure>& failure() const { return _failure; }

 private:
  // The objects a hand, undo or tap step taps, in order.
  static std::vector<std::string> tapsOf(const PlayStep& step);
  void finishStep();
  bool tap(engine::World& world, engine::Input& input, const std::string& name, float scale,
           int screenW, int screenH);

  bool drag(engine::World& world, engine::Input& input, float scale, int screenW, int screenH);

  PlayScript _script;
  std::function<bool()> _busy;
  std::size_t _step = 0;
  std::size_t _tapIndex = 0;  // hand steps: the next of its taps
  long _frames = 0;           // frames spent in the current step
  glm::vec2 _dragStart{0, 0};
  std::optional<Failure> _failure;
};

}  // namespace app
