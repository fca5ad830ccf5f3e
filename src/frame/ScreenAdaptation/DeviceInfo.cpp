/*
 * Reads the screen anew on each call and compares strictly, so exactly 250 dpi or 3 : 2 answers
 * false.
 */
#include "frame/ScreenAdaptation/DeviceInfo.h"

#include "engine/Services.h"

namespace frame {

bool DeviceInfo::checkLetinaDisplay() {
  return engine::Services::deviceInfo().screen().dpi > 250.0f;
}

bool DeviceInfo::checkWideDisplay() {
  const engine::ScreenInfo s = engine::Services::deviceInfo().screen();
  return s.height > 0 && static_cast<float>(s.width) / static_cast<float>(s.height) > 1.5f;
}

}  // namespace frame
