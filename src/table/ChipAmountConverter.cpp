/*
 * Converts chip amounts between client and server units and turns them into text for display. The
 * short form divides by 1000 until the value is below 1000, prints it with up to seven significant
 * digits and adds a scale symbol. The divisor and the symbol are found separately, so both must
 * work in single precision to agree near a boundary.
 */
#include "table/ChipAmountConverter.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "frame/DefineManager/ChipInfo.h"
#include "table/ChipMath.h"

namespace table {

namespace {
constexpr std::int64_t kUnit = DefineManager::ChipInfo::kChipUnit;
}  // namespace

std::int64_t ChipAmountConverter::toClientChipValue(std::int64_t amount) {
  return amount / kUnit;
}

std::int64_t ChipAmountConverter::toServerChipValue(std::int64_t amount) {
  if (auto exact = chipmath::checkedMul(amount, kUnit)) return *exact;
  engine::Log::warning("table: server amount out of range for " + std::to_string(amount));
  return chipmath::saturatingMul(amount, kUnit);
}

float ChipAmountConverter::toClientPriceValue(float amount) {
  return amount / static_cast<float>(kUnit);
}

std::string ChipAmountConverter::thousandsSeparator(std::int64_t number) {
  // Through the unsigned magnitude, so the smallest 64-bit value has one too.
  const bool negative = number < 0;
  // Negating in unsigned arithmetic avoids the overflow that -number would cause for the smallest
  // value.
  std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(number) + 1 : static_cast<std::uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with six
    // left and one with three left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

float ChipAmountConverter::upscaledAmount(float amount) {
  while (amount / 1000.0f >= 1.0f) amount /= 1000.0f;
  return amount;
}

std::string ChipAmountConverter::symbolOfNumberScale(std::int64_t chipAmount) {
  // From "B" on the test is in single precision, as upscaledAmount divides.
  struct Scale {
    float atLeast;
    const char* symbol;
  };
  static constexpr std::array<Scale, 4> kLarge = {
      {{1e18f, "Qi"}, {1e15f, "Qa"}, {1e12f, "T"}, {1e9f, "B"}}};
  // Rounding to float can lift an amount over a boundary: 999,999,999 becomes 1e9, so it gets B,
  // matching the 1 that upscaledAmount returns.
  const auto single = static_cast<float>(chipAmount);
  for (const Scale& scale : kLarge)
    if (single >= scale.atLeast) return scale.symbol;
  if (chipAmount > 999'999) return "M";
  if (chipAmount > 999) return "K";
  return "";
}

std::string ChipAmountConverter::toUpscaledAmount(std::int64_t amount) {
  return formatFloat(upscaledAmount(static_cast<float>(amount))) + symbolOfNumberScale(amount);
}

std::string ChipAmountConverter::formatFloat(float value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  const double v = value;
  const double magnitude = std::fabs(v);
  char buffer[64];
  if (magnitude >= 1e7) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
  }
  // Decimals fill up to seven digits: 12.345 has two integer digits, prints as 12.34500 and is
  // trimmed to 12.345. Values below 1 skip the logarithm, which has no finite result for 0.
  const int integerDigits =
      magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  std::snprintf(buffer, sizeof buffer, "%.*f", 7 - integerDigits, v);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

}  // namespace table
