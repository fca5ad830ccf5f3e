#pragma once

#include <string>
#include <string_view>

// Mail links as the desktop's mail apps read them: plain text work with no
// window system, shared by the mail composer and the share service.
namespace platform {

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
