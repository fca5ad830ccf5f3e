// A marking card's life and the path of a hand through its roads: adding (at
// once or behind the big mark), undo, clear, counts, showing and hiding, and
// following setting changes.
#include "roads/BaccaratMarkingCard.h"

#include <algorithm>

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundManager.h"
#include "roads/RoadSheet.h"
#include "ui/UICamera.h"
#include "vocabulary/SettingEvents.h"

namespace roads {

using DefineManager::Ratio;

namespace {
// Y of a shown card before it is multiplied by the resize scale.
constexpr float kShownPosY = -196.5f;
constexpr float kBigMarkSeconds = 0.5f;
constexpr float kBigMarkZ = -15.0f;

// Subscribing and unsubscribing both build their handler here, so that they name the same card and
// method.
engine::Handler<> settingHandler(BaccaratMarkingCard* card) {
  return engine::Handler<>::of(card, &BaccaratMarkingCard::settingHasChanged);
}
}  // namespace

// These names are how other code reaches the card without its type. The tween in addMarkOnCards
// calls addMarkOnCardsLater by this string, so the two spellings must stay the same.
void BaccaratMarkingCard::registerOperations(engine::Operations<BaccaratMarkingCard>& ops) {
  ops.add("addMarkOnCardsLater", &BaccaratMarkingCard::addMarkOnCardsLater);
  ops.add("cancelOneStep", &BaccaratMarkingCard::cancelOneStep);
  ops.add("clearMarkingCard", &BaccaratMarkingCard::clearMarkingCard);
  ops.add("clickClose", &BaccaratMarkingCard::clickClose);
  ops.add("clickSetting", &BaccaratMarkingCard::clickSetting);
  ops.add("clickBesideAdmob", &BaccaratMarkingCard::clickBesideAdmob);
  ops.add("settingHasChanged", &BaccaratMarkingCard::settingHasChanged);
  ops.add(table::kAddHandFromTableOperation, &BaccaratMarkingCard::addHandFromTable);
  ops.add(table::kResultFromServerOperation, &BaccaratMarkingCard::resultFromTable);
  ops.add(table::kUpdateNaturalCountOperation, &BaccaratMarkingCard::updateNaturalCount);
}

void BaccaratMarkingCard::addHandFromTable(const table::MarkingCardHand& hand) {
  addMarkOnCards(hand.result, hand.pairType, hand.isNatural, /*immediately*/ false, -1);
  didUserWin = hand.didUserWin;
}

void BaccaratMarkingCard::resultFromTable(int result) {
  updateMarkingCardWithResultFromServer(result, false, -1);
}

// --- life ----------------------------------------------------------------------

void BaccaratMarkingCard::onCreated() {
  // Kept as the base from which displayMarkingCard works out the hidden position, so it must be
  // set before the card is first hidden.
  _markWindowDisplayPosY = Ratio::ResizeScale() * kShownPosY;
  setTextColorForPrediction();
}

// A missing template, child or component leaves its reference empty instead of stopping the start,
// so users of these widgets have to allow for null.
void BaccaratMarkingCard::lookUpTemplateWidgets() {
  auto sprite = [](const engine::Ref<engine::GameObject>& tpl, const char* child) -> ui::UISprite* {
    engine::GameObject* found = tpl ? tpl->findChild(child) : nullptr;
    return found ? found->getComponent<ui::UISprite>() : nullptr;
  };
  auto label = [](const engine::Ref<engine::GameObject>& tpl, const char* child) -> ui::UILabel* {
    engine::GameObject* found = tpl ? tpl->findChild(child) : nullptr;
    return found ? found->getComponent<ui::UILabel>() : nullptr;
  };
  _sprSixcardPPair = sprite(sixMarkTemplate, "PPair");
  _sprSixcardBPair = sprite(sixMarkTemplate, "BPair");
  _sprSixcardMark = sprite(sixMarkTemplate, "Mark");
  _lbSixcardMarkType = label(sixMarkTemplate, "MarkType");
  _sprOriginalcardPPair = sprite(originalTemplate, "PPair");
  _sprOriginalcardBPair = sprite(originalTemplate, "BPair");
  _sprOriginalcardMark = sprite(originalTemplate, "Mark");
  _sprOriginalcardTie = sprite(originalTemplate, "Tie");
  _sprOriginalcardFirstTie = sprite(originalTemplate, "FirstTie");
  _sprOriginalcardNatural = sprite(originalTemplate, "Natural");
  _lbOriginalWinningNumber = label(originalTemplate, "WinningNumber");
  _sprBigPPair = sprite(_goMarkBigTemplate, "PPair");
  _sprBigBPair = sprite(_goMarkBigTemplate, "BPair");
  _sprBigMark = sprite(_goMarkBigTemplate, "Mark");
  _lbBigMarkType = label(_goMarkBigTemplate, "MarkType");
}

void BaccaratMarkingCard::onStarted() {
  // This is one static field for all cards, so the card that started last holds it.
  ui::UICamera::fallThrough = &gameObject();
  lookUpTemplateWidgets();
  allocatePositionForEachFirstMark();
  initPanelPositionSetting();
  auto* settings = frame::SettingManager::instance();
  // The setting is stored as a number and cast directly, so its values must match those of
  // PBColorSetting. The four values read here are also what settingHasChanged compares against to
  // find out what changed.
  _ePBColorSetting = static_cast<PBColorSetting>(settings->MarkingColor());
  _bIsTieEnabled = settings->TieMark();
  _bIsPairMarkEnabled = settings->PairMark();
  _bIsWinningMarkEnabled = settings->WinningNumber();
  // The scene fills the captions after the card is created, so colour them again.
  setTextColorForPrediction();
  _bDidStartScript = true;
}

void BaccaratMarkingCard::onEnabled() {
  table::SettingEvents::SettingHasChanged.subscribe(settingHandler(this));
}

void BaccaratMarkingCard::onDisabled() {
  table::SettingEvents::SettingHasChanged.unsubscribe(settingHandler(this));
}

// --- the rules ------------------------------------------------------------------

BaccaratMarkingCard::CardSheet& BaccaratMarkingCard::sheet() {
  // The display type is fixed into the sheet at first use, so it has to be set before anything
  // calls this. Every card's sheet is given the same static hand log.
  if (!_sheet) _sheet.emplace(_eDisplayType, placementRules(), _handLog);
  return *_sheet;
}

BaccaratMarkingCard::CardSheet& BaccaratMarkingCard::prepareSheet() {
  CardSheet& rules = sheet();
  // The row limit and the tie setting can change between steps, so the sheet is told them again
  // each time rather than only when it is made.
  rules.setRules(placementRules());
  rules.didUserWin = didUserWin;
  return rules;
}

const std::vector<int>& BaccaratMarkingCard::resultCounts() const {
  // A static vector, because the method returns a reference and there may be no sheet to refer
  // into yet.
  static const std::vector<int> kNoHandsYet(ResultCounts::kCount, 0);
  return _sheet ? _sheet->counts() : kNoHandsYet;
}

// One counter for each derived road, in group order. Callers compare the values from before and
// after a step to learn which roads to draw again.
std::array<std::size_t, 3> BaccaratMarkingCard::predictionChanges() {
  std::array<std::size_t, 3> changes{};
  for (std::size_t g = 0; g < changes.size(); ++g)
    changes[g] = sheet().derived(kChineseGroups[g]).predictionChanges();
  return changes;
}

// The rules drop records from the shared log without touching the scene, so the drawn objects of
// those records are collected and destroyed here.
void BaccaratMarkingCard::destroyTakenOffSixMarks() {
  for (MarkEntry& entry : _handLog.takeTakenOff())
    if (entry.gameObject) world().destroy(entry.gameObject.get());
}

// --- a hand --------------------------------------------------------------------

bool BaccaratMarkingCard::addHandToRoads(MarkType markType, MarkPairType pairType, bool isNatural,
                                         int winningNumber, bool winForThisHandOnly) {
  // The sheet changes everything in one call, so the state is noted beforehand and compared
  // afterwards, and only what differs is drawn.
  CardSheet& rules = prepareSheet();
  const std::size_t sixBefore = rules.handLog().size();
  const std::vector<int> countsBefore = rules.counts();
  const std::array<std::size_t, 3> predictionsBefore = predictionChanges();
  // A hand the rules refuse leaves the drawing and the win flag as they were.
  if (!rules.addHand(markType, pairType, isNatural, winningNumber)) return false;
  drawOriginalMark(rules.original().marks().back());
  if (winForThisHandOnly) didUserWin = false;
  // Only the Expert card's rules write to the log, so on other cards its size stays the same and
  // no six-card mark is drawn.
  if (rules.handLog().size() > sixBefore) drawSixCardMark();
  if (rules.counts() != countsBefore) updateResultCountLabel();
  autoScroll();
  const std::array<std::size_t, 3> predictionsAfter = predictionChanges();
  if (predictionsAfter == predictionsBefore) return true;
  // Counters going from 3, 1, 0 to 4, 1, 0 draw a mark for Group1 only.
  for (std::size_t g = 0; g < predictionsAfter.size(); ++g)
    if (predictionsAfter[g] != predictionsBefore[g]) drawGroupMark(markType, kChineseGroups[g]);
  updatePrediction();
  // The scroll before this one ran before the derived marks existed and
  // could leave the newest of them just outside its road's window.
  autoScroll();
  return true;
}

void BaccaratMarkingCard::addMarkOnCards(MarkType markType, MarkPairType pairType, bool isNatural,
                                         bool immediately, int winningNumber) {
  // Hands added at once have no big mark and leave the win flag standing after they are drawn.
  if (immediately) {
    addHandToRoads(markType, pairType, isNatural, winningNumber, false);
    return;
  }

  // Live entry: the big mark shows for half a second, then the hand lands.
  // A hand still in flight lands first, so that its big mark goes and the
  // new one shows alone; its landing must not take this hand's win flag.
  const bool won = didUserWin;
  landHandsInFlight();
  didUserWin = won;
  const float s = Ratio::ResizeScale();
  engine::GameObject* tpl = markBigTemplate(markType, pairType);
  engine::GameObject* holder = gameObject().findChild("PanelBigMarker");
  engine::GameObject* big = nullptr;
  if (tpl) {
    // Without a PanelBigMarker child the big mark hangs on the card itself.
    big = createBigMarkObject(*tpl, holder ? holder->transform() : transform(), glm::vec3(0.0f));
    big->transform().localScale = glm::vec3(s, s, 1.0f);
    big->transform().localPosition.z = kBigMarkZ;
  } else {
    // Without a big mark there is nothing to animate; keep the same delay.
    big = world().createObject("BigMark", &transform());
  }
  BigMarkPayload payload{big, markType, pairType, isNatural, didUserWin};
  // Listed before the tween starts, so that landHandsInFlight can find the hand as soon as it is
  // under way.
  _handsInFlight.emplace_back(big);
  // A mark made from a template already has the target scale, so the tween changes nothing visible
  // and serves as the half-second timer whose completion lands the hand.
  world().tweens().scaleTo(*big, engine::TweenArgs{.to = glm::vec3(s, s, 1.0f),
                                                   .time = kBigMarkSeconds,
                                                   .easeType = engine::EaseType::easeInOutCirc,
                                                   .loopType = engine::LoopType::none,
                                                   .onComplete = "addMarkOnCardsLater",
                                                   .onCompleteTarget = &gameObject(),
                                                   .onCompleteParams = payload});
}

void BaccaratMarkingCard::addMarkOnCardsLater(const engine::Value& payload) {
  std::optional<BigMarkPayload> hand = payload.as<BigMarkPayload>();
  if (!hand) {
    engine::Log::error("a hand landed without its payload");
    return;
  }
  auto finish = [&] {
    if (hand->bigMark) world().destroy(hand->bigMark.get());
  };
  // The mark leaves the list before the hand is added, which is how landHandsInFlight sees that
  // the landing took place. References whose object has gone are swept out as well.
  std::erase_if(_handsInFlight, [&](const auto& big) { return !big || big == hand->bigMark; });
  // The flag comes back from the payload because the member may have changed while the big mark
  // was showing; prepareSheet then passes it on to the rules.
  didUserWin = hand->didUserWin;
  addHandToRoads(hand->markType, hand->pairType, hand->isNatural, -1, true);
  finish();
}

void BaccaratMarkingCard::landHandsInFlight() {
  // Each landing takes its mark off the list; a mark whose tween is gone
  // (its object destroyed with the scene) is dropped so the loop ends.
  while (!_handsInFlight.empty()) {
    // A copy, because the landing removes the list's own entry while this one is still in use.
    engine::Ref<engine::GameObject> big = _handsInFlight.front();
    const std::size_t before = _handsInFlight.size();
    if (big && !big->isDestroyed()) world().tweens().complete(*big);
    // If completing the tween removed nothing, the entry is dropped by hand. Each pass thus
    // shortens the list by at least one, and three hands need at most three passes.
    if (_handsInFlight.size() == before) _handsInFlight.pop_front();
  }
}

void BaccaratMarkingCard::updateMarkingCardWithResultFromServer(int result, bool natural,
                                                                int winningNumber) {
  // Code 21 is a Banker result with a Banker pair, 32 a Tie with both pairs, and 1 a Banker result
  // without pairs. The hand goes in at once, with no big mark.
  addMarkOnCards(resultOfCode(result), pairOfCode(result), natural, true, winningNumber);
}

MarkType resultOfCode(int code) {
  // A negative code is no result, even where its remainder is 0 (-10 % 10 == 0).
  if (code < 0) return MarkType::None;
  const int remainder = code % 10;
  // The cast relies on Player, Banker and Tie being 0, 1 and 2 in MarkType. Code 17 leaves 7 and
  // so gives None.
  return remainder <= 2 ? static_cast<MarkType>(remainder) : MarkType::None;
}

MarkPairType pairOfCode(int code) {
  // The tens are tested as closed ranges, so 0 to 9, 40 and above, and negative codes all mean no
  // pair.
  if (code >= 10 && code <= 19) return MarkPairType::PlayerPair;
  if (code >= 20 && code <= 29) return MarkPairType::BankerPair;
  if (code >= 30 && code <= 39) return MarkPairType::Both;
  return MarkPairType::None;
}

// --- undo and clear ------------------------------------------------------------

void BaccaratMarkingCard::cancelOneStep() {
  // As with adding a hand, the state is noted first, the rules take the step, and the drawing
  // follows the differences.
  CardSheet& rules = prepareSheet();
  const std::vector<int> countsBefore = rules.counts();
  const std::array<std::size_t, 3> predictionsBefore = predictionChanges();
  // This count changes when the rules lay the whole Original road out again, in which case
  // removing the last drawn mark is not enough.
  const std::size_t replaysBefore = rules.original().replays();
  const UndoneStep undone = rules.cancelOneStep();
  if (undone == UndoneStep::Nothing) return;
  // The rules report that the undo emptied the card, so everything drawn goes and the comparisons
  // below are skipped.
  if (undone == UndoneStep::Cleared) return drawCleared();
  if (rules.counts() != countsBefore) updateResultCountLabel();
  // Sizes are compared because an undone hand need not have had a mark of its own in the road.
  // With 12 drawn and 11 in the rules, index 11 goes; with equal sizes nothing does.
  if (originalMarksList.size() > rules.original().size())
    removeMarkAtIndex(originalMarksList, static_cast<int>(originalMarksList.size()) - 1);
  destroyTakenOffSixMarks();
  for (ChineseGroup group : kChineseGroups) {
    MarkList& list = markListForGroup(group);
    if (list.size() > rules.derived(group).marks().size())
      removeMarkAtIndex(list, static_cast<int>(list.size()) - 1);
  }
  // A change in one group rebuilds the predictions of all three. The old ones have to go before
  // new ones are prepared, and the display is updated last.
  if (predictionChanges() != predictionsBefore) {
    removeAllPredictionMarks();
    dropPreparedEntries();
    for (ChineseGroup group : kChineseGroups) predictNextMark(group);
    updatePrediction();
  }
  // A slash that belonged to the undone tie, or a first-tie cell, is redrawn.
  if (rules.original().replays() != replaysBefore) drawOriginalRoadAgain();
  // Drawing the Original road again overwrites the flag with that of each mark in turn, so the
  // rules' value is put back afterwards.
  didUserWin = rules.didUserWin;
  // Every road scrolls back to its newest column, as after a hand.
  autoScroll();
}

void BaccaratMarkingCard::destroyMarkAtIndex(MarkList& list, int index) {
  // An index outside the list is ignored, and an entry with no drawn object is passed over.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  if (engine::GameObject* drawn = list[static_cast<std::size_t>(index)].gameObject.get())
    world().destroy(drawn);
}

void BaccaratMarkingCard::removeMarkAtIndex(MarkList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  // The object is destroyed first, since the entry about to be erased holds the reference to it.
  destroyMarkAtIndex(list, index);
  list.erase(list.begin() + index);
}

// Destroys the drawn objects but keeps the entries; callers clear the list themselves straight
// afterwards.
void BaccaratMarkingCard::removeAllMarks(MarkList& list) {
  for (int i = 0; i < static_cast<int>(list.size()); ++i) destroyMarkAtIndex(list, i);
}

void BaccaratMarkingCard::clearMarkingCard() {
  prepareSheet().clear();
  drawCleared();
}

void BaccaratMarkingCard::drawCleared() {
  // In the order the roads were always taken down: Original, derived, six-card.
  removeAllMarks(originalMarksList);
  for (DerivedRoadParts& road : derivedRoads) removeAllMarks(road.marks);
  destroyTakenOffSixMarks();
  originalMarksList.clear();
  for (DerivedRoadParts& road : derivedRoads) road.marks.clear();
  // Only cards with derived roads have their predictions and count labels reset.
  if (carriesDerivedRoads(_eDisplayType)) {
    resetPrediction();
    updateResultCountLabel();
  }
  autoScroll();
}

// --- counts --------------------------------------------------------------------

void BaccaratMarkingCard::updateResultCountLabel() {
  const std::vector<int>& counts = resultCounts();
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The first missing label ends the whole update, so labels after a gap keep their old text.
    if (i >= resultCountLabels.size() || !resultCountLabels[i]) return;
    resultCountLabels[i]->text = counts[i] <= 0 ? "0" : std::to_string(counts[i]);
  }
}

void BaccaratMarkingCard::updateNaturalCount(int numOfNatural) {
  sheet().setNaturals(numOfNatural);
}

// --- showing -------------------------------------------------------------------

float BaccaratMarkingCard::hiddenOffsetY() {
  // The constant holds until Ratio::Height() passes 2.34375, the point at which 640 times it
  // exceeds 1500.
  return std::max(kMarkWindowHiddenPosY, Ratio::Height() * 640.0f);
}

void BaccaratMarkingCard::displayMarkingCard(bool shouldDisplay) {
  const auto selected = static_cast<int>(frame::SettingManager::instance()->ScoreboardType());
  // Only the card of the selected scoreboard type switches the collider. A card put away because
  // another type was chosen leaves it alone.
  if (_colliderBackground && static_cast<int>(_eDisplayType) == selected)
    _colliderBackground->setEnabled(shouldDisplay);
  glm::vec3& position = transform().localPosition;
  // At a resize scale of 1 the card shows at -196.5 and, with the offset at its minimum of 1500,
  // hides at 1303.5.
  position.y =
      shouldDisplay ? Ratio::ResizeScale() * kShownPosY : _markWindowDisplayPosY + hiddenOffsetY();
  _isMarkingCardDisplaying = shouldDisplay;
}

// The card's own buttons click first. The menu and purchase popups have no
// template until their screens exist; the popup manager then says so.
void BaccaratMarkingCard::clickClose() {
  frame::SoundManager::instance()->playSound(frame::SOUND_KIND::SD_BUTTON);
  displayMarkingCard(false);
}
void BaccaratMarkingCard::clickSetting() {
  frame::SoundManager::instance()->playSound(frame::SOUND_KIND::SD_BUTTON);
  auto* popups = frame::PopupObjectManager::instance();
  // The menu is preferred wherever its template is registered, and the settings popup is then not
  // touched.
  if (popups->hasTemplate(frame::POPUP_LIST::VARO_MENU)) {
    popups->createPopup(frame::POPUP_LIST::VARO_MENU, true, false);
    return;
  }
  // Until the menu is built the settings open, on their scoreboard page as
  // the menu would open them.
  popups->setSettingPopupStatus(frame::SETTING_STATUS::SS_SCOREBOARD);
  popups->createPopup(frame::POPUP_LIST::PL_SETTING, true, false);
}
void BaccaratMarkingCard::clickBesideAdmob() {
  frame::SoundManager::instance()->playSound(frame::SOUND_KIND::SD_BUTTON);
  frame::PopupObjectManager::instance()->createPopup(frame::POPUP_LIST::PL_PURCHASECHIPS, true,
                                                     false);
}

// --- setting changes -----------------------------------------------------------

void BaccaratMarkingCard::settingHasChanged() {
  auto* settings = frame::SettingManager::instance();
  const auto type = static_cast<int>(settings->ScoreboardType());
  // Only a card on display reacts, and it goes away when the new type is not its own. Its
  // displaying flag is then false, so a later change back does not bring it up from here.
  if (_isMarkingCardDisplaying) displayMarkingCard(static_cast<int>(_eDisplayType) == type);

  const auto color = static_cast<PBColorSetting>(settings->MarkingColor());
  // Each setting is compared with the stored value before that value is overwritten; the other way
  // round no change would ever be seen.
  const bool colorChanged = color != _ePBColorSetting;
  _ePBColorSetting = color;
  const bool tieChanged = settings->TieMark() != _bIsTieEnabled;
  _bIsTieEnabled = settings->TieMark();
  const bool pairChanged = settings->PairMark() != _bIsPairMarkEnabled;
  _bIsPairMarkEnabled = settings->PairMark();
  const bool winning = settings->WinningNumber();
  // These settings alter only how marks look, so marks already drawn are recoloured where they
  // stand.
  if (winning != _bIsWinningMarkEnabled || pairChanged || colorChanged) {
    _bIsWinningMarkEnabled = winning;
    reDrawOriginalMarks();
    reDrawSixMarks();
  }
  // The tie setting is part of the placement rules and can move marks to other cells, so the road
  // is placed again instead of being recoloured.
  if (tieChanged) removeDrawOriginalMarks();
  setTextColorForPrediction();
}

void BaccaratMarkingCard::reDrawOriginalMarks() {
  // Marks on a table detail card are drawn anew from the rules instead of being recoloured through
  // their scripts.
  if (_bIsTableDetail) {
    removeDrawOriginalMarks();
    return;
  }
  for (const MarkEntry& entry : originalMarksList)
    if (entry.script) entry.script->updateOriginalMarkColor(entry.model);
  // With ties switched off, a tie that opens the shoe gets its own update. The emptiness test must
  // come first, as front() needs an entry.
  if (!originalMarksList.empty() && !_bIsTieEnabled &&
      originalMarksList.front().model.TypeOfMark() == MarkType::Tie &&
      originalMarksList.front().script)
    originalMarksList.front().script->updateFirstOriginalTieMark();
}

// The list is shared by all cards, so this recolours the marks whichever card drew them, using the
// settings just stored.
void BaccaratMarkingCard::reDrawSixMarks() {
  for (const MarkEntry& entry : sixCardMarksList)
    if (entry.script) entry.script->updateSixMarkColor(entry.model);
}

void BaccaratMarkingCard::removeDrawOriginalMarks() {
  CardSheet& rules = prepareSheet();
  // The rules must finish placing before anything is drawn, because the drawing reads their
  // records.
  rules.placeOriginalAgain(placementRules());
  drawOriginalRoadAgain();
  didUserWin = rules.didUserWin;
}

// Leaves didUserWin at the value of the last mark drawn; both callers restore it from the rules
// afterwards.
void BaccaratMarkingCard::drawOriginalRoadAgain() {
  // The objects are destroyed while the list still refers to them, and only then is it emptied for
  // the new marks.
  removeAllMarks(originalMarksList);
  originalMarksList.clear();
  // Each mark is drawn with its own win flag.
  for (const Mark& m : sheet().original().marks()) {
    didUserWin = m.DidUserWin();
    drawOriginalMark(m);
  }
}

}  // namespace roads
