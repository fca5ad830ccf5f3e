#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// The version server's answer: pieces split at "<BR>" and "<br>" (empty
// pieces kept), each piece its key followed by its value, in a fixed order.
// Every piece is checked for its key, and the parts are read on their own:
// a bad version piece leaves the maintenance notice readable. What could
// not be read is empty, with the reason in `problems`.
struct VersionAnswer {
  // The pieces as the server sent them.
  static std::vector<std::string_view> split(std::string_view body);
  // The value of piece `index` when it starts with `key`, the blanks (space,
  // tab, CR, LF) around the piece and around the value trimmed; empty (with a
  // problem noted) otherwise.
  static std::optional<std::string> value(const std::vector<std::string_view>& pieces,
                                          std::size_t index, std::string_view key,
                                          std::vector<std::string>& problems);
  static VersionAnswer parse(std::string_view body);

  // The text with every '.' removed.
  static std::string withoutDots(std::string_view version);
  // The dot-less version text as a number: digits only, at least one,
  // fitting 63 bits.
  static std::optional<std::int64_t> versionNumber(std::string_view dotless);
  // "NO" exactly, once the blanks at its ends are gone.
  static bool isNo(std::string_view value);
  // The server's text as a label shows it: each control character but the
  // line break a space (a NUL would end the text there, a tab or an escape
  // draw as nothing the user can read).
  static std::string shownText(std::string_view text);

  struct Versions {
    std::string now;         // VERSION, dotted
    std::string allowLower;  // ALLOW_LOWER, dotted
  };
  struct Pages {
    std::string bonus;     // BONUS_PAGE: "NO" or an address
    std::string whatsNew;  // WHATS_NEW: "NO" or an address
  };

  std::optional<Versions> versions;
  std::optional<std::string> maintenance;  // "NO" or the notice
  // Read only when the maintenance piece was "NO" and the advertisement
  // pieces carry their keys.
  std::optional<Pages> pages;
  std::vector<std::string> problems;
};

}  // namespace services
