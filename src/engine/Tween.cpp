/*
 * Moves, scales and rotates game objects over time. Starting a tween puts a shared state in a
 * list, and each step() advances the states, writes the eased value to the target's transform and
 * sends the completion message at the end of a run. Stopping, replacing or completing a tween only
 * marks it done; step() alone removes entries, after its loop. Messages can therefore start or
 * stop tweens while the list is being walked.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

TweenHandle TweenRunner::moveTo(GameObject& target, TweenArgs args) {
  return add(TweenState::Kind::Move, target, std::move(args));
}
TweenHandle TweenRunner::scaleTo(GameObject& target, TweenArgs args) {
  return add(TweenState::Kind::Scale, target, std::move(args));
}
TweenHandle TweenRunner::rotateTo(GameObject& target, TweenArgs args) {
  return add(TweenState::Kind::Rotate, target, std::move(args));
}

// A new tween replaces an unfinished one of the same kind on the same target, so two never fight
// over one property. The replaced one ends where it is, with no completion message; a move and a
// scale can run side by side.
TweenHandle TweenRunner::add(TweenState::Kind kind, GameObject& target, TweenArgs args) {
  for (auto& t : _tweens)
    if (!t->_done && t->_kind == kind && t->_target.get() == &target) t->_done = true;
  auto tween = std::make_shared<TweenState>();
  tween->_kind = kind;
  tween->_target = &target;
  tween->_delayLeft = std::max(0.0f, args.delay);
  tween->_args = std::move(args);
  // With no receiver named, the completion message goes to the target itself.
  if (!tween->_args.onCompleteTarget) tween->_args.onCompleteTarget = &target;
  _tweens.push_back(tween);
  return tween;
}

// Ends the target's tweens in place: no jump to the end value and no completion message, unlike
// complete().
void TweenRunner::stop(const GameObject& target) {
  for (auto& t : _tweens)
    if (t->_target.get() == &target) t->_done = true;
}

void TweenRunner::stop(const TweenHandle& tween) {
  if (tween) tween->_done = true;
}

bool TweenRunner::anyRunning() const {
  for (const TweenHandle& tween : _tweens)
    if (!tween->_done) return true;
  return false;
}

// An inactive target counts as having none, though its looping tweens are only waiting;
// anyRunning() does count those. Tweens still in their delay are included.
std::size_t TweenRunner::running(const GameObject& target) const {
  if (!target.activeInHierarchy()) return 0;
  return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [&](auto& t) {
    return !t->_done && t->_target.get() == &target;
  }));
}

// Rotations are in degrees, in the same space that write() uses. Scale is always local, whatever
// isLocal says.
glm::vec3 TweenRunner::read(const TweenState& tween, GameObject& target) {
  Transform& t = target.transform();
  switch (tween._kind) {
    case TweenState::Kind::Move:
      return tween._args.isLocal ? t.localPosition : t.position();
    case TweenState::Kind::Scale:
      return t.localScale;
    case TweenState::Kind::Rotate:
      return tween._args.isLocal ? t.localEulerAngles()
                                 : glm::degrees(glm::eulerAngles(t.rotation()));
  }
  return {};
}

void TweenRunner::write(const TweenState& tween, GameObject& target, const glm::vec3& value) {
  Transform& t = target.transform();
  switch (tween._kind) {
    case TweenState::Kind::Move:
      if (tween._args.isLocal)
        t.localPosition = value;
      else
        t.setPosition(value);
      break;
    case TweenState::Kind::Scale:
      t.localScale = value;
      break;
    case TweenState::Kind::Rotate:
      if (tween._args.isLocal)
        t.setLocalEulerAngles(value);
      else
        t.setRotation(glm::quat(glm::radians(value)));
      break;
  }
}

namespace {
// Angles take the short way round.
float angleLerp(float from, float to, float progress) {
  // From 350 to 10 the difference is -340, which becomes 20: halfway gives 360 and the end 370,
  // the same direction as 10. Without this the object would turn 340 degrees backwards.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * progress;
}
}  // namespace

glm::vec3 TweenRunner::interpolate(const TweenState& tween, float progress) {
  const glm::vec3& a = tween._from;
  const glm::vec3& b = tween._args.to;
  if (tween._kind == TweenState::Kind::Rotate)
    return {angleLerp(a.x, b.x, progress), angleLerp(a.y, b.y, progress),
            angleLerp(a.z, b.z, progress)};
  return a + (b - a) * progress;
}

// Jumps to the end value, skipping any delay left. The tween is marked done before the message
// goes out, so a receiver that calls complete() again does not finish it twice.
void TweenRunner::finish(TweenState& tween, GameObject& target) {
  if (!tween._fromSet) tween._from = tween._args.from ? *tween._args.from : read(tween, target);
  tween._fromSet = true;
  write(tween, target, tween._args.to);
  tween._done = true;
  if (!tween._args.onComplete.empty())
    if (GameObject* receiver = tween._args.onCompleteTarget.get())
      receiver->sendMessage(tween._args.onComplete, tween._args.onCompleteParams);
}

void TweenRunner::complete(const GameObject& target) {
  // A copy: a completion may start new tweens.
  const std::vector<TweenHandle> tweens = _tweens;
  for (const TweenHandle& tween : tweens) {
    GameObject* object = tween->_target.get();
    // _done is looked at on each turn because the message from an earlier tween may have stopped
    // this one. Looping tweens have no end to jump to and keep running.
    if (tween->_done || object != &target || tween->_args.loopType != LoopType::none) continue;
    finish(*tween, *object);
  }
}

void TweenRunner::step(float deltaTime) {
  // The count is taken once, so tweens started by a message during this loop first advance in the
  // next step.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the handle, not a reference: a message that starts a tween may reallocate the
    // list.
    TweenHandle tween = _tweens[i];
    GameObject* target = tween->_target.get();
    if (tween->_done) continue;
    // A tween whose target is gone ends without a message, even when the receiver is another
    // object.
    if (!target || target->isDestroyed()) {
      tween->_done = true;
      continue;
    }
    // Nothing is seen of an inactive object: a tween that ends ends now, so
    // that whoever waits for its completion is not held until the object
    // comes back (it may never); a looping one waits.
    if (!target->activeInHierarchy()) {
      if (tween->_args.loopType == LoopType::none) finish(*tween, *target);
      continue;
    }
    float dt = deltaTime;
    if (tween->_delayLeft > 0) {
      tween->_delayLeft -= dt;
      if (tween->_delayLeft > 0) continue;
      // Time beyond the delay goes to the tween: with 0.1 s of delay left and a step of 0.25 s, it
      // starts 0.15 s in.
      dt = -tween->_delayLeft;
    }
    // The start value is read only after the delay, so it is where the object stands then, not
    // where it stood when the tween was added.
    if (!tween->_fromSet) {
      tween->_from = tween->_args.from ? *tween->_args.from : read(*tween, *target);
      tween->_fromSet = true;
    }
    const float duration = std::max(tween->_args.time, 0.0f);
    tween->_elapsed += dt;
    const bool runEnded = tween->_elapsed >= duration;
    // A time of zero or less goes straight to the end value, without dividing by zero.
    float t = duration > 0 ? std::min(tween->_elapsed / duration, 1.0f) : 1.0f;
    // Reversed before easing, so the way back retraces the same curve: a quarter into the return
    // reads the curve at 0.75.
    if (tween->_reverse) t = 1 - t;
    write(*tween, *target, interpolate(*tween, ease(tween->_args.easeType, t)));
    if (!runEnded) continue;

    // The state for the next run is settled before the message below, so a receiver can stop this
    // tween and have that last. Time past the end of a run is not carried into the next.
    switch (tween->_args.loopType) {
      case LoopType::none:
        tween->_done = true;
        break;
      case LoopType::loop:
        tween->_elapsed = 0;
        break;
      case LoopType::pingPong:
        tween->_elapsed = 0;
        tween->_reverse = !tween->_reverse;
        break;
    }
    // Looping tweens send their message at the end of each run, and for pingPong that means each
    // direction.
    if (!tween->_args.onComplete.empty())
      if (GameObject* receiver = tween->_args.onCompleteTarget.get())
        receiver->sendMessage(tween->_args.onComplete, tween->_args.onCompleteParams);
  }
  _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](auto& t) { return t->_done; }),
                _tweens.end());
}

}  // namespace engine
