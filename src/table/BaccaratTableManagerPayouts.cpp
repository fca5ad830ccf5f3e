// Bets and payouts: limits, the per-seat bet records and hands, the payout
// of a result and the betting buttons. The money rules themselves are
// table::rules (RoundSettlement.h), shared with settleRound.
#include <limits>
#include <string>

#include "engine/Log.h"
#include "table/BaccaratTableManager.h"
#include "table/ChipMath.h"

namespace table {

namespace {
using engine::GameObject;
using engine::Transform;
using Log = engine::Log;

constexpr int kSeatedAvatars = static_cast<int>(AVATAR_TYPE::COUNT);

bool tagged(const Transform* spot, const char* tag) {
  return spot && spot->gameObject().tag() == tag;
}

void show(const engine::Ref<GameObject>& button, bool visible) {
  if (GameObject* object = button.get()) object->setActive(visible);
}

// Shared empty record that currentOf and previousOf return by reference when there is no seat. It
// needs static lifetime, because callers go on reading it after those helpers have returned.
const BetChipsInfo kNoBets{};
}  // namespace

// --- limits

bool BaccaratTableManager::isOverMaxBet(const Transform* spot,
                                        const Transform* betAttempting) const {
  const auto onSpot = chipAmountOnSpot(spot);
  const auto attempting = chipAmountOnSpot(betAttempting);
  // A stack whose amount can't be read counts as over the limit, so the caller refuses the bet
  // instead of letting an unknown sum through.
  if (!onSpot || !attempting) return true;
  const auto limit = rules::betLimit(_lMaxBet, tagged(spot, kMultiBetSpotTag));
  return rules::isOverLimit(*onSpot, *attempting, limit);
}

// True as soon as a single-bet spot holds the maximum itself, not only beyond it: with _lMaxBet at
// 500, a stack of 500 gives true and 499 gives false. Spots without the single-bet tag and
// unreadable stacks give false.
bool BaccaratTableManager::shouldShakeCamereForMaxBetting(const Transform* spot) const {
  if (!tagged(spot, kSingleBetSpotTag)) return false;
  const auto onSpot = chipAmountOnSpot(spot);
  return onSpot && *onSpot >= _lMaxBet;
}

bool BaccaratTableManager::haveEnoughChips(const GameObject* wrappedChips) const {
  if (!wrappedChips) return false;
  bool fromTray = false;
  // The walk starts at the parent, so a tag on the chips themselves doesn't count, and it ends at
  // the first ancestor with the tag or at the top of the hierarchy. Chips found outside the tray
  // skip the comparison with the holdings.
  for (const Transform* at = wrappedChips->transform().parent(); at && !fromTray; at = at->parent())
    fromTray = tagged(at, kPlayerSpotTag);
  if (!fromTray) return true;
  const auto grabbed = chipAmountOnSpot(&wrappedChips->transform());
  const SeatData* seat = seatOfAvatar(AVATAR_TYPE::AvatarPlayer);
  return grabbed && seat && seat->_lChipHoldingAmount >= *grabbed;
}

// --- bet records

void BaccaratTableManager::clearCurrentBetChipInfoForUser(AVATAR_TYPE avatar) {
  if (SeatData* seat = seatOfAvatar(avatar)) {
    seat->_currentBetChip = BetChipsInfo{};
    // The paid mark has to go with the record. If it stayed nonzero, updateCurrentBetChiInfo would
    // refuse this seat's bets in the next round. The holdings are not touched here, so clearing a
    // record does not hand its stake back.
    _paidSpots[static_cast<std::size_t>(showIndexOfAvatar(avatar))] = 0;
  }
}

void BaccaratTableManager::clearPreviousBetChipInfoForUser(AVATAR_TYPE avatar) {
  if (SeatData* seat = seatOfAvatar(avatar)) seat->_previousBetChip = BetChipsInfo{};
}

void BaccaratTableManager::clearEarnedChipPerRound(AVATAR_TYPE avatar) {
  if (SeatData* seat = seatOfAvatar(avatar)) seat->_lEaredMoneyOnRound = 0;
}

bool BaccaratTableManager::updatePlayersCurrentBetChipInfo() {
  return updateCurrentBetChiInfo(AVATAR_TYPE::AvatarPlayer, {});
}

bool BaccaratTableManager::updateOthersCurrentBetChipInfo(
    AVATAR_TYPE avatar, std::span<const std::int64_t> chipAmountOnEachSpot) {
  return updateCurrentBetChiInfo(avatar, chipAmountOnEachSpot);
}

// Two sources feed the same record. For the player, amounts and chip counts are read from the
// spots on the table and the span is ignored; for another seat the amounts come from the span, in
// BET_SPOT_NAME order, and the count is recorded as 0. The result is true only when each spot was
// recorded.
bool BaccaratTableManager::updateCurrentBetChiInfo(
    AVATAR_TYPE avatar, std::span<const std::int64_t> chipAmountOnEachSpot) {
  SeatData* seat = seatOfAvatar(avatar);
  if (!seat) return false;
  const bool player = avatar == AVATAR_TYPE::AvatarPlayer;
  // The loop below indexes the span by spot, so its size must match exactly before anything is
  // read from it.
  if (!player && chipAmountOnEachSpot.size() != kBetSpotCount) {
    Log::warning("table: refused " + std::to_string(chipAmountOnEachSpot.size()) +
                 " bet amounts; a seat has five spots");
    return false;
  }
  // Once paid, the stakes on the table belong to the payout until the round ends.
  if (_paidSpots[static_cast<std::size_t>(showIndexOfAvatar(avatar))] != 0) {
    Log::warning("table: the round is paid; its bets no longer change");
    return false;
  }
  for (std::size_t i = 0; i < kBetSpotCount; ++i) {
    const auto spot = static_cast<BET_SPOT_NAME>(i);
    const auto amount = player ? chipAmountOnSpot(spot) : chipAmountOnEachSpot[i];
    const std::int32_t count = player ? findNumberOfChipsOnSpot(spot) : 0;
    // An unreadable amount or a refusal by recordBet ends the loop at that spot, and the later
    // spots are not visited.
    if (!amount ||
        !rules::recordBet(seat->_currentBetChip, spot, *amount, count, seat->_lChipHoldingAmount))
      return false;
  }
  return true;
}

void BaccaratTableManager::updatePreviousBetChipInfo() {
  SeatData* seat = seatOfAvatar(AVATAR_TYPE::AvatarPlayer);
  // A round without a bet leaves the older record in place, so the same-bet button can still offer
  // the last bet the player really made.
  if (seat && seat->_currentBetChip.totalAmount() > 0)
    seat->_previousBetChip = seat->_currentBetChip;
}

void BaccaratTableManager::endRound() {
  // This must come before the loop: once the current record is cleared its total is 0, and the
  // round's bet would never become the previous one.
  updatePreviousBetChipInfo();
  for (int avatar = 0; avatar < kSeatedAvatars; ++avatar) {
    const auto type = static_cast<AVATAR_TYPE>(avatar);
    clearCurrentBetChipInfoForUser(type);
    clearEarnedChipPerRound(type);
  }
  for (const auto* list : {&baccaratBettingChipSpots, &baccaratChipPayingSpots,
                           &_baccaratOthersBettingChipSpots, &_baccaratOthersChipsPayingSpots})
    for (const auto& spot : *list) removeChipsOnSpot(spot.get());
}

// --- queries

namespace {
const BetChipsInfo& currentOf(const SeatData* seat) {
  return seat ? seat->_currentBetChip : kNoBets;
}
const BetChipsInfo& previousOf(const SeatData* seat) {
  return seat ? seat->_previousBetChip : kNoBets;
}
// Narrows a 64-bit chip total for the int-returning queries. Five spots of 2,147,483,647 chips sum
// to 10,737,418,235, which comes back as 2,147,483,647 instead of a wrapped number.
int clampedCount(std::int64_t count) {
  return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(count);
}
}  // namespace

int BaccaratTableManager::numberOfCurrentBetChips(BET_SPOT_NAME spot) const {
  return currentOf(seatOfAvatar(AVATAR_TYPE::AvatarPlayer)).countOn(spot);
}

int BaccaratTableManager::numberOfPreviousBetChipsOnSpot(BET_SPOT_NAME spot) const {
  return previousOf(seatOfAvatar(AVATAR_TYPE::AvatarPlayer)).countOn(spot);
}

std::int64_t BaccaratTableManager::totalBetAmountOnCurrentRound() const {
  return totalBetAmountOnCurrentRound(AVATAR_TYPE::AvatarPlayer);
}

std::int64_t BaccaratTableManager::totalBetAmountOnCurrentRound(AVATAR_TYPE avatar) const {
  return totalBetAmountOnRound(currentOf(seatOfAvatar(avatar)));
}

std::int64_t BaccaratTableManager::totalBetAmountOnPreviousRound() const {
  return totalBetAmountOnRound(previousOf(seatOfAvatar(AVATAR_TYPE::AvatarPlayer)));
}

std::int64_t BaccaratTableManager::totalBetAmountOnRound(const BetChipsInfo& record) {
  return record.totalAmount();
}

std::int64_t BaccaratTableManager::earnedAmountOnCurrentRound() const {
  const SeatData* seat = seatOfAvatar(AVATAR_TYPE::AvatarPlayer);
  return seat ? seat->_lEaredMoneyOnRound : 0;
}

int BaccaratTableManager::numberOfTotalBetChipOnCurrentRound() const {
  return numberOfTotalBetOnRound(currentOf(seatOfAvatar(AVATAR_TYPE::AvatarPlayer)));
}

int BaccaratTableManager::numberOfTotalBetChipOnPreviousRound() const {
  return numberOfTotalBetOnRound(previousOf(seatOfAvatar(AVATAR_TYPE::AvatarPlayer)));
}

int BaccaratTableManager::numberOfTotalBetOnRound(const BetChipsInfo& record) {
  return clampedCount(record.totalCount());
}

// Counts the chips lying on the player's spots instead of reading the record, so it also sees
// chips that updateCurrentBetChiInfo refused to record. didBetOnSpot reads the record, and the two
// can therefore disagree.
bool BaccaratTableManager::didBetOnCurrentRound() const {
  for (std::size_t i = 0; i < kBetSpotCount; ++i)
    if (findNumberOfChipsOnSpot(static_cast<BET_SPOT_NAME>(i)) > 0) return true;
  return false;
}

bool BaccaratTableManager::didBetOnPreviousRound() const {
  // Works from chip counts, which are filled only for the player; the records of other seats carry
  // amounts with a count of 0.
  return numberOfTotalBetChipOnPreviousRound() > 0;
}

bool BaccaratTableManager::didBetOnSpot(BET_SPOT_NAME spot) const {
  return currentOf(seatOfAvatar(AVATAR_TYPE::AvatarPlayer)).amountOn(spot) > 0;
}

std::int64_t BaccaratTableManager::amountOfChipsOnBetSpot(AVATAR_TYPE avatar,
                                                          BET_SPOT_NAME spot) const {
  return currentOf(seatOfAvatar(avatar)).amountOn(spot);
}

// --- holdings and payouts

void BaccaratTableManager::updateHoldingChipsForAvatar(AVATAR_TYPE avatar, std::int64_t amount) {
  SeatData* seat = seatOfAvatar(avatar);
  if (!seat) return;
  // The sum saturates at the 64-bit limits, and the display event follows the change so that its
  // handlers find the new holdings.
  seat->_lChipHoldingAmount = chipmath::saturatingAdd(seat->_lChipHoldingAmount, amount);
  fireDisplayAvatarEvent(avatar, true);
}

// Worked out from the current record and not paid out here. Ask before endRound clears that
// record, or the stake it is based on is gone.
std::int64_t BaccaratTableManager::rewardChipsForSpot(BET_SPOT_NAME spot,
                                                      AVATAR_TYPE avatar) const {
  return rules::rewardForSpot(currentOf(seatOfAvatar(avatar)), spot);
}

std::int64_t BaccaratTableManager::returnChipsForSpot(BET_SPOT_NAME spot,
                                                      AVATAR_TYPE avatar) const {
  return rules::returnForSpot(currentOf(seatOfAvatar(avatar)), spot);
}

void BaccaratTableManager::updateHoldingChipsByWinSpot(BET_SPOT_NAME winSpot) {
  for (int avatar = 0; avatar < kSeatedAvatars; ++avatar) {
    const auto type = static_cast<AVATAR_TYPE>(avatar);
    // Empty seats are passed over. A true answer also proves that seatOfAvatar returns a seat for
    // this type, which is why the pointer is used below without a check.
    if (!isAvatarDisplaying(type)) continue;
    SeatData* seat = seatOfAvatar(type);
    // The seat's paid mark is handed over with its money. Once it is nonzero,
    // updateCurrentBetChiInfo leaves the bets alone until the record is cleared.
    rules::payWinSpot(seat->_currentBetChip, winSpot, seat->_lChipHoldingAmount,
                      seat->_lEaredMoneyOnRound,
                      _paidSpots[static_cast<std::size_t>(showIndexOfAvatar(type))]);
  }
}

void BaccaratTableManager::updateHoldingChipsByPairedSpot(PAIR_RESULT pairedSpot) {
  // Each spot is paid for all seats before the next one starts, in the order that pairPayoutOrder
  // gives.
  for (BET_SPOT_NAME spot : rules::pairPayoutOrder(pairedSpot)) updateHoldingChipsByWinSpot(spot);
}

// Only lays out chips worth the reward on the paying spot; the holdings are credited separately by
// updateHoldingChipsByWinSpot.
void BaccaratTableManager::generateChipsOnSpotForPaying(BET_SPOT_NAME spot, AVATAR_TYPE avatar) {
  generateChipsOnSpotOfAmount(findPayingSpotBySpotName(spot, avatar),
                              rewardChipsForSpot(spot, avatar), false);
}

// --- buttons

void BaccaratTableManager::resetBettingButtons() {
  // The chips on the spots tell whether a bet is made; the records are left alone.
  const bool betOnTable = didBetOnCurrentRound();
  // The buttons form two pairs, and one of each pair shows. With chips bet last round, an empty
  // table and two seated players, same-bet and pass are visible; the first chip laid down swaps
  // them for deal and clear. A player alone at the table gets clear even before betting.
  const bool sameBet = numberOfTotalBetChipOnPreviousRound() > 0 && !betOnTable;
  show(_sameBetButton, sameBet);
  show(_dealButton, !sameBet);
  const bool pass = findNumberOfPlayersOnGame() >= 2 && !betOnTable;
  show(_passButton, pass);
  show(_clearButton, !pass);
}

void BaccaratTableManager::performActionOnPlayerChipAmountChange() {
  // The record is updated first because the label shows the holdings that recordBet works with.
  // Its result is ignored on purpose of order alone: buttons and label are refreshed even when the
  // bets were refused.
  updatePlayersCurrentBetChipInfo();
  resetBettingButtons();
  updateAvatarChipAmountLabel(AVATAR_TYPE::AvatarPlayer);
}

}  // namespace table
