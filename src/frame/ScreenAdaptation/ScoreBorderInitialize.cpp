#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"

namespace frame {

void ScoreBorderInitialize::onStarted() {
  _multiTouchEnabled = false;
  _targetFrameRate = kTargetFrameRate;
}

}  // namespace frame
