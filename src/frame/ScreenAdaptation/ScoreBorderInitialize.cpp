/*
 * Turns multi-touch off in the input layer and keeps both policies in statics that outlive the
 * component.
 */
#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"

#include "engine/Input.h"

namespace frame {

void ScoreBorderInitialize::onStarted() {
  _multiTouchEnabled = false;
  engine::Input::setMultiTouchEnabled(false);
  _targetFrameRate = kTargetFrameRate;
}

}  // namespace frame
