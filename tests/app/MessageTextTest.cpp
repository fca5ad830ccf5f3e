// Values quoted in command-line messages: stderr stays valid UTF-8 text on
// one line, and a huge value is cut.

#include "app/MessageText.h"

#include <gtest/gtest.h>

#include <string>

TEST(MessageText, OffendingValuesAreEscapedAndCut) {
  const std::string longest(app::kMessageQuoteLength, 'a');
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"pro", "\"pro\""},
      {"", "\"\""},
      {"B\xff", "\"B\\xff\""},                   // not UTF-8
      {"\xc3(", "\"\\xc3(\""},                   // a lead byte without its tail
      {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},   // a surrogate
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},        // UTF-8 as it is
      {"a\nb\x1b[31m", "\"a\\x0ab\\x1b[31m\""},  // no line break, no terminal codes
      {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
      {longest, "\"" + longest + "\""},
      {longest + "b", "\"" + longest + "\xE2\x80\xA6\""},
      {std::string(100000, 'x'),
       "\"" + std::string(app::kMessageQuoteLength, 'x') + "\xE2\x80\xA6\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app::quotedForMessage(c.text), c.quoted) << c.quoted;
  }
  // Cut by characters, never inside one.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "\xe7\xa2\xba";  // 確
  std::string cut;
  for (std::size_t i = 0; i < app::kMessageQuoteLength; ++i) cut += "\xe7\xa2\xba";
  EXPECT_EQ(app::quotedForMessage(wide), "\"" + cut + "\xE2\x80\xA6\"");
}

TEST(MessageText, OneCharacterIsShownWhole) {
  EXPECT_EQ(app::characterForMessage("Bx", 1), "'x'");
  EXPECT_EQ(app::characterForMessage("B\xc3\xa9", 1), "'\xc3\xa9'");
  EXPECT_EQ(app::characterForMessage("B\xff", 1), "'\\xff'");
  EXPECT_EQ(app::characterForMessage("B\t", 1), "'\\x09'");
}
