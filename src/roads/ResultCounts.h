#pragma once

#include <cstddef>
#include <vector>

#include "vocabulary/MarkTypes.h"
#include "frame/DefineManager/RoadColors.h"

// The counts of an Expert card, as plain numbers: index 0 Player, 1 Banker,
// 2 Tie, 3 naturals, 4 Player pairs, 5 Banker pairs, 6 hands. Other levels
// keep no counts (an empty list).
namespace roads {

struct ResultCounts {
  static constexpr std::size_t kCount = 7;
  static constexpr std::size_t kNaturals = 3;

  // Seven zeros on an Expert card, none on the others.
  static std::vector<int> forLevel(DisplayType level) {
    return level == DisplayType::Expert ? std::vector<int>(kCount, 0) : std::vector<int>();
  }

  // Adds one hand, or takes it back; a list without all seven counts stays as it is.
  static void count(std::vector<int>& counts, MarkType markType, MarkPairType pairType,
                    bool isNatural, bool shouldIncrease) {
    if (counts.size() < kCount) return;
    const int d = shouldIncrease ? 1 : -1;
    if (isResult(markType)) counts[static_cast<std::size_t>(markType)] += d;
    counts[6] += d;
    if (hasPlayerPair(pairType)) counts[4] += d;
    if (hasBankerPair(pairType)) counts[5] += d;
    if (isNatural) counts[kNaturals] += d;
  }
};

}  // namespace roads
