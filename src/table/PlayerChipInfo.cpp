/*
 * Breaks an amount into tray chips by taking as many of the largest as fit before moving to the
 * next smaller one.
 */
#include "table/PlayerChipInfo.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"

namespace table {

PlayerChipInfo::PlayerChipInfo(std::vector<std::int64_t> playerChips)
    : _playerChips(std::move(playerChips)) {}

std::string PlayerChipInfo::description() const {
  std::string out;
  for (std::size_t i = 0; i < _playerChips.size(); ++i)
    out += "c" + std::to_string(i) + ": " + std::to_string(_playerChips[i]);
  return out;
}

PlayerChipInfo::Split PlayerChipInfo::split(std::int64_t total, std::size_t maxChips) const {
  Split out;
  if (total <= 0) return out;
  for (auto it = _playerChips.rbegin(); it != _playerChips.rend(); ++it) {
    const std::int64_t chip = *it;
    if (chip <= 0) continue;
    // No count exceeds the room left, so the list never grows past maxChips and this unsigned
    // subtraction cannot wrap. With chips 1 and 5, a total of 7 gives 5, 1, 1 and no remainder.
    const auto room = static_cast<std::int64_t>(maxChips - out.chips.size());
    const std::int64_t count = std::min(total / chip, room);
    out.chips.insert(out.chips.end(), static_cast<std::size_t>(count), chip);
    total -= count * chip;
  }
  out.remainder = total;
  if (out.chips.size() == maxChips && total > 0)
    engine::Log::warning("table: chip limit of " + std::to_string(maxChips) + " reached; " +
                         std::to_string(total) + " left without chips");
  return out;
}

}  // namespace table
