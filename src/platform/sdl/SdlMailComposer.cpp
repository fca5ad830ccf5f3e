#include "platform/sdl/SdlMailComposer.h"

#include "engine/Log.h"

namespace platform {

bool SdlMailComposer::compose(const std::string& address, const std::string& subject,
                              const std::string& body) {
  const std::string url = mailtoUrl(address, subject, body);
  if (url.empty()) {
    engine::Log::warning(
        "refused to write a mail to an address that is not a plain e-mail address");
    return false;
  }
  // The desktop opens mailto: links with the same opener as web links.
  return _opener.openUrl(url);
}

}  // namespace platform
