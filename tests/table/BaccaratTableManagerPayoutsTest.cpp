/*
 * Follows money through a round: chips laid on spots become recorded bets and leave the hand, the
 * result and the pair are paid back into it, and ending the round moves the bets to the
 * previous-round record. The seats owned by the manager are the shared state, and the tests read
 * the hand and the earned amount from them after each step. Bets have to be recorded before a
 * payout, and a round has to be ended before the next one can be paid. Button and query calls may
 * come at any point and must leave the hand alone. The last test checks this with random rounds.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "TableChipFixture.h"
#include "table/BaccaratTableManager.h"

using table::AVATAR_TYPE;
using table::BET_SPOT_NAME;
using table::PAIR_RESULT;
using A = AVATAR_TYPE;
using S = BET_SPOT_NAME;

namespace {
// Adds an occupied player seat with 10,000 in hand to the chip fixture, plus helpers that bet the
// way a player does.
class TablePayouts : public TableChipFixture {
 protected:
  void SetUp() override {
    // The base setup has to run first, since the seats are initialised through the manager it
    // provides.
    TableChipFixture::SetUp();
    manager->initSeatData();
    // The limit is a static member and outlives a test, so it is set again here; a test that
    // lowers it would otherwise affect the next one.
    M::_lMaxBet = 100000;
    seat(A::AvatarPlayer, 0, 10000);
  }
  // Returns a reference to the manager's own seat, not a copy, so later payouts are visible
  // through it and writes to it take effect at once.
  table::SeatData& seat(AVATAR_TYPE avatar, int seatNumber, std::int64_t hand) {
    table::SeatData& s = *manager->seatOfAvatar(avatar);
    s._iSeatIndex = seatNumber;
    s._iShowIndex = M::showIndexOfAvatar(avatar);
    s._lChipHoldingAmount = hand;
    return s;
  }
  table::SeatData& player() { return *manager->seatOfAvatar(A::AvatarPlayer); }
  // The player drops chips on a spot and the chip-change action runs.
  void bet(BET_SPOT_NAME spot, std::int64_t amount) {
    // Laying the chips does not charge the player by itself. The action that follows reads the
    // spots, records the bet and lowers the hand.
    manager->generateChipsOnSpotOfAmount(manager->findBettingSpotBySpotName(spot, A::AvatarPlayer),
                                         amount, true);
    manager->performActionOnPlayerChipAmountChange();
  }
  // Every query and refresh a screen may run at any time.
  void queries() {
    manager->didBetOnCurrentRound();
    manager->didBetOnPreviousRound();
    manager->resetBettingButtons();
    // This is the same action that charges a new bet. Running it again with unchanged chips must
    // not charge the stake twice.
    manager->performActionOnPlayerChipAmountChange();
    manager->totalBetAmountOnCurrentRound();
  }
};
}  // namespace

TEST_F(TablePayouts, MaxBetOnSingleAndMultipleChipSpots) {
  M::_lMaxBet = 1000;
  struct Case {
    BET_SPOT_NAME spot;
    std::int64_t onSpot, placing;
    bool over;
  };
  // Reaching the limit is allowed, passing it is not: 900 + 100 fits into 1000 and 900 + 101 does
  // not. The Tie spot has a tenth of that limit, so 90 + 10 still fits and 90 + 11 is over.
  for (const Case& c : {Case{S::BankerSpot, 900, 100, false}, Case{S::BankerSpot, 900, 101, true},
                        Case{S::TieSpot, 90, 10, false}, Case{S::TieSpot, 90, 11, true}}) {
    engine::Transform* spot = manager->findBettingSpotBySpotName(c.spot, A::AvatarPlayer);
    // Chips from the previous case would otherwise add to this one, as both Banker cases use the
    // same spot.
    manager->removeChipsOnSpot(spot);
    manager->generateChipsOnSpotOfAmount(spot, c.onSpot, false);
    auto* grabbed = manager->wrapGrabbedChipsInParent(manager->generateChipsByAmount(c.placing),
                                                      &root->transform());
    EXPECT_EQ(manager->isOverMaxBet(spot, &grabbed->transform()), c.over)
        << int(c.spot) << " " << c.onSpot << "+" << c.placing;
    manager->removeChipsOnSpot(&grabbed->transform());
  }
  engine::Transform* banker = manager->findBettingSpotBySpotName(S::BankerSpot, A::AvatarPlayer);
  // The last Banker case left 900 on the spot, so this brings it to exactly 1000. The Tie spot
  // still holds 90, below its own limit of 100.
  manager->generateChipsOnSpotOfAmount(banker, 100, false);
  EXPECT_TRUE(manager->shouldShakeCamereForMaxBetting(banker)) << "1000 on a single spot";
  EXPECT_FALSE(manager->shouldShakeCamereForMaxBetting(
      manager->findBettingSpotBySpotName(S::TieSpot, A::AvatarPlayer)));
}

TEST_F(TablePayouts, AChipWhoseNameDoesNotReadRefusesTheBet) {
  engine::Transform* spot = manager->findBettingSpotBySpotName(S::BankerSpot, A::AvatarPlayer);
  bet(S::BankerSpot, 100);
  // The readable 100 is already recorded. The odd chip makes the spot's value unknown, so the
  // update reports failure and leaves both the hand and the recorded bet as they were.
  world.createObject("Chip_1K", spot)->setTag(M::TAG_CHIP);
  EXPECT_TRUE(manager->isOverMaxBet(spot, nullptr)) << "refused, not counted as 0";
  EXPECT_FALSE(manager->updatePlayersCurrentBetChipInfo());
  EXPECT_EQ(player()._lChipHoldingAmount, 9900) << "the hand keeps what it had";
  EXPECT_EQ(manager->amountOfChipsOnBetSpot(A::AvatarPlayer, S::BankerSpot), 100);
}

TEST_F(TablePayouts, ChipsFromTheTrayNeedThemInTheHand) {
  player()._lChipHoldingAmount = 100;
  auto grab = [&](std::int64_t amount, engine::Transform* from) {
    return manager->wrapGrabbedChipsInParent(manager->generateChipsByAmount(amount), from);
  };
  engine::Transform* tray = manager->findPlayerChipSpot(table::BET_SPOTS::Spot4);
  // Having exactly the amount is enough. The parent of the wrapper decides whether the hand is
  // checked at all: 500 passes from elsewhere although the hand holds 100.
  EXPECT_TRUE(manager->haveEnoughChips(grab(100, tray)));
  EXPECT_FALSE(manager->haveEnoughChips(grab(101, tray)));
  EXPECT_TRUE(manager->haveEnoughChips(grab(500, &root->transform()))) << "not from the tray";
}

// The payout figures, paid through the seats.
TEST_F(TablePayouts, ExamplesFromThePayoutRules) {
  struct Case {
    const char* what;
    std::array<std::int64_t, 5> bets;  // Banker, BankerPair, Player, PlayerPair, Tie
    BET_SPOT_NAME result;
    PAIR_RESULT pair;
    std::int64_t handGain, earned;  // against the hand after betting
  };
  // The hand was already charged, so its gain is winnings plus returned stakes, while earned
  // counts winnings alone. In the tie case 10 wins 80, and the stakes 10, 100 and 20 come back,
  // giving 80 + 130. In the pair case two bets of 10 win 110 apiece, so the gain is 220 + 20 =
  // 240.
  for (const Case& c : {
           Case{"Banker win", {100, 0, 0, 0, 50}, S::BankerSpot, PAIR_RESULT::None, 200, 100},
           Case{"Tie win", {100, 0, 20, 0, 10}, S::TieSpot, PAIR_RESULT::None, 80 + 130, 80},
           Case{"both pairs", {0, 10, 0, 10, 0}, S::PlayerSpot, PAIR_RESULT::Both, 240, 220},
       }) {
    // Ending the round clears the recorded bets and the paid state of the previous case; without
    // it the next payout would be ignored.
    manager->endRound();
    player()._lChipHoldingAmount = 10000;
    for (int s = 0; s < 5; ++s)
      if (c.bets[s]) bet(static_cast<S>(s), c.bets[s]);
    const std::int64_t afterBets = player()._lChipHoldingAmount;
    std::int64_t staked = 0;
    for (auto b : c.bets) staked += b;
    EXPECT_EQ(afterBets, 10000 - staked) << c.what;
    // The main result and the pair are paid by separate calls that add to the same earned amount.
    manager->updateHoldingChipsByWinSpot(c.result);
    manager->updateHoldingChipsByPairedSpot(c.pair);
    EXPECT_EQ(player()._lChipHoldingAmount - afterBets, c.handGain) << c.what;
    EXPECT_EQ(manager->earnedAmountOnCurrentRound(), c.earned) << c.what;
  }
}

TEST_F(TablePayouts, WonChipsAreLaidOnThePayingSpot) {
  bet(S::BankerPairSpot, 10);
  manager->generateChipsOnSpotForPaying(S::BankerPairSpot, A::AvatarPlayer);
  // The paying spot receives 10 * 11 = 110, the winnings without the stake.
  EXPECT_EQ(manager->chipAmountOnSpot(
                manager->findPayingSpotBySpotName(S::BankerPairSpot, A::AvatarPlayer)),
            110);
}

TEST_F(TablePayouts, ARoundIsPaidOnceAndQueriesNeverMoveMoney) {
  bet(S::BankerSpot, 100);
  bet(S::TieSpot, 50);
  EXPECT_EQ(player()._lChipHoldingAmount, 9850);
  queries();
  EXPECT_EQ(player()._lChipHoldingAmount, 9850);

  // The first call pays 200, the stake of 100 and as much again, taking 9850 to 10050. The repeat
  // and the call with a different result must both find the round already paid.
  manager->updateHoldingChipsByWinSpot(S::BankerSpot);
  manager->updateHoldingChipsByWinSpot(S::BankerSpot);
  manager->updateHoldingChipsByWinSpot(S::TieSpot);
  EXPECT_EQ(player()._lChipHoldingAmount, 10050);

  // The chip-taking animation removes the stakes before the round ends.
  for (int s = 0; s < 5; ++s)
    manager->removeChipsOnSpot(
        manager->findBettingSpotBySpotName(static_cast<S>(s), A::AvatarPlayer));
  // The spots are now empty while the round is still open. A refresh that took missing chips for
  // withdrawn bets would refund 150 here.
  queries();
  world.step(1.0f / 60.0f);
  queries();
  EXPECT_EQ(player()._lChipHoldingAmount, 10050) << "no stake comes back from nothing";

  // Ending the round resets earned to 0 and keeps 100 + 50 as the previous bets, without touching
  // the hand.
  manager->endRound();
  queries();
  EXPECT_EQ(player()._lChipHoldingAmount, 10050);
  EXPECT_EQ(manager->earnedAmountOnCurrentRound(), 0);
  EXPECT_EQ(manager->totalBetAmountOnPreviousRound(), 150) << "kept for the same-bet button";
  bet(S::PlayerSpot, 5);
  EXPECT_EQ(player()._lChipHoldingAmount, 10045) << "the next round bets again";
}

TEST_F(TablePayouts, OtherPlayersAmountsMustBeFiveLong) {
  table::SeatData& other = seat(A::Avatar4, 3, 1000);
  const std::vector<std::int64_t> four = {10, 10, 10, 10};
  const std::vector<std::int64_t> six = {10, 10, 10, 10, 10, 10};
  // Amounts are in spot order: Banker, BankerPair, Player, PlayerPair, Tie. The total is 10 + 20 +
  // 5 = 35, which takes the hand from 1000 to 965. A list of the wrong length is refused before
  // anything is charged.
  const std::vector<std::int64_t> five = {10, 0, 20, 0, 5};
  EXPECT_FALSE(manager->updateOthersCurrentBetChipInfo(A::Avatar4, four));
  EXPECT_FALSE(manager->updateOthersCurrentBetChipInfo(A::Avatar4, six));
  EXPECT_EQ(other._lChipHoldingAmount, 1000) << "refused whole";
  EXPECT_TRUE(manager->updateOthersCurrentBetChipInfo(A::Avatar4, five));
  EXPECT_EQ(other._lChipHoldingAmount, 965);
  EXPECT_EQ(manager->amountOfChipsOnBetSpot(A::Avatar4, S::PlayerSpot), 20);
  EXPECT_EQ(manager->totalBetAmountOnCurrentRound(A::Avatar4), 35);
  EXPECT_FALSE(manager->updateOthersCurrentBetChipInfo(A::AvatarDealer, five));
  EXPECT_FALSE(manager->updateOthersCurrentBetChipInfo(A::COUNT, five));
}

TEST_F(TablePayouts, PayoutSkipsFreeSeatsAndPaysEveryOccupiedOne) {
  table::SeatData& other = seat(A::Avatar1, 2, 1000);
  table::SeatData& left = seat(A::Avatar5, -1, 1000);
  // The show index stays valid, so the seat number alone marks this seat as free. Its stake is
  // still charged, 1000 to 900, but the payout passes it by, while the occupied seat ends at 900 +
  // 200 = 1100.
  left._iShowIndex = 4;
  const std::vector<std::int64_t> bets = {0, 0, 100, 0, 0};
  manager->updateOthersCurrentBetChipInfo(A::Avatar1, bets);
  manager->updateOthersCurrentBetChipInfo(A::Avatar5, bets);
  manager->updateHoldingChipsByWinSpot(S::PlayerSpot);
  EXPECT_EQ(other._lChipHoldingAmount, 1100);
  EXPECT_EQ(left._lChipHoldingAmount, 900) << "seat number -1: not paid";
  EXPECT_EQ(other._lEaredMoneyOnRound, 100);
}

TEST_F(TablePayouts, PreviousBetsAreACopyKeptThroughARoundWithoutBets) {
  bet(S::BankerSpot, 30);
  manager->updatePreviousBetChipInfo();
  // Changing the current record after the copy exposes shared storage: the previous record would
  // then read 999 as well.
  player()._currentBetChip.amountOfChipsOnSpot[0] = 999;
  EXPECT_EQ(player()._previousBetChip.amountOfChipsOnSpot[0], 30) << "a copy, not shared";
  // Clearing first keeps the altered 999 from being saved as the previous bet. The two rounds that
  // end empty must not overwrite the saved 30.
  manager->clearCurrentBetChipInfoForUser(A::AvatarPlayer);
  manager->endRound();
  manager->endRound();  // a round without bets
  EXPECT_EQ(manager->totalBetAmountOnPreviousRound(), 30);
  EXPECT_EQ(manager->numberOfTotalBetChipOnPreviousRound(), 2) << "25 + 5";
  EXPECT_TRUE(manager->didBetOnPreviousRound());
}

TEST_F(TablePayouts, BettingButtons) {
  // Visibility is tested through the lookup, which is expected to return null for a hidden button.
  auto visible = [&](const char* name) { return world.find(name) != nullptr; };
  manager->resetBettingButtons();
  EXPECT_FALSE(visible("PassButton")) << "one occupied seat";
  EXPECT_TRUE(visible("ClearButton"));
  EXPECT_FALSE(visible("SameBetButton")) << "no earlier bets";
  EXPECT_TRUE(visible("DealButton"));

  seat(A::Avatar2, 1, 500);
  // A nonzero chip count in the previous record is enough to offer the same bet again, even though
  // no amount is set.
  player()._previousBetChip.numberOfChipsOnSpot[0] = 1;
  manager->resetBettingButtons();
  EXPECT_TRUE(visible("SameBetButton"));
  EXPECT_FALSE(visible("DealButton"));
  EXPECT_TRUE(visible("PassButton"));
  EXPECT_FALSE(visible("ClearButton"));

  // No explicit reset is needed here, because the action run by the helper refreshes the buttons.
  // A chip on the table swaps Pass for Clear and SameBet for Deal.
  bet(S::PlayerSpot, 5);
  EXPECT_FALSE(visible("SameBetButton")) << "chips on the table";
  EXPECT_TRUE(visible("DealButton"));
  EXPECT_FALSE(visible("PassButton"));
  EXPECT_TRUE(visible("ClearButton"));
}

// Random rounds with the queries run in random order between every step: the
// hand changes by the winnings less the lost stakes and earned is the winnings.
TEST_F(TablePayouts, PropertyNoChipsFromNothingWhateverOrderTheQueriesRunIn) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  for (int round = 0; round < 150; ++round) {
    manager->endRound();
    world.step(1.0f / 60.0f);
    const std::int64_t start = player()._lChipHoldingAmount = 100000;
    std::array<std::int64_t, 5> staked{};
    for (int s = 0; s < 5; ++s) {
      if (pick(2)) continue;
      // Stakes run from 1 to 700, so five of them come to 3500 at most and stay well within the
      // hand of 100,000.
      staked[s] = 1 + pick(700);
      bet(static_cast<S>(s), staked[s]);
      if (pick(2)) queries();
    }
    const auto result = std::array{S::BankerSpot, S::PlayerSpot, S::TieSpot}[pick(3)];
    const auto pair = static_cast<PAIR_RESULT>(pick(4));
    if (pick(2)) queries();
    manager->updateHoldingChipsByWinSpot(result);
    if (pick(2)) queries();
    manager->updateHoldingChipsByPairedSpot(pair);
    if (pick(2)) manager->updateHoldingChipsByWinSpot(result);  // a second call pays nothing
    // Removing a random part of the stakes after payment imitates an animation that is only partly
    // done, and the queries below must not refund what is gone.
    for (int s = 0; s < 5; ++s)
      if (pick(2))
        manager->removeChipsOnSpot(
            manager->findBettingSpotBySpotName(static_cast<S>(s), A::AvatarPlayer));
    queries();

    std::int64_t winnings = 0;
    // Winnings leave out the stake, so the expected change of the hand is winnings less lost
    // stakes. With 100 on Banker, 50 on Tie, a Banker win and no pair, that is 100 - 50 = 50. A
    // tie has no main losers, so Banker and Player stakes cancel out.
    for (S spot : table::rules::pairPayoutOrder(pair)) winnings += staked[int(spot)] * 11;
    winnings += staked[int(result)] * table::rules::winningsMultiplier(result);
    std::int64_t lost = 0;
    for (S spot : table::rules::loserSpotNames(result)) lost += staked[int(spot)];
    for (S spot : table::rules::nonPairedSpotNames(pair)) lost += staked[int(spot)];
    EXPECT_EQ(player()._lChipHoldingAmount - start, winnings - lost) << round;
    EXPECT_EQ(manager->earnedAmountOnCurrentRound(), winnings) << round;
  }
}
