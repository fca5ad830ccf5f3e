/*
 * Shows one saved shoe and writes edits of its title and memo back. setInit keeps a copy of the
 * shoe and its store index, fills the fields and starts addMark, which redraws the hands on the
 * paper one step at a time. Letting go of an edited field leads through setInputSuccess, moveInit
 * and updateHistory to saveHistory, which replaces the stored shoe at the kept index. clickClose
 * stops the replay, gives the menu key its usual job back and opens the list again.
 */
#include "history/PopupScoreBoard.h"

#include <cstdio>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "frame/CoroutineTask.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/HistoryEvents.h"
#include "history/VaroHistoryManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "services/PopupShare.h"
#include "ui/BoxCollider.h"
#include "ui/DesignScreen.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"

namespace history {

namespace {


constexpr const char* kMarkingCardName = "2D Marking Card";
constexpr const char* kCloseButtonPath = "Main Menu/1.Open";
constexpr const char* kExpertPaperName = "Window root (Expert)";

constexpr engine::Color kShareOn{1, 1, 1, 1};
constexpr engine::Color kShareOff{0.5f, 0.5f, 0.5f, 1};
constexpr float kSettleSeconds = 0.1f;

}  // namespace

// Messages, keys and fields reach the methods by these names, so a renamed method must keep its
// string. The cast picks the setInit overload that takes the whole request.
void PopupScoreBoard::registerOperations(engine::Operations<PopupScoreBoard>& ops) {
  ops.add("setInit",
          static_cast<void (PopupScoreBoard::*)(const ViewerRequest&)>(&PopupScoreBoard::setInit));
  ops.add("clickClose", &PopupScoreBoard::clickClose);
  ops.add("clickShare", &PopupScoreBoard::clickShare);
  ops.add("moveCamera", &PopupScoreBoard::moveCamera);
  ops.add("setInputSuccess", &PopupScoreBoard::setInputSuccess);
  ops.add("enableMarkingCard", &PopupScoreBoard::enableMarkingCard);
  ops.add("moveInit", &PopupScoreBoard::moveInit);
  ops.add("saveHistory", &PopupScoreBoard::saveHistory);
  ops.add("enableCloseButton", &PopupScoreBoard::enableCloseButton);
  ops.add("enableShareButton", &PopupScoreBoard::enableShareButton);
}

// --- showing a shoe ---------------------------------------------------------------

void PopupScoreBoard::onStarted() {
  findSceneObjects();
  if (_trUIPanel) {
    // The adjusted position is remembered as the resting place, to which enableMarkingCard(true)
    // returns the panel after an edit.
    _trUIPanel->localPosition.y = -repositionUI();
    _vec2UIPanellocalPosition = {_trUIPanel->localPosition.x, _trUIPanel->localPosition.y};
  }
}

// Looked up again when missing: the menu may be built after this half.
void PopupScoreBoard::findSceneObjects() {
  if (!_goMarkingCard) _goMarkingCard = world().find(kMarkingCardName);
  if (!_trCloseButton)
    if (engine::GameObject* open = world().find(kCloseButtonPath))
      _trCloseButton = &open->transform();
}

float PopupScoreBoard::repositionUI() const {
  return ui::DesignScreen::current().middleUnder(_fMarkingCardBackgroundImageHeight);
}

void PopupScoreBoard::setInit(const ViewerRequest& request) {
  setInit(request.title, request.history, request.historyIndex);
}

void PopupScoreBoard::setInit(const std::string& /*title*/, const VaroHistory& history,
                              int historyIndex) {
  findSceneObjects();
  // Counts from the oldest shoe, as the store does. saveHistory writes _cHistory to this index, so
  // the two must be set together.
  _iHistoryIndex = historyIndex;
  _cHistory = history;
  showField(_inputMemo.get(), _cHistory.Memo());
  showField(_inputTitle.get(), _cHistory.Title());
  if (_lbDate) _lbDate->text = _cHistory.CreationTime().shortDate();
  if (_goMarkingCard) _goMarkingCard->sendMessage("clickCloseOpenMenu");
  // Off until addMark has gone through the hands, so that a half-drawn shoe is not shared.
  enableShareButton(false);
  enableCloseButton(true);
  // A replay still running draws no further hand of the shoe before.
  stopReplay();
  _addMark = std::make_shared<frame::CoroutineTask>(addMark(_cHistory), /*autoStart*/ false);
  _addMark->Start();
}

void PopupScoreBoard::showField(ui::UIInput* field, const std::string& text) {
  if (!field) return;
  field->value = text;
  field->defaultText = text;
  field->updateLabel();
}

bool PopupScoreBoard::isReplaying() const {
  return _addMark && _addMark->Running();
}

void PopupScoreBoard::stopReplay() {
  if (_addMark) _addMark->Stop();
}

// Takes the shoe by value: the coroutine outlives the call, and an edit or the next setInit may
// change _cHistory between two hands. The paper is tested before each hand, as it can go while the
// replay waits; the share key comes back on even then.
engine::Routine PopupScoreBoard::addMark(VaroHistory history) {
  engine::Ref<roads::BaccaratMarkingCard> paper = clearMarkingCard();
  for (const VaroHistoryData& hand : history.Results()) {
    if (!paper) break;
    paper->didUserWin = hand.Win;
    paper->addMarkOnCards(static_cast<roads::MarkType>(static_cast<int>(hand.MarkType)),
                          getPairType(hand), hand.Natural, /*immediately*/ true, -1);
    co_yield nullptr;
  }
  enableShareButton(true);
}

roads::BaccaratMarkingCard* PopupScoreBoard::clearMarkingCard() {
  engine::GameObject* root = world().find(kExpertPaperName);
  auto* paper = root ? root->getComponentInChildren<roads::BaccaratMarkingCard>(true) : nullptr;
  HistoryEvents::clearHistory.raise();
  if (!paper) {
    engine::Log::warning(std::string("viewer: no paper on ") + kExpertPaperName);
    return nullptr;
  }
  paper->clearMarkingCard();
  return paper;
}

// Both is tested first; after the single tests, a hand with both pairs would come out as
// PlayerPair.
roads::MarkPairType PopupScoreBoard::getPairType(const VaroHistoryData& hand) {
  if (hand.PlayerPair && hand.BankerPair) return roads::MarkPairType::Both;
  if (hand.PlayerPair) return roads::MarkPairType::PlayerPair;
  if (hand.BankerPair) return roads::MarkPairType::BankerPair;
  return roads::MarkPairType::None;
}

// --- the close and share keys -------------------------------------------------------

void PopupScoreBoard::clickClose(engine::GameObject* /*button*/) {
  // Stopped before the paper is cleared, or the remaining hands would be drawn on the cleared
  // paper. A stopped replay does not reach its last line, so the share key is turned on below.
  stopReplay();
  // An edit under way is kept, and the paper is seen again.
  if (ui::UIInput* field = editedField()) field->setSelected(false);
  enableMarkingCard(true);
  enableCloseButton(false);
  if (_goMarkingCard) {
    _goMarkingCard->sendMessage("enableCameraHistoryUI", false);
    _goMarkingCard->sendMessage("enableCameraMarkingUI", true);
  }
  enableShareButton(true);
  clearMarkingCard();
  // Follows the letting go of the edited field, because the new list copies its titles from the
  // store as it is created.
  frame::PopupObjectManager::instance()->createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true,
                                                     false);
  HistoryEvents::closeHistory.raise();
}

void PopupScoreBoard::clickShare() {
  services::PopupShare::open();
}

// One key has two jobs, closing the viewer and opening the main menu. Look, caption, target and
// operation are switched together, so that the key does what it shows.
void PopupScoreBoard::enableCloseButton(bool enable) {
  findSceneObjects();
  if (!_trCloseButton) {
    engine::Log::warning(std::string("viewer: no ") + kCloseButtonPath);
    return;
  }
  engine::GameObject& open = _trCloseButton->gameObject();
  if (engine::GameObject* background = open.findChild("Background"))
    if (auto* sprite = background->getComponent<ui::UISprite>()) {
      const glm::vec2 size = enable ? _vec2ButtonClose : _vec2ButtonPlus;
      sprite->spriteName = enable ? "button_x_red" : "button_add_icon";
      sprite->width = static_cast<int>(size.x);
      sprite->height = static_cast<int>(size.y);
    }
  // The caption says what the key does now.
  if (engine::GameObject* caption = open.findChild("Label"))
    if (auto* label = caption->getComponent<ui::UILabel>())
      label->text = frame::LocalizationManager::instance()->localizedString(
          enable ? "STR_MENU_CLOSE" : "STR_MENU_OPEN");
  auto* button = open.getComponent<ui::UIButton>();
  if (!button) return;
  if (enable) {
    button->target = this;
    button->operation = "clickClose";
    return;
  }
  // The menu's handler is found by asking the marking card's components for the operation. If
  // several have it the last one is taken; if none has, the target stays null.
  button->target = nullptr;
  button->operation = "clickMainMenuOpen";
  if (_goMarkingCard)
    for (const auto& component : _goMarkingCard->components())
      if (component->hasOperation(button->operation)) button->target = component.get();
}

void PopupScoreBoard::enableShareButton(bool enable) {
  if (!_goButtonShared) return;
  if (auto* collider = _goButtonShared->getComponent<ui::BoxCollider>())
    collider->setEnabled(enable);
  // The sprites' own colours are recorded before the first tint, and each tint multiplies those:
  // 0.8 becomes 0.4 when off and 0.8 again when on. Tinting the current colour instead would give
  // 0.4, then 0.2, and white would not bring it back.
  if (_shareLooks.empty())
    for (ui::UISprite* sprite : _goButtonShared->getComponentsInChildren<ui::UISprite>(true))
      _shareLooks.push_back({sprite, sprite->color});
  // White or grey over each sprite's own colour, so that an ink icon stays ink.
  const engine::Color tint = enable ? kShareOn : kShareOff;
  for (const SpriteLook& look : _shareLooks)
    if (look.sprite)
      look.sprite->color = {look.color.r * tint.r, look.color.g * tint.g, look.color.b * tint.b,
                            look.color.a * tint.a};
}

// --- editing the title and memo -------------------------------------------------------

ui::UIInput* PopupScoreBoard::editedField() const {
  // The selection is shared by all input fields, so one outside this viewer counts as none.
  ui::UIInput* selected = ui::UIInput::selection();
  return selected && (selected == _inputTitle.get() || selected == _inputMemo.get()) ? selected
                                                                                     : nullptr;
}

// The panel goes up clear of an on-screen keyboard, and the paper it would
// overlap is hidden; with a physical keyboard nothing covers the board.
void PopupScoreBoard::moveCamera(engine::GameObject* /*field*/) {
  if (engine::Services::deviceInfo().opensScreenKeyboard()) enableMarkingCard(false);
}

// Submitting a field gives up its focus; leaving it (submitted, or a tap
// elsewhere) keeps the edit.
void PopupScoreBoard::setInputSuccess() {
  if (gameObject().isDestroyed()) return;
  if (ui::UIInput* field = editedField()) {
    field->setSelected(false);  // comes back here once it has let go
    return;
  }
  startCoroutine(moveInit());
}

// The camera's drawing and input switch together, so that a hidden paper takes no taps. The panel
// moves with them, between its resting place and kEditingPanelPosition.
void PopupScoreBoard::enableMarkingCard(bool enable) {
  findSceneObjects();
  if (engine::GameObject* camera = _goMarkingCard ? _goMarkingCard->findChild("Camera") : nullptr) {
    if (auto* drawing = camera->getComponent<engine::Camera>()) drawing->setEnabled(enable);
    if (auto* input = camera->getComponent<ui::UICameraInput>()) input->setEnabled(enable);
  }
  if (!_trUIPanel) return;
  const glm::vec2 at = enable ? _vec2UIPanellocalPosition : kEditingPanelPosition;
  _trUIPanel->localPosition.x = at.x;
  _trUIPanel->localPosition.y = at.y;
}

// The values are saved as typed: the labels also show the caret, and the
// old text while a field is empty.
engine::Routine PopupScoreBoard::moveInit() {
  // A count and not a flag: leaving the other field within 0.1 seconds starts a second moveInit
  // while the first still waits.
  ++_settling;
  for (ui::UIInput* field : {_inputTitle.get(), _inputMemo.get()})
    if (field && field->value.empty()) {
      // Otherwise the label would fall back to the old text, although an empty value is being
      // saved.
      field->defaultText.clear();
      field->updateLabel();
    }
  updateHistory(_inputTitle ? _inputTitle->value : _cHistory.Title(),
                _inputMemo ? _inputMemo->value : _cHistory.Memo());
  co_yield engine::WaitForSeconds{kSettleSeconds};
  --_settling;
  // A tap from the title to the memo ends one edit and begins the next. The first is saved at
  // once, but the paper stays hidden if a field has the focus again after the wait.
  if (!editedField()) enableMarkingCard(true);
}

void PopupScoreBoard::updateHistory(const std::string& title, const std::string& memo) {
  _cHistory.setTitle(title);
  _cHistory.setMemo(memo);
  saveHistory();
}

void PopupScoreBoard::saveHistory() {
  // Made anew for each save to read the store as it is now, since the list popup changes it
  // through an object of its own.
  VaroHistoryManager manager;
  const auto count = static_cast<int>(manager.Histories().size());
  // The shoe went from the list meanwhile: nothing to replace.
  if (_iHistoryIndex < 0 || _iHistoryIndex >= count) {
    engine::Log::warning("viewer: saved shoe " + std::to_string(_iHistoryIndex) + " is gone");
    return;
  }
  manager.saveHistoryInfoAt(_iHistoryIndex, _cHistory);
  HistoryEvents::changeHistory.raise(_iHistoryIndex, _cHistory);
}

}  // namespace history
