/*
 * Quotes command-line text for messages one character at a time. Both public functions go through
 * appendCharacter(), so a character looks the same whether quoted alone or within a value.
 */
#include "app/MessageText.h"

#include "engine/Utf8.h"

namespace app {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendByteEscape(std::string& out, unsigned char c) {
  out += "\\x";
  // High half first: 0x1b gives "1", then "b".
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Appends the character at `at` (escaped where needed); returns its length.
std::size_t appendCharacter(std::string& out, std::string_view text, std::size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= 0x80) {
    const std::size_t length = engine::utf8::sequenceLength(text, at);
    // Only this one byte is escaped, so reading picks up again at the next.
    if (length == 0) {
      appendByteEscape(out, c);
      return 1;
    }
    out.append(text.substr(at, length));
    return length;
  }
  if (c < 0x20 || c == 0x7f) {
    appendByteEscape(out, c);
  } else {
    if (c == '"' || c == '\\') out += '\\';
    out += static_cast<char>(c);
  }
  return 1;
}

}  // namespace

std::string quotedForMessage(std::string_view text) {
  const std::string_view shown = engine::utf8::firstCharacters(text, kMessageQuoteLength);
  std::string out = "\"";
  for (std::size_t i = 0; i < shown.size();) i += appendCharacter(out, shown, i);
  // Compares bytes, as firstCharacters() gives a prefix of the text.
  if (shown.size() < text.size()) out += "\xE2\x80\xA6";  // …
  out += '"';
  return out;
}

std::string characterForMessage(std::string_view text, std::size_t at) {
  std::string out = "'";
  // An `at` past the end gives an empty pair of quotes.
  if (at < text.size()) appendCharacter(out, text, at);
  out += '\'';
  return out;
}

}  // namespace app
