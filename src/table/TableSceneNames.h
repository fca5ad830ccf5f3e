#pragma once

#include <array>

// The names and tags by which the table manager finds the seat, avatar and
// card objects of the table scene (BaccaratTableManager::bindSeatsAndCards).
// Objects are looked up by name anywhere under the root given to the binder,
// inactive ones included; templates are World templates found by name.
namespace table::scene {

// --- avatars: one object per AVATAR_TYPE value 0 to 4, in that order.
inline constexpr std::array<const char*, 5> kAvatarNames = {"Avatar1", "Avatar2", "AvatarPlayer",
                                                            "Avatar4", "Avatar5"};
// Inside an avatar: UILabels tagged with these (supportEncoding off: they
// show user text), any depth.
inline constexpr const char* kAvatarNickTag = "AvatarNick";
inline constexpr const char* kAvatarChipTag = "AvatarChip";
// Inside an avatar: the picture (a UISprite) and the driver header (a
// UISprite, hidden until the avatar drives the cards).
inline constexpr const char* kAvatarTextureName = "AvatarTexture";
inline constexpr const char* kAvatarHeaderName = "DriverHeader";
// The header's sprite for the Player driver and for the Banker driver.
inline constexpr const char* kPlayerDriverSprite = "Effect_player_slot_red";
inline constexpr const char* kBankerDriverSprite = "Effect_player_slot_yellow";

// --- chip effects of the avatars
// Fifteen objects, three per AVATAR_TYPE value: "ChipAnimationObj0" .. "ChipAnimationObj14".
inline constexpr const char* kChipAnimationObjPrefix = "ChipAnimationObj";
inline constexpr int kChipAnimationObjCount = 15;
// World templates, one per PURCHASED_CHIP_TYPE: "PurchasedChip_CHIP_100000" ..
inline constexpr const char* kPurchasedChipTemplatePrefix = "PurchasedChip_";
// World templates of the refill chips by level: "FreeChip1" .. "FreeChip9".
inline constexpr const char* kFreeChipTemplatePrefix = "FreeChip";
inline constexpr int kFreeChipTemplateCount = 9;

// --- cards
// The two card places; each has children "Card1_Position" .. "Card3_Position"
// under which a dealt card object lies.
inline constexpr const char* kPlayerCardSpotName = "PlayerCardSpot";
inline constexpr const char* kBankerCardSpotName = "BankerCardSpot";
inline constexpr std::array<const char*, 3> kCardPositionNames = {
    "Card1_Position", "Card2_Position", "Card3_Position"};
// A dealt card object carries this tag and two UISprite children: the back
// (first) and the face (second), whose sprite changeCardTexture sets to the
// card's texture name ("card_h01" .. "card_s13").
inline constexpr const char* kCardTag = "Card";
inline constexpr const char* kCardBackName = "Back";
inline constexpr const char* kCardFaceName = "Face";
inline constexpr const char* kCardBackSprite = "card_back";
// The 52 card templates are World templates named by the card's texture
// name: "card_c01" .. "card_c13", "card_h01" .., "card_d01" .., "card_s13".

// Squeeze markers: "SqueezeMyOpenPosition0" .. "5" (side x 3 + position) and
// "SqueezeOtherOpenPosition0" .. "11" (three per other player).
inline constexpr const char* kSqueezeMyOpenPrefix = "SqueezeMyOpenPosition";
inline constexpr int kSqueezeMyOpenCount = 6;
inline constexpr const char* kSqueezeOtherOpenPrefix = "SqueezeOtherOpenPosition";
inline constexpr int kSqueezeOtherOpenCount = 12;

// Result pictures, one per card total 0 to 9: "PlayerScore0" .., "BankerScore0" ..
inline constexpr const char* kPlayerScorePrefix = "PlayerScore";
inline constexpr const char* kBankerScorePrefix = "BankerScore";
inline constexpr int kScoreCount = 10;

// The table's own marking cards: objects with this tag that carry a
// roads::BaccaratMarkingCard.
inline constexpr const char* kTableMarkingCardTag = "TableMarkingCard";

}  // namespace table::scene
