/*
 * Fills and runs the saved-shoe list. onCreated copies the store's shoes in reverse into
 * reverseHistoryData, and the reuse scroll view has its rows filled through
 * setValuesOfCellObjectAt. Rows are named from 1, the list counts from 0 with the newest first,
 * and the store is oldest first: with c shoes, row n is list element n - 1 and store index c - n.
 * Taps arrive by operation name and open the shoe in the viewer or, in edit mode, delete it. A
 * deletion has to change list, rows and store together, or these numbers stop matching.
 */
#include "history/PopupGameHistory.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/Sound/SoundManager.h"
#include "history/HistoryEvents.h"
#include "history/LocalDateTime.h"
#include "history/ViewerRequest.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"

namespace history {

namespace {

constexpr const char* kMarkingCardName = "2D Marking Card";
constexpr const char* kViewerName = "LoadHistoryUI";

void playButtonSound() {
  frame::SoundManager::instance()->playSound(frame::SOUND_KIND::SD_BUTTON);
}

ui::UILabel* labelOf(engine::Transform& cell, std::string_view child) {
  engine::Transform* t = cell.find(child);
  return t ? t->gameObject().getComponent<ui::UILabel>() : nullptr;
}

// The row's button and its delete key's send their taps here.
void pointAt(engine::GameObject& object, engine::Component& popup, const char* operation) {
  // The operation must be a name from registerOperations. With passPressedObject the handler gets
  // the tapped object: the row itself for clickCellHistory, the delete key for clickDeleteCell,
  // which takes the row from its parent.
  if (auto* button = object.getComponent<ui::UIButton>()) {
    button->target = &popup;
    button->operation = operation;
    button->passPressedObject = true;
  }
}

}  // namespace

void PopupGameHistory::registerOperations(engine::Operations<PopupGameHistory>& ops) {
  ops.add("clickCellHistory", &PopupGameHistory::clickCellHistory);
  ops.add("clickDeleteCell", &PopupGameHistory::clickDeleteCell);
  ops.add("clickEdit", &PopupGameHistory::clickEdit);
  ops.add("clickDeleteAllCell", &PopupGameHistory::clickDeleteAllCell);
  ops.add("doResetData", &PopupGameHistory::doResetData);
  ops.add("destroyObject", &PopupGameHistory::destroyObject);
  ops.add("clickCancel", &PopupGameHistory::clickCancel);
  ops.add("editTweenDone", &PopupGameHistory::editTweenDone);
}

// Adds up units and cuts before the character that brings the total to 25. 24 ASCII letters stay
// whole and 25 become the first 24 and "..."; of 13 wide characters the last reaches 26, so 12 are
// kept. `at` moves by whole decoded characters, so the cut falls between two of them.
std::string PopupGameHistory::setTitleText(std::string_view title) {
  int units = 0;
  for (std::size_t at = 0; at < title.size();) {
    // Wide characters (and broken bytes, drawn as U+FFFD) take two units.
    const engine::utf8::CodePoint c = engine::utf8::decode(title, at);
    units += c.value < 0x80 ? 1 : 2;
    if (units >= kTitleUnits) return std::string(title.substr(0, at)) + "...";
    at += c.length;
  }
  return std::string(title);
}

// --- opening --------------------------------------------------------------------

// At once when the manager makes the popup: a tap in the same frame finds it
// open.
void PopupGameHistory::onCreated() {
  // For the other types historyManager stays empty, which is why the delete handlers test it.
  if (type != HISTORY_TYPE::VARO) return;
  const frame::TextManager& texts = *frame::TextManager::Instance();
  _strVaroLabel = {texts._strOpenPaper, texts._strEdit, texts._strDone};
  if (_lbDeleteAll) _lbDeleteAll->text = texts._strDeleteAll;
  startCoroutine(setTitleLabels());

  historyManager.emplace();
  const std::vector<VaroHistory>& saved = historyManager->Histories();
  reverseHistoryData.assign(saved.rbegin(), saved.rend());

  if (_goDeleteAllCell) _goDeleteAllCell->setActive(false);
  if (_lbEmpty) _lbEmpty->text = texts._strNoSavedShoes;
  showWhetherEmpty();
  initReuseScrollView(static_cast<int>(reverseHistoryData.size()));
}

engine::Routine PopupGameHistory::setTitleLabels() {
  for (std::size_t k = 0; k < _arTitleLabels.size() && k < _strVaroLabel.size(); ++k) {
    // The edit key may have been tapped before its caption's turn.
    const std::string& text = k == 1 && _bEditMode ? _strVaroLabel[2] : _strVaroLabel[k];
    if (ui::UILabel* label = _arTitleLabels[k].get()) label->text = text;
    co_yield nullptr;
  }
}

// Hides the edit key but has no need to bring it back: the list is filled once, in onCreated, and
// the handlers here only shrink it.
void PopupGameHistory::showWhetherEmpty() {
  const bool empty = reverseHistoryData.empty();
  if (_goEditButton && empty) _goEditButton->setActive(false);
  if (_lbEmpty) _lbEmpty->gameObject().setActive(empty);
}

void PopupGameHistory::onEnabled() {
  if (type != HISTORY_TYPE::VARO) return;
  if (ui::UIScrollView* view = _draggablePanelInReuseScrollView.get())
    view->addDragFinished(*this, "onDragFinished");
}

void PopupGameHistory::onDisabled() {
  if (ui::UIScrollView* view = _draggablePanelInReuseScrollView.get())
    view->removeDragFinished(*this, "onDragFinished");
}

void PopupGameHistory::onDestroyed() {
  if (frame::PopupObjectManager* manager = frame::PopupObjectManager::existing())
    manager->peekNextPopupInStack(&gameObject());
}

void PopupGameHistory::clickCancel() {
  world().destroy(&gameObject());
}

// --- rows -------------------------------------------------------------------------

void PopupGameHistory::setValuesOfCellObjectAt(int index, engine::Transform& cell) {
  if (index < 0 || index >= static_cast<int>(reverseHistoryData.size())) return;
  const VaroHistory& shoe = reverseHistoryData[static_cast<std::size_t>(index)];
  pointAt(cell.gameObject(), *this, "clickCellHistory");
  if (engine::Transform* key = cell.find("ButtonDelete"))
    pointAt(key->gameObject(), *this, "clickDeleteCell");
  if (ui::UILabel* title = labelOf(cell, "LabelTitle")) {
    title->supportEncoding = false;  // typed by the user: shown as typed
    title->text = setTitleText(shoe.Title());
  }
  if (ui::UILabel* date = labelOf(cell, "LabelDate")) date->text = shoe.CreationTime().shortDate();
  // Cells filled after a mode change miss clickEdit's loop over the live ones, so each takes the
  // current mode here.
  showDeleteKey(cell);
}

// Accepts 1 up to the list's size: with 5 shoes, 0 and 6 are refused. Callers can therefore use
// element number - 1 without a further check.
std::optional<int> PopupGameHistory::rowNumber(const engine::GameObject* row) const {
  const std::optional<int> number = numberNamed(row);
  if (!number || *number < 1 || *number > static_cast<int>(reverseHistoryData.size())) {
    engine::Log::warning("a saved-shoe row is not named after a shown shoe");
    return std::nullopt;
  }
  return number;
}

void PopupGameHistory::clickCellHistory(engine::GameObject* row) {
  if (_bEditMode) {
    clickEdit();
    return;
  }
  if (const std::optional<int> number = rowNumber(row)) openInViewer(*number);
}

// The index sent along is the store's, because the viewer saves its edits back to it. With 5
// shoes, row 1 is the newest and goes as index 4, row 5 as index 0.
void PopupGameHistory::openInViewer(int number) {
  HistoryEvents::openHistory.raise();
  if (engine::GameObject* menu = world().find(kMarkingCardName)) {
    menu->sendMessage("enableCameraMarkingUI", false);
    menu->sendMessage("enableCameraHistoryUI", true);
  } else {
    engine::Log::warning(std::string("no ") + kMarkingCardName + " to switch to the viewer");
  }
  const int count = static_cast<int>(reverseHistoryData.size());
  ViewerRequest request{"", reverseHistoryData[static_cast<std::size_t>(number - 1)],
                        count - number};
  engine::GameObject* viewer = world().find(kViewerName);
  if (!viewer || !viewer->sendMessage("setInit", request))
    engine::Log::warning(std::string("no viewer on ") + kViewerName + " to show the shoe");
  // Comes last, since this popup may be among the objects cleared and the request is built from
  // its list.
  frame::PopupObjectManager::instance()->clearObjects();
}

// --- edit mode --------------------------------------------------------------------

void PopupGameHistory::clickEdit() {
  // A tap during the slide is dropped, so the flag must be cleared on both ways out: by
  // editTweenDone, or below when there is no grid to slide.
  if (_bisTweening) return;
  _bisTweening = true;
  _bEditMode = !_bEditMode;
  // With 100 units of extra height, edit mode gets a clip height of 442 and a gridY of 175.7,
  // normal mode 537 and 219.3; the other three values stay as designed.
  const EditLayout layout = taller(_bEditMode ? kEditLayout : kNormalLayout, _fExtraHeight);
  applyEditLayout(layout);
  if (_goDeleteAllCell) _goDeleteAllCell->setActive(_bEditMode);
  if (_arTitleLabels.size() > 1 && _arTitleLabels[1])
    _arTitleLabels[1]->text = _strVaroLabel[_bEditMode ? 2 : 1];
  if (engine::Transform* grid = _trGrid.get()) {
    // Read after applyEditLayout has set the grid's new y, so that the slide changes x alone.
    glm::vec3 to = grid->localPosition;
    to.x = layout.gridX;
    world().tweens().moveTo(grid->gameObject(), {.to = to,
                                                 .time = kEditSlideSeconds,
                                                 .easeType = engine::EaseType::easeOutCubic,
                                                 .isLocal = true,
                                                 .onComplete = "editTweenDone",
                                                 .onCompleteTarget = &gameObject()});
  } else {
    _bisTweening = false;
  }
  for (const auto& cell : _arCellInScrollList)
    if (cell) showDeleteKey(*cell);
}

void PopupGameHistory::editTweenDone() {
  _bisTweening = false;
}

// The window, its panel and the grid as the mode has them, the list back at
// its start: the first item at the top, or the first live row when the rows
// were recycled further down.
void PopupGameHistory::applyEditLayout(const EditLayout& layout) {
  ui::UIScrollView* view = _draggablePanelInReuseScrollView.get();
  ui::UIPanel* panel = _panelInReuseScrollView.get();
  if (!panel) return;
  // A removal's slide ends first: it would scroll on after the reset.
  finishSlides();
  // Undo the scroll first: the panel's resting place is set outright.
  if (view) view->moveRelative(panel->clipOffset);
  panel->clipRange.w = layout.clipHeight;
  panel->transform().localPosition.y = layout.panelY;
  if (_gridInReuseScrollView) _gridInReuseScrollView->transform().localPosition.y = layout.gridY;
  // Rows recycled further down: show the first of them.
  const bool fromFirstItem =
      _arCellInScrollList.empty() || _arCellInScrollList.front()->gameObject().name() == "1";
  if (view && !fromFirstItem) view->restrictWithinBounds();
}

// Hides the key through its widgets and collider and leaves its object active. Both must switch:
// an unseen key with a live collider would still take taps meant for the row.
void PopupGameHistory::showDeleteKey(engine::Transform& cell) const {
  engine::Transform* key = cell.find("ButtonDelete");
  if (!key) return;
  const EditLayout layout = taller(_bEditMode ? kEditLayout : kNormalLayout, _fExtraHeight);
  for (ui::UIWidget* widget : key->gameObject().getComponentsInChildren<ui::UIWidget>(true))
    widget->setVisible(_bEditMode);
  if (auto* collider = key->gameObject().getComponent<ui::BoxCollider>())
    collider->setEnabled(_bEditMode);
  key->localPosition.x = layout.deleteKeyX;
}

// --- deleting -----------------------------------------------------------------------

void PopupGameHistory::clickDeleteCell(engine::GameObject* button) {
  if (!_bCompleteDeleteCell || !_bEditMode || !button || !historyManager) return;
  engine::Transform* row = button->transform().parent();
  const std::optional<int> number = rowNumber(row ? &row->gameObject() : nullptr);
  if (!number) return;
  const int a = *number;
  // The list shrinks first, so that a row refilled by removeDataAt already reads the shoe that
  // moved up.
  reverseHistoryData.erase(reverseHistoryData.begin() + (a - 1));
  removeDataAt(a - 1);
  // Counted before the store deletes, while this shoe is still in it. With 5 saved, row 2 is store
  // index 5 - 2 = 3; a count taken afterwards would give 2, the next older shoe.
  const int c = static_cast<int>(historyManager->Histories().size());
  historyManager->deleteVaroHistory(c - a);
  HistoryEvents::deleteHistory.raise(c - a);
  if (reverseHistoryData.empty()) leaveEmptyList();
}

// Deletes nothing itself: the alert calls back on this popup by name, doResetData for OK and
// destroyObject for cancel.
void PopupGameHistory::clickDeleteAllCell() {
  playButtonSound();
  const frame::TextManager& texts = *frame::TextManager::Instance();
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_OK_CANCEL, texts._strAppTitle, texts._strResetMsg, &gameObject(),
      "doResetData", "destroyObject", false, "", "", false, false);
}

void PopupGameHistory::destroyObject(engine::GameObject* button) {
  playButtonSound();
  if (button) world().destroy(&button->transform().root()->gameObject());
}

void PopupGameHistory::doResetData(engine::GameObject* button) {
  destroyObject(button);
  if (!historyManager) return;
  // The rows go before the shoes they show, so that no live row is left pointing into an emptied
  // list.
  clearCells();
  setDataCount(0);
  reverseHistoryData.clear();
  historyManager->deleteAllData();
  HistoryEvents::deleteAllHistory.raise();
  leaveEmptyList();
}

// clickEdit refuses while a slide runs, so the grid's tween is completed before the call.
// Otherwise, deleting the last shoe within the 0.3 seconds of the slide would leave edit mode on
// with nothing to edit.
void PopupGameHistory::leaveEmptyList() {
  // Out of edit mode even while its slide in still runs.
  if (_trGrid) world().tweens().complete(_trGrid->gameObject());
  if (_bEditMode) clickEdit();
  showWhetherEmpty();
}

}  // namespace history
