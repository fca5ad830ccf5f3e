#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace table {

// The chip types of the local player's tray, client amounts in ascending
// order, and the greedy split of an amount into those chips.
class PlayerChipInfo {
 public:
  // One split makes at most this many chips; the rest is logged, not laid.
  static constexpr std::size_t kMaxChipsPerCall = 200;

  struct Split {
    std::vector<std::int64_t> chips;  // largest first
    std::int64_t remainder = 0;       // what no chip was made for
  };

  PlayerChipInfo() = default;
  explicit PlayerChipInfo(std::vector<std::int64_t> playerChips);

  // "c0: 1c1: 5..."
  std::string description() const;

  // From the last (largest) tray chip to the first. Chips of 0 or less are
  // skipped; a total of 0 or less gives nothing.
  Split split(std::int64_t total, std::size_t maxChips = kMaxChipsPerCall) const;

  std::vector<std::int64_t> _playerChips;
};

}  // namespace table
