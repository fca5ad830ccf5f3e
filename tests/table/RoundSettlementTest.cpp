/*
 * Checks the money rules of a baccarat round at two levels. The BetRules tests call the single
 * rules with hand-made bets: limits, multipliers, losing spots, recording a stake and paying a
 * spot once. The SettleRound tests feed a whole TableRoundInput, mostly built by round(), to
 * settleRound() and compare the report's holdings, spots and chips. Amounts are 64-bit integers,
 * and several cases sit at the top of that range to show where a sum is clamped, refused or still
 * exact. A last test runs random rounds against the balance that has to hold for them all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "table/RoundSettlement.h"

using table::BET_SPOT_NAME;
using table::BetChipsInfo;
using table::PaidSpots;
using table::PAIR_RESULT;
using table::TableRoundInput;
namespace rules = table::rules;
using S = BET_SPOT_NAME;
using Spots = std::vector<BET_SPOT_NAME>;

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Banker, BankerPair, Player, PlayerPair, Tie.
TableRoundInput round(std::array<std::int64_t, 5> bets, BET_SPOT_NAME result,
                      PAIR_RESULT pair = PAIR_RESULT::None) {
  // Limit and hand are large enough for the small bets of the examples; tests about limits or
  // range overwrite them on the returned value.
  TableRoundInput in;
  in.limits.maxBet = 100000;
  in.holding = 10000;
  in.trayChips = {1, 5, 25, 100, 500};
  in.bets = bets;
  in.result = result;
  in.pairResult = pair;
  return in;
}

// The start value is a 64-bit zero because accumulate adds in the type of its start value; a plain
// 0 would add in int.
std::int64_t sum(const std::vector<std::int64_t>& chips) {
  return std::accumulate(chips.begin(), chips.end(), std::int64_t{0});
}
}  // namespace

TEST(BetRules, LimitsOfSingleAndMultipleChipSpots) {
  struct Case {
    bool multiple;
    std::int64_t onSpot, attempting;
    bool over;
  };
  // A multiple-chip spot gets a tenth of the limit: of 1000 it may hold 100, so 90+10 passes and
  // 90+11 does not. Reaching the limit exactly is allowed. The kMax case would wrap to a negative
  // sum if the two amounts were simply added, and must still count as over.
  for (const Case& c :
       {Case{false, 900, 100, false}, Case{false, 900, 101, true}, Case{true, 90, 10, false},
        Case{true, 90, 11, true}, Case{false, kMax, 1, true}}) {
    const auto limit = rules::betLimit(1000, c.multiple);
    EXPECT_EQ(rules::isOverLimit(c.onSpot, c.attempting, limit), c.over)
        << c.multiple << " " << c.onSpot << "+" << c.attempting;
  }
}

TEST(BetRules, EverySpotsWinningsReturnsAndLosers) {
  BetChipsInfo bets;
  bets.amountOfChipsOnSpot = {100, 10, 20, 30, 5};
  struct Case {
    BET_SPOT_NAME spot;
    // The reward is the stake times the multiplier, without the stake; returned is the stake money
    // that goes back to the player beside it.
    std::int64_t multiplier, reward, returned;
    Spots losers;
  };
  // On a tie the Banker and Player stakes come back too: 5 on Tie earns 8 x 5 = 40 and returns 5 +
  // 100 + 20 = 125, and no main spot loses. A pair spot returns just its own stake, as 30 on
  // PlayerPair earns 330 and returns 30. COUNT, which is no spot, pays zero and leaves the three
  // main spots as losers.
  for (const Case& c : {
           Case{S::BankerSpot, 1, 100, 100, {S::PlayerSpot, S::TieSpot}},
           Case{S::BankerPairSpot, 11, 110, 10, {S::PlayerSpot, S::BankerSpot, S::TieSpot}},
           Case{S::PlayerSpot, 1, 20, 20, {S::BankerSpot, S::TieSpot}},
           Case{S::PlayerPairSpot, 11, 330, 30, {S::PlayerSpot, S::BankerSpot, S::TieSpot}},
           Case{S::TieSpot, 8, 40, 125, {}},
           Case{S::COUNT, 0, 0, 0, {S::PlayerSpot, S::BankerSpot, S::TieSpot}},
       }) {
    EXPECT_EQ(rules::winningsMultiplier(c.spot), c.multiplier) << int(c.spot);
    EXPECT_EQ(rules::rewardForSpot(bets, c.spot), c.reward) << int(c.spot);
    EXPECT_EQ(rules::returnForSpot(bets, c.spot), c.returned) << int(c.spot);
    EXPECT_EQ(rules::loserSpotNames(c.spot), c.losers) << int(c.spot);
  }
  // The single rule clamps here; settleRound() must refuse such an amount instead, as the range
  // test further down shows.
  bets.amountOfChipsOnSpot[1] = kMax / 2;
  EXPECT_EQ(rules::rewardForSpot(bets, S::BankerPairSpot), kMax) << "11 x a stake saturates";
}

TEST(BetRules, PairResults) {
  struct Case {
    PAIR_RESULT pair;
    Spots losers, winners, payoutOrder;
  };
  // With both pairs the winners are listed Banker first but paid Player first, so the two lists
  // are compared separately. A value outside the enum yields three empty lists, unlike None, which
  // makes both pair spots lose.
  for (const Case& c : {
           Case{PAIR_RESULT::None, {S::PlayerPairSpot, S::BankerPairSpot}, {}, {}},
           Case{PAIR_RESULT::BankerPair,
                {S::PlayerPairSpot},
                {S::BankerPairSpot},
                {S::BankerPairSpot}},
           Case{PAIR_RESULT::PlayerPair,
                {S::BankerPairSpot},
                {S::PlayerPairSpot},
                {S::PlayerPairSpot}},
           Case{PAIR_RESULT::Both,
                {},
                {S::BankerPairSpot, S::PlayerPairSpot},
                {S::PlayerPairSpot, S::BankerPairSpot}},
           Case{static_cast<PAIR_RESULT>(9), {}, {}, {}},
       }) {
    EXPECT_EQ(rules::nonPairedSpotNames(c.pair), c.losers) << int(c.pair);
    EXPECT_EQ(rules::pairedSpotNames(c.pair), c.winners) << int(c.pair);
    EXPECT_EQ(rules::pairPayoutOrder(c.pair), c.payoutOrder) << int(c.pair);
  }
}

TEST(BetRules, RecordingMovesMoneyBetweenHandAndRecordAndRefusesWhatDoesNotFit) {
  BetChipsInfo bets;
  std::int64_t hand = 1000;
  // The amount given is the new total on the spot, not an addition, and the hand moves by the
  // difference: 1000 - 300 = 700, then lowering 300 to 100 gives 200 back, making 900.
  EXPECT_TRUE(rules::recordBet(bets, S::TieSpot, 300, 3, hand));
  EXPECT_EQ(hand, 700);
  EXPECT_TRUE(rules::recordBet(bets, S::TieSpot, 100, 1, hand)) << "200 taken back";
  EXPECT_EQ(hand, 900);
  EXPECT_TRUE(rules::recordBet(bets, S::TieSpot, 100, 1, hand)) << "again: no movement";
  EXPECT_EQ(hand, 900);
  EXPECT_EQ(bets.numberOfChipsOnSpot[4], 1);
  EXPECT_FALSE(rules::recordBet(bets, S::TieSpot, -5, 1, hand));
  EXPECT_FALSE(rules::recordBet(bets, S::COUNT, 5, 1, hand));
  // Clearing the 100 on Tie would add 100 to a hand already at the largest value.
  std::int64_t full = kMax;
  EXPECT_FALSE(rules::recordBet(bets, S::TieSpot, 0, 0, full)) << "the hand would wrap";
  EXPECT_EQ(full, kMax);
  EXPECT_EQ(bets.amountOfChipsOnSpot[4], 100) << "refusals change nothing";
}

TEST(BetRules, EachRoundIsPaidOnce) {
  BetChipsInfo bets;
  bets.amountOfChipsOnSpot = {100, 10, 20, 10, 50};
  std::int64_t hand = 0, earned = 0;
  // Carried from call to call, this remembers what the round has paid; a new round starts it at 0.
  PaidSpots paid = 0;
  EXPECT_TRUE(rules::payWinSpot(bets, S::BankerSpot, hand, earned, paid));
  EXPECT_FALSE(rules::payWinSpot(bets, S::BankerSpot, hand, earned, paid));
  // Banker has been paid, so a second main result is refused although Tie was not paid itself. The
  // pair spots are independent of it and of each other.
  EXPECT_FALSE(rules::payWinSpot(bets, S::TieSpot, hand, earned, paid)) << "one main result";
  EXPECT_TRUE(rules::payWinSpot(bets, S::PlayerPairSpot, hand, earned, paid));
  EXPECT_FALSE(rules::payWinSpot(bets, S::PlayerPairSpot, hand, earned, paid));
  EXPECT_TRUE(rules::payWinSpot(bets, S::BankerPairSpot, hand, earned, paid));
  // Earned counts winnings alone, 100 x 1 and twice 10 x 11. The hand also receives the stakes,
  // 100, 10 and 10, which were not taken from it in this test.
  EXPECT_EQ(earned, 100 + 110 + 110);
  EXPECT_EQ(hand, 200 + 120 + 120);
}

// The figures of the payout rules, through the whole settlement.
TEST(SettleRound, ExamplesFromThePayoutRules) {
  struct Case {
    const char* what;
    TableRoundInput in;
    std::int64_t handChange;  // after payout, against the hand before betting
    std::int64_t earned;
    Spots winning, losing;
  };
  // The hand change is written as stakes out plus money in. In the tie round 130 is staked, 8 x 10
  // = 80 is won and all 130 returns, so the main spots are in neither list except Tie. In the
  // third round each pair brings 110 + 10, and Player counts as winning with nothing on it.
  for (const Case& c : {
           Case{"Banker win, 100 on Banker and 50 on Tie",
                round({100, 0, 0, 0, 50}, S::BankerSpot),
                -150 + 200,
                100,
                {S::BankerSpot},
                {S::PlayerSpot, S::TieSpot, S::PlayerPairSpot, S::BankerPairSpot}},
           Case{"Tie win, 10 on Tie, 100 on Banker, 20 on Player",
                round({100, 0, 20, 0, 10}, S::TieSpot),
                -130 + 80 + 130,
                80,
                {S::TieSpot},
                {S::PlayerPairSpot, S::BankerPairSpot}},
           Case{"both pairs, 10 on each pair spot, Player wins",
                round({0, 10, 0, 10, 0}, S::PlayerSpot, PAIR_RESULT::Both),
                -20 + 240,
                220,
                {S::PlayerSpot, S::PlayerPairSpot, S::BankerPairSpot},
                {S::BankerSpot, S::TieSpot}},
       }) {
    const auto report = table::settleRound(c.in);
    ASSERT_TRUE(report.error.empty()) << c.what;
    EXPECT_EQ(report.holdingAfterPayout - c.in.holding, c.handChange) << c.what;
    EXPECT_EQ(report.earned, c.earned) << c.what;
    EXPECT_EQ(report.winningSpots, c.winning) << c.what;
    EXPECT_EQ(report.losingSpots, c.losing) << c.what;
  }
}

TEST(SettleRound, BetsOverTheLimitOrTheHandAreRefusedAndStayInTheHand) {
  // Bets are taken in spot order. 1001 on Banker passes the limit of 1000 and 101 on BankerPair
  // passes 100, so neither touches the hand; 300 on Player leaves 50 of 350, too little for the
  // 100 on PlayerPair.
  auto in = round({1001, 101, 300, 100, 0}, S::PlayerSpot);
  in.limits.maxBet = 1000;  // pair spots and Tie: 100
  in.holding = 350;
  const auto report = table::settleRound(in);
  EXPECT_EQ(report.overLimit, (Spots{S::BankerSpot, S::BankerPairSpot}));
  EXPECT_EQ(report.notEnoughChips, (Spots{S::PlayerPairSpot})) << "300 on Player left 50";
  EXPECT_EQ(report.holdingAfterBets, 50);
  EXPECT_EQ(report.holdingAfterPayout, 50 + 600);
  ASSERT_EQ(report.payouts.size(), 1u);
  // The chips stand for the 300 won, without the returned stake, and use the largest chip that
  // fits: 500 is too much, so three of 100.
  EXPECT_EQ(report.payouts[0].chips, (std::vector<std::int64_t>{100, 100, 100}));

  // A negative stake is reported by its spot, apart from the lists for the limit and the hand.
  in.bets = {-5, 0, 0, 0, 0};
  EXPECT_EQ(table::settleRound(in).invalidBets, (Spots{S::BankerSpot}));
}

TEST(SettleRound, RefusesAResultThatIsNoResult) {
  // Pair spots are bet on but cannot be the main result, which has to be Banker, Player or Tie.
  for (auto result : {S::BankerPairSpot, S::PlayerPairSpot, S::COUNT})
    EXPECT_FALSE(table::settleRound(round({10, 0, 0, 0, 0}, result)).error.empty()) << int(result);
  EXPECT_FALSE(
      table::settleRound(round({10, 0, 0, 0, 0}, S::BankerSpot, static_cast<PAIR_RESULT>(4)))
          .error.empty());
}

// A payout is exact or refused: a saturated amount would read as a real one.
TEST(SettleRound, APayoutPastTheRangeIsRefusedAndOneAtItsEdgeIsPaid) {
  struct Case {
    const char* name;
    std::int64_t maxBet, holding;
    std::array<std::int64_t, 5> bets;
    S result;
    PAIR_RESULT pair;
    bool fits;
  };
  // The largest stake a pair spot takes when maxBet is kMax; eleven times it no longer fits in 64
  // bits.
  const std::int64_t pairLimit = kMax / 10;
  // In the second case 11 x (kMax / 11) fits, but adding the stake back does not. A 1000 win on
  // Banker adds 1000 net, so a hand of kMax - 1000 ends exactly at kMax and kMax - 999 ends one
  // past it. In the fifth, 5/12 of kMax is left after the bets and each pair brings half, so the
  // first payment fits and the second does not. The last stake loses, so its winnings must not be
  // worked out as if they were due.
  const Case cases[] = {
      {"pair winnings past the range",
       kMax,
       kMax,
       {0, 0, 0, pairLimit, 0},
       S::PlayerSpot,
       PAIR_RESULT::PlayerPair,
       false},
      {"pair winnings fit, the hand does not",
       kMax,
       kMax / 11,
       {0, 0, 0, kMax / 11, 0},
       S::PlayerSpot,
       PAIR_RESULT::PlayerPair,
       false},
      {"the hand ends at the largest amount",
       kMax,
       kMax - 1000,
       {1000, 0, 0, 0, 0},
       S::BankerSpot,
       PAIR_RESULT::None,
       true},
      {"the hand ends one past it",
       kMax,
       kMax - 999,
       {1000, 0, 0, 0, 0},
       S::BankerSpot,
       PAIR_RESULT::None,
       false},
      {"a second pair passes it",
       kMax,
       kMax / 2,
       {0, kMax / 24, 0, kMax / 24, 0},
       S::TieSpot,
       PAIR_RESULT::Both,
       false},
      {"a large losing bet is no payout",
       kMax,
       kMax,
       {0, 0, 0, pairLimit, 0},
       S::PlayerSpot,
       PAIR_RESULT::None,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableRoundInput in = round(c.bets, c.result, c.pair);
    in.limits.maxBet = c.maxBet;
    in.holding = c.holding;
    const auto report = table::settleRound(in);
    EXPECT_EQ(report.error.empty(), c.fits) << report.error;
    if (c.fits) continue;
    // The message names the largest amount, and the report holds no partial payout: neither the
    // pair that still fitted nor a hand total is left in it.
    EXPECT_NE(report.error.find("9223372036854775807"), std::string::npos) << report.error;
    EXPECT_TRUE(report.payouts.empty());
    EXPECT_EQ(report.holdingAfterPayout, 0);
  }
  // The table above checks only that there is no error at the edge; this checks the exact sum.
  auto edge = round({1000, 0, 0, 0, 0}, S::BankerSpot);
  edge.limits.maxBet = kMax;
  edge.holding = kMax - 1000;
  EXPECT_EQ(table::settleRound(edge).holdingAfterPayout, kMax);
}

TEST(SettleRound, WonChipsAreLaidUpToTheCap) {
  auto in = round({0, 0, 0, 0, 0}, S::BankerSpot);
  // With nothing but chips of 1, the 5000 won would need 5000 chips. Laying stops at 200 and the
  // other 4800 is reported as withoutChips.
  in.trayChips = {1};
  in.bets[0] = 5000;
  const auto report = table::settleRound(in);
  ASSERT_EQ(report.payouts.size(), 1u);
  EXPECT_EQ(report.payouts[0].chips.size(), 200u);
  EXPECT_EQ(report.payouts[0].withoutChips, 4800);
  EXPECT_EQ(report.holdingAfterPayout, in.holding + 5000) << "money does not depend on chips";
}

// Over random rounds: the hand changes by the winnings less the lost stakes,
// earned is the winnings, and the won chips are worth no more than the winnings.
TEST(SettleRound, PropertyHandChangeIsWinningsLessLostStakes) {
  // The seed is fixed and the engine's sequence is set by the standard, so a failing round number
  // names the same round on the next run.
  std::mt19937_64 random(12);
  // Gives 0 up to below - 1; below must be greater than zero, as it is the divisor.
  auto pick = [&](std::int64_t below) {
    return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(below));
  };
  for (int i = 0; i < 2000; ++i) {
    TableRoundInput in;
    in.limits.maxBet = 1 + pick(5000);
    in.holding = pick(20000);
    // Zero to five chips, so the tray can be empty and the whole winnings then remain without
    // chips. Equal values may occur, and the sort puts them in rising order as in round().
    for (int k = 0, n = static_cast<int>(pick(6)); k < n; ++k)
      in.trayChips.push_back(1 + pick(600));
    std::sort(in.trayChips.begin(), in.trayChips.end());
    // About a third of the spots stay empty. The rest often exceed the random limit or hand, so
    // refused bets occur as well as accepted ones.
    for (auto& bet : in.bets) bet = pick(3) == 0 ? 0 : pick(3000);
    in.result = std::array{S::BankerSpot, S::PlayerSpot, S::TieSpot}[pick(3)];
    in.pairResult = static_cast<PAIR_RESULT>(pick(4));
    const auto report = table::settleRound(in);
    ASSERT_TRUE(report.error.empty());

    std::int64_t winnings = 0, lost = 0;
    for (const auto& payout : report.payouts) {
      winnings += payout.winnings;
      EXPECT_EQ(sum(payout.chips) + payout.withoutChips, payout.winnings);
      EXPECT_GE(payout.withoutChips, 0);
    }
    // Reads the stakes that were placed rather than those asked for, since a refused bet never
    // left the hand and cannot be lost.
    for (S spot : report.losingSpots) lost += report.placed.amountOn(spot);
    EXPECT_EQ(report.holdingAfterPayout - in.holding, winnings - lost) << i;
    EXPECT_EQ(report.earned, winnings) << i;
    EXPECT_GE(report.holdingAfterBets, 0) << i;
  }
}
