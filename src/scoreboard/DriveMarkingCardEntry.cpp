// Result entry: the result and toggle taps, undo, clear and the full shoe.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundManager.h"
#include "history/VaroHistoryManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/DriveMarkingCard.h"
#include "services/EXVideoAds.h"

namespace scoreboard {

namespace {

using frame::SOUND_KIND;
using roads::MarkPairType;
using roads::MarkType;
using roads::PBColorSetting;

// Caption colour of a toggle that is on; when off, the caption takes its side's colour or its own
// fixed one.
constexpr engine::Color kWhite = roads::kColorWhite;
// The name alertOpen and destroyAlert search the world for. It has to equal the name the popup
// object carries, or the full-shoe question could open twice and its buttons would not close it.
constexpr const char* kAlertName = "PopupAlert(Clone)";

void play(SOUND_KIND kind) {
  frame::SoundManager::instance()->playSound(kind, false, 1.0f, nullptr);
}

// Both is tested first; after either single test a double pair would be reduced to one side.
MarkPairType pairOf(bool bankerPair, bool playerPair) {
  if (bankerPair && playerPair) return MarkPairType::Both;
  if (bankerPair) return MarkPairType::BankerPair;
  if (playerPair) return MarkPairType::PlayerPair;
  return MarkPairType::None;
}

// The pair toggles' and indicators' sprites follow the scheme, not the side:
// under the red-Player scheme the Banker pair looks like the Player pair.
std::string pairToggleSprite(bool banker, bool on, PBColorSetting scheme) {
  // Two booleans compared: for the Player (banker false) under PBlue_BRed, false == true gives the
  // ppair look; under the other scheme false == false gives the bpair look.
  const bool bankerLook = banker == (scheme == PBColorSetting::PBlue_BRed);
  return std::string(bankerLook ? "button_bpair" : "button_ppair") + (on ? "" : "_off");
}

std::string pairIndicatorSprite(bool banker, PBColorSetting scheme) {
  const bool bankerLook = banker == (scheme == PBColorSetting::PBlue_BRed);
  return bankerLook ? "button_banker_pair" : "button_player_pair";
}

void setLabelColor(const engine::Ref<ui::UILabel>& label, const engine::Color& color) {
  ui::setColor(label, color);
}

}  // namespace

// Reads the copy of the scheme held in _ePBColorSetting, not the setting itself, so that copy must
// be refreshed before anything is recoloured.
engine::Color DriveMarkingCard::bankerColor() const {
  return roads::bankerColor(_ePBColorSetting);
}

engine::Color DriveMarkingCard::playerColor() const {
  return roads::playerColor(_ePBColorSetting);
}

void DriveMarkingCard::setToggleSprite(const engine::Ref<engine::GameObject>& button,
                                       const std::string& name) {
  if (!button) return;
  // The first sprite among the button's children shows its state.
  for (engine::Transform* child : button->transform().children())
    if (auto* sprite = child->gameObject().getComponent<ui::UISprite>()) {
      sprite->spriteName = name;
      return;
    }
}

// --- entering a hand --------------------------------------------------------

void DriveMarkingCard::addBanker() {
  enterResult(MarkType::Banker);
}
void DriveMarkingCard::addPlayer() {
  enterResult(MarkType::Player);
}
void DriveMarkingCard::addTie() {
  enterResult(MarkType::Tie);
}

void DriveMarkingCard::enterResult(MarkType type) {
  if (savePending()) return;  // the shoe on the papers is being saved
  // The shoe counts its own hands: the six-card road lags half a second
  // behind the taps, so fast taps would pass the limit by its count.
  const int hands = _cHistoryManager ? _cHistoryManager->resultCount() : 0;
  // With the limit at 99 and 98 hands stored, 99 > 99 is false and the hand goes in; with 99
  // stored, 100 > 99 asks for a new shoe and the tapped result is dropped.
  if (hands + 1 > _iMaxGameCount) {
    setRequestSaveMaxShoe();
    return;
  }
  play(type == MarkType::Banker   ? SOUND_KIND::BANKER
       : type == MarkType::Player ? SOUND_KIND::PLAYER
                                  : SOUND_KIND::TIE);
  setMark(type, _bIsWin, _bIsBPair, _bIsPPair, _bIsNatural);
}

// The order matters: the history and the papers take the hand while the toggles still stand, then
// the toggles are reset, and the live shoe is stored last so that it includes this hand.
void DriveMarkingCard::setMark(MarkType markType, bool isWin, bool isBankerPair, bool isPlayerPair,
                               bool isNatural) {
  // A shoe holds results only; anything else would be stored as a hand.
  if (!roads::isResult(markType)) return;
  // The cast goes by number, so the result values of MarkType and VaroHistoryMarkType must stay
  // equal.
  saveHistory(static_cast<history::VaroHistoryMarkType>(static_cast<int>(markType)));
  tempPair = pairOf(isBankerPair, isPlayerPair);
  for (const auto& paper : baccaratPapers) {
    if (!paper) continue;
    // The win is not among addMarkOnCards' arguments, so it is set on the paper beforehand, for
    // every hand, which also clears the previous hand's value.
    paper->didUserWin = isWin;
    paper->addMarkOnCards(markType, tempPair, isNatural, false, -1);
  }
  resetPairNaturalWin();
  storeLiveShoe();
}

// enterResult hands these same toggles to setMark, so the papers and the history agree. Another
// caller of setMark must set the toggles to match its arguments.
void DriveMarkingCard::saveHistory(history::VaroHistoryMarkType type) {
  if (!_cHistoryManager) return;
  // The toggles themselves, not setMark's arguments.
  _cHistoryManager->insertDataIsPlayerPair(_bIsPPair);
  _cHistoryManager->insertDataIsBankerPair(_bIsBPair);
  _cHistoryManager->insertDataIsNatural(_bIsNatural);
  _cHistoryManager->insertDataIsWin(_bIsWin);
  _cHistoryManager->insertDataIsMarkType(type);
}

// --- the toggles ---------------------------------------------------------------

void DriveMarkingCard::addBPair() {
  play(SOUND_KIND::SD_BUTTON);
  // A toggle touches neither the papers nor the shoe; it waits for the next result, which takes it
  // along and switches it off again.
  _bIsBPair = !_bIsBPair;
  setLabelColor(_lbBPair, _bIsBPair ? kWhite : bankerColor());
  setToggleSprite(_goButtonBPair, pairToggleSprite(true, _bIsBPair, _ePBColorSetting));
  for (const auto& sprite : _sprBPairs) ui::setVisible(sprite, _bIsBPair);
}

void DriveMarkingCard::addPPair() {
  play(SOUND_KIND::SD_BUTTON);
  _bIsPPair = !_bIsPPair;
  setLabelColor(_lbPPair, _bIsPPair ? kWhite : playerColor());
  setToggleSprite(_goButtonPPair, pairToggleSprite(false, _bIsPPair, _ePBColorSetting));
  for (const auto& sprite : _sprPPairs) ui::setVisible(sprite, _bIsPPair);
}

void DriveMarkingCard::addNatural() {
  play(SOUND_KIND::SD_BUTTON);
  _bIsNatural = !_bIsNatural;
  // Natural and Win belong to no side, so their sprites and colours ignore the scheme.
  setToggleSprite(_goButtonNatural, _bIsNatural ? "button_natural" : "button_natural_off");
  setLabelColor(_lbNatural, _bIsNatural ? kWhite : _colorNatural);
}

void DriveMarkingCard::addWin() {
  play(SOUND_KIND::SD_BUTTON);
  _bIsWin = !_bIsWin;
  setToggleSprite(_goButtonWin, _bIsWin ? "button_win" : "button_win_off");
  setLabelColor(_lbWin, _bIsWin ? kWhite : _colorWin);
}

// Puts flags, captions, buttons and indicators back to off together; clearing the flags alone
// would leave a toggle looking on while the next hand went in without it.
void DriveMarkingCard::resetPairNaturalWin() {
  _bIsBPair = _bIsPPair = _bIsNatural = _bIsWin = false;
  setLabelColor(_lbWin, _colorWin);
  setLabelColor(_lbNatural, _colorNatural);
  setLabelColor(_lbBPair, bankerColor());
  setLabelColor(_lbPPair, playerColor());
  setToggleSprite(_goButtonWin, "button_win_off");
  setToggleSprite(_goButtonNatural, "button_natural_off");
  setToggleSprite(_goButtonBPair, pairToggleSprite(true, false, _ePBColorSetting));
  setToggleSprite(_goButtonPPair, pairToggleSprite(false, false, _ePBColorSetting));
  for (const auto& sprite : _sprPPairs) {
    ui::setVisible(sprite, false);
    // Named even while hidden, because addPPair only switches visibility and would otherwise show
    // the sprite of an earlier scheme.
    if (sprite) sprite->spriteName = pairIndicatorSprite(false, _ePBColorSetting);
  }
  for (const auto& sprite : _sprBPairs) {
    ui::setVisible(sprite, false);
    if (sprite) sprite->spriteName = pairIndicatorSprite(true, _ePBColorSetting);
  }
  applyPairToggleLooks();
}

// The "Sprite (Mark)" of the Banker and Player buttons in the sides' colours.
void DriveMarkingCard::applyPairToggleLooks() {
  // A list shorter than two is fine, and elements past the second are left alone.
  for (std::size_t i = 0; i < _goBPTButtons.size() && i < 2; ++i) {
    if (!_goBPTButtons[i]) continue;
    engine::GameObject* mark = _goBPTButtons[i]->findChild("Sprite (Mark)");
    if (auto* sprite = mark ? mark->getComponent<ui::UISprite>() : nullptr)
      sprite->color = i == 0 ? bankerColor() : playerColor();
  }
}

void DriveMarkingCard::updateSettingChange() {
  // The scheme is read first, since everything below derives its look from it. The toggles keep
  // their on or off state and change only their colours and sprites.
  _ePBColorSetting = static_cast<PBColorSetting>(
      static_cast<int>(frame::SettingManager::instance()->MarkingColor()));
  for (const auto& sprite : _sprPPairs)
    if (sprite) sprite->spriteName = pairIndicatorSprite(false, _ePBColorSetting);
  for (const auto& sprite : _sprBPairs)
    if (sprite) sprite->spriteName = pairIndicatorSprite(true, _ePBColorSetting);
  applyPairToggleLooks();
  setToggleSprite(_goButtonPPair, pairToggleSprite(false, _bIsPPair, _ePBColorSetting));
  setToggleSprite(_goButtonBPair, pairToggleSprite(true, _bIsBPair, _ePBColorSetting));
  setLabelColor(_lbPPair, _bIsPPair ? kWhite : playerColor());
  setLabelColor(_lbBPair, _bIsBPair ? kWhite : bankerColor());
  applyTieLooks();
  showColorSwitch();
  applyShownLevel();
}

// --- undo, clear and the full shoe -----------------------------------------------

void DriveMarkingCard::cancelOneStep() {
  // The batch under way holds the shoe as it was; an undo now would make the papers differ from
  // what is being saved.
  if (savePending()) return;
  // A hand still in flight lands first, so that the undo takes the newest
  // hand off the papers and the shoe alike.
  landHandsInFlight();
  // In list order, so the Expert paper, which keeps the shared hand log, undoes after the others.
  for (const auto& paper : baccaratPapers)
    if (paper) paper->cancelOneStep();
  if (_cHistoryManager) _cHistoryManager->deleteResultData();
  play(SOUND_KIND::TAP);
  // If the undo leaves nothing to save, this deletes the live key instead of writing it.
  storeLiveShoe();
}

// Empties the papers only. The history and the live key stay, so a caller that begins a new shoe
// has to replace those itself, as beginBlankShoe does. Landing first keeps a hand in flight from
// arriving on a cleared paper.
void DriveMarkingCard::clearPaper() {
  landHandsInFlight();
  for (const auto& paper : baccaratPapers)
    if (paper) paper->clearMarkingCard();
}

void DriveMarkingCard::setRequestSaveMaxShoe() {
  // Further result taps on a full shoe must not stack a second question.
  if (alertOpen()) return;
  auto* texts = frame::LocalizationManager::instance();
  // The two buttons call back by method name on this object, so renaming setClearPaper or
  // updateCancelExit means changing these strings too.
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_OK_CANCEL, texts->localizedString("STR_APP_TITLE"),
      texts->localizedString("STR_NEW"), &gameObject(), "setClearPaper", "updateCancelExit", false,
      "", "", true, false);
}

void DriveMarkingCard::setClearPaper() {
  // Without an ads instance the new shoe goes ahead all the same.
  if (services::EXVideoAds* ads = services::EXVideoAds::Instance) ads->ShowRewardedAd();
  saveVaroHistory();  // clears the papers once the shoe is kept
  // Done at once, even if the shoe itself stays on the papers until its save is durable.
  resetPairNaturalWin();
  destroyAlert();
}

// Only closes the alert; after the full-shoe question the shoe is unchanged, and the next result
// tap asks again.
void DriveMarkingCard::updateCancelExit() {
  destroyAlert();
}

bool DriveMarkingCard::alertOpen() const {
  return world().find(kAlertName) != nullptr;
}

void DriveMarkingCard::destroyAlert() {
  if (engine::GameObject* alert = world().find(kAlertName)) world().destroy(alert);
}

void DriveMarkingCard::landHandsInFlight() {
  for (const auto& paper : baccaratPapers)
    if (paper) paper->landHandsInFlight();
}

bool DriveMarkingCard::hasHands() const {
  // The six-card list alone would miss the first hand of a shoe until it lands, hence the second
  // test.
  return !roads::BaccaratMarkingCard::sixCardMarksList.empty() || handsInFlight() > 0;
}

// A sum over the papers, not a count of hands: one hand in flight on three papers can give 3. Use
// it to test for zero.
std::size_t DriveMarkingCard::handsInFlight() const {
  std::size_t n = 0;
  for (const auto& paper : baccaratPapers)
    if (paper) n += paper->handsInFlight();
  return n;
}

}  // namespace scoreboard
