#pragma once

#include "vocabulary/MarkTypes.h"

// What the table hands to its marking cards, kept below both so that
// neither includes the other: the table only passes these values on.
namespace table {

using MarkingCardResult = roads::MarkType;
using MarkingCardPair = roads::MarkPairType;

// A hand as the table hands it to each of its marking cards (their named
// operation "addHandFromTable"): drawn with its big mark, no winning number.
struct MarkingCardHand {
  MarkingCardResult result;
  MarkingCardPair pairType;
  bool isNatural = false;
  bool didUserWin = false;
};

// The names of the marking card's operations that the table calls.
inline constexpr const char* kAddHandFromTableOperation = "addHandFromTable";
inline constexpr const char* kResultFromServerOperation = "updateMarkingCardWithResultFromServer";
inline constexpr const char* kClearMarkingCardOperation = "clearMarkingCard";
inline constexpr const char* kUpdateNaturalCountOperation = "updateNaturalCount";

}  // namespace table
