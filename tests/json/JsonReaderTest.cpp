// The reader: which documents and strings it accepts, what it reports for
// the ones it refuses, and the fixed-member objects the history reads.

#include "json/JsonReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

// The document's root read as a string, or the error.
struct StringRead {
  bool ok;
  std::string text;
  std::string error;
};
StringRead readString(std::string_view document) {
  json::Reader reader;
  StringRead result{};
  // The callback's result decides the read as well, so a root that is not a string fails here just
  // as bad JSON does.
  result.ok = reader.read(
      document, [&](json::Value& root) { return root.getString(result.text); }, &result.error);
  return result;
}

TEST(JsonReader, AcceptsValidDocuments) {
  const char* documents[] = {
      "[]",
      "{}",
      " [ 1 , -2.5e3 , 0 , -0 , 1E+2 , true , false , null ] ",
      "{\"a\":{\"b\":[[],{}]},\"\":\"\"}",
      "\"text\"",
      "true",
      "null",
      "-12",
      "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u00e9\\ud83d\\ude00\"]",
      "[\"caf\xc3\xa9 \xe7\x89\x8c\xe9\x9d\xb4 \xf0\x9f\x91\x8d\"]",
      "\n\t\r [1]\n",
      "{\"a\":1,\"a\":2}",  // repeated names are valid JSON; readMembers refuses them
  };
  for (const char* document : documents) {
    std::string error;
    EXPECT_TRUE(json::validate(document, &error)) << document << ": " << error;
  }
  std::string error;
  // 512 levels is the deepest nesting allowed; the next test has 513 refused.
  EXPECT_TRUE(json::validate(std::string(512, '[') + std::string(512, ']'), &error)) << error;
}

// Each refusal has to give a byte offset, and where a case names a reason the message must hold
// that too. Offsets count from 0: in the case with "ok" and a cut-off character, seven bytes come
// before the bad one, so it is reported at byte 7. The 100000 open brackets must stop at the depth
// limit, before their missing ends matter.
TEST(JsonReader, RefusesInvalidDocumentsAndSaysWhere) {
  struct Case {
    std::string document;
    std::string says;
  };
  const Case cases[] = {
      {"", "Empty"},
      {"   ", "Empty"},
      {"[1,2", ""},
      {"[1,2]]", ""},
      {"[1,]", ""},
      {"{\"a\":1,}", ""},
      {"{\"a\" 1}", ""},
      {"{1:2}", ""},
      {"[1 2]", ""},
      {"[01]", "number"},
      {"[1.]", "number"},
      {"[.5]", ""},
      {"[+1]", ""},
      {"[tru]", "at byte 1"},
      {"[nul]", ""},
      {"[True]", ""},
      {"[\"abc", "never closed"},
      {"[\"a\x01\"]", "unescaped"},
      {"[\"\\x\"]", "string"},
      {"[\"\\u12\"]", "string"},
      {"[\"\\ud800\"]", "string"},         // lone high surrogate
      {"[\"\\udc00\"]", "string"},         // lone low surrogate
      {"[\"\\ud800\\u0041\"]", "string"},  // high surrogate, then no low one
      {"[1] [2]", "after the value"},
      {"true false", "trailing"},
      {"\xef\xbb\xbf[]", ""},  // a byte order mark is no JSON
      {"[\"\xff\"]", "invalid UTF-8"},
      {"[\"ok\",\"\xc3\"]", "at byte 7: invalid UTF-8"},       // cut short
      {"[\"\xc0\xaf\"]", "at byte 2: invalid UTF-8"},          // overlong '/'
      {"[\"\xed\xa0\x80\"]", "at byte 2: invalid UTF-8"},      // encoded surrogate
      {"[\"\xf4\x90\x80\x80\"]", "at byte 2: invalid UTF-8"},  // above U+10FFFF
      {std::string(513, '[') + std::string(513, ']'), "nested deeper than 512"},
      {std::string(100000, '['), "nested deeper than 512"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(json::validate(c.document, &error)) << c.document;
    EXPECT_THAT(error, HasSubstr("at byte ")) << c.document;
    EXPECT_THAT(error, HasSubstr(c.says)) << c.document;
  }
}

TEST(JsonReader, UnescapesEveryKindOfString) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("plain")", "plain"},
      {R"("")", ""},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0041\u00e9\u4e2d\uFFFD")", "A\xc3\xa9\xe4\xb8\xad\xef\xbf\xbd"},
      {R"("a\u0000b")", std::string("a\0b", 3)},
      {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"},  // a surrogate pair is one character
      {"\"\xe7\x89\x8c \xf0\x9f\x91\x8d\"", "\xe7\x89\x8c \xf0\x9f\x91\x8d"},
  };
  for (const auto& [document, text] : cases) {
    StringRead read = readString(document);
    EXPECT_TRUE(read.ok) << document << ": " << read.error;
    EXPECT_EQ(read.text, text) << document;
  }
}

TEST(JsonReader, ScalarsHaveTheirTypes) {
  json::Reader reader;
  std::string error;
  std::vector<std::uint64_t> numbers;
  EXPECT_TRUE(reader.read(
      "[0,2,18446744073709551615]",
      [&](json::Value& root) {
        // emplace_back() adds a zero and returns a reference to it, which getUInt fills before the
        // next element can make the vector move.
        return root.forEachElement(
            [&](json::Value& v) { return v.getUInt(numbers.emplace_back()); });
      },
      &error))
      << error;
  EXPECT_EQ(numbers, (std::vector<std::uint64_t>{0, 2, 18446744073709551615u}));

  // The written form counts, not the value: 1.0 and 1e0 equal 1 and are still refused. The last
  // case is one more than the largest 64-bit value and must fail, not wrap to 0.
  const std::pair<const char*, const char*> refused[] = {
      {"-1", "unsigned integer"},    {"1.0", "unsigned integer"},  {"1e0", "unsigned integer"},
      {"\"1\"", "unsigned integer"}, {"true", "unsigned integer"}, {"18446744073709551616", ""}};
  // One reader serves the whole loop, so a failed read must leave nothing behind that upsets the
  // next.
  for (const auto& [document, says] : refused) {
    std::uint64_t n = 0;
    EXPECT_FALSE(reader.read(
        document, [&](json::Value& root) { return root.getUInt(n); }, &error))
        << document;
    EXPECT_THAT(error, HasSubstr(says)) << document;
  }
  // Numbers, quoted words and null do not turn into a bool.
  for (const char* document : {"1", "\"true\"", "null", "0"}) {
    bool flag = false;
    EXPECT_FALSE(reader.read(
        document, [&](json::Value& root) { return root.getBool(flag); }, &error))
        << document;
    EXPECT_THAT(error, HasSubstr("expected true or false")) << document;
  }
}

// The order here sets the index handed to the readMembers callback: a is 0, bb is 1 and ccc is 2.
const json::MemberNames kNames = {"a", "bb", "ccc"};

// Reads {"a":int,"bb":int,"ccc":int} in any order into values.
bool readFixed(std::string_view document, std::array<std::uint64_t, 3>& values,
               std::string* error) {
  json::Reader reader;
  return reader.read(
      document,
      [&](json::Value& root) {
        // The index follows kNames, not the document, so a leading ccc still goes to values[2].
        // Returning getUInt's result makes a wrong value fail the whole read.
        return root.readMembers(kNames, [&](std::size_t index, json::Value& member) {
          return member.getUInt(values[index]);
        });
      },
      error);
}

TEST(JsonReader, FixedMembersComeInAnyOrderEachOnce) {
  std::array<std::uint64_t, 3> values{};
  std::string error;
  EXPECT_TRUE(readFixed(R"({"ccc":3,"a":1,"bb":2})", values, &error)) << error;
  EXPECT_EQ(values, (std::array<std::uint64_t, 3>{1, 2, 3}));
  // A name may be written with escapes; it is the same name.
  EXPECT_TRUE(readFixed(R"({"\u0061":4,"b\u0062":5,"ccc":6})", values, &error)) << error;
  EXPECT_EQ(values, (std::array<std::uint64_t, 3>{4, 5, 6}));

  const std::pair<const char*, const char*> refused[] = {
      {R"({"a":1,"bb":2})", "missing member \"ccc\""},
      {R"({"a":1,"bb":2,"ccc":3,"a":1})", "at byte 22: member \"a\" appears twice"},
      {R"({"a":1,"\u0061":1,"bb":2,"ccc":3})", "member \"a\" appears twice"},
      {R"({"a":1,"bb":2,"ccc":3,"d":4})", "at byte 22: unknown member \"d\""},
      {R"({"a":1,"b":2,"ccc":3})", "unknown member \"b\""},
      {R"({"a":1,"bbb":2,"ccc":3})", "unknown member \"bbb\""},
      {R"({"A":1,"bb":2,"ccc":3})", "unknown member \"A\""},
      {R"([1,2,3])", "expected an object"},
      {R"({"a":1,"bb":"2","ccc":3})", "at byte 12: expected an unsigned integer"},
  };
  for (const auto& [document, says] : refused) {
    EXPECT_FALSE(readFixed(document, values, &error)) << document;
    EXPECT_THAT(error, HasSubstr(says)) << document;
  }
}

// Reads an array of {"on":bool,"n":uint} records as (on, n) pairs.
bool readRecords(std::string_view document, std::vector<std::pair<bool, std::uint64_t>>& out,
                 std::string* error) {
  // The two lists run in step: types[0] is for on and types[1] for n.
  static const json::MemberNames names = {"on", "n"};
  static constexpr json::Scalar types[] = {json::Scalar::Bool, json::Scalar::UInt};
  json::Reader reader;
  return reader.read(
      document,
      [&](json::Value& root) {
        // The values come in the order of names whatever order the record has, with the bool as a
        // number, so 0 is false. out is appended to and not cleared.
        return root.forEachRecord(names, types, [&](std::span<const std::uint64_t> values) {
          out.emplace_back(values[0] != 0, values[1]);
          // True lets the read go on; this callback has nothing of its own to refuse.
          return true;
        });
      },
      error);
}

TEST(JsonReader, RecordsOfScalarsAreCheckedLikeFixedMembers) {
  std::vector<std::pair<bool, std::uint64_t>> records;
  std::string error;
  ASSERT_TRUE(readRecords(R"([{"on":true,"n":7},{"n":0,"on":false},{"\u006e":9,"on":true}])",
                          records, &error))
      << error;
  EXPECT_EQ(records,
            (std::vector<std::pair<bool, std::uint64_t>>{{true, 7}, {false, 0}, {true, 9}}));
  // An empty array is valid and adds no record; the three earlier entries are still in the vector.
  EXPECT_TRUE(readRecords("[]", records, &error)) << error;

  // The type is checked where the value starts: in the first case the 1 after "on": is byte 7, in
  // the second the true after "n": is byte 16.
  const std::pair<const char*, const char*> refused[] = {
      {R"([{"on":1,"n":7}])", "at byte 7: expected true or false"},
      {R"([{"on":true,"n":true}])", "at byte 16: expected an unsigned integer"},
      {R"([{"on":true,"n":-7}])", "expected an unsigned integer"},
      {R"([{"on":true}])", "missing member \"n\""},
      {R"([{"on":true,"n":1,"on":true}])", "member \"on\" appears twice"},
      {R"([{"on":true,"n":1,"x":[]}])", "unknown member \"x\""},
      {R"([{"on":true,"n":1},2])", "expected an object"},
      {R"({"on":true,"n":1})", "expected an array"},
  };
  for (const auto& [document, says] : refused) {
    EXPECT_FALSE(readRecords(document, records, &error)) << document;
    EXPECT_THAT(error, HasSubstr(says)) << document;
  }
}

TEST(JsonReader, ACallbackCanRefuseWithItsOwnMessage) {
  json::Reader reader;
  std::string error;
  EXPECT_FALSE(reader.read(
      "[1,7]",
      [](json::Value& root) {
        return root.forEachElement([](json::Value& v) {
          std::uint64_t n = 0;
          // getUInt goes first, so a value of the wrong type keeps its own message. 1 passes as
          // less than 5; 7 reaches fail(), which sets the message and makes the callback false,
          // and that fails the read.
          return v.getUInt(n) && (n < 5 || v.fail("too big"));
        });
      },
      &error));
  EXPECT_THAT(error, HasSubstr("too big"));
  // The same reader reads the next document afresh.
  EXPECT_TRUE(reader.read(
      "[1]", [](json::Value& root) { return root.skip(); }, &error))
      << error;
}

}  // namespace
