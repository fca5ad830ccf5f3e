// The screen's life: hooks, levels, colours, back key, review request,
// banner, identifiers and the version check.

#include "scoreboard/DriveMarkingCard.h"

#include <cctype>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/CoroutineTask.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/LocalizationService.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "frame/Sound/SoundManager.h"
#include "history/HistoryEvents.h"
#include "history/PopupScoreBoard.h"
#include "history/VaroHistoryManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/BaccaratMarkingCardUI.h"
#include "services/CommonConnect.h"
#include "services/UrlList.h"
#include "ui/DesignScreen.h"
#include "ui/UICamera.h"
#include "ui/UIInput.h"
#include "vocabulary/SettingEvents.h"

namespace scoreboard {

namespace {

using roads::DisplayType;
using roads::PBColorSetting;

// checkReviewWrite compares the number of saved shoes with this: with 9 it returns quietly, with
// 10 it asks.
constexpr int kReviewAfterShoes = 10;
constexpr float kBannerSeconds = 10;
constexpr float kAdvertisementDelay = 0.5f;

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

engine::KeyValueStore& store() {
  return engine::Services::keyValueStore();
}

// Compares key names without regard to case, so "b" matches "B". The lengths are compared first,
// which keeps the index inside both strings. The casts to unsigned char matter because
// std::tolower is undefined for negative values.
bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// subscribeEvents builds a new handler for subscribing and another for unsubscribing, so the two
// can be matched only by what they are made from: the same object and the same function.
template <class... Args, class F>
engine::Handler<Args...> handler(DriveMarkingCard* self, F f) {
  return engine::Handler<Args...>::of(self, f);
}

}  // namespace

// Popups are given their answers as text, such as "updateExitApplication" or "AdsCancelClick", and
// those strings must match the names registered here. The compiler does not check them, so a
// renamed operation has to be changed in both places.
void DriveMarkingCard::registerOperations(engine::Operations<DriveMarkingCard>& ops) {
  ops.add("addBanker", &DriveMarkingCard::addBanker);
  ops.add("addPlayer", &DriveMarkingCard::addPlayer);
  ops.add("addTie", &DriveMarkingCard::addTie);
  ops.add("addBPair", &DriveMarkingCard::addBPair);
  ops.add("addPPair", &DriveMarkingCard::addPPair);
  ops.add("addNatural", &DriveMarkingCard::addNatural);
  ops.add("addWin", &DriveMarkingCard::addWin);
  ops.add("cancelOneStep", &DriveMarkingCard::cancelOneStep);
  ops.add("clearPaper", &DriveMarkingCard::clearPaper);
  ops.add("resetPairNaturalWin", &DriveMarkingCard::resetPairNaturalWin);
  ops.add("updateSettingChange", &DriveMarkingCard::updateSettingChange);
  ops.add("setRequestSaveMaxShoe", &DriveMarkingCard::setRequestSaveMaxShoe);
  ops.add("setClearPaper", &DriveMarkingCard::setClearPaper);
  ops.add("updateCancelExit", &DriveMarkingCard::updateCancelExit);
  ops.add("openBasic", &DriveMarkingCard::openBasic);
  ops.add("openAdvanced", &DriveMarkingCard::openAdvanced);
  ops.add("openExpert", &DriveMarkingCard::openExpert);
  ops.add("displayCard", &DriveMarkingCard::displayCard);
  ops.add("switchColor", &DriveMarkingCard::switchColor);
  ops.add("clickTieSwitch", &DriveMarkingCard::clickTieSwitch);
  ops.add("setExitApplication", &DriveMarkingCard::setExitApplication);
  ops.add("updateExitApplication", &DriveMarkingCard::updateExitApplication);
  ops.add("clickWriteReview", &DriveMarkingCard::clickWriteReview);
  ops.add("updateCancelReview", &DriveMarkingCard::updateCancelReview);
  ops.add("clickAdvertisement", &DriveMarkingCard::clickAdvertisement);
  ops.add("AdsOKClick", &DriveMarkingCard::AdsOKClick);
  ops.add("AdsCancelClick", &DriveMarkingCard::AdsCancelClick);
  ops.add("saveVaroHistory", &DriveMarkingCard::saveVaroHistory);
  ops.add("initHistoryManager", &DriveMarkingCard::initHistoryManager);
}

// --- hooks -------------------------------------------------------------------

void DriveMarkingCard::onCreated() {
  startCoroutine(StartSwitchBanner());
  if (_AD) _AD->text = text("STR_AD");
  if (panel) panel->localPosition.y = -repositionUI();
  // The x shifts add to the present position, so running them twice would move things twice; the
  // panel's y is set outright. The advertisement goes right by the same distance that the first
  // two buttons go left, and further buttons stay where they are.
  if (AD) AD->localPosition.x += repositionAD();
  for (std::size_t i = 0; i < Buttons.size() && i < 2; ++i)
    if (Buttons[i]) Buttons[i]->localPosition.x -= repositionAD();
  if (_lbPreBankerBar) _lbPreBankerBar->text = text("STR_MARKING_BANKER") + " -";
  if (_lbPrePlayerBar) _lbPrePlayerBar->text = text("STR_MARKING_PLAYER") + " -";
  _isTieEnabled = frame::SettingManager::instance()->TieMark();
  applyTieLooks();
  // The scheme is not read yet: the off looks of the blue-Player scheme.
  setToggleSprite(_goButtonPPair, "button_ppair_off");
  setToggleSprite(_goButtonBPair, "button_bpair_off");
}

// Banker and Player objects trade places pair by pair, with the Player's old position kept in
// _vec3TempLocalPosition while it is overwritten. Extra objects in the longer list, and pairs with
// a missing half, keep their places.
void DriveMarkingCard::onStarted() {
  _vec3TempLocalPosition.resize(_goBankerObjects.size());
  for (std::size_t i = 0; i < _goBankerObjects.size() && i < _goPlayerObjects.size(); ++i) {
    if (!_goBankerObjects[i] || !_goPlayerObjects[i]) continue;
    _vec3TempLocalPosition[i] = _goPlayerObjects[i]->transform().localPosition;
    _goPlayerObjects[i]->transform().localPosition = _goBankerObjects[i]->transform().localPosition;
    _goBankerObjects[i]->transform().localPosition = _vec3TempLocalPosition[i];
  }
  // The history comes before the branch below, because checkReviewWrite counts the shoes in
  // _cHistoryManager and asks nothing when that is null.
  initHistoryManager();
  // Coming back within a run only shows the papers and restores the shoe. The other branch also
  // stores the identifiers, requests the version through openExpert and may ask for a review, none
  // of which is repeated on a return.
  if (_bResumeShoeOfThisRun) {
    displayCard();
    resumeShoeOfThisRun();
  } else {
    openExpert();
    checkReviewWrite();
  }
  updateSettingChange();
  // A screen built again in this run has its shoe back already.
  if (!_bResumeShoeOfThisRun) carryOnShoeOfEarlierRun();
}

void DriveMarkingCard::onEnabled() {
  subscribeEvents(true);
}

void DriveMarkingCard::onDisabled() {
  subscribeEvents(false);
}

// One list serves both directions, so an event added here is also released when the component is
// disabled. Each handler must have the argument types of its event; deleteHistory, for one,
// receives an int.
void DriveMarkingCard::subscribeEvents(bool on) {
  // The lambda is generic because the events differ in their argument types.
  auto apply = [on](auto& event, const auto& h) { on ? event.subscribe(h) : event.unsubscribe(h); };
  using history::HistoryEvents;
  apply(table::SettingEvents::SettingHasChanged,
        handler<>(this, &DriveMarkingCard::updateSettingChange));
  apply(BaccaratMarkingCardUI::showNewScoreBoard,
        handler<>(this, &DriveMarkingCard::saveVaroHistory));
  apply(HistoryEvents::deleteHistory, handler<int>(this, &DriveMarkingCard::deleteHistory));
  // saveHistory is overloaded, and the cast picks the version without arguments that this event
  // needs.
  apply(HistoryEvents::openHistory,
        handler<>(this, static_cast<void (DriveMarkingCard::*)()>(&DriveMarkingCard::saveHistory)));
  apply(HistoryEvents::deleteAllHistory, handler<>(this, &DriveMarkingCard::deleteAllHistory));
  apply(HistoryEvents::importHistory, handler<>(this, &DriveMarkingCard::reloadSavedShoes));
  apply(HistoryEvents::changeHistory,
        handler<int, const history::VaroHistory&>(this, &DriveMarkingCard::changeHistory));
  apply(HistoryEvents::clearHistory, handler<>(this, &DriveMarkingCard::clearHistory));
  apply(HistoryEvents::closeHistory, handler<>(this, &DriveMarkingCard::loadHistory));
}

// The two history and store checks come before the input test, so they run on frames without an
// input object too. Keys are handled before the back key, so when both arrive in one frame the
// mark is made first.
void DriveMarkingCard::onFrame() {
  reportStoreFailures();
  alertDamagedHistory();
  engine::Input* input = engine::Input::currentOrNull();
  if (!input) return;
  handleKeys();
  if (input->backPressed()) goBack();
}

// The back key (Escape on the desktop) undoes the topmost thing open: an
// edit, the web view, a popup, a drawer, the saved-shoe viewer, in that
// order; only on the bare live screen does it ask whether to quit. While
// something is being done (the loading indicator) it waits.
void DriveMarkingCard::goBack() {
  // Each step of this chain returns once it has acted, so one press undoes one thing. A selected
  // field only loses its selection, and the popup around it stays until the next press.
  if (ui::UIInput* field = ui::UIInput::selection()) {
    field->setSelected(false);
    return;
  }
  if (engine::GameObject* webView = world().findWithTag("WEBVIEW")) {
    webView->sendMessage("closeWebView");
    return;
  }
  // The press is dropped here, not kept for later: once the indicator is gone, back has to be
  // pressed again.
  if (world().find("PopupLoading(Clone)")) return;
  if (auto* popups = frame::PopupObjectManager::existing(); popups && popups->isPopupDisplaying()) {
    popups->closeTopPopup();
    return;
  }
  auto* menu = world().findObjectOfType<BaccaratMarkingCardUI>();
  if (menu && menu->closeTopDrawer()) return;
  // This branch returns even when no viewer object is found, so the quit question cannot appear
  // over a saved shoe.
  if (menu && menu->viewerShown()) {
    if (auto* viewer = world().findObjectOfType<history::PopupScoreBoard>())
      viewer->clickClose(nullptr);
    return;
  }
  setExitApplication();
}

// Desktop players keep a hand on the keys: the same operations as the
// buttons, while no popup, text field or drawing back is in the way.
void DriveMarkingCard::handleKeys() {
  const engine::Input* input = engine::Input::currentOrNull();
  // A text field that wants input keeps its letters, so typing a "b" there adds no Banker. While a
  // shoe is being redrawn the keys are ignored, as a new mark would mix with those being put back.
  if (!input || input->keyNames().empty() || engine::Input::textWanted() || isRedrawing()) return;
  const auto* popups = frame::PopupObjectManager::existing();
  if (popups && popups->isPopupDisplaying()) return;
  if (world().find("PopupLoading(Clone)")) return;
  // While a saved shoe is viewed the paper is the viewer's: no hand goes on it.
  if (const auto* half = gameObject().getComponentInChildren<ui::UICameraInput>();
      half && !half->enabled())
    return;
  struct Key {
    const char* name;
    void (DriveMarkingCard::*operation)();
  };
  // Each entry needs an operation without arguments. Two names may share one, as "U" and
  // "Backspace" do, and a pressed key that is not in the table does nothing.
  static constexpr Key kKeys[] = {
      {"B", &DriveMarkingCard::addBanker},
      {"P", &DriveMarkingCard::addPlayer},
      {"T", &DriveMarkingCard::addTie},
      {"1", &DriveMarkingCard::addBPair},
      {"2", &DriveMarkingCard::addPPair},
      {"N", &DriveMarkingCard::addNatural},
      {"W", &DriveMarkingCard::addWin},
      {"U", &DriveMarkingCard::cancelOneStep},
      {"Backspace", &DriveMarkingCard::cancelOneStep},
  };
  // In the order pressed, so "1 then B" is a Banker with a Banker pair.
  for (const std::string& pressed : input->keyNames())
    for (const Key& key : kKeys)
      if (sameKey(pressed, key.name)) (this->*key.operation)();
}

// --- display levels and colours -------------------------------------------------

void DriveMarkingCard::openBasic() {
  // Every paper gets a call, true for the Basic ones and false for the rest, so the same pass
  // shows one level and hides the others.
  for (const auto& paper : baccaratPapers)
    if (paper) paper->displayMarkingCard(paper->_eDisplayType == DisplayType::Basic);
}

void DriveMarkingCard::openAdvanced() {
  for (const auto& paper : baccaratPapers)
    if (paper) paper->displayMarkingCard(paper->_eDisplayType == DisplayType::Advanced);
}

// Unlike openBasic and openAdvanced, this shows the papers of all levels, not just its own. The
// identifier and the token are stored in this order before getDeviceToken ends by requesting the
// version.
void DriveMarkingCard::openExpert() {
  displayCard();
  getUDID();
  getDeviceToken();
}

// Forgetting the remembered level makes the next applyShownLevel go through the papers again
// instead of returning early because the level looks unchanged.
void DriveMarkingCard::displayCard() {
  for (const auto& paper : baccaratPapers)
    if (paper) paper->displayMarkingCard(true);
  // Every paper shows now, whatever level was shown before.
  _shownLevel = -1;
}

// Shows the paper of the chosen level, from the start and whenever the
// setting changes: the papers lie on one another, and the screen must
// neither go blank nor show two at once.
void DriveMarkingCard::applyShownLevel() {
  // A saved shoe is replayed on the Expert paper, whatever the chosen level.
  const int level = _viewingSavedShoe
                        ? static_cast<int>(DisplayType::Expert)
                        : static_cast<int>(frame::SettingManager::instance()->ScoreboardType());
  // A paper hides itself when the setting changes: while viewing, the
  // Expert one is shown again.
  if (level == _shownLevel && !_viewingSavedShoe) return;
  _shownLevel = level;
  // The paper's type and the stored level belong to different enums and are compared as plain
  // numbers, so both must number Basic, Advanced and Expert alike.
  for (const auto& paper : baccaratPapers)
    if (paper) paper->displayMarkingCard(static_cast<int>(paper->_eDisplayType) == level);
}

// The setting's change recolours every paper, the keys and every colour
// control, this one included (updateSettingChange).
void DriveMarkingCard::switchColor() {
  using PlayerColor = frame::SETTING_SCORECARD_PLAYERCOLOR;
  auto* settings = frame::SettingManager::instance();
  // Red turns to black, and any other stored value turns to red, so the result is always one of
  // these two.
  settings->setMarkingColor(settings->MarkingColor() == PlayerColor::eSSCORECARD_PCOLOR_RED
                                ? PlayerColor::eSSCORECARD_PCOLOR_BLACK
                                : PlayerColor::eSSCORECARD_PCOLOR_RED);
}

void DriveMarkingCard::showColorSwitch() {
  // The stored colour is cast straight to the papers' enum, so the numbers of the two enums must
  // stay in step. The label and the icon both follow from this one value and cannot disagree.
  const auto scheme =
      static_cast<PBColorSetting>(frame::SettingManager::instance()->MarkingColor());
  _isDefaultColor = scheme == PBColorSetting::PBlue_BRed;
  if (switchColorLabel)
    switchColorLabel->text =
        std::string("Color:\n") + (_isDefaultColor ? "PBlue_BRed" : " PRed_BBlue");
  if (_sprSwitchColor) _sprSwitchColor->spriteName = roads::colorSchemeIcon(scheme);
}

// Only the setting is flipped here. The tie controls are painted in applyTieLooks, which reads the
// setting back.
void DriveMarkingCard::clickTieSwitch() {
  frame::SoundManager::instance()->playSound(frame::SOUND_KIND::SD_BUTTON, false, 1.0f, nullptr);
  auto* settings = frame::SettingManager::instance();
  settings->setTieMark(!settings->TieMark());
}

// The state is read from the settings rather than toggled, so calling this repeatedly does no
// harm. The tick changes its sprite as well as its colour; the other controls change colour only.
void DriveMarkingCard::applyTieLooks() {
  _isTieEnabled = frame::SettingManager::instance()->TieMark();
  const engine::Color color = _isTieEnabled ? roads::kColorBlack : _colorTieDisable;
  ui::setColor(tieToggleLable, color);
  ui::setColor(_lbGraphTieToggle, color);
  ui::setColor(_sprGraphTieToggle, color);
  ui::setColor(_sprTieToggleLable, color);
  if (_sprTieToggleLable) _sprTieToggleLable->spriteName = _isTieEnabled ? kTickOn : kTickOff;
}

// Button and clip are paired by index, and the shorter list sets the end, so surplus buttons keep
// the clip they have.
void DriveMarkingCard::setSoundLocalization() {
  for (std::size_t i = 0; i < _goButtonSounds.size() && i < _audioUSSound.size(); ++i)
    if (_goButtonSounds[i]) _goButtonSounds[i]->sendMessage("setClip", _audioUSSound[i]);
}

// --- quit ------------------------------------------------------------------------

void DriveMarkingCard::setExitApplication() {
  // With an alert already open nothing is created, so repeated requests do not stack quit
  // questions. The two operation names are the answers for OK and Cancel.
  if (alertOpen()) return;
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_OK_CANCEL, text("STR_APP_TITLE"), text("STR_EXIT"), &gameObject(),
      "updateExitApplication", "updateCancelExit", false, "", "", true, false);
}

// The desktop has no native activity to ask: the app quits itself.
void DriveMarkingCard::updateExitApplication() {
  destroyAlert();
  engine::Services::appControl().quit();
}

// --- review request -----------------------------------------------------------------

void DriveMarkingCard::checkReviewWrite() {
  // The presence of the key counts, not its value: once anything is stored under it, the question
  // does not come again.
  if (store().hasKey(DefineManager::PrefsKey::WriteReview) || !_cHistoryManager) return;
  if (static_cast<int>(_cHistoryManager->Histories().size()) < kReviewAfterShoes) return;
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_OK_CANCEL, text("STR_APP_TITLE"), text("STR_ASK_REVIEW"), &gameObject(),
      "clickWriteReview", "updateCancelReview", false, text("STR_ASK_REVIEW_NOW"),
      text("STR_ASK_REVIEW_LATER"), true, false);
}

// Store pages open on phones only; the desktop build has none to open.
void DriveMarkingCard::clickWriteReview() {
  updateCancelReview();
}

// Both answers end here, since clickWriteReview calls this too. Storing the key is what stops
// checkReviewWrite from asking at later starts.
void DriveMarkingCard::updateCancelReview() {
  store().setInt(DefineManager::PrefsKey::WriteReview, 1);
  destroyAlert();
}

// --- banner and the advertisement question --------------------------------------------

std::vector<std::string> DriveMarkingCard::GetBannerALL() {
  return {"game_banner_en01", "game_banner_en02", "game_banner_en03"};
}

std::vector<std::string> DriveMarkingCard::GetBannerChina() {
  return {"game_banner_cn01", "game_banner_cn02", "game_banner_cn03"};
}

// The language names are compared in full, so they must be spelled exactly as the localization
// tables spell them. Both Chinese tables share one set of banners.
std::vector<std::string> DriveMarkingCard::GetBanner() const {
  const frame::LocalizationService* localization = frame::LocalizationService::instance();
  const std::string language = localization ? localization->GetCurrentTableLanguage() : "";
  return language == "Chinese (China)" || language == "Chinese (Taiwan)" ? GetBannerChina()
                                                                         : GetBannerALL();
}

// The list is chosen once, when the coroutine starts, so a later change of language does not alter
// a rotation under way. The first banner shows at once.
engine::Routine DriveMarkingCard::StartSwitchBanner() {
  const std::vector<std::string> names = GetBanner();
  std::size_t index = 0;
  while (true) {
    if (ui::UISprite* banner = AD ? AD->gameObject().getComponent<ui::UISprite>() : nullptr)
      banner->spriteName = names[index];
    // With three names the index runs 0, 1, 2 and back to 0. The remainder needs a list that is
    // not empty, so both banner lists must keep at least one name.
    index = (index + 1) % names.size();
    co_yield engine::WaitForSeconds{kBannerSeconds};
  }
}

void DriveMarkingCard::clickAdvertisement() {
  // Counts the questions still waiting for their delay. Two quick taps bring it to 2, and each
  // tap's own coroutine takes one off when its wait ends.
  ++_advertisementsDue;
  startCoroutine(updateAdvertisement());
}

engine::Routine DriveMarkingCard::updateAdvertisement() {
  co_yield engine::WaitForSeconds{kAdvertisementDelay};
  if (_advertisementsDue > 0) --_advertisementsDue;
  frame::PopupObjectManager::instance()->createAlertAdsPopup(text("STR_ADS_MESSAGE"), &gameObject(),
                                                             "AdsOKClick", "AdsCancelClick", false,
                                                             "", "", false, false);
}

void DriveMarkingCard::AdsOKClick(engine::GameObject* button) {
  engine::Services::openUrl(services::UrlList::ZelDeepLink);
  AdsCancelClick(button);
}

// The button sits somewhere inside the popup, so destroying the root of its hierarchy removes the
// whole popup. AdsOKClick closes it the same way after opening the link.
void DriveMarkingCard::AdsCancelClick(engine::GameObject* button) {
  if (!button) return;
  world().destroy(&button->transform().root()->gameObject());
}

// --- layout offsets -----------------------------------------------------------------------

float DriveMarkingCard::repositionUI() const {
  return ui::DesignScreen::current().middleUnder(_fMarkingCardBackgroundImageHeight);
}

// Gives a quarter of the spare width, scaled to the buttons. For example, a scale width of 400, a
// width factor of 1.2 and a fit scale of 1.0 give 400 * 0.2 / 4 = 20. When the two factors are
// equal nothing moves.
float DriveMarkingCard::repositionAD() const {
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  return _fButtonsUIScaleWidth * (screen.widthFactor() - screen.fitScale()) / 4;
}

// --- identifiers and the version check -----------------------------------------------------

// Outside Android there is no native side to ask: the fixed identifier and token.
void DriveMarkingCard::getUDID() {
  _strUDID = "udid";
  store().setString(DefineManager::PrefsKey::Udid, _strUDID);
}

void DriveMarkingCard::getDeviceToken() {
  _strDeviceToken = "varo";
  store().setString(DefineManager::PrefsKey::DeviceToken, _strDeviceToken);
  services::CommonConnect::instance()->requestGetVersion();
}

// Takes the same path as getDeviceToken but with a token handed in; it too is stored before the
// version is requested.
void DriveMarkingCard::didInitialized(const std::string& deviceToken) {
  _strDeviceToken = deviceToken;
  store().setString(DefineManager::PrefsKey::DeviceToken, _strDeviceToken);
  services::CommonConnect::instance()->requestGetVersion();
}

// No task at all counts as not redrawing, so the keys work before the first redraw.
bool DriveMarkingCard::isRedrawing() const {
  return reDrawMarkTask && reDrawMarkTask->Running();
}

}  // namespace scoreboard
