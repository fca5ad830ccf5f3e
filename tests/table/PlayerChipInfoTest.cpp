/*
 * Checks that a tray of chip values keeps its own copy, describes itself, and splits an amount
 * into chips plus a remainder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "table/PlayerChipInfo.h"

using table::PlayerChipInfo;
using Chips = std::vector<std::int64_t>;

TEST(PlayerChipInfo, DescriptionAndCopy) {
  Chips source = {1, 5};
  PlayerChipInfo info(source);
  // Changed after construction; a description that still starts with 1 proves the copy.
  source[0] = 99;
  EXPECT_EQ(info.description(), "c0: 1c1: 5");
  EXPECT_EQ(PlayerChipInfo().description(), "");
}

// The largest chip that still fits is taken each time: 137 becomes 100, 25, 5, 5, 1, 1. What no
// chip can cover is the remainder.
TEST(PlayerChipInfo, GreedySplitFromTheLargestTrayChip) {
  struct Case {
    Chips tray;
    std::int64_t total;
    Chips chips;
    std::int64_t remainder;
  };
  const Chips tray = {1, 5, 25, 100, 500};
  for (const Case& c : {
           Case{tray, 137, {100, 25, 5, 5, 1, 1}, 0},
           Case{tray, 1000, {500, 500}, 0},
           Case{{5, 25}, 3, {}, 3},  // below the smallest chip
           Case{tray, 0, {}, 0},
           Case{tray, -50, {}, 0},
           Case{{0, -5, 10}, 25, {10, 10}, 5},  // chips of 0 or less are skipped
           Case{{}, 100, {}, 100},
       }) {
    const auto split = PlayerChipInfo(c.tray).split(c.total);
    EXPECT_EQ(split.chips, c.chips) << c.total;
    EXPECT_EQ(split.remainder, c.remainder) << c.total;
  }
}

TEST(PlayerChipInfo, OneSplitMakesAtMostTheCapAndLogsTheRest) {
  std::vector<std::string> warnings;
  auto previous = engine::Log::setSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  // 5000 in tens would need 500 chips. The cap of 200 lays out 2000 and leaves 3000, the figure
  // looked for in the warning.
  const auto split = PlayerChipInfo({1, 10}).split(5000);
  // Restored before the assertions, because a failing ASSERT leaves the test while the sink still
  // refers to the local warnings.
  engine::Log::setSink(previous);
  ASSERT_EQ(split.chips.size(), PlayerChipInfo::kMaxChipsPerCall);
  EXPECT_EQ(split.chips.front(), 10);
  EXPECT_EQ(split.remainder, 5000 - 10 * 200);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("3000"), std::string::npos) << warnings[0];
  EXPECT_EQ(PlayerChipInfo({1}).split(1'000'000'000'000).chips.size(), 200u) << "bounded work";
}
