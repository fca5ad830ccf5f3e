/*
 * Builds compact JSON by appending to one string. Values, keys and opening brackets first pass
 * through beforeValue, which works out from _hasItems and _afterKey whether a comma is due;
 * strings and keys then go through appendQuoted. Closing brackets skip that step and drop the
 * innermost flag, so each end call needs an earlier begin call still open.
 */
#include "json/JsonWriter.h"

#include "engine/Utf8.h"

namespace json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// True for the bytes that cannot be copied as they are: the ones to escape
// and every non-ASCII byte (checked as UTF-8 before it is copied).
bool needsCare(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

void appendEscape(std::string& out, unsigned char c) {
  out += '\\';
  switch (c) {
    case '"':
      out += '"';
      break;
    case '\\':
      out += '\\';
      break;
    case '\b':
      out += 'b';
      break;
    case '\f':
      out += 'f';
      break;
    case '\n':
      out += 'n';
      break;
    case '\r':
      out += 'r';
      break;
    case '\t':
      out += 't';
      break;
    default:
      out += "u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
  }
}

}  // namespace

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plainFrom = 0;  // start of the run of bytes copied as they are
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!needsCare(c)) {
      ++i;
      continue;
    }
    std::size_t length = 1;
    if (c >= 0x80) {
      const engine::utf8::CodePoint character = engine::utf8::decode(text, i);
      length = character.length;
      if (character.valid) {
        i += length;  // well-formed: stays in the run
        continue;
      }
    }
    // Flushes the run before the byte that needs care. For a"b the run "a" is copied, the escape
    // follows, and plainFrom moves to 2, so that "b" is left for the append after the loop.
    out.append(text.data() + plainFrom, i - plainFrom);
    if (c >= 0x80)
      out += engine::utf8::kReplacementText;
    else
      appendEscape(out, c);
    plainFrom = i += length;
  }
  out.append(text.data() + plainFrom, text.size() - plainFrom);
  out += '"';
}

std::string jsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  appendQuoted(out, text);
  return out;
}

void JsonWriter::beforeValue() {
  // The comma was settled when the key was written, so the value after it takes none.
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (!_hasItems.empty()) {
    if (_hasItems.back()) _out += ',';
    _hasItems.back() = true;
  }
}

void JsonWriter::open(char bracket) {
  beforeValue();
  _out += bracket;
  // Pushed after beforeValue, which must mark the new container as an item of its parent, not of
  // itself.
  _hasItems.push_back(false);
}

void JsonWriter::close(char bracket) {
  _hasItems.pop_back();
  _out += bracket;
}

JsonWriter& JsonWriter::beginObject() {
  open('{');
  return *this;
}
JsonWriter& JsonWriter::endObject() {
  close('}');
  return *this;
}
JsonWriter& JsonWriter::beginArray() {
  open('[');
  return *this;
}
JsonWriter& JsonWriter::endArray() {
  close(']');
  return *this;
}
JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  appendQuoted(_out, name);
  _out += ':';
  _afterKey = true;
  return *this;
}
JsonWriter& JsonWriter::value(std::string_view text) {
  beforeValue();
  appendQuoted(_out, text);
  return *this;
}
JsonWriter& JsonWriter::value(int number) {
  beforeValue();
  _out += std::to_string(number);
  return *this;
}
JsonWriter& JsonWriter::number(std::int64_t number) {
  beforeValue();
  _out += std::to_string(number);
  return *this;
}
JsonWriter& JsonWriter::value(bool flag) {
  beforeValue();
  _out += flag ? "true" : "false";
  return *this;
}
JsonWriter& JsonWriter::null() {
  beforeValue();
  _out += "null";
  return *this;
}

}  // namespace json
