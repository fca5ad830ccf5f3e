#pragma once

#include <string>

#include "engine/Platform.h"
#include "platform/desktop/ScreenDeviceInfo.h"

namespace platform {

// Opens an http(s) page in a new browser tab (window.open, with no opener
// handed to the page). The engine has checked the scheme; this checks it
// again, as nothing but http, https and mailto may ever reach window.open.
class WebUrlOpener final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string& url) override;
};

// A mail through the device's mail app: a mailto: link opened by the browser.
class WebMailComposer final : public engine::MailComposer {
 public:
  bool compose(const std::string& address, const std::string& subject,
               const std::string& body) override;
};

// A page cannot close itself: quitting ends the frame loop and leaves the
// last frame on the canvas.
class WebAppControl final : public engine::AppControl {
 public:
  void quit() override { _quit = true; }
  bool quitRequested() const override { return _quit; }

 private:
  bool _quit = false;
};

// The browser's first language from navigator.languages (as the desktop
// takes the system's first) unless one is forced, and the canvas's size in
// device pixels.
class WebDeviceInfo final : public ScreenDeviceInfo {
 public:
  std::string preferredLanguage() const override;
  // A touch screen's browser opens its keyboard over the page.
  bool opensScreenKeyboard() const override;
};

// The page's files live in Emscripten's memory file system under /data: the
// store is in IndexedDB, so nothing kept there must outlive the page.
class WebDataFolder final : public engine::DataFolder {
 public:
  WebDataFolder();
  std::string persistentDataPath() const override { return "/data"; }
};

// Whether `url` may be handed to window.open: http, https or mailto, and no
// control characters or spaces.
bool isOpenableUrl(const std::string& url);

}  // namespace platform
