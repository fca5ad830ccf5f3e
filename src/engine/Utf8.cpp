/*
 * Reads UTF-8 through a single strict decoder, decode(), and builds the validity check, counting,
 * cutting and replacing on top of it. The loops here advance by the length decode() returns, which
 * is at least one even for ill-formed bytes, so they end on any input and agree on where
 * characters begin.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

}  // namespace

CodePoint decode(std::string_view text, std::size_t at) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const std::size_t left = text.size() - at;
  const unsigned char lead = s[0];
  if (lead < 0x80) return {lead, 1, true};
  // The second byte's range depends on the lead (Table 3-7 of the Unicode
  // standard): this is what rules out overlongs, surrogates and > U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (inRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (inRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {kReplacement, 1, false};
  }
  // The shift leaves the payload bits of the lead: 0x0F for three bytes. E2 82 AC starts with 2,
  // becomes 0x82 after the second byte and 0x20AC after the third.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const bool fits = i < left && (i == 1 ? inRange(s[i], low, high) : inRange(s[i], 0x80, 0xBF));
    // For E2 82 41 the loop stops at i = 2, so two bytes become one replacement and 41 is read
    // again as its own character.
    if (!fits) return {kReplacement, i, false};  // the bytes so far are the maximal subpart
    value = (value << 6) | (s[i] & 0x3F);
  }
  return {value, length, true};
}

std::size_t sequenceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const CodePoint c = decode(text, at);
  return c.valid ? c.length : 0;
}

std::size_t firstInvalid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const CodePoint c = decode(text, i);
    if (!c.valid) return i;
    i += c.length;
  }
  return std::string_view::npos;
}

std::size_t countCharacters(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) i += decode(text, i).length;
  return n;
}

std::string_view firstCharacters(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (std::size_t n = 0; n < characters && end < text.size(); ++n) end += decode(text, end).length;
  return text.substr(0, end);
}

std::string withReplacements(std::string_view text) {
  std::string out;
  // Only a first estimate: one stray byte turns into the three bytes of U+FFFD, so the result can
  // be longer than the text.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode(text, i);
    if (c.valid)
      out.append(text.substr(i, c.length));
    else
      out.append(kReplacementText);
    i += c.length;
  }
  return out;
}

}  // namespace engine::utf8
