/*
 * Keeps one screen in a function-local optional that current() fills on demand and retake()
 * empties.
 */
#include "ui/DesignScreen.h"

#include <algorithm>
#include <optional>

#include "engine/Services.h"

namespace ui {

namespace {
std::optional<DesignScreen>& held() {
  static std::optional<DesignScreen> screen;
  return screen;
}
}  // namespace

const DesignScreen& DesignScreen::current() {
  auto& screen = held();
  if (!screen) {
    const engine::ScreenInfo info = engine::Services::deviceInfo().screen();
    screen = DesignScreen(info.width > 0 ? static_cast<float>(info.width) : kWidth,
                          info.height > 0 ? static_cast<float>(info.height) : kHeight);
  }
  return *screen;
}

// Destroys the held object, so a reference obtained from current() must not be used after this
// call.
void DesignScreen::retake() {
  held().reset();
}

float DesignScreen::fitScale() const {
  return std::min(widthFactor(), heightFactor());
}

}  // namespace ui
