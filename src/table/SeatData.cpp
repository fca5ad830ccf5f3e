/*
 * Copies a seat's user, place and money field by field, because plain assignment would also
 * overwrite _lExp and both bet records.
 */
#include "table/SeatData.h"

namespace table {

void SeatData::allocateFrom(const SeatData& other) {
  _strUserid = other._strUserid;
  _strNickname = other._strNickname;
  _strGreetings = other._strGreetings;
  _iLevel = other._iLevel;
  _lChipHoldingAmount = other._lChipHoldingAmount;
  _eUserType = other._eUserType;
  _lEaredMoneyOnRound = other._lEaredMoneyOnRound;
  _iShowIndex = other._iShowIndex;
  _iSeatIndex = other._iSeatIndex;
  _strCountryCode = other._strCountryCode;
}

}  // namespace table
