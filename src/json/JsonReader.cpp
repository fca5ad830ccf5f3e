/*
 * Reads JSON through simdjson's On-Demand API, handing values to callbacks while the parser moves
 * forward once over the text, with no tree built. Reader::read pads the text, starts the parser
 * and passes the root to its callback as a Value, whose methods read a scalar or walk a container
 * and wrap each child in turn. Nodes and Values live on the stack, so they are good only inside
 * the callback that receives them. The readers share one ReadState: the first failure sticks
 * there, later reads return false at once, and that false passes up through the callbacks to
 * Reader::read.
 */
#include "json/JsonReader.h"

#include <simdjson.h>

#include <bit>
#include <cstring>

#include "engine/Utf8.h"

namespace json {

namespace od = simdjson::ondemand;

namespace detail {

// The parser, the padded copy of the text and the first error of a read.
struct ReadState {
  od::parser parser;
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  std::string_view text;  // the copy being read, inside buffer
  // Refers to the parser and the text, so it is declared after the parser and is destroyed before
  // it.
  od::document document;
  std::string error;
  bool failed = false;
  int depth = 0;  // containers open through Value

  std::size_t offsetOf(const char* at) const {
    // A null or foreign pointer counts as the end of the text. In [1,x] a pointer to the x gives
    // 3.
    if (at < text.data() || at > text.data() + text.size()) return text.size();
    return static_cast<std::size_t>(at - text.data());
  }
  bool fail(std::size_t offset, std::string_view what) {
    // Only the first error is kept, as it is the innermost and most exact. The outer loops then
    // call fail with "stopped", which shows only when a callback returned false without giving a
    // reason. The result is false so that callers can return it directly.
    if (!failed) {
      failed = true;
      error = "at byte " + std::to_string(offset) + ": ";
      error += what;
    }
    return false;
  }
  bool fail(const char* at, std::string_view what) { return fail(offsetOf(at), what); }
  bool fail(const char* at, simdjson::error_code code) {
    return fail(at, simdjson::error_message(code));
  }

  // The text as simdjson reads it: where it is when the caller's buffer
  // holds the padding simdjson reads past its end, else a copy with zeroed padding.
  simdjson::padded_string_view pad(std::string_view source, std::size_t readablePastEnd) {
    // Nothing is copied here, so the caller's buffer must stay alive and unchanged for the whole
    // read.
    if (readablePastEnd >= simdjson::SIMDJSON_PADDING) {
      text = source;
      return simdjson::padded_string_view(source.data(), source.size(),
                                          source.size() + readablePastEnd);
    }
    const std::size_t needed = source.size() + simdjson::SIMDJSON_PADDING;
    if (needed > capacity) {
      // An eighth is added so that slightly longer texts reuse the buffer: a need of 8000 bytes
      // allocates 9000. The old content is not carried over, since the text is copied in afresh.
      capacity = needed + needed / 8;
      buffer = std::make_unique_for_overwrite<char[]>(capacity);
    }
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!source.empty()) std::memcpy(buffer.get(), source.data(), source.size());
    std::memset(buffer.get() + source.size(), 0, simdjson::SIMDJSON_PADDING);
    text = std::string_view(buffer.get(), source.size());
    return simdjson::padded_string_view(buffer.get(), source.size(), capacity);
  }
};

// What a Value stands for: a value inside the document, or the document
// itself when its root is a scalar (On-Demand reads root scalars from the
// document, not through a value).
// It points at simdjson's own objects, which are not copied: copying them
// costs more than reading a member.
struct Node {
  // One of the two pointers is set. Code tests rootScalar first and follows value only when that
  // is null.
  od::value* value = nullptr;
  od::document* rootScalar = nullptr;

  // Where the value starts, for error messages.
  const char* location() {
    const char* at = nullptr;
    if (rootScalar) {
      std::string_view token;
      // When the token cannot be had, the pointer stays null and offsetOf reports the end of the
      // text.
      if (!rootScalar->raw_json_token().get(token)) at = token.data();
    } else if (value->current_location().get(at)) {
      at = nullptr;
    }
    return at;
  }
};

}  // namespace detail

namespace {

using detail::Node;
using detail::ReadState;

// simdjson keeps state per level up to its own limit (1024; checked only by
// assertions), and skip() recurses: deeper texts are refused before either.
constexpr int kMaxDepth = 512;
// Sizes the stack array of forEachRecord, one 64-bit slot per member.
constexpr std::size_t kMaxRecordMembers = 16;

// Counts a container opened through Value for as long as it is read.
class DepthGuard {
 public:
  explicit DepthGuard(ReadState& state) : _state(state) { ++_state.depth; }
  // Runs on failing returns too, which matters because Reader::read does not set the depth back to
  // 0 between texts.
  ~DepthGuard() { --_state.depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  // The constructor has already counted this container, so the 512th level is still read and the
  // 513th is refused.
  bool tooDeep() const { return _state.depth > kMaxDepth; }

 private:
  ReadState& _state;
};

const std::string kTooDeep = "nested deeper than " + std::to_string(kMaxDepth) + " levels";

std::string quoted(std::string_view name) {
  std::string out = "\"";
  out += name;
  out += '"';
  return out;
}

}  // namespace

// Lets a callback reject a value for its own reasons: the message is recorded with the position,
// and the false is meant to be returned up the chain.
bool Value::fail(std::string_view what) {
  return _state->fail(_node->location(), what);
}

// Scalars are read first and located only when they fail: a value that
// has the wrong type is left where it was.
bool Value::getBool(bool& out) {
  // After a failure the parser is not touched again and `out` keeps its value, so a callback that
  // ignored one false cannot read on from a broken position.
  if (_state->failed) return false;
  const auto error = _node->rootScalar ? _node->rootScalar->get_bool().get(out)
                                       : _node->value->get_bool().get(out);
  if (!error) return true;
  return _state->fail(_node->location(), error == simdjson::INCORRECT_TYPE
                                             ? "expected true or false"
                                             : simdjson::error_message(error));
}

// A negative or fractional number may come back under either of the two codes tested below, so
// both give the same message.
bool Value::getUInt(std::uint64_t& out) {
  if (_state->failed) return false;
  const auto error = _node->rootScalar ? _node->rootScalar->get_uint64().get(out)
                                       : _node->value->get_uint64().get(out);
  if (!error) return true;
  return _state->fail(_node->location(),
                      error == simdjson::INCORRECT_TYPE || error == simdjson::NUMBER_ERROR
                          ? "expected an unsigned integer"
                          : simdjson::error_message(error));
}

bool Value::getNull() {
  if (_state->failed) return false;
  // Located before reading, because a successful read moves the parser on.
  const char* at = _node->location();
  bool isNull = false;
  const auto error = _node->rootScalar ? _node->rootScalar->is_null().get(isNull)
                                       : _node->value->is_null().get(isNull);
  if (error) return _state->fail(at, error);
  // A value of another kind, such as 5, is no simdjson error: it only leaves isNull false, so it
  // is refused here.
  return isNull || _state->fail(at, "expected null");
}

// The view points into memory the parser owns. It must not be used after Reader::read returns,
// since the next read reuses that memory and a large text frees it; the std::string overload makes
// a copy to keep.
bool Value::getString(std::string_view& out) {
  if (_state->failed) return false;
  // Taken first because a bad escape is found only after the parser has stepped past the string
  // token.
  const char* at = _node->location();
  const auto error = _node->rootScalar ? _node->rootScalar->get_string().get(out)
                                       : _node->value->get_string().get(out);
  if (!error) return true;
  return _state->fail(
      at, error == simdjson::INCORRECT_TYPE ? "expected a string" : simdjson::error_message(error));
}

bool Value::getString(std::string& out) {
  std::string_view view;
  if (!getString(view)) return false;
  out.assign(view);
  return true;
}

bool Value::forEachElement(FunctionRef<bool(Value&)> onElement) {
  if (_state->failed) return false;
  const char* at = _node->location();
  od::array array;
  const DepthGuard depth(*_state);
  if (depth.tooDeep()) return _state->fail(at, kTooDeep);
  // rootScalar must be tested first: when it is set, value is null and must not be followed.
  if (_node->rootScalar || _node->value->get_array().get(array))
    return _state->fail(at, "expected an array");
  for (auto element : array) {
    if (const auto error = element.error()) return _state->fail(at, error);
    // Taking the value unchecked is allowed only because the error was tested just above.
    od::value&& item = std::move(element).value_unsafe();
    Node child{&item};
    Value value(&child, _state);
    // The failed flag is tested as well, so a callback that returns true after a failed read still
    // ends the loop.
    if (!onElement(value) || _state->failed) return _state->fail(child.location(), "stopped");
  }
  return !_state->failed;
}

// Members come in the order of the text, and a repeated name is passed on each time; readMembers
// is the one that refuses duplicates.
bool Value::forEachMember(FunctionRef<bool(std::string_view name, Value&)> onMember) {
  if (_state->failed) return false;
  const char* at = _node->location();
  od::object object;
  const DepthGuard depth(*_state);
  if (depth.tooDeep()) return _state->fail(at, kTooDeep);
  if (_node->rootScalar || _node->value->get_object().get(object))
    return _state->fail(at, "expected an object");
  for (auto member : object) {
    if (const auto error = member.error()) return _state->fail(at, error);
    od::field&& field = std::move(member).value_unsafe();
    // raw() points just after the opening quote, so one back is the quote itself, where errors
    // about the key are placed.
    const char* keyAt = field.key().raw() - 1;
    std::string_view name;
    if (const auto error = field.unescaped_key().get(name)) return _state->fail(keyAt, error);
    Node child{&field.value()};
    Value value(&child, _state);
    if (!onMember(name, value) || _state->failed) return _state->fail(keyAt, "stopped");
  }
  return !_state->failed;
}

MemberNames::MemberNames(std::initializer_list<std::string_view> names) : _names(names) {
  _prepared.resize(_names.size());
  for (std::size_t i = 0; i < _names.size(); ++i) {
    const std::string_view name = _names[i];
    Prepared& p = _prepared[i];
    // A quick name must leave room for its closing quote. One holding a quote or backslash is
    // written escaped in JSON, so its raw bytes could not match; it goes through the unescaping
    // path instead.
    p.quick = name.size() < sizeof p.bytes && name.find_first_of("\"\\") == name.npos;
    if (!p.quick) continue;
    unsigned char bytes[sizeof p.bytes] = {}, mask[sizeof p.mask] = {};
    std::memcpy(bytes, name.data(), name.size());
    // The closing quote is part of the match, so a name does not match a longer key that begins
    // with it: "win" is compared as four bytes, and the key "wins" differs at the fourth.
    bytes[name.size()] = '"';
    // Bytes after the quote stay 0 in the mask, so whatever follows the key in the text is
    // ignored.
    std::memset(mask, 0xFF, name.size() + 1);
    // Copied as bytes, just as quickMatch loads the key, so the words compare correctly in either
    // byte order.
    std::memcpy(p.bytes, bytes, sizeof bytes);
    std::memcpy(p.mask, mask, sizeof mask);
  }
}

// The members of a fixed-member object, each matched to its name and
// checked to come once; onMember(index, node) reads each value.
struct detail::FixedMembers {
  template <class OnMember>
  static bool read(Node& node, ReadState& state, const MemberNames& names, OnMember&& onMember);

  // The values are read here, not through Value, so that a record costs no
  // call per member.
  static bool readScalars(Node& node, ReadState& state, const MemberNames& names,
                          std::span<const Scalar> types, std::uint64_t* values) {
    return read(node, state, names, [&](std::size_t index, Node& child) {
      if (types[index] == Scalar::Bool) {
        bool flag = false;
        if (child.value->get_bool().get(flag))
          return state.fail(child.location(), "expected true or false");
        // Stored as 0 or 1, so flags and numbers share one array. The slot follows the position in
        // `names`, not the order in the text.
        values[index] = flag;
        return true;
      }
      if (child.value->get_uint64().get(values[index]))
        return state.fail(child.location(), "expected an unsigned integer");
      return true;
    });
  }

  // The index of the name that the raw (still escaped) key at `raw` is,
  // trying `first` first; names.size() when it is none of the quick ones.
  // The key is followed by at least the padding, so reading 16 bytes is safe.
  static std::size_t quickMatch(const MemberNames& names, const char* raw, std::size_t first) {
    std::uint64_t words[2];
    std::memcpy(words, raw, sizeof words);
    const std::size_t count = names._names.size();
    // Tries every name once, wrapping at the end: with 3 names and first 2 the order is 2, 0, 1. A
    // first equal to count, as after the last member, starts again at 0.
    for (std::size_t n = 0, i = first; n < count; ++n, ++i) {
      if (i >= count) i = 0;
      const MemberNames::Prepared& p = names._prepared[i];
      if (p.quick && ((words[0] ^ p.bytes[0]) & p.mask[0]) == 0 &&
          ((words[1] ^ p.bytes[1]) & p.mask[1]) == 0)
        return i;
    }
    return count;
  }
};

// Requires each name exactly once, in any order; unknown, repeated and missing members all fail
// the read.
template <class OnMember>
bool detail::FixedMembers::read(Node& node, ReadState& state, const MemberNames& names,
                                OnMember&& onMember) {
  if (state.failed) return false;
  // `seen` has one bit per name, so 64 is the most it can track.
  if (names.size() > 64) return state.fail(node.location(), "too many member names");
  od::object object;
  const DepthGuard depth(state);
  if (depth.tooDeep()) return state.fail(node.location(), kTooDeep);
  if (node.rootScalar || node.value->get_object().get(object))
    return state.fail(node.location(), "expected an object");
  std::uint64_t seen = 0;
  std::size_t expected = 0;  // members usually come in the order of `names`
  for (auto member : object) {
    if (const auto error = member.error()) return state.fail(node.location(), error);
    od::field&& field = std::move(member).value_unsafe();
    const od::raw_json_string key = field.key();
    const char* keyAt = key.raw() - 1;
    // A key written plainly matches raw; only an escaped or unknown key (or
    // a long name) pays for unescaping.
    std::size_t index = quickMatch(names, key.raw(), expected);
    if (index == names.size()) {
      std::string_view name;
      if (const auto error = field.unescaped_key().get(name)) return state.fail(keyAt, error);
      for (std::size_t i = 0; i < names.size() && index == names.size(); ++i)
        if (names[i] == name) index = i;
      if (index == names.size()) return state.fail(keyAt, "unknown member " + quoted(name));
    }
    const std::uint64_t bit = std::uint64_t{1} << index;
    if (seen & bit) return state.fail(keyAt, "member " + quoted(names[index]) + " appears twice");
    seen |= bit;
    expected = index + 1;
    Node child{&field.value()};
    if (!onMember(index, child) || state.failed) return state.fail(keyAt, "stopped");
  }
  if (state.failed) return false;
  // Shifting a 64-bit value by 64 is undefined, hence the separate case. Three names give (1 << 3)
  // - 1 = 7.
  const std::uint64_t all =
      names.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << names.size()) - 1;
  if (seen != all) {
    // The count of low one bits is the index of the first name not seen: with names 0 and 2
    // present, seen is binary 101 and the result is 1.
    const auto missing = static_cast<std::size_t>(std::countr_one(seen));
    return state.fail(node.location(), "missing member " + quoted(names[missing]));
  }
  return true;
}

// The callback gets the index in `names` rather than the text of the key, and must read the value
// through the Value it is given.
bool Value::readMembers(const MemberNames& names,
                        FunctionRef<bool(std::size_t index, Value&)> onMember) {
  return detail::FixedMembers::read(*_node, *_state, names, [&](std::size_t index, Node& child) {
    Value value(&child, _state);
    return onMember(index, value);
  });
}

bool Value::forEachRecord(const MemberNames& names, std::span<const Scalar> types,
                          FunctionRef<bool(std::span<const std::uint64_t> values)> onRecord) {
  if (_state->failed) return false;
  // Checked before parsing starts, as readScalars indexes both `types` and the fixed array by
  // member without testing bounds.
  if (types.size() != names.size() || names.size() > kMaxRecordMembers)
    return fail("forEachRecord needs a type for each of at most 16 names");
  const char* at = _node->location();
  od::array array;
  const DepthGuard depth(*_state);
  if (depth.tooDeep()) return _state->fail(at, kTooDeep);
  if (_node->rootScalar || _node->value->get_array().get(array))
    return _state->fail(at, "expected an array");
  // One array serves all records, so the span given to onRecord is overwritten by the next record;
  // copy what must last. No stale slot is seen, because a record with a missing member fails
  // first.
  std::uint64_t values[kMaxRecordMembers];
  const std::span<std::uint64_t> record(values, names.size());
  for (auto element : array) {
    if (const auto error = element.error()) return _state->fail(at, error);
    od::value&& item = std::move(element).value_unsafe();
    Node child{&item};
    // The error is already recorded, so false is enough.
    if (!detail::FixedMembers::readScalars(child, *_state, names, types, values)) return false;
    if (!onRecord(record) || _state->failed) return _state->fail(child.location(), "stopped");
  }
  return !_state->failed;
}

// Reads the value in full instead of letting simdjson step over it, so bad numbers, literals and
// escapes inside it are found too.
bool Value::skip() {
  if (_state->failed) return false;
  const char* at = _node->location();
  od::json_type type;
  const auto error =
      _node->rootScalar ? _node->rootScalar->type().get(type) : _node->value->type().get(type);
  if (error) return _state->fail(at, error);
  switch (type) {
    case od::json_type::array:
      // Recurses once per level, and the DepthGuard in forEachElement and forEachMember bounds it.
      return forEachElement([](Value& element) { return element.skip(); });
    case od::json_type::object:
      return forEachMember([](std::string_view, Value& member) { return member.skip(); });
    case od::json_type::string: {
      std::string_view text;
      return getString(text);
    }
    case od::json_type::boolean: {
      bool flag;
      return getBool(flag);
    }
    case od::json_type::null:
      return getNull();
    case od::json_type::number: {
      // Accepts integers and fractions alike, unlike getUInt.
      od::number number;
      const auto numberError = _node->rootScalar ? _node->rootScalar->get_number().get(number)
                                                 : _node->value->get_number().get(number);
      return numberError ? _state->fail(at, numberError) : true;
    }
  }
  return _state->fail(at, "unknown value");
}

Reader::Reader() : _state(std::make_unique<detail::ReadState>()) {}
// Defined here because destroying the unique_ptr needs the complete ReadState.
Reader::~Reader() = default;

bool Reader::read(std::string_view text, FunctionRef<bool(Value&)> onRoot, std::string* error,
                  std::size_t readablePastEnd) {
  static_assert(kPadding >= simdjson::SIMDJSON_PADDING);
  ReadState& state = *_state;
  state.failed = false;
  state.error.clear();
  const simdjson::padded_string_view padded = state.pad(text, readablePastEnd);
  // Run as a lambda so that each early return still reaches the error copy and the memory release
  // below.
  const bool ok = [&] {
    if (const auto code = state.parser.iterate(padded).get(state.document)) {
      // This error code carries no position, so the text is searched again for the offending byte.
      if (code == simdjson::UTF8_ERROR)
        return state.fail(engine::utf8::firstInvalid(state.text), "invalid UTF-8");
      return state.fail(state.text.size(), simdjson::error_message(code));
    }
    od::json_type type;
    if (const auto code = state.document.type().get(type))
      return state.fail(state.text.data(), code);
    Node root;
    // Declared outside the branch because root keeps a pointer to it while onRoot runs.
    od::value rootValue;
    if (type == od::json_type::array || type == od::json_type::object) {
      if (const auto code = state.document.get_value().get(rootValue))
        return state.fail(state.text.data(), code);
      root.value = &rootValue;
    } else {
      root.rootScalar = &state.document;
    }
    Value value(&root, &state);
    if (!onRoot(value) || state.failed) return state.fail(state.text.data(), "stopped");
    const char* end = nullptr;
    // Out of bounds means that every token was used. In {} 5 the parser still stands at the 5, so
    // the read fails; it fails likewise when onRoot returns true without having read the root, so
    // the callback must consume it whole.
    if (state.document.current_location().get(end) != simdjson::OUT_OF_BOUNDS)
      return state.fail(end, "more content after the value");
    return true;
  }();
  // On success the caller's string is left as it was.
  if (!ok && error) *error = state.error;
  // Small texts leave the parser and buffer in place for the next read; after a large one the
  // memory is given back.
  if (text.size() > kKeepBytes) {
    // The document goes first, since it refers to the parser replaced next.
    state.document = od::document();
    state.parser = od::parser();
    state.buffer.reset();
    // Must be cleared together with the buffer, or pad would take the null buffer for one with
    // room.
    state.capacity = 0;
  }
  return ok;
}

// Makes a new Reader, with its own parser and buffer, on each call; skip as the root callback
// visits every value.
bool validate(std::string_view text, std::string* error) {
  Reader reader;
  return reader.read(
      text, [](Value& root) { return root.skip(); }, error);
}

}  // namespace json
