#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"
#include "frame/DefineManager/GameInfo.h"
#include "table/BaccaratCard.h"
#include "table/PlayerChipInfo.h"
#include "table/RoundSettlement.h"
#include "table/SeatData.h"
#include "table/TableChipTypes.h"
#include "table/TableSceneNames.h"
#include "ui/UIWidget.h"
#include "vocabulary/MarkingCardHand.h"
#include "vocabulary/SettingEvents.h"
#include "vocabulary/TableTypes.h"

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
  static inline engine::Event<>& SettingHasChanged = SettingEvents::SettingHasChanged;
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

  // --- chips, bet spots and payouts
  // (BaccaratTableManagerChips.cpp, BaccaratTableManagerPayouts.cpp)
  static constexpr const char* TAG_CHIP = "Chip";
  static constexpr const char* kPlayerSpotTag = "Player Chip Placeable";
  static constexpr const char* kSingleBetSpotTag = "Single Chip Placeable";
  static constexpr const char* kMultiBetSpotTag = "Multiple Chip Placeable";
  static constexpr int kNumberOfChipTypesForPlayer = 5;
  static constexpr int kMaxNumberOfBettingPassAllowed = 5;
  static constexpr float kOpenCardAnimationDelay = 0.2f;
  static constexpr float kWinResultDelayBeforePairChecking = 1.0f;
  static constexpr float kBettingAllowedTime = 15.0f;
  static constexpr float kPairAniMovingDuration = 0.5f;
  static constexpr float kPairAniScaleDuration = 0.2f;
  static constexpr float kPairAniDelayDuration = 0.8f;
  static constexpr float kCutTheDeckLimitTime = 10.0f;
  static constexpr int kNumberOfWinSpotBlinkTimes = 3;
  static constexpr float kWinSpotBlinkInterval = 0.5f;
  static constexpr float kWinChipFallingDuration = 1.7f;
  static constexpr std::array<float, 3> kWinChipHeights = {320.0f, 285.0f, 260.0f};
  static constexpr float kInitialYPositionOfChipAniObj = 60.0f;
  static constexpr float kEndYPositionOfChipAniObj = -385.0f;
  static constexpr int CHIP_HEIGHT = 8;
  static constexpr float kBankerPairAniStartPosX = 850.0f;
  static constexpr float kPlayerPairAniStartPosX = -850.0f;
  static constexpr float kTieAniStartPosZ = -500.0f;

  // The current table's limits (client amounts); only _lMaxBet is checked here.
  static inline std::int64_t _lMinBet = 0;
  static inline std::int64_t _lMaxBet = 0;
  static inline std::int64_t _lMinTieBet = 0;
  static inline std::int64_t _lMaxTieBet = 0;

  // Scene objects, filled by bindChipsAndSpots (or by the scene directly).
  PlayerChipInfo playerChipInfo;
  std::vector<engine::Ref<engine::GameObject>> chipTemplates;            // by CHIP_UNIT
  std::vector<engine::Ref<engine::Transform>> baccaratBettingChipSpots;  // by BET_SPOT_NAME
  // Four blocks of five, block k - 1 for show position k.
  std::vector<engine::Ref<engine::Transform>> _baccaratOthersBettingChipSpots;
  std::vector<engine::Ref<engine::Transform>> baccaratChipPayingSpots;
  std::vector<engine::Ref<engine::Transform>> _baccaratOthersChipsPayingSpots;
  std::vector<engine::Ref<engine::Transform>> _baccaratChipCollectingSpots;  // by AVATAR_TYPE
  std::vector<engine::Ref<engine::GameObject>> _blinkSpotObjects;            // by BLINK_SPOT_OBJECT
  engine::Ref<engine::Transform> baccaratPlayerChipSpotHolder;  // children "Spot1".."Spot5"
  engine::Ref<engine::GameObject> _sameBetButton;
  engine::Ref<engine::GameObject> _dealButton;
  engine::Ref<engine::GameObject> _passButton;
  engine::Ref<engine::GameObject> _clearButton;
  // The spots each seat has been paid for this round (by show position).
  std::array<PaidSpots, 5> _paidSpots{};

  // Finds the objects above under root by the names of TableChipTypes.h.
  void bindChipsAndSpots(engine::Transform& root);

  // Chip names. An amount that does not read is nullopt: callers refuse.
  static bool isVaildChipName(std::string_view chipName);
  static std::optional<std::int64_t> calculateChipAmountByChipName(std::string_view chipName);
  static std::string transferChipAmountToChipName(std::int64_t amount);
  // The longest CHIP_UNIT name the chip's name contains ("" when none).
  static std::string findChipNameByChipTransform(const engine::Transform* chip);
  static CHIP_UNIT chipUnitByAmount(std::int64_t amount);  // CHIP_COUNT when none

  // Chip objects. Creation fails (null, logged) without a template.
  engine::GameObject* findChipTemplateByChipUnit(CHIP_UNIT unit) const;
  engine::GameObject* createChipObjectByAmount(std::int64_t amount);
  engine::GameObject* createChip(const engine::GameObject& chipTemplate, engine::Transform* parent,
                                 int height);
  // At most PlayerChipInfo::kMaxChipsPerCall chips, largest first.
  std::vector<engine::GameObject*> generateChipsByAmount(std::int64_t totalAmount);
  void generateChipsOnSpotOfAmount(engine::Transform* spot, std::int64_t amount,
                                   bool shouldSendToServer);
  std::vector<engine::GameObject*> findChipsOnSpot(const engine::Transform* spot) const;
  std::vector<engine::GameObject*> findChipsOnSpot(BET_SPOT_NAME spot) const;
  int findNumberOfChipsOnSpot(const engine::Transform* spot) const;
  int findNumberOfChipsOnSpot(BET_SPOT_NAME spot) const;
  // nullopt (logged) when a chip's name does not read or the sum overflows.
  std::optional<std::int64_t> chipAmountOnSpot(const engine::Transform* spot) const;
  std::optional<std::int64_t> chipAmountOnSpot(BET_SPOT_NAME spot) const;
  // Detached at once, destroyed at the frame's end: gone from every count now.
  void removeChipsOnSpot(engine::Transform* spot);
  void clearChipsForUser(AVATAR_TYPE avatarType);
  static int showIndexOfAvatar(AVATAR_TYPE avatarType);
  static AVATAR_TYPE userTypeByShowIndex(int showIndex);
  engine::GameObject* wrapGrabbedChipsInParent(const std::vector<engine::GameObject*>& chips,
                                               engine::Transform* parent);

  // Spot lookups; none (logged) past the lists.
  engine::Transform* findPlayerChipSpot(BET_SPOTS slot) const;
  engine::Transform* findBettingSpotBySpotName(BET_SPOT_NAME spot, AVATAR_TYPE avatar) const;
  engine::Transform* findPayingSpotBySpotName(BET_SPOT_NAME spot, AVATAR_TYPE avatar) const;
  engine::Transform* findOtherPlayersBetSpot(AVATAR_TYPE avatar, BET_SPOT_NAME spot) const;
  engine::Transform* findOtherPlayersPaySpot(AVATAR_TYPE avatar, BET_SPOT_NAME spot) const;
  engine::Transform* findOtherPlayersSpots(
      AVATAR_TYPE avatar, BET_SPOT_NAME spot,
      const std::vector<engine::Ref<engine::Transform>>& list) const;
  std::vector<engine::Transform*> findMultiBettableSpots() const;
  std::vector<engine::Transform*> findSingleBettableSpots() const;
  std::vector<engine::Transform*> findAllBettingSpots() const;
  static BET_CHIP_AMOUNT_LABEL labelTypeByTransform(const engine::Transform* spot);
  static BET_SPOT_NAME findBetSpotNameBySpotTransform(const engine::Transform* spot);
  std::vector<engine::Transform*> findLoserBettingSpotsByWinnerSpotName(BET_SPOT_NAME winnerSpot,
                                                                        AVATAR_TYPE avatar) const;
  std::vector<engine::Transform*> findNonPairedSpotsByPairedResult(PAIR_RESULT pair,
                                                                   AVATAR_TYPE avatar) const;
  static std::vector<BET_SPOT_NAME> findPairedSpotsNameByPairedResult(PAIR_RESULT pair);
  engine::Transform* findChipCollectingSpot(AVATAR_TYPE avatar) const;
  engine::GameObject* findBlinkSpotObject(BLINK_SPOT_OBJECT object) const;

  // Limits. A spot whose chips do not read is over the limit.
  bool isOverMaxBet(const engine::Transform* spot, const engine::Transform* betAttempting) const;
  bool shouldShakeCamereForMaxBetting(const engine::Transform* spot) const;
  bool haveEnoughChips(const engine::GameObject* wrappedChips) const;

  // Bet records. Clearing a seat's current record starts its new round.
  void clearCurrentBetChipInfoForUser(AVATAR_TYPE avatar);
  void clearPreviousBetChipInfoForUser(AVATAR_TYPE avatar);
  void clearEarnedChipPerRound(AVATAR_TYPE avatar);
  // Moves the value of chips placed or taken back between hand and record.
  // Refused whole (false) for another avatar's amounts not exactly five long
  // or a seat already paid this round; the player's update stops at a spot
  // whose chips do not read.
  bool updatePlayersCurrentBetChipInfo();
  bool updateOthersCurrentBetChipInfo(AVATAR_TYPE avatar,
                                      std::span<const std::int64_t> chipAmountOnEachSpot);
  bool updateCurrentBetChiInfo(AVATAR_TYPE avatar,
                               std::span<const std::int64_t> chipAmountOnEachSpot);
  // A copy of the player's current record when it holds a bet.
  void updatePreviousBetChipInfo();
  // Ends the round for every seat at once: keeps the player's bets as the
  // previous record, then clears current records, earnings and paid marks
  // together with the chips on every bet and paying spot.
  void endRound();

  // Queries: none of them moves money.
  int numberOfCurrentBetChips(BET_SPOT_NAME spot) const;
  int numberOfPreviousBetChipsOnSpot(BET_SPOT_NAME spot) const;
  std::int64_t totalBetAmountOnCurrentRound() const;
  std::int64_t totalBetAmountOnCurrentRound(AVATAR_TYPE avatar) const;
  std::int64_t totalBetAmountOnPreviousRound() const;
  static std::int64_t totalBetAmountOnRound(const BetChipsInfo& record);
  std::int64_t earnedAmountOnCurrentRound() const;
  int numberOfTotalBetChipOnCurrentRound() const;
  int numberOfTotalBetChipOnPreviousRound() const;
  static int numberOfTotalBetOnRound(const BetChipsInfo& record);
  // Counts the chips on the player's bet spots themselves.
  bool didBetOnCurrentRound() const;
  bool didBetOnPreviousRound() const;
  bool didBetOnSpot(BET_SPOT_NAME spot) const;
  std::int64_t amountOfChipsOnBetSpot(AVATAR_TYPE avatar, BET_SPOT_NAME spot) const;

  // Holdings and payouts; each seat is paid for a spot once per round.
  void updateHoldingChipsForAvatar(AVATAR_TYPE avatar, std::int64_t amount);
  std::int64_t rewardChipsForSpot(BET_SPOT_NAME spot, AVATAR_TYPE avatar) const;
  std::int64_t returnChipsForSpot(BET_SPOT_NAME spot, AVATAR_TYPE avatar) const;
  void updateHoldingChipsByWinSpot(BET_SPOT_NAME winSpot);
  void updateHoldingChipsByPairedSpot(PAIR_RESULT pairedSpot);
  void generateChipsOnSpotForPaying(BET_SPOT_NAME spot, AVATAR_TYPE avatar);

  // Buttons
  void resetBettingButtons();
  void performActionOnPlayerChipAmountChange();

  // --- instance state
  bool _bCanLeaveGame = true;
  bool _bIsBackground = false;
  BackgroundGame _backgroundGame;
  // The cameras of the widget layer and of the world-over-2D layer, found
  // when the manager starts; null when the scene has none.
  engine::Ref<engine::Camera> guiCamera;
  engine::Ref<engine::Camera> worldCameraOver2D;

  // --- seats, avatars and cards
  // (BaccaratTableManagerSeats.cpp, BaccaratTableManagerCards.cpp)
  static constexpr const char* kAvatarNickTag = scene::kAvatarNickTag;
  static constexpr const char* kAvatarChipTag = scene::kAvatarChipTag;
  static constexpr const char* TAG_CARD = scene::kCardTag;
  static constexpr int kNumberOfSeats = DefineManager::GameInfo::MaxUsersInGameTable;
  static constexpr float kCameraShakeHeight = 4.0f;
  static constexpr float kCameraShakeUpDuration = 0.03f;
  static constexpr float kCameraShakeBackDuration = 0.05f;
  static constexpr float kNarrowScreenAspect = 1.3333334f;
  static constexpr float kNarrowScreenFieldOfView = 29.0f;
  static constexpr float kNarrowScreenCameraZ = 98.0f;
  static constexpr float kSqueezeRayLength = 3000.0f;

  // Indexed by show position; position 0 is the local player. Five free
  // seats until the game flow fills them.
  static inline std::array<SeatData, kNumberOfSeats> _seatDatas{};

  // Scene objects, filled by bindSeatsAndCards (or by the scene directly).
  std::vector<engine::Ref<engine::GameObject>> _avatarList;  // by AVATAR_TYPE 0 to 4
  std::vector<engine::Ref<ui::UISprite>> _avatarHeaderSprites;
  std::vector<engine::Ref<engine::Transform>> _objectsForChipAnimation;
  std::vector<engine::Ref<engine::GameObject>> _purchaseChipTemplates;  // by PURCHASED_CHIP_TYPE
  std::vector<engine::Ref<engine::GameObject>> _freeChipTemplates;      // by level - 1
  engine::Ref<engine::Transform> playerCardSpot;
  engine::Ref<engine::Transform> bankerCardSpot;
  std::vector<engine::Ref<engine::GameObject>> _cardTemplates;  // the 52, c h d s, Ace to King
  std::vector<engine::Ref<engine::Transform>> _squeezeCardMyOpenPositions;
  std::vector<engine::Ref<engine::Transform>> _squeezeCardOtherOpenPositions;
  std::vector<engine::Ref<engine::GameObject>> _playerScores;
  std::vector<engine::Ref<engine::GameObject>> _bankerScores;
  std::vector<engine::Ref<engine::GameObject>> _markingCards;
  engine::Ref<engine::Camera> mainCamera;  // the default world camera
  glm::vec3 _kCameraOrigin{0.0f};

  // Finds the objects above under root by the names of TableSceneNames.h.
  void bindSeatsAndCards(engine::Transform& root);
  void bindCards(engine::Transform& root);

  // Seats. An avatar type outside 0 to 4 or a seat number that no seat holds
  // is logged and changes nothing; -1 is never a seat number.
  void initSeatData();
  void allocateSeatData(AVATAR_TYPE avatar, const SeatData& data);
  void clearSeatDataForUser(AVATAR_TYPE avatar);
  void clearSeatDataForUser(int seatIndex);
  void clearChipsForUser(int seatIndex);
  int findShowIndexFromSeatIndex(int seatIndex) const;  // 0 when no seat holds it
  // AvatarDealer for -1; COUNT for a seat number that no seat holds.
  AVATAR_TYPE findAvatarTypeBySeatIndex(int seatIndex) const;
  AVATAR_TYPE userTypeByID(const std::string& id) const;  // COUNT when none
  int findAvatarSeatIndex(AVATAR_TYPE avatar) const;      // -1 when none
  SeatData& findSeatDataByShowIndex(int showIndex);       // seat 0 outside 1 to 4
  int findPlayerSeatIndex() const;
  int generateShowIndexFromSeatIndex(int seatIndex) const;  // -1 (logged) when full
  bool isAvatarDisplaying(AVATAR_TYPE avatar) const;
  std::string findUserIDOfAvatar(AVATAR_TYPE avatar) const;
  std::string findUserNicknameByID(const std::string& id) const;
  std::string findContryCodeByID(const std::string& id) const;
  int numberOfPlayerInGame() const;
  int findNumberOfPlayersOnGame() const;
  // The seat of an avatar; null (logged) for AvatarDealer, COUNT and the like.
  SeatData* seatOfAvatar(AVATAR_TYPE avatar);
  const SeatData* seatOfAvatar(AVATAR_TYPE avatar) const;
  // The avatar of the seat holding a seat number; none for -1 or an unknown one.
  std::optional<AVATAR_TYPE> avatarOfSeatNumber(int seatIndex) const;

  // Avatars
  engine::Transform* findAvatar(AVATAR_TYPE avatar) const;
  engine::Transform* findPlayerAvatar() const;
  std::vector<engine::Transform*> findAllAvatars() const;
  void enableAvatar(AVATAR_TYPE avatar, bool enable);
  void updateAvatarUIInfo(AVATAR_TYPE avatar);
  void updateAvatarChipAmountLabel(AVATAR_TYPE avatar);
  ui::UISprite* findAvatarTexutre(AVATAR_TYPE avatar) const;
  void updateAvatarAsDriver(int playerDriverIndex, int bankerDriverIndex);
  std::vector<engine::Transform*> findChipAnimationObjsForAvatar(AVATAR_TYPE avatar);
  engine::GameObject* findChipPurchasedTemplateForAvatarEffect(std::int64_t amount) const;
  engine::GameObject* findFreeChipsTemplateForAvatarEffect(AVATAR_TYPE avatar) const;

  // Cards
  engine::Transform* findPlayerCardPosition(CARD_POSITION_NAME position) const;
  engine::Transform* findBankerCardPosition(CARD_POSITION_NAME position) const;
  engine::Transform* findCardPositionOf(CARD_POSITION_NAME position, SPOT_TYPE side) const;
  engine::GameObject* findCard(SPOT_TYPE side, CARD_POSITION_NAME position) const;
  engine::GameObject* findCardTemplateByCard(const BaccaratCard& card) const;
  void changeCardTexture(engine::GameObject* cardObject, const BaccaratCard& card) const;
  std::optional<glm::vec3> findMySqueezeCardPosition(SPOT_TYPE side,
                                                     CARD_POSITION_NAME position) const;
  std::optional<glm::vec3> findOtherSqueezeCardPosition(AVATAR_TYPE avatar, SPOT_TYPE side,
                                                        CARD_POSITION_NAME position) const;
  void enableCardResultTexture(CARD_RESULT_TYPE type, int result);
  void disableCardResultTexture(CARD_RESULT_TYPE type);

  // The table's marking cards, reached by their named operations.
  void updateMarkingCard(MarkingCardResult result, MarkingCardPair pairType, bool isNatural,
                         bool didUserWin);
  void updateMarkingCardWithResultFromServer(int result);
  void clearMarkingCard();
  void updateNaturalCount(int numOfNatural);
  void displayMarkingCard(bool shouldDisplay);

  // Camera
  // Started on the manager; ends once the camera is back at its origin.
  engine::Routine performCameraShakingEffect();
  void adjustCameraView(glm::ivec2 screen);

 protected:
  void onStarted() override;
  void onPause(bool paused) override;
};

}  // namespace table
