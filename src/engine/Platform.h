#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens a web page in the system's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // The URL has been checked to be http or https; false when nothing could open it.
  virtual bool openUrl(const std::string& url) = 0;
};

// Ends the app (the frame loop stops after the current frame).
class AppControl {
 public:
  virtual ~AppControl() = default;
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
};

// The folder the app keeps its files in.
class DataFolder {
 public:
  virtual ~DataFolder() = default;
  virtual std::string persistentDataPath() const = 0;
};

struct ScreenInfo {
  int width = 960;
  int height = 640;
  float dpi = 96.0f;
  // The part of the screen not covered by notches or system bars.
  int safeX = 0, safeY = 0, safeWidth = 960, safeHeight = 640;
};

class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The user's preferred language as a tag such as "en", "zh-CN" or "zh-TW";
  // empty when unknown.
  virtual std::string preferredLanguage() const = 0;
  virtual ScreenInfo screen() const = 0;
  // Whether a text field that takes the focus opens an on-screen keyboard
  // over part of the screen (a phone's or tablet's); false where typing is
  // done on a physical keyboard, which covers nothing.
  virtual bool opensScreenKeyboard() const { return false; }
};

// Writes an e-mail with the user's mail app, which the user then sends (the
// phone's mail composer; on the desktop a mailto: link).
class MailComposer {
 public:
  virtual ~MailComposer() = default;
  // The address has been checked to be a plain e-mail address; subject and
  // body are plain text. False when no mail app could be opened.
  virtual bool compose(const std::string& address, const std::string& subject,
                       const std::string& body) = 0;
};

// Whether an address is a plain e-mail address (local@domain.tld with letters,
// digits and . _ + - only), so that nothing in it can add headers or
// recipients to a mail link.
bool isPlainEmailAddress(std::string_view address);

// Whether a URL may be opened: http or https, with a host, and no control
// characters or spaces that could smuggle in anything else.
bool isWebUrl(std::string_view url);

// `text` for a URL's query or a mail link: every byte but A-Z a-z 0-9 - . _ ~
// as %XX (upper-case hex), so UTF-8 is escaped byte by byte and nothing in
// the value can end it or add another parameter.
std::string percentEncode(std::string_view text);

}  // namespace engine
