#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Easing.h"
#include "engine/Object.h"
#include "engine/Value.h"

namespace engine {

class GameObject;

enum class LoopType { none, loop, pingPong };

// The named arguments of a tween.
struct TweenArgs {
  glm::vec3 to{0.0f};             // position, scale or Euler angles in degrees
  std::optional<glm::vec3> from;  // default: the object's value when the tween starts
  float time = 1.0f;              // seconds per run
  float delay = 0.0f;
  EaseType easeType = EaseType::easeOutExpo;
  LoopType loopType = LoopType::none;
  bool isLocal = false;  // move and rotate in the parent's space (scale always is)
  // Called by name when a run ends (every run, for the looping kinds).
  std::string onComplete;
  Ref<GameObject> onCompleteTarget;  // default: the tweened object
  Value onCompleteParams;
};

class TweenState {
 public:
  enum class Kind { Move, Scale, Rotate };
  bool done() const { return _done; }
  Kind kind() const { return _kind; }

 private:
  friend class TweenRunner;
  Kind _kind = Kind::Move;
  Ref<GameObject> _target;
  TweenArgs _args;
  glm::vec3 _from{0.0f};
  bool _fromSet = false;
  float _elapsed = 0;
  float _delayLeft = 0;
  bool _reverse = false;
  bool _done = false;
};
using TweenHandle = std::shared_ptr<TweenState>;

// Moves, scales or rotates objects over time; stepped once per frame by the
// World. A new tween of one kind replaces a running one of the same kind on
// the same object. On an object inactive in the hierarchy, a tween that ends
// is completed at the next step and a looping one is held (and not running).
class TweenRunner {
 public:
  TweenHandle moveTo(GameObject& target, TweenArgs args);
  TweenHandle scaleTo(GameObject& target, TweenArgs args);
  TweenHandle rotateTo(GameObject& target, TweenArgs args);
  void stop(const GameObject& target);
  void stop(const TweenHandle& tween);
  // The tweens under way on the target; none while it is inactive.
  std::size_t running(const GameObject& target) const;
  // Whether any tween is running, on any object.
  bool anyRunning() const;
  // Ends the target's running, non-looping tweens now, as if their time had
  // run out: the final value is written and the completion is called.
  void complete(const GameObject& target);

  void step(float deltaTime);

 private:
  TweenHandle add(TweenState::Kind kind, GameObject& target, TweenArgs args);
  // Writes the final value, marks the tween done and calls its completion.
  static void finish(TweenState& tween, GameObject& target);
  static glm::vec3 read(const TweenState& tween, GameObject& target);
  static void write(const TweenState& tween, GameObject& target, const glm::vec3& value);
  static glm::vec3 interpolate(const TweenState& tween, float progress);

  std::vector<TweenHandle> _tweens;
};

}  // namespace engine
