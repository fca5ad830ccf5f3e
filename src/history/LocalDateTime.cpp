/*
 * Converts a date and time between its fields, the fixed 19-character stored text and two display
 * forms. Parsing checks the separators, reads each field by position and leaves the verdict to
 * isValid, so a bad digit and an impossible date are refused in the same place. Writing goes
 * through appendDigits, which pads with zeros so that parse can read the text back.
 */
#include "history/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace history {

namespace {

constexpr std::size_t kFormattedLength = 19;  // "MM/dd/yyyy HH:mm:ss"

// The digits at [at, at + count) as a number; -1 when any is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // The -1 needs no check in parse: isValid accepts no negative field, so one stray character
    // rejects the whole text.
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Fills the buffer from the right, so 7 with a count of 2 becomes "07". The count may be at most
// 4, the buffer's size, and digits beyond the count are lost.
void appendDigits(std::string& out, int value, int count) {
  char buffer[4];
  for (int i = count - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(count));
}

}  // namespace

LocalDateTime LocalDateTime::now() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The C library counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
  if (text.size() != kFormattedLength || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // The fields are declared year first but the text starts with the month, hence the offsets 6, 0
  // and 3.
  const LocalDateTime value{digits(text, 6, 4),  digits(text, 0, 2),  digits(text, 3, 2),
                            digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2)};
  if (!value.isValid()) return std::nullopt;
  return value;
}

bool LocalDateTime::isValid() const {
  using namespace std::chrono;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                            std::chrono::day(unsigned(day))};
  // The ranges above let 02/30 through; the calendar check refuses it, and also 02/29 outside leap
  // years.
  return date.ok();
}

std::string LocalDateTime::format() const {
  std::string out;
  out.reserve(kFormattedLength);
  appendFormatted(out);
  return out;
}

void LocalDateTime::appendFormatted(std::string& out) const {
  appendDigits(out, month, 2);
  out += '/';
  appendDigits(out, day, 2);
  out += '/';
  appendDigits(out, year, 4);
  out += ' ';
  appendDigits(out, hour, 2);
  out += ':';
  appendDigits(out, minute, 2);
  out += ':';
  appendDigits(out, second, 2);
}

std::string LocalDateTime::longDate() const {
  static constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  // An invalid month would index past kMonths, so such a value falls back to the numeric form.
  if (!isValid()) return format();
  const std::chrono::sys_days days{std::chrono::year_month_day{std::chrono::year(year),
                                                               std::chrono::month(unsigned(month)),
                                                               std::chrono::day(unsigned(day))}};
  // c_encoding gives 0 for Sunday, which is the order of kWeekdays.
  const unsigned weekday = std::chrono::weekday(days).c_encoding();
  return std::string(kWeekdays[weekday]) + ", " + kMonths[month - 1] + " " + std::to_string(day) +
         ", " + std::to_string(year);
}

std::string LocalDateTime::shortDate() const {
  // Hours 0 and 12 both show as 12; 21 gives 9, so 21:05 reads PM09:05.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char out[40];
  std::snprintf(out, sizeof out, "%04d/%02d/%02d %s%02d:%02d", year, month, day,
                hour < 12 ? "AM" : "PM", hour12, minute);
  return out;
}

}  // namespace history
