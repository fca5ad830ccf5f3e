/*
 * Divides the camera's size by the screen-to-design ratio of one side: the width where the screen
 * is at least as tall in proportion as the design, otherwise the height. Size 5 on a 1920x1080
 * screen against 960x640 becomes 5 / 1.6875, about 2.96.
 */
#include "frame/ScreenAdaptation/CommonCameraSizeMaker.h"

#include "engine/GameObject.h"
#include "engine/Services.h"

namespace frame {

void CommonCameraSizeMaker::apply() {
  _cam = gameObject().getComponent<engine::Camera>();
  setCameraSize();
}

void CommonCameraSizeMaker::setCameraSize() {
  if (!_cam) return;
  if (!_baseSize || _cam->orthographicSize != _appliedSize) _baseSize = _cam->orthographicSize;
  const engine::ScreenInfo screen = engine::Services::deviceInfo().screen();
  const float sw = static_cast<float>(screen.width);
  const float sh = static_cast<float>(screen.height);
  const float s = *_baseSize;
  const float d = _fDeviceHeight / _fDeviceWidth;
  const float q = sh / sw;
  float size = s;
  if (q == d && _fDeviceHeight == sh)
    size = s;
  else if (q >= d)
    size = s / (sw / _fDeviceWidth);
  else
    size = s / (sh / _fDeviceHeight);
  _cam->orthographicSize = size;
  // Remembered so that the next call can tell this size from one set elsewhere.
  _appliedSize = size;
}

}  // namespace frame
