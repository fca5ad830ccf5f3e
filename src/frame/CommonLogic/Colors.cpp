/*
 * Supplies fixed colours and label colour tags and rescales colour channels, keeping no state
 * between calls.
 */
#include "frame/CommonLogic/Colors.h"

#include <array>

namespace CommonLogic {

float Colors::ToUnitColor(float value) {
  // Exactly 1 counts as already scaled: 1 stays 1.0, while 2 becomes 2/255, about 0.008.
  return value > 1 && value < 256 ? value / 255.0f : value;
}

engine::Color Colors::colorForTable(int tableIndex) {
  static constexpr std::array<engine::Color, 6> kTables = {{
      {0.074f, 0.423f, 0.0f, 1.0f},
      {0.458f, 0.121f, 0.266f, 1.0f},
      {0.098f, 0.317f, 0.439f, 1.0f},
      {0.521f, 0.011f, 0.0f, 1.0f},
      {0.466f, 0.466f, 0.466f, 1.0f},
      {0.58f, 0.517f, 0.396f, 1.0f},
  }};
  // Rejects negatives before the cast below, which would turn -1 into a huge index.
  if (tableIndex < 0 || tableIndex >= static_cast<int>(kTables.size())) return {0, 0, 0, 1};
  return kTables[static_cast<std::size_t>(tableIndex)];
}

std::string Colors::ColorTagForChatMessage(table::AVATAR_TYPE avatarType) {
  return avatarType == table::AVATAR_TYPE::AvatarPlayer ? "[00ffff]" : "[ffffff]";
}

std::string Colors::ColorTagForPurchaseButton(bool isWhite) {
  return isWhite ? "[ffffff]" : "[ffdb0d]";
}

}  // namespace CommonLogic
