#include "platform/sdl/SdlMailComposer.h"

#include "engine/Log.h"

namespace platform {

namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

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

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string mailtoUrl(std::string_view address, std::string_view subject, std::string_view body) {
  if (!engine::isPlainEmailAddress(address)) return {};
  return "mailto:" + std::string(address) + "?subject=" + percentEncode(oneLine(subject)) +
         "&body=" + percentEncode(crlf(body));
}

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
