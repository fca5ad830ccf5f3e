// The writer: how strings are escaped, that every output is valid JSON that
// reads back to the same text, and how the writer separates items.

#include "json/JsonWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/Utf8.h"
#include "json/JsonReader.h"

namespace {

std::string readBack(const std::string& literal) {
  json::Reader reader;
  std::string text, error;
  EXPECT_TRUE(reader.read(
      literal, [&](json::Value& root) { return root.getString(text); }, &error))
      << literal << ": " << error;
  return text;
}

TEST(JsonWriter, EscapesOnlyWhatJsonNeeds) {
  const std::pair<std::string, std::string> cases[] = {
      {"Banker", "\"Banker\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b/c", "\"a\\\\b/c\""},
      {"1\n2\t3\r", "\"1\\n2\\t3\\r\""},
      {"\b\f", "\"\\b\\f\""},
      {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {"caf\xc3\xa9 \xe7\x89\x8c \xf0\x9f\x91\x8d",
       "\"caf\xc3\xa9 \xe7\x89\x8c \xf0\x9f\x91\x8d\""},
  };
  for (const auto& [text, quoted] : cases) {
    EXPECT_EQ(json::jsonQuote(text), quoted);
    EXPECT_EQ(readBack(quoted), text);
  }
}

TEST(JsonWriter, ReplacesEachInvalidUtf8SequenceByTheReplacementCharacter) {
  const std::string fffd = "\xef\xbf\xbd";
  const std::pair<std::string, std::string> cases[] = {
      {"a\xff"
       "b",
       "a" + fffd + "b"},
      {"\xc3", fffd},                                   // cut short at the end
      {"\xe2\x82", fffd},                               // a three-byte start cut short: one
      {"\xc3(", fffd + "("},                            // continuation missing
      {"\xc0\xaf", fffd + fffd},                        // overlong
      {"\xed\xa0\x80", fffd + fffd + fffd},             // an encoded surrogate
      {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {"\x80\xc3\xa9", fffd + "\xc3\xa9"},              // a stray continuation, then a good one
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(json::jsonQuote(text), "\"" + expected + "\"") << text;
  }
}

// Any bytes at all: the output is valid JSON in valid UTF-8, and reads back
// to exactly the input whenever the input was valid UTF-8.
TEST(JsonWriter, AnyBytesMakeAStringThatReadsBack) {
  std::mt19937 random(7);
  const char pieces[][5] = {"a",    "\"",       "\\",           "\n",
                            "\x01", "\xc3\xa9", "\xe7\x89\x8c", "\xf0\x9f\x91\x8d",
                            "\xff", "\xc3",     "\xed\xa0\x80", "/"};
  for (int run = 0; run < 2000; ++run) {
    std::string text;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    const std::string quoted = json::jsonQuote(text);
    ASSERT_EQ(engine::utf8::firstInvalid(quoted), std::string::npos) << quoted;
    const std::string back = readBack(quoted);
    if (engine::utf8::firstInvalid(text) == std::string::npos) {
      EXPECT_EQ(back, text) << quoted;
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const std::string back = readBack(json::jsonQuote(text));
    EXPECT_EQ(back, byte < 0x80 ? text : "\xef\xbf\xbd") << byte;
  }
}

TEST(JsonWriter, SeparatesItemsAndKeys) {
  json::JsonWriter json;
  json.beginObject().key("a").beginArray().value(1).value(true).null().value("x").endArray();
  json.key("b").beginObject().endObject().key("c").beginArray().beginArray().endArray();
  json.beginArray().value(-2).endArray().endArray().key("q\"").value(false).endObject();
  EXPECT_EQ(json.text(), R"({"a":[1,true,null,"x"],"b":{},"c":[[],[-2]],"q\"":false})");
  EXPECT_TRUE(json::validate(json.text(), nullptr));
}

}  // namespace
