#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"
#include "table/TableTypes.h"

namespace table {

// Called once by a listener when the animation or action it started for an
// event has finished.
using Completion = std::function<void()>;
// One card as the game flow describes it to FlipCards; the keys are the game
// flow's own.
using CardDictionary = std::map<std::string, std::string>;
using CardDictionaryList = std::vector<CardDictionary>;

// The baccarat table's singleton. Its class-wide events carry the table's
// game flow to the screen (and settings changes to the marking cards)
// without either side holding the other; they exist whether or not an
// instance does. Subscribe and unsubscribe through the events themselves.
class BaccaratTableManager : public frame::ComponentSingleton<BaccaratTableManager> {
 public:
  // --- class-wide events
  static inline engine::Event<> SettingHasChanged;
  static inline engine::Event<> StopCountdown;
  static inline engine::Event<> ClearLayout;
  static inline engine::Event<> ClickLobbyEvent;
  static inline engine::Event<> UpdateCardRemainingUILabel;
  static inline engine::Event<> PlayerDidBet;
  static inline engine::Event<> ShowSqzEffectWin;
  static inline engine::Event<> ShowSqzEffectNeverLose;  // nothing raises it yet
  static inline engine::Event<Completion> DrawLastCard;
  static inline engine::Event<Completion> PerformCutTheDeck;
  static inline engine::Event<Completion> PerformBankerPairEffects;
  static inline engine::Event<Completion> PerformPlayerPairEffects;
  static inline engine::Event<Completion> PerformTieEffects;
  static inline engine::Event<bool> DisplayShortcutChatUI;
  static inline engine::Event<bool> RestrictPlayerInput;
  static inline engine::Event<bool> DisplayChatWindow;
  static inline engine::Event<bool> DisplayMenu;
  static inline engine::Event<bool> EnableSqueeze;
  static inline engine::Event<bool> ShouldAllowTouchOfFacedDownCard;
  static inline engine::Event<std::string> AddDebugLog;
  static inline engine::Event<BET_SPOT_NAME> PerformWinningEffects;
  static inline engine::Event<engine::GameObject*> UpdateChipSelectionEffect;
  static inline engine::Event<float, float, Completion> StartBetCoolDown;
  static inline engine::Event<engine::Transform*, bool> UpdateBetAmountLabel;
  static inline engine::Event<BaccaratCard&, Completion> PerformBurningCard;
  static inline engine::Event<BaccaratCard&, Completion> DrawCardAnimated;
  static inline engine::Event<BET_SPOT_NAME, Completion> PerformChipTakingUIAction;
  static inline engine::Event<BET_SPOT_NAME, Completion> PerformChipPayingUIAction;
  static inline engine::Event<PAIR_RESULT, Completion> PerformPairCheckUIAction;
  static inline engine::Event<AVATAR_TYPE, Completion> UpdateBettingStartUI;
  static inline engine::Event<AVATAR_TYPE, bool> StopUpdatingBettingUI;
  static inline engine::Event<AVATAR_TYPE, bool> DisplayAvatar;
  static inline engine::Event<CARD_RESULT_TYPE, std::int32_t> UpdateCardResultLabel;
  static inline engine::Event<AVATAR_TYPE, std::string, std::string> UpdateChatMessage;
  static inline engine::Event<CardDictionaryList, Completion> FlipCards;
  static inline engine::Event<AVATAR_TYPE> PerformWinEffectForAvatar;
  static inline engine::Event<AVATAR_TYPE, engine::GameObject*> PerformChipPurchaseEffect;

  // Single callbacks that whoever holds the table screen assigns and calls.
  static inline std::function<void()> DealPressedNotification;
  static inline std::function<void()> PassPressedNotification;
  static inline std::function<void()> EnableChipIndicator;

  // --- raising: each passes its arguments unchanged to every handler
  static void fireSettingHasChangedEvent();
  static void fireStopCountdownEvent();
  static void fireCleanLayoutEvent();
  static void fireClickLobbyEvent();
  static void fireUpdateCardRemainingUILabelEvent();
  static void firePlayerDidBetEvent();
  static void fireShowSqzEffectWin();
  static void fireDrawLastCardEvent(Completion completionHandler);
  static void fireCutTheDeckStartEvent(Completion completionHandler);
  static void firePerformBankerPairEffectsEvent(Completion completionHandler);
  static void firePerformPlayerPairEffectsEvent(Completion completionHandler);
  static void firePerformTieEffectsEvent(Completion completionHandler);
  static void fireDisplayShortcutChatUIEvent(bool shouldDisplay);
  static void fireRestrictPlayerInputEvent(bool shouldRestrict);
  static void fireDisplayChatWindowEvent(bool display);
  static void fireDisplayMenuEvent(bool enable);
  static void fireEnableSqueezeEvent(bool enable);
  static void fireShouldAllowTouchOfFacedDownCardEvent(bool allow);
  static void debugLog(std::string log);
  static void firePerformWinningEffectsEvent(BET_SPOT_NAME spotName);
  static void fireUpdateChipSelectionEffectEvent(engine::GameObject* selectedChipSpot);
  static void fireStartBetCoolDownEvent(float timeLeft, float forSeconds,
                                        Completion completionHandler);
  static void fireUpdateBetAmountLabelOnSpotEvent(engine::Transform* spotTransform, bool enable);
  static void fireBurningCardStartEvent(BaccaratCard& card, Completion completionHandler);
  static void fireDrawCardAnimatedEvent(BaccaratCard& card, Completion completionHandler);
  static void fireAnimateChipTakingEvent(BET_SPOT_NAME winnerSpot, Completion completionHandler);
  static void fireAnimateChipPayingEvent(BET_SPOT_NAME winnerSpot, Completion completionHandler);
  static void firePairCheckingEvent(PAIR_RESULT pairedResult, Completion completionHandler);
  static void fireUpdateBettingStartUIEvent(AVATAR_TYPE avatarType, Completion completionHandler);
  static void fireStopUpdatingBettingUIEvent(AVATAR_TYPE avatarType, bool enableAvatar);
  static void fireDisplayAvatarEvent(AVATAR_TYPE avatarType, bool enable);
  static void fireUpdateCardResultLabel(CARD_RESULT_TYPE resultType, std::int32_t result);
  static void fireUpdateChatMessageEvent(AVATAR_TYPE avatarType, std::string userName,
                                         std::string message);
  static void fireFlipCardsEvent(CardDictionaryList cards, Completion completionHandler);
  static void firePerformWinEffectForAvatarEvent(AVATAR_TYPE avatarType);
  static void firePerformChipPurchaseEffectEvent(AVATAR_TYPE avatarType,
                                                 engine::GameObject* chipTemplate);

  // --- sequenced effects, stepped once per frame by a host's startCoroutine
  // Raises the pair effect(s) of the result and waits for the first to complete.
  engine::Routine performEffectsByPairedSpot(PAIR_RESULT pairedResult);
  // Raises the win effect of the spot (and the tie effect before it for a
  // tie), waiting only for the tie effect.
  engine::Routine performEffectsForWinSpot(BET_SPOT_NAME winSpot);
  // Calls method after delay seconds.
  engine::Routine delayedMethodInvokation(std::function<void()> method, float delay);

  // --- instance state
  bool _bCanLeaveGame = true;
  bool _bIsBackground = false;
  BackgroundGame _backgroundGame;
  // The cameras of the widget layer and of the world-over-2D layer, found
  // when the manager starts; null when the scene has none.
  engine::Ref<engine::Camera> guiCamera;
  engine::Ref<engine::Camera> worldCameraOver2D;

 protected:
  void onStarted() override;
  void onPause(bool paused) override;
};

}  // namespace table
