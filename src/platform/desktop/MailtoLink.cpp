#include "platform/desktop/MailtoLink.h"

#include "engine/Platform.h"

namespace platform {

namespace {

// Lone "\n" and "\r" become "\r\n".
std::string crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// A subject is one line: its line breaks become spaces, so that no mail app
// can read them as the start of another header.
std::string oneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// The link, its address (if any) checked by the caller.
std::string mailLink(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + std::string(address) + "?subject=" + engine::percentEncode(oneLine(subject)) +
         "&body=" + engine::percentEncode(crlf(body));
}

}  // namespace

std::string mailtoUrl(std::string_view address, std::string_view subject, std::string_view body) {
  if (!engine::isPlainEmailAddress(address)) return {};
  return mailLink(address, subject, body);
}

std::string mailtoUrlWithoutRecipient(std::string_view subject, std::string_view body) {
  return mailLink("", subject, body);
}

std::string oneLineSubject(std::string_view subject) {
  return oneLine(subject);
}

}  // namespace platform
