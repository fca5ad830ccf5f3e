#pragma once

#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

// The playing state of one clip of an Animation player.
struct AnimationState {
  float length = 1;  // seconds
  float time = 0;
  float speed = 1;
  float weight = 0;
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Once;

  // Runs past 1 while a ClampForever clip holds its last frame.
  float normalizedTime() const { return length > 0 ? time / length : 1.0f; }
};

// A player of named clips: it advances the time of each enabled clip state
// every frame. A Once clip stops at its end; ClampForever holds its last frame.
class Animation : public ComponentOf<Animation> {
 public:
  AnimationState& addClip(const std::string& name, float length);
  AnimationState* state(const std::string& name);
  bool isPlaying(const std::string& name) const;
  // A clip that plays moves on every frame.
  bool busy() const override;

 protected:
  void onFrame() override;

 private:
  std::map<std::string, AnimationState> _states;
};

}  // namespace engine
