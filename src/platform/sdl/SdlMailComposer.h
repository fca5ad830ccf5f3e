#pragma once

#include <string>
#include <string_view>

#include "engine/Platform.h"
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

// "mailto:ADDRESS?subject=...&body=..." with subject and body percent-encoded
// (everything but RFC 3986's unreserved characters); the body's line breaks
// become CRLF, as mail links want them, and the subject's become spaces. Empty when the address is
// not a plain e-mail address.
std::string mailtoUrl(std::string_view address, std::string_view subject, std::string_view body);

// The same link with no recipient: the user picks one in the mail app.
std::string mailtoUrlWithoutRecipient(std::string_view subject, std::string_view body);

// A subject as a mail wants it: one line, its breaks turned into spaces.
std::string oneLineSubject(std::string_view subject);

}  // namespace platform
