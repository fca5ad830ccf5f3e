#include "json/JsonReader.h"

#include <simdjson.h>

#include <bit>
#include <cstring>

#include "json/Utf8.h"

namespace json {

namespace od = simdjson::ondemand;

namespace detail {

// The parser, the padded copy of the text and the first error of a read.
struct ReadState {
  od::parser parser;
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  std::string_view text;  // the copy being read, inside buffer
  od::document document;
  std::string error;
  bool failed = false;
  int skipDepth = 0;  // containers open in skip()

  std::size_t offsetOf(const char* at) const {
    if (at < text.data() || at > text.data() + text.size()) return text.size();
    return static_cast<std::size_t>(at - text.data());
  }
  bool fail(std::size_t offset, std::string_view what) {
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

  // Copies the text into the buffer, with the zeroed padding simdjson reads past its end.
  simdjson::padded_string_view pad(std::string_view source) {
    const std::size_t needed = source.size() + simdjson::SIMDJSON_PADDING;
    if (needed > capacity) {
      capacity = needed + needed / 8;
      buffer = std::make_unique_for_overwrite<char[]>(capacity);
    }
    if (!source.empty()) std::memcpy(buffer.get(), source.data(), source.size());
    std::memset(buffer.get() + source.size(), 0, simdjson::SIMDJSON_PADDING);
    text = std::string_view(buffer.get(), source.size());
    return simdjson::padded_string_view(buffer.get(), source.size(), capacity);
  }
};

// What a Value stands for: a value inside the document, or the document
// itself when its root is a scalar (On-Demand reads root scalars from the
// document, not through a value).
struct Node {
  od::value value;
  od::document* rootScalar = nullptr;

  // Where the value starts, for error messages.
  const char* location() {
    const char* at = nullptr;
    if (rootScalar) {
      std::string_view token;
      if (!rootScalar->raw_json_token().get(token)) at = token.data();
    } else if (value.current_location().get(at)) {
      at = nullptr;
    }
    return at;
  }
};

}  // namespace detail

namespace {

using detail::Node;
using detail::ReadState;

constexpr int kMaxSkipDepth = 1024;

std::string quoted(std::string_view name) {
  std::string out = "\"";
  out += name;
  out += '"';
  return out;
}

}  // namespace

bool Value::fail(std::string_view what) {
  return _state->fail(_node->location(), what);
}

// Scalars are read first and located only when they fail: a value that
// has the wrong type is left where it was.
bool Value::getBool(bool& out) {
  if (_state->failed) return false;
  const auto error =
      _node->rootScalar ? _node->rootScalar->get_bool().get(out) : _node->value.get_bool().get(out);
  if (!error) return true;
  return _state->fail(_node->location(), error == simdjson::INCORRECT_TYPE
                                             ? "expected true or false"
                                             : simdjson::error_message(error));
}

bool Value::getUInt(std::uint64_t& out) {
  if (_state->failed) return false;
  const auto error = _node->rootScalar ? _node->rootScalar->get_uint64().get(out)
                                       : _node->value.get_uint64().get(out);
  if (!error) return true;
  return _state->fail(_node->location(),
                      error == simdjson::INCORRECT_TYPE || error == simdjson::NUMBER_ERROR
                          ? "expected an unsigned integer"
                          : simdjson::error_message(error));
}

bool Value::getInt(std::int64_t& out) {
  if (_state->failed) return false;
  const auto error = _node->rootScalar ? _node->rootScalar->get_int64().get(out)
                                       : _node->value.get_int64().get(out);
  if (!error) return true;
  return _state->fail(_node->location(),
                      error == simdjson::INCORRECT_TYPE || error == simdjson::NUMBER_ERROR
                          ? "expected an integer"
                          : simdjson::error_message(error));
}

bool Value::getNull() {
  if (_state->failed) return false;
  const char* at = _node->location();
  bool isNull = false;
  const auto error = _node->rootScalar ? _node->rootScalar->is_null().get(isNull)
                                       : _node->value.is_null().get(isNull);
  if (error) return _state->fail(at, error);
  return isNull || _state->fail(at, "expected null");
}

bool Value::getString(std::string_view& out) {
  if (_state->failed) return false;
  const char* at = _node->location();
  const auto error = _node->rootScalar ? _node->rootScalar->get_string().get(out)
                                       : _node->value.get_string().get(out);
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
  if (_node->rootScalar || _node->value.get_array().get(array))
    return _state->fail(at, "expected an array");
  for (auto element : array) {
    Node child;
    if (const auto error = std::move(element).get(child.value)) return _state->fail(at, error);
    Value value(&child, _state);
    if (!onElement(value) || _state->failed) return _state->fail(child.location(), "stopped");
  }
  return !_state->failed;
}

bool Value::forEachMember(FunctionRef<bool(std::string_view name, Value&)> onMember) {
  if (_state->failed) return false;
  const char* at = _node->location();
  od::object object;
  if (_node->rootScalar || _node->value.get_object().get(object))
    return _state->fail(at, "expected an object");
  for (auto member : object) {
    od::field field;
    if (const auto error = std::move(member).get(field)) return _state->fail(at, error);
    const char* keyAt = field.key().raw() - 1;
    std::string_view name;
    if (const auto error = field.unescaped_key().get(name)) return _state->fail(keyAt, error);
    Node child{field.value()};
    Value value(&child, _state);
    if (!onMember(name, value) || _state->failed) return _state->fail(keyAt, "stopped");
  }
  return !_state->failed;
}

bool Value::readMembers(std::span<const std::string_view> names,
                        FunctionRef<bool(std::size_t index, Value&)> onMember) {
  if (_state->failed) return false;
  const char* at = _node->location();
  if (names.size() > 64) return _state->fail(at, "too many member names");
  od::object object;
  if (_node->rootScalar || _node->value.get_object().get(object))
    return _state->fail(at, "expected an object");
  std::uint64_t seen = 0;
  for (auto member : object) {
    od::field field;
    if (const auto error = std::move(member).get(field)) return _state->fail(at, error);
    const od::raw_json_string key = field.key();
    const char* keyAt = key.raw() - 1;
    // The names are plain ASCII, so an unescaped key compares raw; only an
    // escaped or unknown key pays for unescaping.
    std::size_t index = names.size();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i].size() < simdjson::SIMDJSON_PADDING && key.unsafe_is_equal(names[i])) {
        index = i;
        break;
      }
    if (index == names.size()) {
      std::string_view name;
      if (const auto error = field.unescaped_key().get(name)) return _state->fail(keyAt, error);
      for (std::size_t i = 0; i < names.size() && index == names.size(); ++i)
        if (names[i] == name) index = i;
      if (index == names.size()) return _state->fail(keyAt, "unknown member " + quoted(name));
    }
    const std::uint64_t bit = std::uint64_t{1} << index;
    if (seen & bit) return _state->fail(keyAt, "member " + quoted(names[index]) + " appears twice");
    seen |= bit;
    Node child{field.value()};
    Value value(&child, _state);
    if (!onMember(index, value) || _state->failed) return _state->fail(keyAt, "stopped");
  }
  if (_state->failed) return false;
  const std::uint64_t all =
      names.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << names.size()) - 1;
  if (seen != all) {
    const auto missing = static_cast<std::size_t>(std::countr_one(seen));
    return _state->fail(at, "missing member " + quoted(names[missing]));
  }
  return true;
}

bool Value::skip() {
  if (_state->failed) return false;
  const char* at = _node->location();
  od::json_type type;
  const auto error =
      _node->rootScalar ? _node->rootScalar->type().get(type) : _node->value.type().get(type);
  if (error) return _state->fail(at, error);
  switch (type) {
    case od::json_type::array:
    case od::json_type::object: {
      // skip() recurses; the limit keeps a deeply nested text off the stack's end.
      if (_state->skipDepth >= kMaxSkipDepth)
        return _state->fail(at, "nested deeper than " + std::to_string(kMaxSkipDepth) + " levels");
      ++_state->skipDepth;
      const bool ok =
          type == od::json_type::array
              ? forEachElement([](Value& element) { return element.skip(); })
              : forEachMember([](std::string_view, Value& member) { return member.skip(); });
      --_state->skipDepth;
      return ok;
    }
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
      od::number number;
      const auto numberError = _node->rootScalar ? _node->rootScalar->get_number().get(number)
                                                 : _node->value.get_number().get(number);
      return numberError ? _state->fail(at, numberError) : true;
    }
  }
  return _state->fail(at, "unknown value");
}

Reader::Reader() : _state(std::make_unique<detail::ReadState>()) {}
Reader::~Reader() = default;

bool Reader::read(std::string_view text, FunctionRef<bool(Value&)> onRoot, std::string* error) {
  ReadState& state = *_state;
  state.failed = false;
  state.error.clear();
  const simdjson::padded_string_view padded = state.pad(text);
  const bool ok = [&] {
    if (const auto code = state.parser.iterate(padded).get(state.document)) {
      if (code == simdjson::UTF8_ERROR)
        return state.fail(utf8::firstInvalid(state.text), "invalid UTF-8");
      return state.fail(state.text.size(), simdjson::error_message(code));
    }
    od::json_type type;
    if (const auto code = state.document.type().get(type))
      return state.fail(state.text.data(), code);
    Node root;
    if (type == od::json_type::array || type == od::json_type::object) {
      if (const auto code = state.document.get_value().get(root.value))
        return state.fail(state.text.data(), code);
    } else {
      root.rootScalar = &state.document;
    }
    Value value(&root, &state);
    if (!onRoot(value) || state.failed) return state.fail(state.text.data(), "stopped");
    const char* end = nullptr;
    if (state.document.current_location().get(end) != simdjson::OUT_OF_BOUNDS)
      return state.fail(end, "more content after the value");
    return true;
  }();
  if (!ok && error) *error = state.error;
  return ok;
}

bool validate(std::string_view text, std::string* error) {
  Reader reader;
  return reader.read(
      text, [](Value& root) { return root.skip(); }, error);
}

}  // namespace json
