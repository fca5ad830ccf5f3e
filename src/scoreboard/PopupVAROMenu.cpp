#include "scoreboard/PopupVAROMenu.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/DriveMarkingCard.h"
#include "services/EXVideoAds.h"
#include "services/PopupShare.h"

namespace scoreboard {

namespace {

constexpr const char* kMarkingCardUIName = "2D Marking Card_UI";

frame::PopupObjectManager& popups() {
  return *frame::PopupObjectManager::instance();
}

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

}  // namespace

// clickNew hands two of these names to the alert as text, so an entry and its use there must be
// changed together.
void PopupVAROMenu::registerOperations(engine::Operations<PopupVAROMenu>& ops) {
  ops.add("clickNew", &PopupVAROMenu::clickNew);
  ops.add("openNewScoreBoard", &PopupVAROMenu::openNewScoreBoard);
  ops.add("clickCancelAlert", &PopupVAROMenu::clickCancelAlert);
  ops.add("clickOpen", &PopupVAROMenu::clickOpen);
  ops.add("clickShare", &PopupVAROMenu::clickShare);
  ops.add("clickSettings", &PopupVAROMenu::clickSettings);
  ops.add("clickCancel", &PopupVAROMenu::clickCancel);
  ops.add("initLabelSettings", &PopupVAROMenu::initLabelSettings);
}

void PopupVAROMenu::onCreated() {
  // Emptied first, so that a repeated call does not append a second set and the index still
  // matches the slot.
  _strLabelText.clear();
  for (const char* key : kTextKeys) _strLabelText.push_back(text(key));
  _goMarkingCardUI = world().find(kMarkingCardUIName);
  initLabelSettings();
}

void PopupVAROMenu::initLabelSettings() {
  for (std::size_t i = 0; i < _lbPopup.size() && i < _strLabelText.size(); ++i)
    if (ui::UILabel* label = _lbPopup[i].get()) label->text = _strLabelText[i];
}

void PopupVAROMenu::clickNew() {
  // A hand tapped just now counts before it lands.
  const DriveMarkingCard* live = controller();
  // With a controller, hasHands also counts hands in flight; without one, only the landed marks
  // can be asked. An empty shoe opens no alert.
  if (live ? !live->hasHands() : roads::BaccaratMarkingCard::sixCardMarksList.empty()) return;
  popups().createAlertPopup(frame::ALERT_TYPE::AT_OK_CANCEL, text("STR_APP_TITLE"), text("STR_NEW"),
                            &gameObject(), "openNewScoreBoard", "clickCancelAlert", false,
                            text("STR_OK"), text("STR_CANCEL"), true, false);
}

// The same new shoe as the main menu's: saved before the next one begins,
// so a new scoreboard from here loses no hand.
void PopupVAROMenu::openNewScoreBoard(engine::GameObject* button) {
  showNewScoreBoard.raise();
  if (services::EXVideoAds* ads = services::EXVideoAds::Instance) ads->ShowRewardedAd();
  if (DriveMarkingCard* live = controller()) {
    live->saveVaroHistory();  // clears the papers once the shoe is kept
    live->resetPairNaturalWin();
  } else {
    engine::Log::warning("no scoreboard controller: the new scoreboard clears nothing");
  }
  destroyRootOf(button);
  popups().clearObjects();
}

void PopupVAROMenu::clickCancelAlert(engine::GameObject* button) {
  destroyRootOf(button);
}

void PopupVAROMenu::clickOpen() {
  popups().createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true, false);
}

// The shared picture is of the board, not of this menu: the menu steps
// aside (it stays on the stack, as under any popup opened over it) and the
// share opens once a frame without it has been drawn.
void PopupVAROMenu::clickShare() {
  frame::PopupObjectManager::activeSetting(&gameObject(), false);
  startCoroutine(openShare());
}

engine::Routine PopupVAROMenu::openShare() {
  co_yield engine::WaitForEndOfFrame{};
  if (!services::PopupShare::open()) frame::PopupObjectManager::activeSetting(&gameObject(), true);
}

void PopupVAROMenu::clickSettings() {
  // Set before the popup is created, so the status is already in place when it opens.
  popups().setSettingPopupStatus(frame::SETTING_STATUS::SS_SCOREBOARD);
  popups().createPopup(frame::POPUP_LIST::PL_SETTING, true, false);
}

void PopupVAROMenu::clickCancel() {
  world().destroy(&gameObject());
}

// Uses the object found at creation while it lives and searches by name otherwise. The result may
// be null, so callers check it.
DriveMarkingCard* PopupVAROMenu::controller() const {
  engine::GameObject* live = _goMarkingCardUI.get();
  if (!live || live->isDestroyed()) live = world().find(kMarkingCardUIName);
  return live ? live->getComponent<DriveMarkingCard>() : nullptr;
}

// Destroys the whole tree the button sits in, not just the button; a null button does nothing.
void PopupVAROMenu::destroyRootOf(engine::GameObject* button) {
  if (button) world().destroy(&button->transform().root()->gameObject());
}

}  // namespace scoreboard
