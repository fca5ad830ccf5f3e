#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Strict UTF-8 (RFC 3629) for every part of the app: no overlong forms, no
// surrogates, nothing above U+10FFFF. Bytes that are no well-formed character
// read as U+FFFD, one for each maximal subpart (the longest start of a
// sequence that could still have been well-formed, else a single byte): the
// Unicode standard's recommended practice and what browsers do, so the same
// bytes count, cut and show the same way everywhere.
namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr std::string_view kReplacementText = "\xEF\xBF\xBD";

// One character read from the text: its code point (U+FFFD when ill-formed),
// the bytes it takes (at least one) and whether they were well-formed.
struct CodePoint {
  char32_t value;
  std::size_t length;
  bool valid;
};

// The character at `at`, which must be before the end.
CodePoint decode(std::string_view text, std::size_t at = 0);

// The length (1 to 4) of the well-formed character at `at`; 0 when the bytes
// there are none (or `at` is at the end).
std::size_t sequenceLength(std::string_view text, std::size_t at = 0);

// The offset of the first byte that is no part of a well-formed character;
// std::string_view::npos when the whole text is valid.
std::size_t firstInvalid(std::string_view text);

inline bool isValid(std::string_view text) {
  return firstInvalid(text) == std::string_view::npos;
}

// Characters as decode() reads them: each ill-formed subpart counts as one.
std::size_t countCharacters(std::string_view text);

// The longest start of `text` with at most `characters` characters; never
// ends inside one.
std::string_view firstCharacters(std::string_view text, std::size_t characters);

// The text with each ill-formed subpart replaced by U+FFFD.
std::string withReplacements(std::string_view text);

}  // namespace engine::utf8
