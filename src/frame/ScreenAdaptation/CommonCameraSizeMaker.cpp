/*
 * Divides an orthographic camera's size by one screen-to-design ratio: the width's when the screen
 * is in proportion at least as tall as the design, otherwise the height's.
 */
#include "frame/ScreenAdaptation/CommonCameraSizeMaker.h"

#include "engine/GameObject.h"
#include "ui/DesignScreen.h"

namespace frame {

void CommonCameraSizeMaker::apply() {
  _cam = gameObject().getComponent<engine::Camera>();
  setCameraSize();
}

void CommonCameraSizeMaker::setCameraSize() {
  if (!_cam) return;
  if (!_baseSize || _cam->orthographicSize != _appliedSize) _baseSize = _cam->orthographicSize;
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  const float sw = screen.pixelWidth();
  const float sh = screen.pixelHeight();
  const float s = *_baseSize;
  const float d = _fDeviceHeight / _fDeviceWidth;
  // At 1920 by 1080, q is 0.5625 against 0.667, so 1080 / 640 = 1.6875 divides the size.
  const float q = sh / sw;
  float size = s;
  if (q == d && _fDeviceHeight == sh)
    size = s;
  else if (q >= d)
    size = s / (sw / _fDeviceWidth);
  else
    size = s / (sh / _fDeviceHeight);
  _cam->orthographicSize = size;
  _appliedSize = size;
}

}  // namespace frame
