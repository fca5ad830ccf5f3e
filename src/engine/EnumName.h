#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// Names of enumeration values at compile time, read from the compiler's
// pretty function signature. Values outside [kEnumMin, kEnumMax] have no name.
namespace engine {

inline constexpr int kEnumMin = -16;
inline constexpr int kEnumMax = 64;

namespace detail {

template <auto V>
constexpr std::string_view rawEnumName() {
  // g++: "... [with auto V = ns::Kind::Value; ...]" or "... [with auto V = (ns::Kind)5; ...]".
  std::string_view s = __PRETTY_FUNCTION__;
  auto at = s.find("V = ");
  if (at == std::string_view::npos) return {};
  s.remove_prefix(at + 4);
  s = s.substr(0, s.find_first_of(";]"));
  if (!s.empty() &&
      (s.front() == '(' || (s.front() >= '0' && s.front() <= '9') || s.front() == '-'))
    return {};  // not a named enumerator
  if (auto colon = s.rfind("::"); colon != std::string_view::npos) s.remove_prefix(colon + 2);
  return s;
}

template <class E, int... I>
constexpr auto enumNameTable(std::integer_sequence<int, I...>) {
  return std::array<std::string_view, sizeof...(I)>{rawEnumName<static_cast<E>(I + kEnumMin)>()...};
}

template <class E>
inline constexpr auto kEnumNames =
    enumNameTable<E>(std::make_integer_sequence<int, kEnumMax - kEnumMin + 1>{});

}  // namespace detail

// "PL_SETTING" for POPUP_LIST::PL_SETTING; empty for an unnamed value.
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view enumName(E value) {
  auto i = static_cast<long long>(value) - kEnumMin;
  if (i < 0 || i >= static_cast<long long>(detail::kEnumNames<E>.size())) return {};
  return detail::kEnumNames<E>[static_cast<std::size_t>(i)];
}

template <class E>
requires std::is_enum_v<E>
constexpr std::optional<E> enumFromName(std::string_view name) {
  const auto& names = detail::kEnumNames<E>;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && names[i] == name)
      return static_cast<E>(static_cast<int>(i) + kEnumMin);
  return std::nullopt;
}

}  // namespace engine
