/*
 * Fixes the rounding and text rules for chip amounts: conversion between client and server values,
 * digit grouping, and short forms such as 2.5K. Each rule is checked against literal values, with
 * the ends of the 64-bit range where overflow could occur.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "table/ChipAmountConverter.h"

using table::ChipAmountConverter;

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

// One client chip is 10,000 server units. -15000 is -1.5 chips and becomes -1, where rounding down
// would give -2.
TEST(ChipAmountConverter, ClientValuesTruncateTowardZeroAndServerValuesSaturate) {
  struct Case {
    std::int64_t server, client;
  };
  for (const Case& c :
       {Case{-15000, -1}, Case{9999, 0}, Case{10000, 1}, Case{-9999, 0}, Case{25'000'000, 2500}})
    EXPECT_EQ(ChipAmountConverter::toClientChipValue(c.server), c.client) << c.server;
  EXPECT_EQ(ChipAmountConverter::toServerChipValue(25), 250000);
  EXPECT_EQ(ChipAmountConverter::toServerChipValue(-3), -30000);
  // A thousandth of the maximum times 10,000 is about ten times the maximum, so the result has to
  // stop at the limit.
  EXPECT_EQ(ChipAmountConverter::toServerChipValue(kMax / 1000), kMax) << "saturates, no wrap";
  EXPECT_EQ(ChipAmountConverter::toServerChipValue(kMin / 1000), kMin);
  EXPECT_FLOAT_EQ(ChipAmountConverter::toClientPriceValue(25000.0f), 2.5f);
}

// The smallest value is included because its magnitude does not fit in 64 signed bits, so simply
// negating it before grouping would overflow.
TEST(ChipAmountConverter, ThousandsSeparator) {
  struct Case {
    std::int64_t number;
    const char* text;
  };
  for (const Case& c :
       {Case{1234567, "1,234,567"}, Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
        Case{-1234, "-1,234"}, Case{kMin, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(ChipAmountConverter::thousandsSeparator(c.number), c.text) << c.number;
}

TEST(ChipAmountConverter, ScaleTextsAndSymbolsPastBillions) {
  struct Case {
    std::int64_t amount;
    const char* symbol;
    const char* upscaled;
  };
  // A negative amount gets no scale, so -5000 keeps all its digits and an empty symbol.
  for (const Case& c : {
           Case{0, "", "0"},
           Case{100, "", "100"},
           Case{999, "", "999"},
           Case{1000, "K", "1K"},
           Case{2500, "K", "2.5K"},
           Case{5000, "K", "5K"},
           Case{999'999, "K", "999.999K"},
           Case{1'000'000, "M", "1M"},
           Case{1'250'000, "M", "1.25M"},
           Case{1'000'000'000, "B", "1B"},
           Case{999'999'999, "B", "1B"},  // single precision rounds it up, text and symbol alike
           Case{250'000'000'000, "B", "250B"},
           Case{1'000'000'000'000, "T", "1T"},
           Case{3'500'000'000'000'000, "Qa", "3.5Qa"},
           Case{2'000'000'000'000'000'000, "Qi", "2Qi"},
           Case{-5000, "", "-5000"},
       }) {
    // Symbol and text are checked on the same amount, so they cannot disagree near a threshold.
    EXPECT_EQ(ChipAmountConverter::symbolOfNumberScale(c.amount), c.symbol) << c.amount;
    EXPECT_EQ(ChipAmountConverter::toUpscaledAmount(c.amount), c.upscaled) << c.amount;
  }
  EXPECT_FLOAT_EQ(ChipAmountConverter::upscaledAmount(2500.0f), 2.5f);
  EXPECT_FLOAT_EQ(ChipAmountConverter::upscaledAmount(999.0f), 999.0f);
}

// Trailing zeros are dropped, and negative zero prints without its sign.
TEST(ChipAmountConverter, FloatTextHasAtMostSevenSignificantDigits) {
  EXPECT_EQ(ChipAmountConverter::formatFloat(1.2345678f), "1.234568");
  EXPECT_EQ(ChipAmountConverter::formatFloat(0.5f), "0.5");
  EXPECT_EQ(ChipAmountConverter::formatFloat(-0.0f), "0");
  EXPECT_EQ(ChipAmountConverter::formatFloat(123.25f), "123.25");
}
