#pragma once

#include <array>

// The chip tray, bet-amount labels and blinking spots of the table, and the
// names by which BaccaratTableManager::bindChipsAndSpots finds the chip
// objects of the table scene.
namespace table {

// The five chip-type slots of the player's tray.
enum class BET_SPOTS { Spot1 = 0, Spot2 = 1, Spot3 = 2, Spot4 = 3, Spot5 = 4 };

enum class BET_CHIP_AMOUNT_LABEL {
  BankerBetLabel = 0,
  BankerPairLabel = 1,
  PlayerBetLabel = 2,
  PlayerPairLabel = 3,
  TieBetLabel = 4,
  Other = 5,
};

enum class BLINK_SPOT_OBJECT {
  BSO_Player = 0,
  BSO_Banker = 1,
  BSO_PlayerPair = 2,
  BSO_BankerPair = 3,
  BSO_Tie = 4
};

namespace scene {

// Groups found by name anywhere under the root given to the binder; inside
// each, one spot per BET_SPOT_NAME named "BankerSpot" .. "TieSpot". Bet
// spots carry the tag "Single Chip Placeable" or "Multiple Chip Placeable"
// (the pair spots and Tie: table::kMultipleChipSpots).
inline constexpr const char* kMyBetSpotsName = "MyBetSpots";
inline constexpr const char* kMyPaySpotsName = "MyPaySpots";
// Followed by the show position 1 to 4: "OtherBetSpots1" ..
inline constexpr const char* kOtherBetSpotsPrefix = "OtherBetSpots";
inline constexpr const char* kOtherPaySpotsPrefix = "OtherPaySpots";
inline constexpr std::array<const char*, 5> kBetSpotNames = {
    "BankerSpot", "BankerPairSpot", "PlayerSpot", "PlayerPairSpot", "TieSpot"};
// One per AVATAR_TYPE 0 to 4: "ChipCollectingSpot0" ..
inline constexpr const char* kChipCollectingSpotPrefix = "ChipCollectingSpot";
// One per BLINK_SPOT_OBJECT, named as the value: "BSO_Player" ..
inline constexpr std::array<const char*, 5> kBlinkSpotNames = {
    "BSO_Player", "BSO_Banker", "BSO_PlayerPair", "BSO_BankerPair", "BSO_Tie"};
// The tray: its children "Spot1" .. "Spot5" are tagged "Player Chip Placeable".
inline constexpr const char* kPlayerChipSpotHolderName = "PlayerChipSpotHolder";
inline constexpr std::array<const char*, 5> kTraySlotNames = {"Spot1", "Spot2", "Spot3", "Spot4",
                                                              "Spot5"};
// World templates tagged "Chip", one per client denomination, named
// "Chip_" + the client amount: "Chip_1", "Chip_5", .. "Chip_1000000000".
inline constexpr const char* kChipTemplatePrefix = "Chip_";
inline constexpr const char* kSameBetButtonName = "SameBetButton";
inline constexpr const char* kDealButtonName = "DealButton";
inline constexpr const char* kPassButtonName = "PassButton";
inline constexpr const char* kClearButtonName = "ClearButton";

}  // namespace scene
}  // namespace table
