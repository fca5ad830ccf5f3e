#pragma once

#include <cstdint>

// The vocabulary of the baccarat table, shared by the table's events, chips,
// seats and payouts.
namespace table {

enum class BET_SPOT_NAME {
  BankerSpot = 0,
  BankerPairSpot = 1,
  PlayerSpot = 2,
  PlayerPairSpot = 3,
  TieSpot = 4,
  COUNT = 5,
};

enum class PAIR_RESULT { PlayerPair = 0, BankerPair = 1, Both = 2, None = 3 };

// AvatarPlayer is the local user's avatar.
enum class AVATAR_TYPE {
  AvatarDealer = -1,
  Avatar1 = 0,
  Avatar2 = 1,
  AvatarPlayer = 2,
  Avatar4 = 3,
  Avatar5 = 4,
  COUNT = 5,
};

enum class CARD_RESULT_TYPE { Player = 0, Banker = 1, COUNT = 2 };

// Every chip denomination, named by its server amount (DefineManager::ChipInfo::chipsort
// holds the amounts in this order).
enum class CHIP_UNIT {
  CHIP_1 = 0,
  CHIP_5 = 1,
  CHIP_10 = 2,
  CHIP_25 = 3,
  CHIP_50 = 4,
  CHIP_100 = 5,
  CHIP_500 = 6,
  CHIP_1000 = 7,
  CHIP_5000 = 8,
  CHIP_10000 = 9,
  CHIP_50000 = 10,
  CHIP_100000 = 11,
  CHIP_250000 = 12,
  CHIP_500000 = 13,
  CHIP_1000000 = 14,
  CHIP_5000000 = 15,
  CHIP_10000000 = 16,
  CHIP_50000000 = 17,
  CHIP_100000000 = 18,
  CHIP_500000000 = 19,
  CHIP_1000000000 = 20,
  CHIP_5000000000 = 21,
  CHIP_10000000000 = 22,
  CHIP_50000000000 = 23,
  CHIP_100000000000 = 24,
  CHIP_500000000000 = 25,
  CHIP_1000000000000 = 26,
  CHIP_5000000000000 = 27,
  CHIP_10000000000000 = 28,
  CHIP_COUNT = 29,
};

// One dealt card; the events only pass it through by reference.
class BaccaratCard;

// What the table keeps of a game played while the app was in the background.
struct BackgroundGame {
  std::int32_t remainingCards = 0;
};

}  // namespace table
