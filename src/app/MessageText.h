#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// How much of an offending command-line value a message shows.
inline constexpr std::size_t kMessageQuoteLength = 32;

// `text` in double quotes for an error message on stderr: the message stays
// valid UTF-8 and on one line whatever the text holds. Bytes that are not
// UTF-8, and control characters, are written as \xNN; '"' and '\' get a
// backslash; past kMessageQuoteLength characters the text is cut with "…".
std::string quotedForMessage(std::string_view text);

// The character that starts at `at` (one to four bytes of UTF-8, or one byte
// that is not UTF-8) in single quotes, escaped as quotedForMessage does.
std::string characterForMessage(std::string_view text, std::size_t at);

}  // namespace app
