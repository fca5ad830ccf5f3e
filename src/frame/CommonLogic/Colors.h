#pragma once

#include <string>

#include "engine/Color.h"
#include "vocabulary/TableTypes.h"

namespace CommonLogic {

class Colors {
 public:
  // A 0-255 channel as 0-1; values already in 0-1 (and out-of-range ones) as given.
  static float ToUnitColor(float value);
  // The felt colour of table 0 to 5; opaque black for any other index.
  static engine::Color colorForTable(int tableIndex);
  // Label colour tags: "[rrggbb]".
  static std::string ColorTagForChatMessage(table::AVATAR_TYPE avatarType);
  static std::string ColorTagForPurchaseButton(bool isWhite);
};

}  // namespace CommonLogic
