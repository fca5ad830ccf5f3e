#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/FunctionRef.h"

namespace json {

namespace detail {
struct FixedMembers;
struct Node;
struct ReadState;
}  // namespace detail

// The member names of an object with fixed members (Value::readMembers and
// Value::forEachRecord), prepared once: a name of up to 15 bytes without '"' or '\\' is matched
// against the raw key with two word compares. At most 64 names; the views
// must outlive the object (string literals do).
class MemberNames {
 public:
  MemberNames(std::initializer_list<std::string_view> names);

  std::size_t size() const { return _names.size(); }
  std::string_view operator[](std::size_t index) const { return _names[index]; }

 private:
  friend struct detail::FixedMembers;

  // The name and its closing quote as the raw key's first 16 bytes, and
  // which of those bytes count; quick = false for a name that does not fit.
  struct Prepared {
    std::uint64_t bytes[2] = {0, 0};
    std::uint64_t mask[2] = {0, 0};
    bool quick = false;
  };
  std::vector<std::string_view> _names;
  std::vector<Prepared> _prepared;
};

// The types of the members Value::forEachRecord reads.
enum class Scalar : std::uint8_t { Bool, UInt };

// One JSON value of a document being read (see Reader). Values are read
// front to back, each once: a value is gone once it has been read, and a
// container's items must be read in document order inside its callback.
//
// Every call returns false on failure, having recorded the first error of
// the document (what went wrong and the byte offset); a callback that
// returns false stops the read, which then fails. A failure is final: once
// one call failed, no other call on the document succeeds.
class Value {
 public:
  bool getBool(bool& out);
  // An integer without fraction or exponent that fits the type.
  bool getUInt(std::uint64_t& out);
  bool getNull();
  // The unescaped text. The view stays valid until the Reader reads again.
  bool getString(std::string_view& out);
  bool getString(std::string& out);

  // Calls onElement for each element of an array, in order.
  bool forEachElement(FunctionRef<bool(Value&)> onElement);
  // Calls onMember with each member's unescaped name and value, in order.
  bool forEachMember(FunctionRef<bool(std::string_view name, Value&)> onMember);
  // An object with a fixed set of members, in any order: calls onMember with
  // the index of each member's name in `names`. A name not in the list, one
  // given twice or one missing is an error.
  bool readMembers(const MemberNames& names, FunctionRef<bool(std::size_t index, Value&)> onMember);
  // An array of objects whose members are all scalars, checked as
  // readMembers checks (up to 16 names): for each object in order, calls
  // onRecord with values[i] the value of names[i], which must have the type
  // types[i] (a flag as 0 or 1). No call per member, for records read by
  // the hundred thousand.
  bool forEachRecord(const MemberNames& names, std::span<const Scalar> types,
                     FunctionRef<bool(std::span<const std::uint64_t> values)> onRecord);
  // Reads the value through, whatever it is, checking every part of it
  // (containers nested up to 512 deep, as everywhere in the reader).
  // The On-Demand parser checks only what is read, so a value left unread
  // inside a callback is skipped, not checked: call this to check it.
  bool skip();

  // Records the caller's own error at this value ("MarkType must be 0, 1
  // or 2") and returns false.
  bool fail(std::string_view what);

 private:
  friend class Reader;
  Value(detail::Node* node, detail::ReadState* state) : _node(node), _state(state) {}

  detail::Node* _node;
  detail::ReadState* _state;
};

// Reads JSON text with the simdjson On-Demand parser. A document is valid
// JSON (RFC 8259) in valid UTF-8 (RFC 3629), with one value and nothing but
// whitespace after it; \u escapes must name Unicode scalar values (a high
// surrogate escape followed by a low one is one character; a lone surrogate
// is an error). Containers nest at most 512 deep. Errors read as
// "at byte N: what".
//
// A Reader keeps its buffers between reads (reuse one for big documents).
// Not thread-safe; one read at a time.
class Reader {
 public:
  Reader();
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Reads `text` and calls onRoot with its value. True when onRoot returned
  // true and the document was well formed up to its end; otherwise false
  // with *error (if given) set. The text is copied into a padded buffer,
  // unless `readablePastEnd` (bytes the caller's buffer holds after the
  // text, e.g. a string's spare capacity) is at least kPadding: then it is
  // read where it is. After a document over kKeepBytes the buffers it needed
  // (about five times its size) are given back.
  bool read(std::string_view text, FunctionRef<bool(Value&)> onRoot, std::string* error,
            std::size_t readablePastEnd = 0);

  static constexpr std::size_t kPadding = 64;
  static constexpr std::size_t kKeepBytes = 1 << 20;

 private:
  std::unique_ptr<detail::ReadState> _state;
};

// Whether `text` is one valid JSON document; *error says why not.
bool validate(std::string_view text, std::string* error);

}  // namespace json
