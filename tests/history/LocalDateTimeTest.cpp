// The stored time: the exact "MM/dd/yyyy HH:mm:ss" shape, real calendar
// dates only, and the long date of the diagnostics.

#include "history/LocalDateTime.h"

#include <gtest/gtest.h>

namespace {

using history::LocalDateTime;

TEST(LocalDateTime, ParsesAndFormatsTheStoredShape) {
  const std::pair<const char*, LocalDateTime> cases[] = {
      {"03/07/2019 21:05:09", {2019, 3, 7, 21, 5, 9}},
      {"01/01/0001 00:00:00", {1, 1, 1, 0, 0, 0}},
      {"12/31/9999 23:59:59", {9999, 12, 31, 23, 59, 59}},
      {"02/29/2020 12:00:00", {2020, 2, 29, 12, 0, 0}},
      {"02/29/2000 12:00:00", {2000, 2, 29, 12, 0, 0}},
  };
  for (const auto& [text, time] : cases) {
    EXPECT_EQ(LocalDateTime::parse(text), time) << text;
    EXPECT_EQ(time.format(), text);
  }
}

TEST(LocalDateTime, RefusesAnythingElse) {
  const char* refused[] = {
      "02/29/2019 12:00:00",  // not a leap year
      "02/29/1900 12:00:00",  // nor is 1900
      "04/31/2019 12:00:00",  // April has 30 days
      "13/01/2019 12:00:00",  "00/10/2019 12:00:00", "01/00/2019 12:00:00",
      "01/01/0000 12:00:00",  // there is no year 0
      "01/01/2019 24:00:00",  "01/01/2019 23:60:00", "01/01/2019 23:59:60",
      "1/07/2019 21:05:09",    // two-digit month
      "03/07/19 21:05:09",     // four-digit year
      "03/07/2019 9:05:09",    // two-digit hour
      "03/07/2019 21:05",      // seconds are there
      "03/07/2019 21:05:09 ",  // nothing after them
      "03/07/2019T21:05:09",   // one space
      "03-07-2019 21:05:09",  "+3/07/2019 21:05:09", "03/07/2019 21:05:09.750", "",
  };
  for (const char* text : refused) EXPECT_FALSE(LocalDateTime::parse(text)) << text;
}

TEST(LocalDateTime, NowIsARealTimeInWholeSeconds) {
  const LocalDateTime now = LocalDateTime::now();
  EXPECT_TRUE(now.isValid());
  EXPECT_GE(now.year, 2024);
  EXPECT_EQ(LocalDateTime::parse(now.format()), now);
}

TEST(LocalDateTime, LongDateNamesTheWeekday) {
  EXPECT_EQ((LocalDateTime{2019, 3, 7, 21, 5, 9}.longDate()), "Thursday, March 7, 2019");
  EXPECT_EQ((LocalDateTime{2024, 2, 29, 0, 0, 0}.longDate()), "Thursday, February 29, 2024");
  EXPECT_EQ((LocalDateTime{2000, 1, 1, 0, 0, 0}.longDate()), "Saturday, January 1, 2000");
}

}  // namespace
