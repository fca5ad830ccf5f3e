/*
 * Carries the table's game flow to its listeners by raising class-wide events, and sequences the
 * effects that take several frames. The static fire methods hand their arguments straight to an
 * event and keep no state, so they work without an instance. The routines raise some of the same
 * events themselves, but supply their own completion, which sets a shared flag that they test once
 * per step. The rest is instance upkeep: finding two cameras at the start and recording the pause
 * state.
 */
#include "table/BaccaratTableManager.h"

#include <memory>
#include <utility>

#include "frame/DefineManager/CustomLayers.h"

namespace table {

namespace {
using Done = std::shared_ptr<bool>;

// Raises an effect whose completion a task waits for. With nobody subscribed
// the completion could never come, so the effect counts as completed at once.
// The flag is shared because a listener may complete after the task is gone.
void raiseAwaited(engine::Event<Completion>& effect, const Done& done) {
  if (!effect.hasSubscribers()) {
    *done = true;
    return;
  }
  // A listener may complete inside raise itself; the flag is then already true when the caller
  // first tests it, and its wait loop never yields.
  effect.raise([done] { *done = true; });
}
}  // namespace

// The event is a reference to the one in SettingManager, so this reaches handlers subscribed
// through either class.
void BaccaratTableManager::fireSettingHasChangedEvent() {
  SettingHasChanged.raise();
}
void BaccaratTableManager::fireStopCountdownEvent() {
  StopCountdown.raise();
}
void BaccaratTableManager::fireCleanLayoutEvent() {
  ClearLayout.raise();
}
void BaccaratTableManager::fireClickLobbyEvent() {
  ClickLobbyEvent.raise();
}
void BaccaratTableManager::fireUpdateCardRemainingUILabelEvent() {
  UpdateCardRemainingUILabel.raise();
}
void BaccaratTableManager::firePlayerDidBetEvent() {
  PlayerDidBet.raise();
}
void BaccaratTableManager::fireShowSqzEffectWin() {
  ShowSqzEffectWin.raise();
}

// This and the other methods that take a completion leave calling it entirely to the listeners.
// With nobody subscribed it is never called, and with several handlers it may be called once by
// each, so a caller that waits on it must allow for both.
void BaccaratTableManager::fireDrawLastCardEvent(Completion completionHandler) {
  DrawLastCard.raise(std::move(completionHandler));
}
void BaccaratTableManager::fireCutTheDeckStartEvent(Completion completionHandler) {
  PerformCutTheDeck.raise(std::move(completionHandler));
}
// Raises the same event as performEffectsByPairedSpot, but with the caller's completion and
// without that routine's fallback for an event nobody listens to.
void BaccaratTableManager::firePerformBankerPairEffectsEvent(Completion completionHandler) {
  PerformBankerPairEffects.raise(std::move(completionHandler));
}
void BaccaratTableManager::firePerformPlayerPairEffectsEvent(Completion completionHandler) {
  PerformPlayerPairEffects.raise(std::move(completionHandler));
}
void BaccaratTableManager::firePerformTieEffectsEvent(Completion completionHandler) {
  PerformTieEffects.raise(std::move(completionHandler));
}

void BaccaratTableManager::fireDisplayShortcutChatUIEvent(bool shouldDisplay) {
  DisplayShortcutChatUI.raise(shouldDisplay);
}
void BaccaratTableManager::fireRestrictPlayerInputEvent(bool shouldRestrict) {
  RestrictPlayerInput.raise(shouldRestrict);
}
void BaccaratTableManager::fireDisplayChatWindowEvent(bool display) {
  DisplayChatWindow.raise(display);
}
void BaccaratTableManager::fireDisplayMenuEvent(bool enable) {
  DisplayMenu.raise(enable);
}
void BaccaratTableManager::fireEnableSqueezeEvent(bool enable) {
  EnableSqueeze.raise(enable);
}
void BaccaratTableManager::fireShouldAllowTouchOfFacedDownCardEvent(bool allow) {
  ShouldAllowTouchOfFacedDownCard.raise(allow);
}

// Writes nothing itself: without a subscriber to AddDebugLog the text is dropped.
void BaccaratTableManager::debugLog(std::string log) {
  AddDebugLog.raise(std::move(log));
}

// Raises the win effect alone. For TieSpot the tie effect does not start from here;
// performEffectsForWinSpot raises both.
void BaccaratTableManager::firePerformWinningEffectsEvent(BET_SPOT_NAME spotName) {
  PerformWinningEffects.raise(spotName);
}
void BaccaratTableManager::fireUpdateChipSelectionEffectEvent(
    engine::GameObject* selectedChipSpot) {
  UpdateChipSelectionEffect.raise(selectedChipSpot);
}
// Both times are plain floats, so swapping them compiles without complaint: timeLeft comes first,
// forSeconds second.
void BaccaratTableManager::fireStartBetCoolDownEvent(float timeLeft, float forSeconds,
                                                     Completion completionHandler) {
  StartBetCoolDown.raise(timeLeft, forSeconds, std::move(completionHandler));
}
void BaccaratTableManager::fireUpdateBetAmountLabelOnSpotEvent(engine::Transform* spotTransform,
                                                               bool enable) {
  UpdateBetAmountLabel.raise(spotTransform, enable);
}
// The card travels by reference, here and in fireDrawCardAnimatedEvent, so handlers work on the
// caller's own object. If a listener keeps the reference for its animation, the card has to
// outlive the raise, until the completion comes.
void BaccaratTableManager::fireBurningCardStartEvent(BaccaratCard& card,
                                                     Completion completionHandler) {
  PerformBurningCard.raise(card, std::move(completionHandler));
}
void BaccaratTableManager::fireDrawCardAnimatedEvent(BaccaratCard& card,
                                                     Completion completionHandler) {
  DrawCardAnimated.raise(card, std::move(completionHandler));
}
void BaccaratTableManager::fireAnimateChipTakingEvent(BET_SPOT_NAME winnerSpot,
                                                      Completion completionHandler) {
  PerformChipTakingUIAction.raise(winnerSpot, std::move(completionHandler));
}
void BaccaratTableManager::fireAnimateChipPayingEvent(BET_SPOT_NAME winnerSpot,
                                                      Completion completionHandler) {
  PerformChipPayingUIAction.raise(winnerSpot, std::move(completionHandler));
}
void BaccaratTableManager::firePairCheckingEvent(PAIR_RESULT pairedResult,
                                                 Completion completionHandler) {
  PerformPairCheckUIAction.raise(pairedResult, std::move(completionHandler));
}
void BaccaratTableManager::fireUpdateBettingStartUIEvent(AVATAR_TYPE avatarType,
                                                         Completion completionHandler) {
  UpdateBettingStartUI.raise(avatarType, std::move(completionHandler));
}
void BaccaratTableManager::fireStopUpdatingBettingUIEvent(AVATAR_TYPE avatarType,
                                                          bool enableAvatar) {
  StopUpdatingBettingUI.raise(avatarType, enableAvatar);
}
void BaccaratTableManager::fireDisplayAvatarEvent(AVATAR_TYPE avatarType, bool enable) {
  DisplayAvatar.raise(avatarType, enable);
}
void BaccaratTableManager::fireUpdateCardResultLabel(CARD_RESULT_TYPE resultType,
                                                     std::int32_t result) {
  UpdateCardResultLabel.raise(resultType, result);
}
// The name goes before the message; both are strings, so the compiler will not catch a swap.
void BaccaratTableManager::fireUpdateChatMessageEvent(AVATAR_TYPE avatarType, std::string userName,
                                                      std::string message) {
  UpdateChatMessage.raise(avatarType, std::move(userName), std::move(message));
}
void BaccaratTableManager::fireFlipCardsEvent(CardDictionaryList cards,
                                              Completion completionHandler) {
  FlipCards.raise(std::move(cards), std::move(completionHandler));
}
void BaccaratTableManager::firePerformWinEffectForAvatarEvent(AVATAR_TYPE avatarType) {
  PerformWinEffectForAvatar.raise(avatarType);
}
void BaccaratTableManager::firePerformChipPurchaseEffectEvent(AVATAR_TYPE avatarType,
                                                              engine::GameObject* chipTemplate) {
  PerformChipPurchaseEffect.raise(avatarType, chipTemplate);
}

// Each call makes its own flag, so a late completion from an earlier run cannot end a later wait.
// The wait has no time limit: a subscribed listener that never completes keeps the routine
// running.
engine::Routine BaccaratTableManager::performEffectsByPairedSpot(PAIR_RESULT pairedResult) {
  auto done = std::make_shared<bool>(false);
  switch (pairedResult) {
    case PAIR_RESULT::PlayerPair:
      raiseAwaited(PerformPlayerPairEffects, done);
      break;
    case PAIR_RESULT::BankerPair:
      raiseAwaited(PerformBankerPairEffects, done);
      break;
    case PAIR_RESULT::Both:
      // One flag for both: the first effect to complete ends the wait.
      raiseAwaited(PerformBankerPairEffects, done);
      // If nobody listens for the banker effect, the flag is already true here; the player effect
      // is still raised, but not waited for.
      raiseAwaited(PerformPlayerPairEffects, done);
      break;
    default:  // None
      // No effect to raise, yet the routine still takes one step, so a host sees it last at least
      // a frame in every case.
      co_yield nullptr;
      co_return;
  }
  while (!*done) co_yield nullptr;
  // One more step after completion; when the flag was set during the raise, this is the only one.
  co_yield nullptr;
}

// Only a tie is waited for, because PerformWinningEffects carries no completion and its end cannot
// be known here.
engine::Routine BaccaratTableManager::performEffectsForWinSpot(BET_SPOT_NAME winSpot) {
  switch (winSpot) {
    case BET_SPOT_NAME::BankerSpot:
    case BET_SPOT_NAME::PlayerSpot:
      PerformWinningEffects.raise(winSpot);
      co_yield nullptr;
      co_return;
    case BET_SPOT_NAME::TieSpot: {
      auto done = std::make_shared<bool>(false);
      // Both effects start in the same step: the win effect does not wait for the tie effect to
      // finish, only the routine's end does.
      raiseAwaited(PerformTieEffects, done);
      PerformWinningEffects.raise(BET_SPOT_NAME::TieSpot);
      while (!*done) co_yield nullptr;
      co_yield nullptr;
      co_return;
    }
    default:  // the pair spots win nothing of their own here
      co_yield nullptr;
      co_return;
  }
}

// The method is taken by value so that the coroutine holds its own copy through the delay; a
// reference to a caller's temporary would dangle by the time it is called.
engine::Routine BaccaratTableManager::delayedMethodInvokation(std::function<void()> method,
                                                              float delay) {
  co_yield engine::WaitForSeconds{delay};
  // Calling an empty std::function throws, so an empty method just lets the delay pass.
  if (method) method();
  co_yield nullptr;
}

// The cameras are looked up once, by layer, so they must be in the world by the time the manager
// starts; one added later is not picked up here.
void BaccaratTableManager::onStarted() {
  guiCamera = engine::Camera::forLayer(world(), DefineManager::CustomLayers::uiCameraLayer());
  worldCameraOver2D =
      engine::Camera::forLayer(world(), DefineManager::CustomLayers::worldCameraOver2DLayer());
}

// Only records the state, for others to read; running routines are not stopped here.
void BaccaratTableManager::onPause(bool paused) {
  _bIsBackground = paused;
}

}  // namespace table
