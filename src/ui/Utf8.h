#pragma once

#include <cstddef>
#include <string_view>

// Whole characters of UTF-8 text, for the widgets that edit and break it.
namespace ui::utf8 {

inline bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length in bytes of the character `text` starts with; 0 for a broken
// or cut-off sequence.
inline std::size_t characterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
  return length;
}

inline std::size_t countCharacters(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += !isContinuation(c);
  return n;
}

}  // namespace ui::utf8
