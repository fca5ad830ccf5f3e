#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace json {

// JSON strings as this module writes them: '"', '\\' and the control
// characters below U+0020 are escaped (\" \\ \b \f \n \r \t, the others as
// \u00XX); every other character, non-ASCII included, is written as its own
// UTF-8 bytes. A byte that is not part of well-formed UTF-8 is written as
// U+FFFD, so the output is always valid JSON in valid UTF-8, whatever the input.

// Appends `text` as a JSON string literal, quotes included.
void appendQuoted(std::string& out, std::string_view text);

// The text as a JSON string literal, quotes included.
std::string jsonQuote(std::string_view text);

// Writes one JSON value compactly, putting the commas in. The caller keeps
// the nesting balanced and gives each member of an object a key.
class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view name);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(int number);
  JsonWriter& value(bool flag);
  // A 64-bit whole number (amounts); a name of its own, so that no caller's
  // other integer type becomes ambiguous between the two.
  JsonWriter& number(std::int64_t number);
  JsonWriter& null();
  const std::string& text() const { return _out; }

 private:
  void beforeValue();
  void open(char bracket);
  void close(char bracket);

  std::string _out;
  std::vector<bool> _hasItems;  // per open container: something was written in it
  bool _afterKey = false;
};

}  // namespace json
