#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table/BetChipsInfo.h"
#include "table/PlayerChipInfo.h"
#include "vocabulary/TableTypes.h"

// The money rules of the table, without a scene: bet limits, the bet
// record's hand bookkeeping, winnings, returned stakes, losing and winning
// spots. BaccaratTableManager applies them to its seats and spots;
// settleRound applies them to one seat given as plain numbers.
namespace table {

// Client amounts. Only maxBet limits anything here; the others are held for
// the game flow.
struct TableLimits {
  std::int64_t minBet = 0;
  std::int64_t maxBet = 0;
  std::int64_t minTieBet = 0;
  std::int64_t maxTieBet = 0;
};

// Which spots the table scene tags "Multiple Chip Placeable" (a tenth of the
// limit): the pair spots and the Tie spot.
inline constexpr std::array<bool, kBetSpotCount> kMultipleChipSpots = {false, true, false, true,
                                                                       true};

// Bits of the spots a seat has been paid for this round.
using PaidSpots = std::uint8_t;

namespace rules {

// maxBet / 10 on a spot for several chips, maxBet otherwise.
std::int64_t betLimit(std::int64_t maxBet, bool multipleChipSpot);
// A total equal to the limit is allowed; a sum that does not fit is over.
bool isOverLimit(std::int64_t onSpot, std::int64_t attempting, std::int64_t limit);
// Winnings on top of the returned stake: 1, 11, 1, 11, 8; 0 for COUNT.
std::int64_t winningsMultiplier(BET_SPOT_NAME spot);
// Stake x multiplier; nullopt when it does not fit 64 bits.
std::optional<std::int64_t> exactRewardForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot);
// A Tie win returns the Tie, Player and Banker stakes; any other win its own.
std::optional<std::int64_t> exactReturnForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot);
// The same, saturating, for the scene's seats.
std::int64_t rewardForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot);
std::int64_t returnForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot);

// Stores a spot's new amount and chip count; the hand gets old - new back.
// Refused (false, nothing changed) for a negative amount, an invalid spot
// or a hand that would leave the 64-bit range.
bool recordBet(BetChipsInfo& bets, BET_SPOT_NAME spot, std::int64_t amount, std::int32_t count,
               std::int64_t& holding);

// Pays one winning spot once per round: earned += reward, holding += reward
// + returned stake. Of Banker, Player and Tie only the first paid counts
// (they exclude each other); each pair spot once. False when refused.
bool payWinSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot, std::int64_t& holding,
                std::int64_t& earned, PaidSpots& paid);

// Player, Banker, Tie without the winner; nothing when Tie wins.
std::vector<BET_SPOT_NAME> loserSpotNames(BET_SPOT_NAME winner);
// The pair spots that lose with the pair result.
std::vector<BET_SPOT_NAME> nonPairedSpotNames(PAIR_RESULT pair);
// The pair spots that win: Both gives BankerPairSpot, PlayerPairSpot.
std::vector<BET_SPOT_NAME> pairedSpotNames(PAIR_RESULT pair);
// The order in which the pair spots are paid: Both pays PlayerPairSpot first.
std::vector<BET_SPOT_NAME> pairPayoutOrder(PAIR_RESULT pair);

}  // namespace rules

// One seat's round: the bets are placed from the hand in spot order (each
// checked against its limit and the hand), then the result and the pair
// result are paid and the winnings laid out as tray chips.
struct TableRoundInput {
  TableLimits limits;
  std::int64_t holding = 0;  // the hand before any bet is placed
  std::vector<std::int64_t> trayChips;
  std::array<std::int64_t, kBetSpotCount> bets{};  // by BET_SPOT_NAME
  std::array<bool, kBetSpotCount> multipleChipSpots = kMultipleChipSpots;
  BET_SPOT_NAME result = BET_SPOT_NAME::BankerSpot;  // Banker, Player or Tie
  PAIR_RESULT pairResult = PAIR_RESULT::None;
};

struct SpotPayout {
  BET_SPOT_NAME spot = BET_SPOT_NAME::COUNT;
  std::int64_t stake = 0;
  std::int64_t winnings = 0;
  std::int64_t returned = 0;
  // The chips laid on the paying spot for the winnings (largest first) and
  // what no chip was made for (below the smallest tray chip, or past the cap).
  std::vector<std::int64_t> chips;
  std::int64_t withoutChips = 0;
};

struct PayoutReport {
  // Set when the input cannot be settled (no result, or a payout past the
  // 64-bit range); nothing else is then.
  std::string error;
  std::vector<BET_SPOT_NAME> overLimit;       // refused: over the spot's limit
  std::vector<BET_SPOT_NAME> notEnoughChips;  // refused: more than the hand
  std::vector<BET_SPOT_NAME> invalidBets;     // refused: negative
  BetChipsInfo placed;
  std::vector<BET_SPOT_NAME> losingSpots;   // by the rules, staked or not
  std::vector<BET_SPOT_NAME> winningSpots;  // by the rules, in payout order
  std::vector<SpotPayout> payouts;          // one per winning spot, same order
  std::int64_t holdingAfterBets = 0;
  std::int64_t holdingAfterPayout = 0;
  std::int64_t earned = 0;
};

PayoutReport settleRound(const TableRoundInput& input);

}  // namespace table
