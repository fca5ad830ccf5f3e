#pragma once

#include <string>
#include <utility>

#include "engine/Platform.h"

namespace platform {

// What the desktop's and the browser's device reports share: the screen is
// the one the window (or the page's canvas) reports, set as it changes, and
// the language may be forced (--lang); otherwise each asks its own system.
class ScreenDeviceInfo : public engine::DeviceInfo {
 public:
  engine::ScreenInfo screen() const override { return _screen; }
  void setScreen(const engine::ScreenInfo& screen) { _screen = screen; }
  void forceLanguage(std::string tag) { _forced = std::move(tag); }

 protected:
  // Empty unless a language was forced.
  const std::string& forcedLanguage() const { return _forced; }

 private:
  engine::ScreenInfo _screen;
  std::string _forced;
};

}  // namespace platform
