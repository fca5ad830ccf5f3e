#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vocabulary/TableTypes.h"

namespace DefineManager {

class ChipInfo {
 public:
  // The server amount of every chip denomination, indexed by table::CHIP_UNIT.
  static constexpr std::array<std::int64_t, 29> chipsort = {
      // clang-format off
      1, 5, 10, 25, 50,
      100, 500, 1000, 5000, 10000,
      50000, 100000, 250000, 500000, 1000000,
      5000000, 10000000, 50000000, 100000000, 500000000,
      1000000000, 5000000000, 10000000000, 50000000000, 100000000000,
      500000000000, 1000000000000, 5000000000000, 10000000000000,
      // clang-format on
  };

  // One client chip unit is this many server units.
  static constexpr std::int64_t kChipUnit = 10000;
  static constexpr const char* kTapjoyEffectSpriteName = "Effect_tapjoy";
};

static_assert(ChipInfo::chipsort.size() == static_cast<std::size_t>(table::CHIP_UNIT::CHIP_COUNT));

}  // namespace DefineManager
