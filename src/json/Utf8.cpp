/*
 * Checks UTF-8 one character at a time: sequenceLength judges the lead byte and its continuation
 * bytes, and firstInvalid walks a whole text with it.
 */
#include "json/Utf8.h"

namespace json::utf8 {

namespace {

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

}  // namespace

std::size_t sequenceLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const std::size_t left = text.size() - at;
  const unsigned char lead = s[0];
  if (lead < 0x80) return 1;
  // The second byte's range depends on the lead (Table 3-7 of the Unicode
  // standard): this is what rules out overlongs, surrogates and > U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (inRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    length = 3;
    // For example, E0 80 80 would be an overlong U+0000, and ED A0 80 the surrogate U+D800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (inRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length is tested first, so s[1] and the bytes after it are read only when the text holds
  // them.
  if (left < length || !inRange(s[1], low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!inRange(s[i], 0x80, 0xBF)) return 0;
  return length;
}

std::size_t firstInvalid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(text, i);
    // This is the lead byte's offset even when a later byte is the wrong one: 41 E2 28 gives 1.
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace json::utf8
