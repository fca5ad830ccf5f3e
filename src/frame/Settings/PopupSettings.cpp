/*
 * Runs the settings popup: it switches pages, turns button presses into SettingManager calls and
 * draws the stored values back onto buttons and icons. Creation finds the scene objects, fills the
 * labels, shows the settings and then opens the page the popup manager holds. While enabled, the
 * popup redraws through showSettings() at each SettingHasChanged, so a press here and a change
 * made elsewhere take the same path. Opened directly on a detail page, it closes on Back; opened
 * on the main page, it returns there.
 */
#include "frame/Settings/PopupSettings.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/CommonLogic/ExternalLinks.h"
#include "frame/DefineManager/AppInfo.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupObjectManager.h"

namespace frame {

namespace {

// "ON" and "OFF" in the user's language.
std::string onOffText(bool on) {
  LocalizationManager* texts = LocalizationManager::instance();
  return texts->localizedString(on ? "STR_SETTING_ON" : "STR_SETTING_OFF");
}

using Color = SETTING_SCORECARD_PLAYERCOLOR;

template <class List, class E>
auto* at(const List& list, E index) {
  // A list that is too short and an empty slot both give nullptr, so a scene may fill its lists
  // partly. A negative index becomes a huge size_t and fails the same test.
  const auto i = static_cast<std::size_t>(index);
  return i < list.size() ? list[i].get() : nullptr;
}

// A scene object's name read as a number ("0", "1", "2", ...); nullopt otherwise.
std::optional<int> numberNamed(const engine::GameObject* object) {
  if (!object) return std::nullopt;
  const std::string& name = object->name();
  int value = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  // The whole name must be digits: "2" gives 2, while "2a", an empty name or a number too large
  // for int gives nullopt. "-1" does parse, so callers check the lower bound themselves.
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

void setText(ui::UILabel* label, const std::string& text) {
  if (label) label->text = text;
}

// Built in one place so that subscribing and unsubscribing name the same popup and method.
engine::Handler<> settingHandler(PopupSettings* popup) {
  return engine::Handler<>::of(popup, &PopupSettings::showSettings);
}

}  // namespace

// These names are the link to callers that hold only text: the contact alert passes
// "updateContactEmail" and "clickCancelAlert", and the marker's slide passes "isTweenDone".
// Renaming an operation means changing those strings too.
void PopupSettings::registerOperations(engine::Operations<PopupSettings>& ops) {
  ops.add("clickChangeType", &PopupSettings::clickChangeType);
  ops.add("clickChangePBColor", &PopupSettings::clickChangePBColor);
  ops.add("clickAutoDisplay", &PopupSettings::clickAutoDisplay);
  ops.add("clickTieMark", &PopupSettings::clickTieMark);
  ops.add("clickHelp", &PopupSettings::clickHelp);
  ops.add("clickRequestContact", &PopupSettings::clickRequestContact);
  ops.add("updateContactEmail", &PopupSettings::updateContactEmail);
  ops.add("clickBefore", &PopupSettings::clickBefore);
  ops.add("clickCancel", &PopupSettings::clickCancel);
  ops.add("clickCancelAlert", &PopupSettings::clickCancelAlert);
  ops.add("clickPage", &PopupSettings::clickPage);
  ops.add("isTweenDone", &PopupSettings::isTweenDone);
}

// --- lifecycle ----------------------------------------------------------------

void PopupSettings::onCreated() {
  // The settings manager is needed by the colour and sound steps below, and findSubMenu() must run
  // before them because it supplies the icons and _lbPBText.
  _cSettingManager = SettingManager::instance();
  findSubMenu();
  _cLocalizationManager = LocalizationManager::instance();
  if (_lbPBText) {
    const TextManager& texts = *TextManager::Instance();
    const std::string language = _cLocalizationManager->currentLanguage();
    // Chinese joins the two words directly; other languages get a space between them.
    const bool chinese = language == "zh-CN" || language == "zh-TW";
    _lbPBText->text = texts._strMarkingPlayer + (chinese ? "" : " ") + texts._strMarkingBanker;
  }
  initPBLabelColor();
  initSoundOnOff();
  // Labels before settings: the on/off buttons' captions are among the labels.
  initLabel();
  initSettingValue();
  const PopupObjectManager* manager = PopupObjectManager::existing();
  // Comes after initLabel(), since a detail page copies its title from the text of a main-page
  // label. Without a manager the popup opens on the main page.
  displayScreen(manager ? manager->SettingPopupStatus() : SETTING_STATUS::SS_MAIN);
}

void PopupSettings::onEnabled() {
  SettingManager::SettingHasChanged.subscribe(settingHandler(this));
}

void PopupSettings::onDisabled() {
  SettingManager::SettingHasChanged.unsubscribe(settingHandler(this));
}

void PopupSettings::onDestroyed() {
  PopupBase::onDestroyed();
  // The chosen page serves one popup: the next one opens on the main page unless a page is set
  // again.
  if (PopupObjectManager* manager = PopupObjectManager::existing())
    manager->setSettingPopupStatus(SETTING_STATUS::SS_MAIN);
}

void PopupSettings::findSubMenu() {
  // Each step tolerates a missing parent, so a scene without the sub-menu simply leaves the icon
  // references unset. The object names must match the scene to the letter, spaces included.
  engine::GameObject* root = world().find("Sub Menu");
  engine::GameObject* menu = root ? root->findChild("3.SettingsMenu") : nullptr;
  engine::GameObject* color = menu ? menu->findChild("1.Color Button") : nullptr;
  engine::GameObject* sound = menu ? menu->findChild("2. Sound Button") : nullptr;
  if (color) {
    _sprPBColor = color->getComponentInChildren<ui::UISprite>(true);
    _lbPBText = color->getComponentInChildren<ui::UILabel>(true);
  }
  if (sound) _sprSoundOnOff = sound->getComponentInChildren<ui::UISprite>(true);
  // Until the scoreboard's menus exist the popup works without them.
  static bool told = false;
  // The flag is static, so the message is logged once per run and not for every popup opened.
  if ((!color || !sound) && !told) {
    told = true;
    engine::Log::info("the settings sub-menu is not in the scene; its icons are left alone");
  }
}

// --- handlers -----------------------------------------------------------------

void PopupSettings::clickChangeType(engine::GameObject* selectedType) {
  // A press during the slide is dropped, so two slides cannot compete for the marker.
  if (isTweening) return;
  const std::optional<int> type = numberNamed(selectedType);
  // The button's name is the type's number; the list of marker positions sets the upper bound.
  if (!type || *type < 0 || *type >= static_cast<int>(_arFloatPositionXScoreboardType.size())) {
    engine::Log::warning("a scoreboard type button is not named 0, 1 or 2");
    return;
  }
  if (engine::Transform* marker = _trSelectedScoreboardType.get()) {
    // Set before the setting is stored below: the change event runs showSettings(), which would
    // otherwise put the marker straight at its goal. It is set only when there is a marker,
    // because only the slide's end clears it.
    isTweening = true;
    glm::vec3 to = marker->localPosition;
    to.x = selectedType->transform().localPosition.x;
    world().tweens().moveTo(marker->gameObject(), {.to = to,
                                                   .time = kTypeSlideSeconds,
                                                   .easeType = engine::EaseType::easeOutCubic,
                                                   .isLocal = true,
                                                   .onComplete = "isTweenDone",
                                                   .onCompleteTarget = &gameObject()});
  }
  // Stored at once, without waiting for the slide to finish.
  _cSettingManager->setScoreboardType(static_cast<SCOREBOARD_TYPE>(*type));
}

// Called by name when the slide ends; from then on type buttons respond again and showSettings()
// may place the marker.
void PopupSettings::isTweenDone() {
  isTweening = false;
}

void PopupSettings::clickChangePBColor() {
  changePBLabelColor(false);
}

void PopupSettings::clickAutoDisplay(engine::GameObject* button) {
  // With isInit false, setOnOff() returns the opposite of the stored value, and that is what gets
  // stored.
  _cSettingManager->setAutoDisplay(setOnOff(_cSettingManager->AutoDisplay(), button, false));
}

// The change shows the new value on this button, the sound page's and the
// sub-menu's icon (showSettings).
void PopupSettings::clickTieMark(engine::GameObject* /*button*/) {
  _cSettingManager->setSoundEffect(!_cSettingManager->SoundEffect());
}

void PopupSettings::clickHelp() {
  // The phone shows the page in an in-app web view (no title bar, a back
  // button); the desktop opens it in the browser. Only http(s) is opened.
  CommonLogic::ExternalLinks::openPage(_cLocalizationManager->localizedURLString("HELP_URL"));
}

void PopupSettings::clickRequestContact() {
  const TextManager& texts = *TextManager::Instance();
  // The answers come back to this object by operation name. The empty button names take the
  // table's texts, and the `true` hides the popup underneath while the question is open.
  PopupObjectManager::instance()->createAlertPopup(
      ALERT_TYPE::AT_OK_CANCEL, texts._strAppTitle, texts._strRequestContactusUDID, &gameObject(),
      "updateContactEmail", "clickCancelAlert", false, "", "", true, false);
}

void PopupSettings::updateContactEmail() {
  // Destroys every popup on the stack, which can include this one, so the lines after it use no
  // member of the popup.
  PopupObjectManager::instance()->clearObjects();
  const TextManager& texts = *TextManager::Instance();
  CommonLogic::ExternalLinks::writeMail(DefineManager::AppInfo::ContactUsEmail, texts._strInQuiry,
                                        texts._strEmailSend);
}

// The contact question's Cancel closes the question only.
void PopupSettings::clickCancelAlert(engine::GameObject* button) {
  // The alert is found by climbing from the pressed button to its topmost object, so the alert
  // must not be parented under anything that should survive.
  if (button) world().destroy(&button->transform().root()->gameObject());
}

void PopupSettings::clickBefore() {
  // Opened directly on a detail page, the popup has no main page to return to, so Back closes it.
  if (_bIsDetailType) {
    world().destroy(&gameObject());
    return;
  }
  const auto& main = TextManager::Instance()->_strSettingMain;
  // Taken from the text table, because the title label itself may have been overwritten.
  setMainTitle(main.empty() ? std::string() : main.front());
  // Hiding comes before showing: if the main page is already the current one, it still ends up
  // visible.
  showPage(_eStatus, false);
  activeButtonGoBack(false);
  showPage(SETTING_STATUS::SS_MAIN, true);
  // Back on the main page: the next page opened from it must hide this one.
  _eStatus = SETTING_STATUS::SS_MAIN;
}

void PopupSettings::clickCancel() {
  world().destroy(&gameObject());
}

void PopupSettings::clickPage(engine::GameObject* cell) {
  const std::optional<int> page = numberNamed(cell);
  // Accepts 1 to 11. The main page, 0, is refused here because it is reached through
  // clickBefore().
  if (!page || *page <= 0 || *page >= static_cast<int>(SETTING_STATUS::MAX)) {
    engine::Log::warning("a settings cell is not named after its page");
    return;
  }
  changeScreenTo(static_cast<SETTING_STATUS>(*page));
}

// --- operations ---------------------------------------------------------------

bool PopupSettings::setOnOff(bool value, engine::GameObject* button, bool isInit) {
  // One comparison serves two uses: with isInit true the result is the value itself, with isInit
  // false its opposite, so true gives off and false gives on. The button is drawn to match the
  // result; storing it is left to the caller, and a null button still yields the result.
  const bool on = value == isInit;
  if (button) {
    if (engine::GameObject* background = button->findChild("Background"))
      if (auto* sprite = background->getComponent<ui::UISprite>())
        sprite->spriteName = on ? kSpriteOn : kSpriteOff;
    if (engine::GameObject* caption = button->findChild("LabelButtonCell"))
      setText(caption->getComponent<ui::UILabel>(), onOffText(on));
  }
  return on;
}

void PopupSettings::changePBLabelColor(bool isInit) {
  Color color = _cSettingManager->MarkingColor();
  if (!isInit) {
    // Whatever is not red turns red, so an unknown stored number becomes a valid colour at the
    // first press.
    color = color == Color::eSSCORECARD_PCOLOR_RED ? Color::eSSCORECARD_PCOLOR_BLACK
                                                   : Color::eSSCORECARD_PCOLOR_RED;
    _cSettingManager->setMarkingColor(color);
  }
  showColorScheme(color);
}

void PopupSettings::initPBLabelColor() {
  showColorScheme(_cSettingManager->MarkingColor());
}

void PopupSettings::showColorScheme(Color color) {
  _bIsPlayerRed = color == Color::eSSCORECARD_PCOLOR_RED;
  // The value is carried over by number, so both enums must number the colour schemes alike.
  const auto scheme = static_cast<roads::PBColorSetting>(color);
  // The sub-menu's own icon, as the menu shows it.
  setSprite(_sprPBColor, roads::colorSchemeIcon(scheme));
  ui::setColor(_lbColorPlayer, roads::playerColor(scheme));
  ui::setColor(_lbColorBanker, roads::bankerColor(scheme));
}

void PopupSettings::initSoundOnOff() {
  // The icon follows the sound effects alone; the voice setting does not change it.
  setSprite(_sprSoundOnOff, _cSettingManager->SoundEffect() ? kIconSoundOn : kIconSoundOff);
}

void PopupSettings::initSettingValue() {
  // Fills absent keys before anything is drawn, so a first run shows the defaults.
  _cSettingManager->initSettingValue();
  showSettings();
}

void PopupSettings::showSettings() {
  SettingManager& s = *_cSettingManager;
  using enum BUTTON_KIND;
  // Passing true draws each value without flipping it. Nothing in this method calls a setter, so
  // handling the change event does not raise it again.
  setOnOff(s.Alarm(), button(BK_ALARM), true);
  setOnOff(s.SoundVoice(), button(BK_SOUND__VOICE), true);
  setOnOff(s.SoundEffect(), button(BK_SOUND_EFFECT), true);
  setOnOff(s.Vibration(), button(BK_SOUND__VIBRATION), true);
  const auto type = static_cast<std::size_t>(s.ScoreboardType());
  // A running slide keeps control of the marker, and a stored type outside the list leaves it
  // where it is. The listed positions have to agree with the buttons' own x, which the slide aims
  // at, or the marker would jump at the next redraw.
  if (_trSelectedScoreboardType && !isTweening && type < _arFloatPositionXScoreboardType.size())
    _trSelectedScoreboardType->localPosition.x = _arFloatPositionXScoreboardType[type];
  initPBLabelColor();
  initSoundOnOff();
  setOnOff(s.AutoDisplay(), button(BK_AUTO), true);
  setOnOff(s.SoundEffect(), button(BK_TIEMARK), true);
  setOnOff(s.Guide(), button(BK_GUIDE), true);
  setOnOff(s.Effect(), button(BK_EFFECT), true);
}

void PopupSettings::initLabel() {
  const TextManager& t = *TextManager::Instance();
  const auto copy = [](const std::vector<engine::Ref<ui::UILabel>>& labels,
                       const std::vector<std::string>& texts) {
    // Texts and labels pair up by index and the shorter list ends the copy, so surplus labels keep
    // the text they have.
    for (std::size_t i = 0; i < labels.size() && i < texts.size(); ++i)
      setText(labels[i].get(), texts[i]);
  };
  copy(_lbMain, t._strSettingMain);
  copy(_lbSounds, t._strSettingSounds);
  copy(_lbScoreBoard, t._strSettingScoreboard);
  copy(_lbSqueeze, t._strSettingSqueeze);
  copy(_lbVersion, t._strSettingVersion);
  // The table leaves the version itself to the app.
  if (ui::UILabel* version = findLabel(LABEL_VERSION::LV_VERSION_CELL0);
      version && version->text.empty())
    version->text = DefineManager::AppInfo::Version;
}

void PopupSettings::displayScreen(SETTING_STATUS status) {
  // Decided before changeScreenTo(), which takes a different path for a popup opened on a detail
  // page.
  if (status != SETTING_STATUS::SS_MAIN) _bIsDetailType = true;
  changeScreenTo(status);
}

void PopupSettings::changeScreenTo(SETTING_STATUS type) {
  if (_bIsDetailType) {
    // In detail mode no other page is hidden and _eStatus stays as it was. The page's number also
    // picks the main-page label whose text becomes the title.
    showPage(type, true);
    activeButtonGoBack(false);
    if (ui::UILabel* title = at(_lbMain, type)) setMainTitle(title->text);
    return;
  }
  // From the main page to SS_SOUND this hides page 0, shows page 1, offers Back and records 1, the
  // page to hide at the next change. Hiding first keeps the page visible when `type` is already
  // the current one.
  showPage(_eStatus, false);
  showPage(type, true);
  activeButtonGoBack(type != SETTING_STATUS::SS_MAIN);
  _eStatus = type;
}

void PopupSettings::activeButtonGoBack(bool on) {
  // Back and Cancel are set to opposite states, so just one of them is offered when both exist.
  if (_goButtonGoBack) _goButtonGoBack->setActive(on);
  if (_goButtonCancel) _goButtonCancel->setActive(!on);
}

// The enum's type selects the list in these overloads, so an index meant for one page cannot be
// used on another's labels.
ui::UILabel* PopupSettings::findLabel(LABEL_MAIN index) const {
  return at(_lbMain, index);
}
ui::UILabel* PopupSettings::findLabel(LABEL_SOUNDS index) const {
  return at(_lbSounds, index);
}
ui::UILabel* PopupSettings::findLabel(LABEL_SCOREBOARD index) const {
  return at(_lbScoreBoard, index);
}
ui::UILabel* PopupSettings::findLabel(LABEL_SQUEEZE index) const {
  return at(_lbSqueeze, index);
}
ui::UILabel* PopupSettings::findLabel(LABEL_VERSION index) const {
  return at(_lbVersion, index);
}
ui::UIInput* PopupSettings::findInput(LABEL_HOTKEYS index) const {
  return at(_inputHotKeys, index);
}

engine::GameObject* PopupSettings::page(SETTING_STATUS status) const {
  return at(settingDetailList, status);
}

engine::GameObject* PopupSettings::button(BUTTON_KIND kind) const {
  return at(_arButtonObject, kind);
}

void PopupSettings::showPage(SETTING_STATUS status, bool shown) {
  // A page the scene does not provide is passed over, so switching to it only hides the previous
  // one.
  if (engine::GameObject* p = page(status)) p->setActive(shown);
}

void PopupSettings::setMainTitle(const std::string& text) {
  // The title is itself one of the _lbMain labels, so setting it replaces the text initLabel() put
  // there.
  setText(findLabel(LABEL_MAIN::LM_MAINTITLE), text);
}

void PopupSettings::setSprite(const engine::Ref<ui::UISprite>& sprite, const char* name) {
  if (sprite) sprite->spriteName = name;
}

}  // namespace frame
