#pragma once

#include "engine/Color.h"
#include "vocabulary/MarkTypes.h"

namespace roads {

inline constexpr engine::Color kColorRed{1, 0, 0, 1};
inline constexpr engine::Color kColorBlue{0, 0, 1, 1};
inline constexpr engine::Color kColorGreen{0, 0.6f, 0, 1};
inline constexpr engine::Color kColorOrange{0.996f, 0.666f, 0.058f, 1};
inline constexpr engine::Color kColorWhite{1, 1, 1, 1};
inline constexpr engine::Color kColorBlack{0, 0, 0, 1};

inline engine::Color playerColor(PBColorSetting scheme) {
  return scheme == PBColorSetting::PRed_BBlue ? kColorRed : kColorBlue;
}
inline engine::Color bankerColor(PBColorSetting scheme) {
  return scheme == PBColorSetting::PRed_BBlue ? kColorBlue : kColorRed;
}
// The colour of a result's mark: Player, Banker, or green for anything else.
inline engine::Color resultColor(MarkType type, PBColorSetting scheme) {
  if (type == MarkType::Player) return playerColor(scheme);
  if (type == MarkType::Banker) return bankerColor(scheme);
  return kColorGreen;
}
// The colour-swap controls' icon for a scheme: a disc whose left half is in
// the Banker colour and right half in the Player colour, as the Banker and
// Player keys stand. Every control that shows the scheme shows this one.
inline const char* colorSchemeIcon(PBColorSetting scheme) {
  return scheme == PBColorSetting::PRed_BBlue ? "button_colorchange_banker_icon"
                                              : "button_colorchange_player_icon";
}
inline bool hasBankerPair(MarkPairType pair) {
  return pair == MarkPairType::BankerPair || pair == MarkPairType::Both;
}
inline bool hasPlayerPair(MarkPairType pair) {
  return pair == MarkPairType::PlayerPair || pair == MarkPairType::Both;
}

}  // namespace roads
