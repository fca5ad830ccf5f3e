/*
 * Settles one seat's baccarat round with plain integer amounts. The functions in rules each decide
 * one question or move money between a bet record, a hand and an earned total that the caller
 * owns. settleRound chains them: it checks the two results, places the bets, proves that the
 * payouts fit 64 bits, and only then pays the main result followed by the pair spots. That order
 * matters, because the payout check reads the placed bets and the reduced hand, and paying relies
 * on the check having passed.
 */
#include "table/RoundSettlement.h"

#include <utility>

#include "engine/EnumName.h"
#include "engine/Log.h"
#include "table/ChipMath.h"

namespace table {

namespace rules {

namespace {
using S = BET_SPOT_NAME;

PaidSpots bitOf(std::size_t index) {
  return static_cast<PaidSpots>(1u << index);
}
// As a mask this is 1 + 4 + 16 = 21. The positions must match the BET_SPOT_NAME values, since
// bitOf shifts by the spot's index.
constexpr PaidSpots kMainSpots = (1u << 0) | (1u << 2) | (1u << 4);  // Banker, Player, Tie
}  // namespace

std::int64_t betLimit(std::int64_t maxBet, bool multipleChipSpot) {
  // Integer division drops the remainder: a maxBet of 1005 gives 100, and one below 10 gives 0,
  // which puts every positive bet over the limit.
  return multipleChipSpot ? maxBet / 10 : maxBet;
}

bool isOverLimit(std::int64_t onSpot, std::int64_t attempting, std::int64_t limit) {
  const auto total = chipmath::checkedAdd(onSpot, attempting);
  return !total || *total > limit;
}

std::int64_t winningsMultiplier(BET_SPOT_NAME spot) {
  switch (spot) {
    case S::BankerSpot:
    case S::PlayerSpot:
      return 1;
    case S::BankerPairSpot:
    case S::PlayerPairSpot:
      return 11;
    case S::TieSpot:
      return 8;
    default:
      return 0;
  }
}

std::optional<std::int64_t> exactRewardForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot) {
  return chipmath::checkedMul(bets.amountOn(spot), winningsMultiplier(spot));
}

std::optional<std::int64_t> exactReturnForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot) {
  // With 10 on Tie, 100 on Player and 50 on Banker, a Tie win returns 160, while a Player win
  // returns just the 100.
  if (spot != S::TieSpot) return bets.amountOn(spot);
  const auto tieAndPlayer =
      chipmath::checkedAdd(bets.amountOn(S::TieSpot), bets.amountOn(S::PlayerSpot));
  if (!tieAndPlayer) return std::nullopt;
  return chipmath::checkedAdd(*tieAndPlayer, bets.amountOn(S::BankerSpot));
}

std::int64_t rewardForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot) {
  // Overflow is taken to be upward, which holds because recordBet stores no negative stake.
  return exactRewardForSpot(bets, spot).value_or(chipmath::kMax);
}

std::int64_t returnForSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot) {
  return exactReturnForSpot(bets, spot).value_or(chipmath::kMax);
}

bool recordBet(BetChipsInfo& bets, BET_SPOT_NAME spot, std::int64_t amount, std::int32_t count,
               std::int64_t& holding) {
  const auto i = BetChipsInfo::indexOf(spot);
  if (!i) return false;
  if (amount < 0) {
    engine::Log::warning("table: refused a negative bet of " + std::to_string(amount));
    return false;
  }
  // Old minus new, so raising a bet from 300 to 500 gives -200 and a hand of 1000 becomes 800;
  // lowering it gives chips back. Both sums are checked before the first write, so a refusal
  // leaves the record and the hand in step.
  const auto change = chipmath::checkedSub(bets.amountOfChipsOnSpot[*i], amount);
  const auto hand = change ? chipmath::checkedAdd(holding, *change) : std::nullopt;
  if (!hand) {
    engine::Log::warning("table: refused a bet that leaves the hand out of range");
    return false;
  }
  bets.amountOfChipsOnSpot[*i] = amount;
  bets.numberOfChipsOnSpot[*i] = count;
  holding = *hand;
  return true;
}

bool payWinSpot(const BetChipsInfo& bets, BET_SPOT_NAME spot, std::int64_t& holding,
                std::int64_t& earned, PaidSpots& paid) {
  const auto i = BetChipsInfo::indexOf(spot);
  if (!i) return false;
  const PaidSpots bit = bitOf(*i);
  // A main spot is blocked by any main spot already paid, a pair spot only by itself. With Banker
  // paid (1), Player (4) is tested against 21 and refused, while BankerPair (2) is tested against
  // 2 and goes through.
  const PaidSpots blocking = (bit & kMainSpots) ? kMainSpots : bit;
  if (paid & blocking) {
    engine::Log::warning("table: the round is paid already; not paying again");
    return false;
  }
  // Marked even when the stake is 0, so an empty winning spot still uses up the round's one main
  // payout.
  paid |= bit;
  const std::int64_t reward = rewardForSpot(bets, spot);
  earned = chipmath::saturatingAdd(earned, reward);
  holding =
      chipmath::saturatingAdd(chipmath::saturatingAdd(holding, reward), returnForSpot(bets, spot));
  return true;
}

std::vector<BET_SPOT_NAME> loserSpotNames(BET_SPOT_NAME winner) {
  // The Player and Banker stakes go back to the seat on a Tie, as exactReturnForSpot adds them, so
  // they must not be listed as lost.
  if (winner == S::TieSpot) return {};
  std::vector<BET_SPOT_NAME> out;
  for (S spot : {S::PlayerSpot, S::BankerSpot, S::TieSpot})
    if (spot != winner) out.push_back(spot);
  return out;
}

std::vector<BET_SPOT_NAME> nonPairedSpotNames(PAIR_RESULT pair) {
  switch (pair) {
    case PAIR_RESULT::None:
      return {S::PlayerPairSpot, S::BankerPairSpot};
    case PAIR_RESULT::BankerPair:
      return {S::PlayerPairSpot};
    case PAIR_RESULT::PlayerPair:
      return {S::BankerPairSpot};
    default:
      return {};
  }
}

std::vector<BET_SPOT_NAME> pairedSpotNames(PAIR_RESULT pair) {
  switch (pair) {
    case PAIR_RESULT::PlayerPair:
      return {S::PlayerPairSpot};
    case PAIR_RESULT::BankerPair:
      return {S::BankerPairSpot};
    case PAIR_RESULT::Both:
      return {S::BankerPairSpot, S::PlayerPairSpot};
    default:
      return {};
  }
}

std::vector<BET_SPOT_NAME> pairPayoutOrder(PAIR_RESULT pair) {
  if (pair == PAIR_RESULT::Both) return {S::PlayerPairSpot, S::BankerPairSpot};
  return pairedSpotNames(pair);
}

}  // namespace rules

namespace {

bool isMainResult(BET_SPOT_NAME spot) {
  return spot == BET_SPOT_NAME::BankerSpot || spot == BET_SPOT_NAME::PlayerSpot ||
         spot == BET_SPOT_NAME::TieSpot;
}

bool isPairResult(PAIR_RESULT pair) {
  const int value = static_cast<int>(pair);
  // A range test on the number, which depends on None having the highest value of the enum.
  return value >= 0 && value <= static_cast<int>(PAIR_RESULT::None);
}

// The hand shrinks as the loop runs, so earlier spots have priority: with a hand of 100, a 60 on
// the first spot leaves 40, a 50 on the next is refused, and a later 40 still fits. The limit is
// tested before the hand, so a bet that fails both is listed only in overLimit.
void placeBets(const TableRoundInput& input, PayoutReport& report) {
  report.holdingAfterBets = input.holding;
  for (std::size_t i = 0; i < kBetSpotCount; ++i) {
    const auto spot = static_cast<BET_SPOT_NAME>(i);
    const std::int64_t bet = input.bets[i];
    if (bet == 0) continue;
    if (bet < 0) {
      report.invalidBets.push_back(spot);
    } else if (rules::isOverLimit(
                   0, bet, rules::betLimit(input.limits.maxBet, input.multipleChipSpots[i]))) {
      report.overLimit.push_back(spot);
    } else if (report.holdingAfterBets < bet) {
      report.notEnoughChips.push_back(spot);
    } else {
      // Cannot be refused here: the bet is positive, the spot was empty and the hand covers it.
      // The chip count stays 0 because the input gives amounts only.
      rules::recordBet(report.placed, spot, bet, 0, report.holdingAfterBets);
    }
  }
}

// Each winning spot's winnings and returned stake, and the hand and the
// winnings they add up to, in exact arithmetic: a payout that saturated would
// print a plausible wrong amount. The spot whose payout does not fit, or COUNT.
BET_SPOT_NAME firstUnrepresentablePayout(const TableRoundInput& input, const PayoutReport& report) {
  // Starts from the hand after betting and adds in the same order as payWinSpot, so once this
  // passes, the saturating sums there equal the exact ones.
  std::optional<std::int64_t> hand = report.holdingAfterBets, earned = std::int64_t{0};
  std::vector<BET_SPOT_NAME> spots = {input.result};
  for (BET_SPOT_NAME spot : rules::pairPayoutOrder(input.pairResult)) spots.push_back(spot);
  for (BET_SPOT_NAME spot : spots) {
    const auto reward = rules::exactRewardForSpot(report.placed, spot);
    const auto returned = rules::exactReturnForSpot(report.placed, spot);
    if (reward && returned && hand && earned) {
      hand = chipmath::checkedAdd(*hand, *reward);
      if (hand) hand = chipmath::checkedAdd(*hand, *returned);
      earned = chipmath::checkedAdd(*earned, *reward);
    }
    if (!reward || !returned || !hand || !earned) return spot;
  }
  return BET_SPOT_NAME::COUNT;
}

void paySpot(const PlayerChipInfo& tray, BET_SPOT_NAME spot, PaidSpots& paid,
             PayoutReport& report) {
  SpotPayout payout;
  payout.spot = spot;
  payout.stake = report.placed.amountOn(spot);
  payout.winnings = rules::rewardForSpot(report.placed, spot);
  payout.returned = rules::returnForSpot(report.placed, spot);
  // The paid mask is the gate: when payWinSpot refuses, the payout built above is dropped and the
  // report stays as it was.
  if (!rules::payWinSpot(report.placed, spot, report.holdingAfterPayout, report.earned, paid))
    return;
  // Only the winnings become chips; the returned stake goes straight to the hand. Winnings of 0
  // still add a payout entry, with no chips.
  PlayerChipInfo::Split chips = tray.split(payout.winnings);
  payout.chips = std::move(chips.chips);
  payout.withoutChips = chips.remainder;
  report.winningSpots.push_back(spot);
  report.payouts.push_back(std::move(payout));
}

}  // namespace

// Example: a hand of 1000 with 100 placed on Banker drops to 900; a Banker win adds 100 winnings
// and the 100 stake, ending at 1100 with 100 earned.
PayoutReport settleRound(const TableRoundInput& input) {
  PayoutReport report;
  if (!isMainResult(input.result)) {
    report.error = "the result must be Banker, Player or Tie";
    return report;
  }
  if (!isPairResult(input.pairResult)) {
    report.error = "the pair result must be PlayerPair, BankerPair, Both or None";
    return report;
  }
  placeBets(input, report);
  if (const auto spot = firstUnrepresentablePayout(input, report); spot != BET_SPOT_NAME::COUNT) {
    // Clears the bets already placed, so that a failed round reports nothing but its error.
    report = {};
    report.error = "the payout on " + std::string(engine::enumName(spot)) +
                   " takes the winnings or the hand past " + std::to_string(chipmath::kMax) +
                   " chips, the most an amount can be";
    return report;
  }
  report.holdingAfterPayout = report.holdingAfterBets;
  report.losingSpots = rules::loserSpotNames(input.result);
  for (BET_SPOT_NAME spot : rules::nonPairedSpotNames(input.pairResult))
    report.losingSpots.push_back(spot);

  const PlayerChipInfo tray(input.trayChips);
  // One mask is shared by all paySpot calls of the round; a fresh one per call would lose the
  // record of what was paid.
  PaidSpots paid = 0;
  paySpot(tray, input.result, paid, report);
  for (BET_SPOT_NAME spot : rules::pairPayoutOrder(input.pairResult))
    paySpot(tray, spot, paid, report);
  return report;
}

}  // namespace table
