#pragma once

#include <cstdint>
#include <string>

#include "table/BetChipsInfo.h"
#include "vocabulary/TableTypes.h"

namespace table {

// The chips a user can buy, named by their server amount (the purchase-chip
// templates are kept in this order).
enum class PURCHASED_CHIP_TYPE {
  CHIP_100000 = 0,
  CHIP_800000 = 1,
  CHIP_2000000 = 2,
  CHIP_5000000 = 3,
  CHIP_10000000 = 4,
  CHIP_20000000 = 5,
  CHIP_50000000 = 6,
  COUNT = 7,
};

// One seat of the table. A new record is a free seat: show and seat index
// -1, empty texts, zero numbers and empty bets.
struct SeatData {
  std::string _strUserid;
  std::string _strNickname;
  std::string _strGreetings;
  std::string _strCountryCode;
  std::int32_t _iLevel = 0;
  std::int64_t _lExp = 0;
  std::int32_t _iShowIndex = -1;  // 0 to 4
  std::int32_t _iSeatIndex = -1;  // the server's seat number
  std::int64_t _lChipHoldingAmount = 0;
  std::int64_t _lEaredMoneyOnRound = 0;
  BetChipsInfo _currentBetChip;
  BetChipsInfo _previousBetChip;
  AVATAR_TYPE _eUserType = AVATAR_TYPE::Avatar1;

  bool isFree() const { return _iSeatIndex < 0; }
  // Takes the other seat's user, place and money; keeps this seat's
  // experience and bets.
  void allocateFrom(const SeatData& other);
};

}  // namespace table
