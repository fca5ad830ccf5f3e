#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Value.h"
#include "roads/BaccaratMarkSetting.h"
#include "roads/DrawnHandLog.h"
#include "roads/Mark.h"
#include "roads/ResultCounts.h"
#include "roads/RoadPlacement.h"
#include "roads/RoadSheet.h"
#include "roads/SixCardRoad.h"
#include "ui/BoxCollider.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"
#include "vocabulary/MarkingCardHand.h"

namespace roads {

// One marking card (a paper): every road of its level, their marks, the
// predictions of the derived roads, the counts, undo and clear, layout and
// scrolling, and the response to setting changes. The scene builds the card
// and fills the public references below before it starts.
//
// The roads themselves are rules with no scene: the card keeps them in a
// RoadSheetOf (the records, predictions and counts, and the order in which a
// hand, an undo or a clear changes them), lets the sheet take each step, and
// then draws what changed. It owns only what is drawn: each road's list holds
// the rule's record of a mark beside the object drawn for it.
// Its implementation is split by concern: drawing the Original road, the
// derived roads and predictions, the six-card road and big mark, the
// orchestration of a hand, layout and scrolling, and appearance.
class BaccaratMarkingCard : public engine::ComponentOf<BaccaratMarkingCard> {
 public:
  enum class CARD_DETAIL { ORIGINAL = 0, GROUP1 = 1, GROUP2 = 2, GROUP3 = 3, SIXCARD = 4, MAX = 5 };

  // --- cell sizes and limits
  static constexpr float HD_MARK_MARGIN_ORIGINAL = 31.0f;
  static constexpr float HD_MARK_MARGIN_ORIGINAL_LOBBY = 22.0f;
  static constexpr float SD_MARK_MARGIN = 10.5f;
  static constexpr float HD_MARK_MARGIN = 21.0f;
  static constexpr float SIX_MARK_MARGIN = 43.0f;
  static constexpr int kSixCardRowLimit = SixCardRoad::kSixCardRowLimit;
  static constexpr float kMarkWindowHiddenPosY = 1500.0f;
  // How far above its shown place a hidden card sits, in pixels: the
  // constant, or the screen's height where that is more, so that a card on
  // the screen goes wholly above it however tall the screen is.
  static float hiddenOffsetY();
  static constexpr const char* kPredictionKeyGroup1 = "group1";
  static constexpr const char* kPredictionKeyGroup2 = "group2";
  static constexpr const char* kPredictionKeyGroup3 = "group3";

  // The shared six-card road, which is also the hand log of the current
  // shoe: the one list of the process, owned by this class. The Expert
  // card's rules write every hand into it and take the last one off on undo;
  // every card's rules read the hand being undone from it, and any card's
  // clear empties it.
  static inline MarkList sixCardMarksList;
  using CardSheet = RoadSheetOf<DrawnHandLog>;

  // --- scene data (set by the scene before the card starts)
  DisplayType _eDisplayType = DisplayType::Expert;
  bool didUserWin = false;
  int MAX_ROW_NUM = 6;
  bool _bIsTableDetail = false;
  bool _bIsHistory = false;
  bool _bStretchMarkingCard = true;

  engine::Ref<engine::Transform> originalMarkingCard;
  engine::Ref<engine::GameObject> originalTemplate;
  std::vector<engine::Ref<engine::GameObject>>
      originMarkTemplates;  // compact card: blue, red, tie, then win looks

  // One derived road as the card draws it: where its marks go, what they
  // are copied from, and the marks drawn.
  struct DerivedRoadParts {
    engine::Ref<engine::Transform> card;                            // parent of the drawn marks
    std::vector<engine::Ref<engine::GameObject>> markTemplates;     // 0 repeat, 1 break
    std::vector<engine::Ref<engine::GameObject>> predictTemplates;  // 0 repeat, 1 break icon
    MarkList marks;
  };
  // In group order: Group1 (big eye boy) first.
  std::array<DerivedRoadParts, 3> derivedRoads;
  std::vector<engine::Ref<engine::Transform>> playerPredictionTransforms,
      bankerPredictionTransforms;
  engine::Ref<ui::UILabel> _lbPredictionP, _lbPredictionB;

  engine::Ref<engine::Transform> sixMarkingCard;
  engine::Ref<engine::GameObject> sixMarkTemplate;
  engine::Ref<engine::GameObject> _goMarkBigTemplate;

  std::vector<engine::Ref<ui::UILabel>> resultCountLabels;
  std::vector<engine::Ref<ui::UIPanel>> ScrollPanels;  // in CARD_DETAIL order
  engine::Ref<ui::BoxCollider> _colliderBackground;

  // --- the roads as drawn (the derived ones are in derivedRoads)
  MarkList originalMarksList;
  // Element 0: what each group receives if the next hand is Player; 1: Banker.
  std::array<std::map<std::string, MarkEntry>, 2> _arPrediction;
  // The counts of the card's rules; seven zeros before the card starts or takes a hand.
  const std::vector<int>& resultCounts() const;

  // --- properties
  bool IsTieEnabled() const { return _bIsTieEnabled; }
  void setIsTieEnabled(bool v) { _bIsTieEnabled = v; }
  PBColorSetting PBColor() const { return _ePBColorSetting; }
  void setPBColor(PBColorSetting v) { _ePBColorSetting = v; }
  bool IsPairMarkEnabled() const { return _bIsPairMarkEnabled; }
  void setIsPairMarkEnabled(bool v) { _bIsPairMarkEnabled = v; }
  bool IsWinningMarkEnabled() const { return _bIsWinningMarkEnabled; }
  void setIsWinningMarkEnabled(bool v) { _bIsWinningMarkEnabled = v; }
  glm::vec3 FirstPositionOfOrgCard() const { return _firstPositionOfOrgCard; }
  void setFirstPositionOfOrgCard(const glm::vec3& v) { _firstPositionOfOrgCard = v; }
  bool isMarkingCardDisplaying() const { return _isMarkingCardDisplaying; }
  bool didStartScript() const { return _bDidStartScript; }

  // --- a hand, undo, clear, show
  void addMarkOnCards(MarkType markType, MarkPairType pairType, bool isNatural, bool immediately,
                      int winningNumber);
  void cancelOneStep();
  void clearMarkingCard();
  void displayMarkingCard(bool shouldDisplay);
  void updateMarkingCardWithResultFromServer(int result, bool natural, int winningNumber);
  void updateNaturalCount(int numOfNatural);
  // The table's game hands its results to its papers by name: a hand (not
  // drawn at once; the win is set after, for the mark that lands), or the
  // server's result alone.
  void addHandFromTable(const table::MarkingCardHand& hand);
  void resultFromTable(int result);
  void addMarkOnCardsLater(const engine::Value& payload);
  // Lands every hand still behind its big mark at once, in the order they
  // were given, so that the roads hold every hand entered so far.
  void landHandsInFlight();
  std::size_t handsInFlight() const { return _handsInFlight.size(); }

  void clickClose();
  void clickSetting();
  void clickBesideAdmob();
  static void registerOperations(engine::Operations<BaccaratMarkingCard>& ops);

  // The placement rules this card applies to its roads, from its scene data and settings.
  PlacementRules placementRules() const { return {MAX_ROW_NUM, _bIsTieEnabled}; }

  // --- Original road (placement: RoadPlacement)
  // Draws the rules' newest record of the road (they have just added it).
  void drawOriginalMark(const Mark& mark);
  Mark buildMarkModel(const MarkList& list, MarkType markType, MarkPairType pairType,
                      bool isNatural, int winningNumber) const;
  bool shouldKeepLine(const MarkList& list, const MarkEntry& reference, MarkType markType) const;
  bool isPositionAlreadyMarked(const MarkList& list, const MarkEntry& reference) const;
  bool isRowFull(const MarkEntry& reference) const;
  bool hasSameMarkTypeInNextRow(const MarkList& list, const MarkEntry& reference,
                                MarkType markType) const;
  bool shouldIncreaseRow(const MarkList& list, const MarkEntry& reference, MarkType markType) const;
  bool shouldKeepRow(const MarkList& list, const MarkEntry& reference, MarkType markType) const;
  bool shouldIncreaseColumn(const MarkList& list, const MarkEntry& reference,
                            MarkType markType) const;
  int adjustedIncreasedColumn(const MarkList& list, const MarkEntry& reference,
                              MarkType markType) const;
  int calculateCorrectIncreasedColumn(const MarkList& list) const;
  int actualRowForMark(const MarkList& list, const MarkEntry& reference, MarkType markType) const;
  int actualColumnForMark(const MarkList& list, const MarkEntry& reference,
                          MarkType markType) const;
  int markingRowForMark(const MarkList& list, const MarkEntry& reference, MarkType markType) const;
  int markingColumnForMark(const MarkList& list, const MarkEntry& reference,
                           MarkType markType) const;
  // The index of the last entry at or before fromIndex that is not a tie; -1 if none.
  int searchPreviousMarkExcludingTie(const MarkList& list, int fromIndex) const;
  MarkType markTypeAtColumn(const MarkList& list, int column) const;
  int depthOfColumn(int column) const;
  engine::GameObject* originalMarkTemplate(const Mark& mark, bool firstTie);
  engine::GameObject* tableDetailOriginalMark(MarkType markType);
  void checkOriginalTieOnOff();
  void storeInList(MarkList& list, const Mark& mark, engine::GameObject* drawnObject);
  engine::GameObject* createMarkObject(const engine::GameObject& templateObject,
                                       engine::Transform& parent, const glm::vec3& position);

  // --- derived roads (rules: DerivedRoad.h)
  bool shouldDrawGroupMark(ChineseGroup groupType) const;
  // The rules' prediction of the group changed with a hand of this side:
  // the mark they landed shows, and the next one is prepared.
  void drawGroupMark(MarkType markType, ChineseGroup groupType);
  void drawGroup1Mark(MarkType markType) { drawGroupMark(markType, ChineseGroup::Group1); }
  void drawGroup2Mark(MarkType markType) { drawGroupMark(markType, ChineseGroup::Group2); }
  void drawGroup3Mark(MarkType markType) { drawGroupMark(markType, ChineseGroup::Group3); }
  // Prepares the rules' prediction of the group, hidden where it would land.
  void predictNextMark(ChineseGroup groupType);
  void updatePrediction();
  void resetPrediction();
  void removeAllPredictionMarks();
  void setTextColorForPrediction();
  MarkList& markListForGroup(ChineseGroup groupType);
  const MarkList& markListForGroup(ChineseGroup groupType) const;
  engine::Transform* chineseGroupCard(ChineseGroup groupType) const;
  engine::GameObject* chineseGroupTemplate(ChineseGroup groupType, MarkType markType,
                                           bool isPrediction) const;
  static std::string predictionKeyForGroup(ChineseGroup groupType);

  // --- six-card road (cells: SixCardRoad) and big mark
  // Draws the rules' newest record of the six-card road.
  void drawSixCardMark();
  Mark buildSixCardMarkModel(MarkType markType, MarkPairType pairType, bool isNatural) const;
  engine::GameObject* sixCardMarkTemplate(MarkType markType, MarkPairType pairType);
  engine::GameObject* markBigTemplate(MarkType markType, MarkPairType pairType);
  engine::GameObject* createBigMarkObject(const engine::GameObject& templateObject,
                                          engine::Transform& parent,
                                          const glm::vec3& localPosition);

  // --- layout and scrolling
  glm::vec3 spawnPositionOfMark(const Mark& mark, MarkCardType markCardType,
                                ChineseGroup groupType) const;
  glm::vec3 repositionByResolution(engine::Transform* background, float margin) const;
  void allocatePositionForEachFirstMark();
  void initPanelPositionSetting();
  void autoScroll();
  // The rightmost column a road has drawn in (a dragon's tail may lie right of
  // the newest mark) times the margin; derived roads count half columns.
  float getLastIndex(const MarkList& list, float markMargin) const;
  float getLastMarkPositionX(CARD_DETAIL card) const;
  void setMarkingCardClipRangeByLastMarkPositionX(ui::UIPanel& panel, float posX, float mark_margin,
                                                  float maxColumn, float panelPosX);

  // --- counts and removal
  void updateResultCountLabel();
  void removeAllMarks(MarkList& list);
  void removeMarkAtIndex(MarkList& list, int index);
  void destroyMarkAtIndex(MarkList& list, int index);

  // --- setting changes
  void settingHasChanged();
  void reDrawOriginalMarks();
  void reDrawSixMarks();
  // The rules place the Original road again; it is drawn again from scratch.
  void removeDrawOriginalMarks();

 protected:
  void onCreated() override;
  void onStarted() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  // The card's rules, made for its level on first use.
  CardSheet& sheet();
  // The same, told the card's current placement rules and win flag before a step.
  CardSheet& prepareSheet();
  // The rules take a hand; what they changed is drawn. winForThisHandOnly:
  // the win flag drops once the Original mark is drawn (a landing hand).
  bool addHandToRoads(MarkType markType, MarkPairType pairType, bool isNatural, int winningNumber,
                      bool winForThisHandOnly);
  std::array<std::size_t, 3> predictionChanges();
  void drawOriginalRoadAgain();
  void drawCleared();
  void destroyTakenOffSixMarks();
  void dropPreparedEntries();
  void lookUpTemplateWidgets();

  // The hand log of every card's rules: the records in sixCardMarksList.
  static inline DrawnHandLog _handLog{sixCardMarksList};
  std::optional<CardSheet> _sheet;

  // The big marks of the hands given but not landed yet, oldest first.
  std::deque<engine::Ref<engine::GameObject>> _handsInFlight;
  glm::vec3 _firstPositionOfOrgCard{0.0f};
  std::vector<glm::vec3> _firstPositionOfChineseGroup;
  glm::vec3 _firstPositionOfSixCard{0.0f};
  std::vector<glm::vec3> _vec3ScrollPanelDefaultPos;
  bool _bCompletePanelPositionSetting = false;

  bool _isMarkingCardDisplaying = false;
  float _markWindowDisplayPosY = 0;
  bool _bIsTieEnabled = true;
  bool _bIsPairMarkEnabled = true;
  bool _bIsWinningMarkEnabled = true;
  PBColorSetting _ePBColorSetting = PBColorSetting::PBlue_BRed;
  bool _bDidStartScript = false;

  // Widgets of the templates, looked up when the card starts.
  engine::Ref<ui::UISprite> _sprOriginalcardPPair, _sprOriginalcardBPair, _sprOriginalcardMark,
      _sprOriginalcardTie, _sprOriginalcardFirstTie, _sprOriginalcardNatural;
  engine::Ref<ui::UILabel> _lbOriginalWinningNumber;
  engine::Ref<ui::UISprite> _sprSixcardPPair, _sprSixcardBPair, _sprSixcardMark;
  engine::Ref<ui::UILabel> _lbSixcardMarkType;
  engine::Ref<ui::UISprite> _sprBigPPair, _sprBigBPair, _sprBigMark;
  engine::Ref<ui::UILabel> _lbBigMarkType;
};

// A result code as the table's server sends it: the result is the last
// digit (0 Player, 1 Banker, 2 Tie), the tens the pairs (1x Player pair,
// 2x Banker pair, 3x both). Other codes, negative ones included, are no result.
MarkType resultOfCode(int code);
MarkPairType pairOfCode(int code);

// The payload of a hand in flight behind its big mark, in the order it is taken out.
struct BigMarkPayload {
  engine::Ref<engine::GameObject> bigMark;
  MarkType markType = MarkType::None;
  MarkPairType pairType = MarkPairType::None;
  bool isNatural = false;
  bool didUserWin = false;
};

}  // namespace roads
