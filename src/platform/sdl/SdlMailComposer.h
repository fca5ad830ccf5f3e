#pragma once

#include <string>

#include "engine/Platform.h"
#include "platform/desktop/MailtoLink.h"
#include "platform/sdl/SdlPlatform.h"

namespace platform {

// The desktop's mail composer: a mailto: link opened with the desktop's
// opener, which hands it to the user's mail app.
class SdlMailComposer final : public engine::MailComposer {
 public:
  bool compose(const std::string& address, const std::string& subject,
               const std::string& body) override;

 private:
  SdlUrlOpener _opener;
};

}  // namespace platform
