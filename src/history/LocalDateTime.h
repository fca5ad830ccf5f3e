#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace history {

// A local date and time to the second, with no time zone: when a shoe was
// saved. Stored as "MM/dd/yyyy HH:mm:ss" (for example 03/07/2019 21:05:09).
struct LocalDateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // The local time now, cut to whole seconds.
  static LocalDateTime now();
  // Exactly "MM/dd/yyyy HH:mm:ss": two-digit month and day, four-digit year
  // (0001 to 9999), 24-hour clock; a real calendar date (leap years counted).
  static std::optional<LocalDateTime> parse(std::string_view text);

  // Whether every field is in range and the date exists.
  bool isValid() const;
  // "MM/dd/yyyy HH:mm:ss"; only for a valid value.
  std::string format() const;
  void appendFormatted(std::string& out) const;
  // The long English date, "Thursday, March 7, 2019".
  std::string longDate() const;
  // The list's and viewer's short date, "yyyy/MM/dd tthh:mm" as the en-US
  // culture writes it: 2019/03/07 PM09:05.
  std::string shortDate() const;

  auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace history
