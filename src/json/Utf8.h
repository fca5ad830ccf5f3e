#pragma once

#include <cstddef>
#include <string_view>

// Strict UTF-8 (RFC 3629) for the JSON module: no overlong forms, no
// surrogates, nothing above U+10FFFF. The JSON text we write and accept must
// be valid UTF-8 as a whole, so the module checks it to this standard.
namespace json::utf8 {

// The length (1 to 4) of the well-formed character that starts at `at`;
// 0 when the bytes there are no well-formed character (or `at` is at the end).
std::size_t sequenceLength(std::string_view text, std::size_t at);

// The offset of the first byte that is not part of a well-formed character;
// std::string_view::npos when the whole text is valid.
std::size_t firstInvalid(std::string_view text);

}  // namespace json::utf8
