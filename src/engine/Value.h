#pragma once

#include <any>
#include <optional>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// The argument of a named operation: nothing, or one value of any type
// (a bool, a number, a text, the pressed object, a parameter record).
class Value {
 public:
  Value() = default;
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, Value>) Value(T&& value)
      : _value(normalize(std::forward<T>(value))) {}

  bool empty() const { return !_value.has_value(); }
  const std::any& any() const { return _value; }

  // The value as T, with the usual numeric widening and narrowing between
  // int, long, float and double; nullopt when the kinds do not match.
  template <class T>
  std::optional<T> as() const;

 private:
  template <class T>
  static auto normalize(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
      return std::string(value);
    else
      return D(std::forward<T>(value));
  }
  template <class N>
  std::optional<N> asNumber() const;

  std::any _value;
};

template <class N>
std::optional<N> Value::asNumber() const {
  if (auto* v = std::any_cast<int>(&_value)) return static_cast<N>(*v);
  if (auto* v = std::any_cast<long>(&_value)) return static_cast<N>(*v);
  if (auto* v = std::any_cast<long long>(&_value)) return static_cast<N>(*v);
  if (auto* v = std::any_cast<float>(&_value)) return static_cast<N>(*v);
  if (auto* v = std::any_cast<double>(&_value)) return static_cast<N>(*v);
  return std::nullopt;
}

template <class T>
std::optional<T> Value::as() const {
  if (auto* v = std::any_cast<T>(&_value)) return *v;
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return asNumber<T>();
  return std::nullopt;
}

}  // namespace engine
