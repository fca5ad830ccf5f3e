/*
 * Advances the time of each enabled clip by its speed times the frame's duration and applies the
 * wrap rule at the clip's end; callers start and stop clips by setting fields on the state that
 * addClip() or state() hands out.
 */
#include "engine/Animation.h"

#include "engine/World.h"

namespace engine {

AnimationState& Animation::addClip(const std::string& name, float length) {
  AnimationState& state = _states[name];
  state.length = length;
  return state;
}

AnimationState* Animation::state(const std::string& name) {
  auto it = _states.find(name);
  return it == _states.end() ? nullptr : &it->second;
}

bool Animation::isPlaying(const std::string& name) const {
  auto it = _states.find(name);
  return it != _states.end() && it->second.enabled;
}

bool Animation::busy() const {
  for (const auto& [name, state] : _states)
    if (state.enabled) return true;
  return false;
}

void Animation::onFrame() {
  const float dt = world().time().deltaTime;
  for (auto& [name, state] : _states) {
    if (!state.enabled) continue;
    state.time += state.speed * dt;
    if (state.wrapMode == WrapMode::Once && state.time >= state.length) {
      state.time = 0;
      state.enabled = false;
    } else if (state.wrapMode == WrapMode::Loop && state.length > 0 && state.time >= state.length) {
      // Carries the overshoot into the next round: with a length of 1, a time of 1.02 goes on from
      // 0.02.
      state.time -= state.length;
    }
  }
}

}  // namespace engine
