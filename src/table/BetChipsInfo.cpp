/*
 * Reads one seat's bet record by spot or in total; each single-spot read goes through indexOf, so
 * a value outside the spots counts as 0 and is logged.
 */
#include "table/BetChipsInfo.h"

#include <string>

#include "engine/Log.h"
#include "table/ChipMath.h"

namespace table {

std::optional<std::size_t> BetChipsInfo::indexOf(BET_SPOT_NAME spot) {
  const auto value = static_cast<int>(spot);
  if (value < 0 || value >= static_cast<int>(kBetSpotCount)) {
    engine::Log::warning("table: no bet spot " + std::to_string(value));
    return std::nullopt;
  }
  return static_cast<std::size_t>(value);
}

std::int32_t BetChipsInfo::countOn(BET_SPOT_NAME spot) const {
  const auto i = indexOf(spot);
  return i ? numberOfChipsOnSpot[*i] : 0;
}

std::int64_t BetChipsInfo::amountOn(BET_SPOT_NAME spot) const {
  const auto i = indexOf(spot);
  return i ? amountOfChipsOnSpot[*i] : 0;
}

std::int64_t BetChipsInfo::totalAmount() const {
  std::int64_t sum = 0;
  for (std::int64_t amount : amountOfChipsOnSpot) sum = chipmath::saturatingAdd(sum, amount);
  return sum;
}

std::int64_t BetChipsInfo::totalCount() const {
  std::int64_t sum = 0;
  // Plain addition is enough here: five 32-bit counts can't reach the 64-bit limit, unlike the
  // amounts in totalAmount.
  for (std::int32_t count : numberOfChipsOnSpot) sum += count;
  return sum;
}

}  // namespace table
