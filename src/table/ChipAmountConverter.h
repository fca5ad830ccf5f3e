#pragma once

#include <cstdint>
#include <string>

namespace table {

// Server amounts, client amounts and the texts the table shows for them.
// One client chip unit is DefineManager::ChipInfo::kChipUnit server units.
class ChipAmountConverter {
 public:
  // Truncates toward zero: -15000 gives -1.
  static std::int64_t toClientChipValue(std::int64_t amount);
  // Saturates at the 64-bit limits (logged) instead of wrapping.
  static std::int64_t toServerChipValue(std::int64_t amount);
  static float toClientPriceValue(float amount);
  // "#,##0": 1234567 gives 1,234,567.
  static std::string thousandsSeparator(std::int64_t number);
  // Divided by 1000 while that leaves at least 1: 2500 gives 2.5.
  static float upscaledAmount(float amount);
  // "", "K", "M", "B", then "T", "Qa", "Qi" for 10^12, 10^15 and 10^18,
  // so that upscaledAmount and its symbol always agree.
  static std::string symbolOfNumberScale(std::int64_t chipAmount);
  // 1250000 gives 1.25M, 5000 gives 5K, 100 gives 100.
  static std::string toUpscaledAmount(std::int64_t amount);
  // At most 7 significant digits, "." as the decimal point, no trailing zeros.
  static std::string formatFloat(float value);
};

}  // namespace table
