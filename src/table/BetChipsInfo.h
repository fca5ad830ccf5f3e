#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "vocabulary/TableTypes.h"

namespace table {

inline constexpr std::size_t kBetSpotCount = static_cast<std::size_t>(BET_SPOT_NAME::COUNT);

// One round's bets of one seat: chip counts and client amounts, indexed by
// BET_SPOT_NAME. A plain value: copying it copies the bets.
struct BetChipsInfo {
  std::array<std::int32_t, kBetSpotCount> numberOfChipsOnSpot{};
  std::array<std::int64_t, kBetSpotCount> amountOfChipsOnSpot{};

  // The entry of a spot; nullopt (logged) for COUNT or any other value
  // outside the five spots.
  static std::optional<std::size_t> indexOf(BET_SPOT_NAME spot);

  std::int32_t countOn(BET_SPOT_NAME spot) const;
  std::int64_t amountOn(BET_SPOT_NAME spot) const;
  // Sums that saturate instead of wrapping.
  std::int64_t totalAmount() const;
  std::int64_t totalCount() const;

  bool operator==(const BetChipsInfo&) const = default;
};

}  // namespace table
