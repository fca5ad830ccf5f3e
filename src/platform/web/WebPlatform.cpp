#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

// A new tab, with noopener so the page opened cannot reach back into this one.
EM_JS(int, sb_open_url, (const char* url), {
  try {
    const opened = window.open(UTF8ToString(url), '_blank', 'noopener');
    // With noopener the browser hands back null even when it opened the tab;
    // only a thrown error (a blocked pop-up) says otherwise.
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, sb_languages, (), {
  const list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                    : [navigator.language || ''];
  const text = list.join(',');
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, sb_touch_screen, (), {
  return (navigator.maxTouchPoints || 0) > 0 || matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

namespace platform {

bool isOpenableUrl(const std::string& url) {
  if (url.rfind("mailto:", 0) == 0) {
    for (unsigned char c : url)
      if (c <= 0x20 || c == 0x7f) return false;
    return url.size() > 7;
  }
  return engine::isWebUrl(url);
}

namespace {

bool openInBrowser(const std::string& url) {
  if (!isOpenableUrl(url)) {
    engine::Log::warning("refused to open an address that is not http, https or mailto");
    return false;
  }
  return sb_open_url(url.c_str()) != 0;
}

}  // namespace

bool WebUrlOpener::openUrl(const std::string& url) { return openInBrowser(url); }

bool WebMailComposer::compose(const std::string& address, const std::string& subject,
                              const std::string& body) {
  if (!engine::isPlainEmailAddress(address)) return false;
  return openInBrowser("mailto:" + address + "?subject=" + engine::percentEncode(subject) +
                       "&body=" + engine::percentEncode(body));
}

std::string WebDeviceInfo::preferredLanguage() const {
  if (!forcedLanguage().empty()) return forcedLanguage();
  char* list = sb_languages();
  std::string languages(list);
  std::free(list);
  // The browser's first choice, as SDL gives the desktop's.
  return languages.substr(0, languages.find(','));
}

bool WebDeviceInfo::opensScreenKeyboard() const { return sb_touch_screen() != 0; }

WebDataFolder::WebDataFolder() {
  std::error_code error;
  std::filesystem::create_directories("/data", error);
}

}  // namespace platform
