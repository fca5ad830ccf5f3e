// The one UTF-8 reader: which bytes are characters, how broken bytes are read
// (one U+FFFD per maximal subpart), and counting, cutting and replacing by it.

#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::utf8::CodePoint;

// A plain literal given for bytes ends at its first NUL, so a case with a NUL inside would need a
// string built with its length.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<CodePoint> read;  // what decode() gives, one after another
};

CodePoint ok(char32_t value, std::size_t length) {
  return {value, length, true};
}
// An ill-formed subpart of `length` bytes.
CodePoint bad(std::size_t length = 1) {
  return {0xFFFD, length, false};
}
// `n` bytes each read as a U+FFFD of its own.
std::vector<CodePoint> badBytes(std::size_t n) {
  return std::vector<CodePoint>(n, bad());
}

const std::vector<Case>& cases() {
  // A literal is split where a letter such as "a" follows a hex escape, which would otherwise take
  // it as another digit. E7 89 could still begin a character, so it is one bad subpart of 2 bytes;
  // E0 80 cannot, so each byte is bad by itself.
  static const std::vector<Case> all = {
      {"ASCII", "A", {ok('A', 1)}},
      {"two bytes", "\xC3\xA9", {ok(0xE9, 2)}},
      {"three bytes", "\xE7\x89\x8C", {ok(0x724C, 3)}},
      {"four bytes", "\xF0\x9F\x91\x8D", {ok(0x1F44D, 4)}},
      {"the highest", "\xF4\x8F\xBF\xBF", {ok(0x10FFFF, 4)}},
      {"the last before the surrogates", "\xED\x9F\xBF", {ok(0xD7FF, 3)}},
      {"overlong NUL", "\xC0\x80", badBytes(2)},
      {"overlong three bytes", "\xE0\x80\xAF", badBytes(3)},
      {"surrogate", "\xED\xA0\x80", badBytes(3)},
      {"cut short at the end", "\xE7\x89", {bad(2)}},
      {"cut short before ASCII", std::string("\xF0\x9F\x91") + "a", {bad(3), ok('a', 1)}},
      {"lead alone", "\xC3", {bad()}},
      {"five-byte lead", "\xF8\x88\x80\x80\x80", badBytes(5)},
      {"above U+10FFFF", "\xF4\x90\x80\x80", badBytes(4)},
      {"lone continuations", std::string("\x80\xBF") + "a", {bad(), bad(), ok('a', 1)}},
      {"FF", "\xFF", {bad()}},
  };
  return all;
}

TEST(Utf8, DecodesEachCaseAsTheStandardRecommends) {
  for (const Case& c : cases()) {
    std::vector<CodePoint> read;
    // The step is the length of the entry just read, so decode() has to give at least 1 for bad
    // bytes too, or the loop would not end.
    for (std::size_t at = 0; at < c.bytes.size(); at += read.back().length)
      read.push_back(engine::utf8::decode(c.bytes, at));
    // Stops the test on a mismatch, since the loop below indexes both lists by one counter.
    ASSERT_EQ(read.size(), c.read.size()) << c.what;
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].value, c.read[i].value) << c.what << " #" << i;
      EXPECT_EQ(read[i].length, c.read[i].length) << c.what << " #" << i;
      EXPECT_EQ(read[i].valid, c.read[i].valid) << c.what << " #" << i;
    }
  }
}

// Validating, counting, cutting and replacing all read the text as decode()
// does, so the same bytes count and show the same everywhere.
TEST(Utf8, EveryOperationAgreesWithDecode) {
  for (const Case& c : cases()) {
    // The expected results are built from the table, not from decode(), so a fault in decode()
    // cannot hide itself here. For F0 9F 91 "a" they are a first bad offset of 0, two characters,
    // and one replacement followed by "a".
    std::string replaced;
    std::size_t firstBad = std::string::npos;
    std::size_t at = 0;
    for (const CodePoint& p : c.read) {
      if (!p.valid && firstBad == std::string::npos) firstBad = at;
      replaced +=
          p.valid ? c.bytes.substr(at, p.length) : std::string(engine::utf8::kReplacementText);
      at += p.length;
    }
    EXPECT_EQ(engine::utf8::firstInvalid(c.bytes), firstBad) << c.what;
    EXPECT_EQ(engine::utf8::isValid(c.bytes), firstBad == std::string::npos) << c.what;
    EXPECT_EQ(engine::utf8::countCharacters(c.bytes), c.read.size()) << c.what;
    EXPECT_EQ(engine::utf8::withReplacements(c.bytes), replaced) << c.what;
    EXPECT_TRUE(engine::utf8::isValid(replaced)) << c.what;
    // Unlike decode(), sequenceLength() gives 0 for an ill-formed start: E7 89 has a decoded
    // length of 2 but a sequence length of 0.
    EXPECT_EQ(engine::utf8::sequenceLength(c.bytes, 0), c.read[0].valid ? c.read[0].length : 0)
        << c.what;
  }
}

TEST(Utf8, CutsOnCharacterBoundaries) {
  // Characters of 1, 2, 3 and 4 bytes, then two bad bytes that count as one each: six in all. A
  // cut at 5 therefore falls between C0 and 80 and keeps C0 as it is, without replacing it.
  const std::string text = "a\xC3\xA9\xE7\x89\x8C\xF0\x9F\x91\x8D\xC0\x80";
  const std::pair<std::size_t, std::string> cuts[] = {
      {0, ""},
      {1, "a"},
      {2, "a\xC3\xA9"},
      {3, "a\xC3\xA9\xE7\x89\x8C"},
      {4, "a\xC3\xA9\xE7\x89\x8C\xF0\x9F\x91\x8D"},
      {5, "a\xC3\xA9\xE7\x89\x8C\xF0\x9F\x91\x8D\xC0"},
      {6, text},
      {99, text},
  };
  for (const auto& [n, expected] : cuts)
    EXPECT_EQ(engine::utf8::firstCharacters(text, n), expected) << n;
  EXPECT_EQ(engine::utf8::sequenceLength(text, text.size()), 0u) << "at the end there is none";
}

}  // namespace
