#pragma once

#include <cstdint>
#include <limits>
#include <optional>

// Checked 64-bit arithmetic for chip amounts: table money never wraps.
namespace table::chipmath {

inline constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// nullopt when the exact result does not fit.
inline std::optional<std::int64_t> checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}
inline std::optional<std::int64_t> checkedSub(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (__builtin_sub_overflow(a, b, &out)) return std::nullopt;
  return out;
}
inline std::optional<std::int64_t> checkedMul(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
  return out;
}

// The nearest representable value when the exact one does not fit.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  if (auto r = checkedAdd(a, b)) return *r;
  return b > 0 ? kMax : kMin;
}
inline std::int64_t saturatingSub(std::int64_t a, std::int64_t b) {
  if (auto r = checkedSub(a, b)) return *r;
  return b < 0 ? kMax : kMin;
}
inline std::int64_t saturatingMul(std::int64_t a, std::int64_t b) {
  if (auto r = checkedMul(a, b)) return *r;
  return (a < 0) != (b < 0) ? kMin : kMax;
}

}  // namespace table::chipmath
