/*
 * Runs the menu beside the scoreboard: it slides the drawers in and out, changes settings, starts
 * a new shoe and switches between the live paper and the saved history. Buttons, alerts and tweens
 * call its methods by registered name. A settings key only writes to the store; the store's change
 * event then calls showSettings, which repaints the controls from the stored values. One slide
 * runs at a time, described by _bIsTweening, _slidingDrawer and _slidingOut together. Which half
 * is shown is not kept in a field but read from the history camera's enabled state.
 */
#include "scoreboard/BaccaratMarkingCardUI.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "frame/CommonLogic/ExternalLinks.h"
#include "frame/DefineManager/AppInfo.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/Sound/SoundManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/DriveMarkingCard.h"
#include "services/EXVideoAds.h"
#include "services/PopupShare.h"
#include "services/UrlList.h"
#include "ui/UICamera.h"

namespace scoreboard {

namespace {

using frame::SCOREBOARD_TYPE;
using PlayerColor = frame::SETTING_SCORECARD_PLAYERCOLOR;

// Scene objects are looked up by these exact names. A renamed object is simply not found, and what
// depends on it is skipped, mostly with a warning in the log.
constexpr const char* kMarkingCardUIName = "2D Marking Card_UI";
constexpr const char* kLoadHistoryUIName = "LoadHistoryUI";
constexpr const char* kExpertRootName = "Window root (Expert)";
constexpr const char* kAlertName = "PopupAlert(Clone)";
constexpr const char* kColorButtonPath = "Sub Menu/3.SettingsMenu/1.Color Button";
// The share component names no class here: it is the one that answers this.
constexpr const char* kShareOperation = "clickFacebook";

constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
// The shown level's key in the Graph drawer, and the others.
constexpr engine::Color kLevelShown{0.78f, 0.91f, 0.83f, 1};
constexpr engine::Color kLevelOther{0.955f, 0.96f, 0.965f, 1};
constexpr float kGreyedAlpha = 0.35f;

frame::SettingManager& settings() {
  return *frame::SettingManager::instance();
}
frame::PopupObjectManager& popups() {
  return *frame::PopupObjectManager::instance();
}

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

void playClick() {
  frame::SoundManager::instance()->playSound(frame::SOUND_KIND::SD_BUTTON, false, 1.0f, nullptr);
}

// Does nothing when no ad service exists, so callers need no check of their own.
void showRewardedAd() {
  if (services::EXVideoAds* ads = services::EXVideoAds::Instance) ads->ShowRewardedAd();
}

// Subscribing and unsubscribing both take their handler from here, so the two name the same object
// and method and the one can undo the other.
engine::Handler<> settingHandler(BaccaratMarkingCardUI* menu) {
  return engine::Handler<>::of(menu, &BaccaratMarkingCardUI::showSettings);
}

template <class W>
void paint(const std::vector<engine::Ref<W>>& widgets, const engine::Color& color) {
  for (const auto& widget : widgets) ui::setColor(widget, color);
}

}  // namespace

// The strings are what callers use: the slide asks for "completeTweening", the alerts for
// "setClearPaper", "clickCancelAlert" and "updateContactEmail". Renaming a method is harmless, but
// changing its string breaks those calls.
void BaccaratMarkingCardUI::registerOperations(engine::Operations<BaccaratMarkingCardUI>& ops) {
  ops.add("clickMainMenuOpen", &BaccaratMarkingCardUI::clickMainMenuOpen);
  ops.add("clickMainMenuShare", &BaccaratMarkingCardUI::clickMainMenuShare);
  ops.add("clickMainMenuSettings", &BaccaratMarkingCardUI::clickMainMenuSettings);
  ops.add("clickMainMenuGraph", &BaccaratMarkingCardUI::clickMainMenuGraph);
  ops.add("clickCloseOpenMenu", &BaccaratMarkingCardUI::clickCloseOpenMenu);
  ops.add("clickCloseShareMenu", &BaccaratMarkingCardUI::clickCloseShareMenu);
  ops.add("clickCloseSettingsMenu", &BaccaratMarkingCardUI::clickCloseSettingsMenu);
  ops.add("clickCloseGraphMenu", &BaccaratMarkingCardUI::clickCloseGraphMenu);
  ops.add("completeTweening", &BaccaratMarkingCardUI::completeTweening);
  ops.add("clickNew", &BaccaratMarkingCardUI::clickNew);
  ops.add("setClearPaper", &BaccaratMarkingCardUI::setClearPaper);
  ops.add("clickCancelAlert", &BaccaratMarkingCardUI::clickCancelAlert);
  ops.add("openNewScoreBoard", &BaccaratMarkingCardUI::openNewScoreBoard);
  ops.add("clickOpen", &BaccaratMarkingCardUI::clickOpen);
  ops.add("clickShare", &BaccaratMarkingCardUI::clickShare);
  ops.add("clickSettings", &BaccaratMarkingCardUI::clickSettings);
  ops.add("clickTieSetting", &BaccaratMarkingCardUI::clickTieSetting);
  ops.add("enableTie", &BaccaratMarkingCardUI::enableTie);
  ops.add("clickPairMarkOnOff", &BaccaratMarkingCardUI::clickPairMarkOnOff);
  ops.add("checkPairOnOff", &BaccaratMarkingCardUI::checkPairOnOff);
  ops.add("clickChangePBColor", &BaccaratMarkingCardUI::clickChangePBColor);
  ops.add("changePBColor", &BaccaratMarkingCardUI::changePBColor);
  ops.add("changeColorGraph", &BaccaratMarkingCardUI::changeColorGraph);
  ops.add("clickSoundOnOff", &BaccaratMarkingCardUI::clickSoundOnOff);
  ops.add("changeSoundSprite", &BaccaratMarkingCardUI::changeSoundSprite);
  ops.add("clickHelp", &BaccaratMarkingCardUI::clickHelp);
  ops.add("clickRequestContact", &BaccaratMarkingCardUI::clickRequestContact);
  ops.add("updateContactEmail", &BaccaratMarkingCardUI::updateContactEmail);
  ops.add("clickGraphBasic", &BaccaratMarkingCardUI::clickGraphBasic);
  ops.add("clickGraphAdvanced", &BaccaratMarkingCardUI::clickGraphAdvanced);
  ops.add("clickGraphExpert", &BaccaratMarkingCardUI::clickGraphExpert);
  ops.add("enableCameraMarkingUI", &BaccaratMarkingCardUI::enableCameraMarkingUI);
  ops.add("enableCameraHistoryUI", &BaccaratMarkingCardUI::enableCameraHistoryUI);
  ops.add("initSettings", &BaccaratMarkingCardUI::initSettings);
  ops.add("showSettings", &BaccaratMarkingCardUI::showSettings);
}

// --- creation -------------------------------------------------------------------

void BaccaratMarkingCardUI::onCreated() {
  // Comes first, because switching the history camera below works on the half found here.
  findHalves();
  // A drawer out of sight is inactive: its widgets cost no drawing and its
  // keys take no taps.
  for (const auto& drawer : _goVaroMenu)
    if (drawer && drawer->transform().localPosition.x == kHiddenX) drawer->setActive(false);
  // The menu starts on the live paper: the history camera and its input go off, and the New key
  // gets its full alpha.
  enableCameraHistoryUI(false);
  initColorCaption();
  initSettings();
}

// Subscribed only while enabled, so a disabled menu misses changes made meanwhile; showSettings
// catches up at the next change.
void BaccaratMarkingCardUI::onEnabled() {
  frame::SettingManager::SettingHasChanged.subscribe(settingHandler(this));
}

void BaccaratMarkingCardUI::onDisabled() {
  frame::SettingManager::SettingHasChanged.unsubscribe(settingHandler(this));
}

// A half that is not found leaves its reference null. The methods that use it check for that, so
// the rest of the menu still works.
void BaccaratMarkingCardUI::findHalves() {
  if (engine::GameObject* viewer = world().find(kLoadHistoryUIName))
    _trLoadHistoryUI = &viewer->transform();
  else
    engine::Log::warning(std::string("main menu: no ") + kLoadHistoryUIName);
  if (engine::GameObject* live = world().find(kMarkingCardUIName))
    _trMarkingCardUI = &live->transform();
  else
    engine::Log::warning(std::string("main menu: no ") + kMarkingCardUIName);
}

// "P B" in the Latin languages; the Chinese words stand together.
void BaccaratMarkingCardUI::initColorCaption() {
  engine::GameObject* button = gameObject().findChild(kColorButtonPath);
  _lbPBText = button ? button->getComponentInChildren<ui::UILabel>(true) : nullptr;
  if (!_lbPBText) {
    engine::Log::warning(std::string("main menu: no caption under ") + kColorButtonPath);
    return;
  }
  const std::string language = frame::LocalizationManager::instance()->currentLanguage();
  // Compared as whole codes: "zh-CN" and "zh-TW" join the words, while any other code, a bare "zh"
  // included, gets the space.
  const bool chinese = language == "zh-CN" || language == "zh-TW";
  _lbPBText->text = text("STR_MARKING_PLAYER") + (chinese ? "" : " ") + text("STR_MARKING_BANKER");
}

void BaccaratMarkingCardUI::initSettings() {
  // Passing true writes the stored colour back unchanged, for the sake of those who redraw on that
  // write.
  changePBColor(true);
  // At creation the component is not subscribed yet.
  showSettings();
}

// Reads the store anew and only paints, so it can run at any time and as often as needed. It must
// not write a setting: that would raise the change event which calls it.
void BaccaratMarkingCardUI::showSettings() {
  showColorIcons();
  changeSoundSprite(settings().SoundEffect());
  checkPairOnOff();
  enableTie(settings().TieMark());
  changeColorGraph();
  showGraphLevel(settings().ScoreboardType());
}

// --- the drawers ------------------------------------------------------------------

void BaccaratMarkingCardUI::clickMainMenuOpen() {
  animationMovingMenu(VARO_SUBMENU::OPEN, true);
}

void BaccaratMarkingCardUI::clickMainMenuShare() {
  animationMovingMenu(VARO_SUBMENU::SHARE, true);
  // The component is switched on at once, without waiting for the drawer to arrive.
  enableShareComponent(true);
}

void BaccaratMarkingCardUI::clickMainMenuSettings() {
  animationMovingMenu(VARO_SUBMENU::SETTINGS, true);
}

void BaccaratMarkingCardUI::clickMainMenuGraph() {
  animationMovingMenu(VARO_SUBMENU::GRAPH, true);
}

void BaccaratMarkingCardUI::clickCloseOpenMenu() {
  animationMovingMenu(VARO_SUBMENU::OPEN, false);
}

void BaccaratMarkingCardUI::clickCloseShareMenu() {
  animationMovingMenu(VARO_SUBMENU::SHARE, false);
  // Switched off as soon as closing is asked for, while the drawer may still be sliding.
  enableShareComponent(false);
}

void BaccaratMarkingCardUI::clickCloseSettingsMenu() {
  animationMovingMenu(VARO_SUBMENU::SETTINGS, false);
}

void BaccaratMarkingCardUI::clickCloseGraphMenu() {
  animationMovingMenu(VARO_SUBMENU::GRAPH, false);
}

// A key tapped while a drawer slides is not lost: that slide ends at once
// and the key acts. A second tap asking for the slide under way changes nothing.
void BaccaratMarkingCardUI::animationMovingMenu(VARO_SUBMENU menu, bool isShowing) {
  // For example, a second tap on close while Open slides out stops here. A tap on close while Open
  // is still sliding in goes on: the slide in is finished at once, then the slide out starts from
  // the shown position.
  if (_bIsTweening && slidingAs(menu, isShowing)) return;
  if (_bIsTweening) finishSlide();
  // A drawer already put away (the viewer closes the Open drawer whether it
  // is out or not) has nowhere to go: no click, no slide.
  const auto index = static_cast<std::size_t>(menu);
  if (!isShowing && index < _goVaroMenu.size() && _goVaroMenu[index] &&
      !_goVaroMenu[index]->activeSelf())
    return;
  playClick();
  // Raised before slideMenu, which lowers it again when there is no drawer to move.
  _bIsTweening = true;
  slideMenu(menu, isShowing);
}

void BaccaratMarkingCardUI::slideMenu(VARO_SUBMENU menu, bool isShowing) {
  const auto index = static_cast<std::size_t>(menu);
  engine::GameObject* drawer = index < _goVaroMenu.size() ? _goVaroMenu[index].get() : nullptr;
  // With no drawer there is no tween to call completeTweening, so the flag is lowered here.
  if (!drawer) {
    engine::Log::warning("main menu: no drawer for that key");
    _bIsTweening = false;
    return;
  }
  // The drawer sliding in goes over any other left open, for sight and taps.
  if (isShowing) {
    drawer->setActive(true);
    // The last sibling lies on top. closeTopDrawer relies on the same order to tell which open
    // drawer is uppermost.
    drawer->transform().setSiblingIndex(drawer->transform().parent()->childCount() - 1);
  }
  // Recorded before the tween starts, since completeTweening reads both fields to decide whether
  // the drawer is put away.
  _slidingDrawer = drawer;
  _slidingOut = !isShowing;
  // Only x is changed; y and z keep the drawer's present values.
  glm::vec3 to = drawer->transform().localPosition;
  to.x = isShowing ? kShownX : kHiddenX;
  world().tweens().moveTo(*drawer, {.to = to,
                                    .isLocal = true,
                                    .onComplete = "completeTweening",
                                    .onCompleteTarget = &gameObject()});
}

// Closes the uppermost open drawer and tells whether there was one. A drawer on its way out no
// longer counts: with Settings sliding out over an open Graph, this closes Graph. With nothing
// else open it returns false.
bool BaccaratMarkingCardUI::closeTopDrawer() {
  std::optional<std::size_t> top;
  for (std::size_t i = 0; i < _goVaroMenu.size(); ++i) {
    engine::GameObject* drawer = _goVaroMenu[i].get();
    // Empty entries and inactive drawers are passed over as well.
    if (!drawer || !drawer->activeSelf() || (_slidingOut && drawer == _slidingDrawer.get()))
      continue;
    if (!top || drawer->transform().siblingIndex() > _goVaroMenu[*top]->transform().siblingIndex())
      top = i;
  }
  if (!top) return false;
  // Goes through the same methods as the close keys, so closing Share also switches off its
  // component.
  switch (static_cast<VARO_SUBMENU>(*top)) {
    case VARO_SUBMENU::OPEN:
      clickCloseOpenMenu();
      break;
    case VARO_SUBMENU::SHARE:
      clickCloseShareMenu();
      break;
    case VARO_SUBMENU::SETTINGS:
      clickCloseSettingsMenu();
      break;
    default:
      clickCloseGraphMenu();
      break;
  }
  return true;
}

// True only if this very drawer is moving in the direction asked for. An index beyond the list or
// no slide under way gives false.
bool BaccaratMarkingCardUI::slidingAs(VARO_SUBMENU menu, bool isShowing) const {
  const auto index = static_cast<std::size_t>(menu);
  return index < _goVaroMenu.size() && _slidingDrawer && _goVaroMenu[index] == _slidingDrawer &&
         _slidingOut == !isShowing;
}

// The slide's tween completes, which calls completeTweening; a drawer with no
// tween left (gone meanwhile) is let go all the same.
void BaccaratMarkingCardUI::finishSlide() {
  if (engine::GameObject* drawer = _slidingDrawer.get()) world().tweens().complete(*drawer);
  // Completing the tween normally runs completeTweening, which lowers the flag; the test keeps it
  // from running twice.
  if (_bIsTweening) completeTweening();
}

void BaccaratMarkingCardUI::completeTweening() {
  _bIsTweening = false;
  engine::GameObject* drawer = _slidingDrawer.get();
  // Only a drawer that slid out is put to sleep; one that slid in stays active. The comparison is
  // exact, so it relies on the tween ending on the very kHiddenX it was given as its target.
  if (drawer && _slidingOut && drawer->transform().localPosition.x == kHiddenX)
    drawer->setActive(false);
  // Cleared so that slidingAs and closeTopDrawer do not take a finished slide for one under way.
  _slidingDrawer = nullptr;
}

// Switches the first other component that answers the share operation and stops there. If none
// does, nothing happens.
void BaccaratMarkingCardUI::enableShareComponent(bool enable) {
  for (const auto& component : gameObject().components())
    if (component.get() != this && component->hasOperation(kShareOperation)) {
      component->setEnabled(enable);
      return;
    }
}

// --- new scoreboard -------------------------------------------------------------------

void BaccaratMarkingCardUI::clickNew() {
  // The paper shows a saved shoe: there is no live shoe here to replace.
  if (viewerShown()) return;
  // Played after the viewer check but before the check for hands: a tap in the viewer is silent,
  // while one on an empty paper still clicks.
  playClick();
  // A hand tapped just now counts before it lands.
  const DriveMarkingCard* live = controller();
  // The controller's own answer is preferred; the shared list of marks is asked only when there is
  // no controller. With no hands there is nothing to clear and no question is put.
  if (live ? !live->hasHands() : roads::BaccaratMarkingCard::sixCardMarksList.empty()) return;
  // Only asks. OK calls setClearPaper, which does the clearing, and Cancel calls clickCancelAlert.
  popups().createAlertPopup(frame::ALERT_TYPE::AT_OK_CANCEL, text("STR_APP_TITLE"), text("STR_NEW"),
                            &gameObject(), "setClearPaper", "clickCancelAlert", false,
                            text("STR_OK"), text("STR_CANCEL"), true, false);
}

// Tests the viewer again, since the answer comes some time after the question. Whatever the
// outcome, the alert is closed at the end.
void BaccaratMarkingCardUI::setClearPaper() {
  if (!viewerShown()) {
    showRewardedAd();
    if (DriveMarkingCard* live = controller()) {
      // Saving comes before the reset below, so the shoe is stored before the pair and natural win
      // state is reset.
      live->saveVaroHistory();  // clears the papers once the shoe is kept
      live->resetPairNaturalWin();
    } else {
      engine::Log::warning("main menu: no scoreboard controller, nothing cleared");
    }
  }
  // No button is passed to this operation, so the alert is found by its name.
  if (engine::GameObject* alert = world().find(kAlertName)) world().destroy(alert);
}

void BaccaratMarkingCardUI::clickCancelAlert(engine::GameObject* button) {
  destroyRootOf(button);
}

void BaccaratMarkingCardUI::openNewScoreBoard(engine::GameObject* button) {
  // A step that fails skips the switching after it, never the closing below.
  try {
    showNewScoreBoard.raise();
    engine::GameObject* expert = world().find(kExpertRootName);
    auto* paper =
        expert ? expert->getComponentInChildren<roads::BaccaratMarkingCard>(true) : nullptr;
    // Thrown to reach the catch below, so that without a paper neither the clearing nor the camera
    // switch is done.
    if (!paper) throw std::runtime_error(std::string("no paper under ") + kExpertRootName);
    paper->clearMarkingCard();
    enableCameraMarkingUI(false);
    // Showing the history half also greys the New key.
    enableCameraHistoryUI(true);
    popups().clearObjects();
  } catch (const std::exception& failure) {
    engine::Log::warning(std::string("new scoreboard: ") + failure.what());
  }
  // Outside the try block, so the ad, the reset and the closing also follow a failed switch.
  showRewardedAd();
  if (DriveMarkingCard* live = controller()) live->resetPairNaturalWin();
  destroyRootOf(button);
}

// --- the keys that act at once -------------------------------------------------------

void BaccaratMarkingCardUI::clickOpen() {
  playClick();
  popups().createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true, false);
}

void BaccaratMarkingCardUI::clickShare() {
  playClick();
  services::PopupShare::open();
}

void BaccaratMarkingCardUI::clickSettings() {
  // Set before the popup is created, so the status is already in place when it comes up.
  popups().setSettingPopupStatus(frame::SETTING_STATUS::SS_SCOREBOARD);
  popups().createPopup(frame::POPUP_LIST::PL_SETTING, true, false);
}

// The switches write the store; its change shows the new value on every
// control, these included (showSettings).
void BaccaratMarkingCardUI::clickTieSetting(engine::GameObject* /*button*/) {
  playClick();
  settings().setTieMark(!settings().TieMark());
}

// Labels change only their colour, sprites their colour and their picture.
void BaccaratMarkingCardUI::enableTie(bool enable) {
  const engine::Color color = enable ? kBlack : _colorTieDisable;
  paint(_lbTie, color);
  paint(_sprTie, color);
  for (const auto& sprite : _sprTie)
    if (sprite)
      sprite->spriteName = enable ? DriveMarkingCard::kTickOn : DriveMarkingCard::kTickOff;
}

void BaccaratMarkingCardUI::clickPairMarkOnOff() {
  settings().setPairMark(!settings().PairMark());
}

// Reads the store itself and finds its two parts by child name. If one is missing, the other is
// still updated.
void BaccaratMarkingCardUI::checkPairOnOff() {
  engine::GameObject* pair = _goPairOnOff.get();
  if (!pair) return;
  const bool on = settings().PairMark();
  if (engine::GameObject* background = pair->findChild("Background"))
    if (auto* sprite = background->getComponent<ui::UISprite>())
      sprite->color = on ? kBlack : kBlue;
  if (engine::GameObject* caption = pair->findChild("Label"))
    if (auto* label = caption->getComponent<ui::UILabel>()) label->text = on ? "On" : "Off";
}

void BaccaratMarkingCardUI::clickChangePBColor() {
  playClick();
  changePBColor(false);
}

// With isInit the stored colour is kept; otherwise red turns black and anything else turns red, so
// two taps on red bring red back.
void BaccaratMarkingCardUI::changePBColor(bool isInit) {
  PlayerColor v = settings().MarkingColor();
  if (!isInit)
    v = v == PlayerColor::eSSCORECARD_PCOLOR_RED ? PlayerColor::eSSCORECARD_PCOLOR_BLACK
                                                 : PlayerColor::eSSCORECARD_PCOLOR_RED;
  // Written even when unchanged: every paper and the controller redraw.
  settings().setMarkingColor(v);
}

void BaccaratMarkingCardUI::showColorIcons() {
  // The cast holds only while both enums give the same number to the same scheme; changeColorGraph
  // depends on this too.
  const auto scheme = static_cast<roads::PBColorSetting>(settings().MarkingColor());
  const char* icon = roads::colorSchemeIcon(scheme);
  for (const auto& sprite : _sprPBColor)
    if (sprite) sprite->spriteName = icon;
}

void BaccaratMarkingCardUI::changeColorGraph() {
  const auto scheme = static_cast<roads::PBColorSetting>(settings().MarkingColor());
  paint(_arLabelGraphPlayer, roads::playerColor(scheme));
  paint(_arLabelGraphBanker, roads::bankerColor(scheme));
}

void BaccaratMarkingCardUI::clickSoundOnOff() {
  // Under the old setting: turning the sound on is silent.
  playClick();
  settings().setSoundEffect(!settings().SoundEffect());
}

// Takes the value as an argument and does not read the store, so the caller must pass the current
// setting.
void BaccaratMarkingCardUI::changeSoundSprite(bool enable) {
  for (const auto& sprite : _sprSound)
    if (sprite) sprite->spriteName = enable ? "button_sound_on_icon" : "button_sound_off_icon";
}

void BaccaratMarkingCardUI::clickHelp() {
  playClick();
  // The opener takes http(s) only; the desktop shows the page in the browser.
  CommonLogic::ExternalLinks::openPage(
      frame::LocalizationManager::instance()->localizedURLString("HELP_URL"));
}

void BaccaratMarkingCardUI::clickRequestContact() {
  playClick();
  popups().createAlertPopup(frame::ALERT_TYPE::AT_OK_CANCEL, text("STR_APP_TITLE"),
                            text("STR_REQUEST_CONTACTUS_UDID"), &gameObject(), "updateContactEmail",
                            "clickCancelAlert", false, "", "", true, false);
}

void BaccaratMarkingCardUI::updateContactEmail(engine::GameObject* button) {
  // Gives the mail text, then "< title vVersion >" and the store link on a line of its own.
  const std::string body =
      text("STR_EMAIL_SEND") + "< " + frame::TextManager::Instance()->_strAppTitle + " v" +
      DefineManager::AppInfo::Version + " >\n" + services::UrlList::Share_PlayStoreURL;
  // The alert goes first, then the mail is opened; the body is already complete and needs nothing
  // from the popup.
  destroyRootOf(button);
  CommonLogic::ExternalLinks::writeMail(DefineManager::AppInfo::ContactUsEmail, text("STR_INQUIRY"),
                                        body);
}

void BaccaratMarkingCardUI::clickGraphBasic() {
  setGraphLevel(SCOREBOARD_TYPE::BASIC);
}

void BaccaratMarkingCardUI::clickGraphAdvanced() {
  setGraphLevel(SCOREBOARD_TYPE::ADVANCED);
}

void BaccaratMarkingCardUI::clickGraphExpert() {
  setGraphLevel(SCOREBOARD_TYPE::EXPERT);
}

// The controller shows the paper and showSettings the marked key on the
// setting's change, as for the settings popup's type keys.
void BaccaratMarkingCardUI::setGraphLevel(SCOREBOARD_TYPE level) {
  playClick();
  settings().setScoreboardType(level);
}

// An entry's place in _sprGraphLevel is compared with the level's enum number, so the list must
// follow the order of SCOREBOARD_TYPE. A level with no matching place leaves every key in the
// plain colour.
void BaccaratMarkingCardUI::showGraphLevel(SCOREBOARD_TYPE level) {
  for (std::size_t i = 0; i < _sprGraphLevel.size(); ++i)
    ui::setColor(_sprGraphLevel[i],
                 static_cast<int>(i) == static_cast<int>(level) ? kLevelShown : kLevelOther);
}

// --- the halves ---------------------------------------------------------------------------

bool BaccaratMarkingCardUI::viewerShown() const {
  engine::Transform* half = _trLoadHistoryUI.get();
  engine::GameObject* cameraObject = half ? half->gameObject().findChild("Camera") : nullptr;
  auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
  return camera && camera->enabled();
}

void BaccaratMarkingCardUI::enableCameraMarkingUI(bool enable) {
  enableCameras(_trMarkingCardUI.get(), enable);
}

// The New key is greyed along with the switch because clickNew refuses to act while the viewer is
// shown.
void BaccaratMarkingCardUI::enableCameraHistoryUI(bool enable) {
  enableCameras(_trLoadHistoryUI.get(), enable);
  greyNewKey(enable);
}

// Switches drawing and input together, so that a half out of sight takes no taps. It leaves the
// other half alone: changing over takes one call for each.
void BaccaratMarkingCardUI::enableCameras(engine::Transform* half, bool enable) {
  engine::GameObject* cameraObject = half ? half->gameObject().findChild("Camera") : nullptr;
  if (!cameraObject) {
    engine::Log::warning("main menu: a half of the scene has no Camera");
    return;
  }
  if (auto* camera = cameraObject->getComponent<engine::Camera>()) camera->setEnabled(enable);
  if (auto* input = cameraObject->getComponent<ui::UICameraInput>()) input->setEnabled(enable);
}

// Only alpha is touched, so the widgets keep their hues. Ungreying sets it to 1 and not to an
// earlier value, so a widget under this key cannot keep a translucency of its own.
void BaccaratMarkingCardUI::greyNewKey(bool grey) {
  engine::GameObject* key = _goButtonNew.get();
  if (!key) return;
  for (auto* widget : key->getComponentsInChildren<ui::UIWidget>(true)) {
    // The face keeps its colour; its icon and caption fade.
    if (widget->gameObject().name() == "Face") continue;
    widget->color.a = grey ? kGreyedAlpha : 1;
  }
}

// Falls back to a search by name when the half's reference is empty. The result can be null, and
// callers must check it.
DriveMarkingCard* BaccaratMarkingCardUI::controller() const {
  engine::Transform* live = _trMarkingCardUI.get();
  engine::GameObject* object = live ? &live->gameObject() : world().find(kMarkingCardUIName);
  return object ? object->getComponent<DriveMarkingCard>() : nullptr;
}

// Destroys the whole tree the button stands in, so the button must belong to a popup with a root
// of its own. Without a button, the alert is looked up by name, and nothing happens if there is
// none.
void BaccaratMarkingCardUI::destroyRootOf(engine::GameObject* button) {
  if (button) {
    world().destroy(&button->transform().root()->gameObject());
    return;
  }
  if (engine::GameObject* alert = world().find(kAlertName)) world().destroy(alert);
}

}  // namespace scoreboard
