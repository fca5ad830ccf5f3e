#pragma once

#include "engine/Component.h"

namespace frame {

// Sets the app's input and frame-rate policy when it starts. The desktop
// has no switches for either, so the policy is kept here for the app loop
// and the input layer to read.
class ScoreBorderInitialize : public engine::ComponentOf<ScoreBorderInitialize> {
 public:
  static constexpr int kTargetFrameRate = 300;

  static bool multiTouchEnabled() { return _multiTouchEnabled; }
  // Frames per second; -1 until a ScoreBorderInitialize has started (the
  // platform's own pace).
  static int targetFrameRate() { return _targetFrameRate; }

 protected:
  void onStarted() override;

 private:
  static inline bool _multiTouchEnabled = true;
  static inline int _targetFrameRate = -1;
};

}  // namespace frame
