// The shoe history on the controller's side: the store object, new shoes
// and their running number, the list's and viewer's changes, parking the
// live shoe and drawing it back, and keeping the live shoe safe from a crash.

#include <optional>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/CoroutineTask.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/Loading/DataLoadingManager.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/VaroHistoryManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/DriveMarkingCard.h"

namespace scoreboard {

namespace {

using history::VaroHistory;
using history::VaroHistoryManager;

using Key = DefineManager::PrefsKey;
constexpr std::int64_t kNumberWrap = VaroHistoryManager::kNumberWrap;

engine::KeyValueStore& store() {
  return engine::Services::keyValueStore();
}

roads::MarkPairType pairOf(const history::VaroHistoryData& hand) {
  if (hand.BankerPair && hand.PlayerPair) return roads::MarkPairType::Both;
  if (hand.BankerPair) return roads::MarkPairType::BankerPair;
  if (hand.PlayerPair) return roads::MarkPairType::PlayerPair;
  return roads::MarkPairType::None;
}

}  // namespace

void DriveMarkingCard::initHistoryManager() {
  _cHistoryManager = std::make_shared<VaroHistoryManager>();
  alertDamagedHistory();
}

// The number the next saved shoe gets; stored only with that shoe.
int DriveMarkingCard::getNumberOfHistory() const {
  if (!store().hasKey(Key::HistoryNumber)) return 1;
  std::int64_t stored = store().getInt(Key::HistoryNumber) % kNumberWrap;
  if (stored < 0) stored += kNumberWrap;  // a negative value left by hand still gives one in range
  return static_cast<int>(stored + 1);
}

// The shoe, its number and the live shoe's delete are one batch: all of it
// reaches the file or none. The shoe stays on the papers until the batch is
// durable (followSave), so a save that fails takes nothing away.
void DriveMarkingCard::saveVaroHistory() {
  landHandsInFlight();
  if (savePending()) return;  // the save under way decides
  if (!_cHistoryManager || !_cHistoryManager->checkNeedSave()) {
    beginBlankShoe();
    return;
  }
  const int number = getNumberOfHistory();
  engine::KeyValueBatch batch;
  if (!_cHistoryManager->addData(number, batch)) {
    keepUnsavedShoe();
    return;
  }
  batch.setInt(Key::HistoryNumber, number);
  batch.deleteKey(Key::LiveHistory);
  _pendingSave = store().commitBatch(std::move(batch));
  followSave();
  if (!_pendingSave) return;
  frame::DataLoadingManager::instance()->LoadingAnimation(false);
  _savingIndicatorShown = true;
}

bool DriveMarkingCard::savePending() const {
  return _pendingSave.has_value() || _pendingRecovery.has_value();
}

// Each frame while a save is under way: a durable one clears the papers for
// the next shoe, a failed one leaves the shoe where it is.
void DriveMarkingCard::followSave() {
  if (_pendingRecovery) followRecovery();
  if (_pendingSave) followNewShoe();
  if (_savingIndicatorShown && !savePending()) {
    frame::DataLoadingManager::instance()->destroyIndicator();
    _savingIndicatorShown = false;
  }
}

void DriveMarkingCard::followNewShoe() {
  const auto state = store().batchState(*_pendingSave);
  if (state == engine::KeyValueStore::BatchState::kPending) return;
  _pendingSave.reset();
  if (state == engine::KeyValueStore::BatchState::kFailed) {
    keepUnsavedShoe();
    return;
  }
  _saveFailureShown = false;
  beginBlankShoe();
}

void DriveMarkingCard::beginBlankShoe() {
  initHistoryManager();
  clearPaper();
  if (store().hasKey(Key::LiveHistory)) store().deleteKey(Key::LiveHistory);
}

// The store did not keep the new saved shoe: it stays the current shoe, on
// the papers and under the live key (the failed batch changed neither, nor
// the number), so nothing is lost and the next new scoreboard tries again.
void DriveMarkingCard::keepUnsavedShoe() {
  reloadHistoryKeepingShoe();
  // Told every time: it answers the New just tapped.
  _saveFailureShown = false;
  alertSaveFailed("STR_NEW_SHOE_NOT_SAVED");
}

// The list is read again from the store (after a failed batch, a delete of
// every saved shoe, an import), and the current shoe keeps its complete hands
// only: a fresh shoe's blank entry is no hand, and carried over it would be
// saved as one.
void DriveMarkingCard::reloadHistoryKeepingShoe() {
  VaroHistory live = _cHistoryManager ? _cHistoryManager->CurrentHistory() : VaroHistory{};
  const int hands = _cHistoryManager ? _cHistoryManager->resultCount() : 0;
  initHistoryManager();
  if (hands <= 0) return;
  live.Results().resize(static_cast<std::size_t>(hands));
  _cHistoryManager->setCurrentHistory(std::move(live));
}

// The shoe becomes the current one and is drawn on every paper at once;
// each card scrolls itself as its hands land.
void DriveMarkingCard::drawAsCurrentShoe(const VaroHistory& shoe) {
  _cHistoryManager->setCurrentHistory(shoe);
  for (const history::VaroHistoryData& hand : shoe.Results()) drawHand(hand);
}

void DriveMarkingCard::drawHand(const history::VaroHistoryData& hand) {
  for (const auto& paper : baccaratPapers) {
    if (!paper) continue;
    paper->didUserWin = hand.Win;
    paper->addMarkOnCards(static_cast<roads::MarkType>(static_cast<int>(hand.MarkType)),
                          pairOf(hand), hand.Natural, true, -1);
  }
}

void DriveMarkingCard::deleteHistory(int index) {
  if (_cHistoryManager) _cHistoryManager->deleteVaroHistory(index);
}

void DriveMarkingCard::deleteAllHistory() { reloadHistoryKeepingShoe(); }

void DriveMarkingCard::reloadSavedShoes() {
  if (_cHistoryManager) reloadHistoryKeepingShoe();
}

void DriveMarkingCard::changeHistory(int index, const VaroHistory& shoe) {
  if (_cHistoryManager) _cHistoryManager->saveHistoryInfoAt(index, shoe);
}

void DriveMarkingCard::clearHistory() {
  initHistoryManager();
  storeLiveShoe();
}

// --- parking the live shoe while a saved one is viewed -------------------------------

void DriveMarkingCard::saveHistory() {
  landHandsInFlight();
  _viewingSavedShoe = true;
  applyShownLevel();
  if (reDrawMarkTask) {
    reDrawMarkTask->Stop();
    reDrawMarkTask.reset();
  }
  // A parked copy is never replaced: one still being drawn back is the one that counts.
  if (store().hasKey(Key::CurrentHistory) || !_cHistoryManager ||
      !_cHistoryManager->checkNeedSave())
    return;
  if (!VaroHistoryManager::parkCurrentHistory(_cHistoryManager->CurrentHistory()))
    alertSaveFailed();
}

void DriveMarkingCard::loadHistory() {
  _viewingSavedShoe = false;
  applyShownLevel();
  std::optional<VaroHistory> parked = readParkedShoe();
  if (!parked) return;
  if (_colBoxCollider) _colBoxCollider->setEnabled(true);
  if (!_cHistoryManager) initHistoryManager();
  _cHistoryManager->setCurrentHistory(*parked);
  storeLiveShoe();
  // Every paper is drawn on afresh, so none keeps the hands twice.
  clearPaper();
  reDrawMarkTask = std::make_shared<frame::CoroutineTask>(loadCurrentHistory(parked->Results()),
                                                          /*autoStart*/ false);
  reDrawMarkTask->Start();
}

engine::Routine DriveMarkingCard::loadCurrentHistory(
    std::vector<history::VaroHistoryData> results) {
  for (const history::VaroHistoryData& hand : results) {
    drawHand(hand);
    co_yield nullptr;
  }
  VaroHistoryManager::deleteParkedHistory();
  if (_colBoxCollider) _colBoxCollider->setEnabled(false);
}

// --- no hand lost to a crash ----------------------------------------------------------

void DriveMarkingCard::storeLiveShoe() {
  if (!_cHistoryManager) return;
  bool ok = true;
  if (_cHistoryManager->checkNeedSave())
    ok = store().setString(Key::LiveHistory,
                           history::writeHistory(_cHistoryManager->CurrentHistory()));
  else if (store().hasKey(Key::LiveHistory))
    ok = store().deleteKey(Key::LiveHistory);
  if (!ok) alertSaveFailed();
}

// A run that ended left its current shoe in the store: the live shoe, or
// the parked one when it ended while a saved shoe was viewed. It goes back
// on the papers as the current shoe, as it was; New saves it. Should the two
// differ, the parked one is saved as a shoe of its own so that neither is lost.
void DriveMarkingCard::carryOnShoeOfEarlierRun() {
  std::optional<VaroHistory> parked = readParkedShoe();
  std::optional<VaroHistory> live = readLiveShoe();
  // One that did not read is kept aside: it is not found again at every start.
  if (!live && store().hasKey(Key::LiveHistory)) VaroHistoryManager::deleteDamagedLiveHistory();
  if (parked && live && parked->Results() != live->Results() && !parked->Results().empty())
    saveParkedShoeOfEarlierRun(*parked);
  else if (parked && live)
    VaroHistoryManager::deleteParkedHistory();  // while drawn back, the live key holds it too
  const std::optional<VaroHistory>& shoe = live ? live : parked;
  if (!shoe || shoe->Results().empty()) return;
  initHistoryManager();  // with the list as it is now
  drawAsCurrentShoe(*shoe);
  if (live) return;
  // Parked alone: it becomes the live shoe and stops being parked, at once.
  engine::KeyValueBatch batch;
  batch.setString(Key::LiveHistory, history::writeHistory(*shoe));
  batch.deleteKey(Key::CurrentHistory);
  _pendingRecovery = store().commitBatch(std::move(batch));
  followRecovery();
}

// The list, the number and the parked key's delete, as one batch.
void DriveMarkingCard::saveParkedShoeOfEarlierRun(const VaroHistory& parked) {
  VaroHistoryManager recovered;
  alertDamagedHistory();
  recovered.setCurrentHistory(parked);
  const int number = getNumberOfHistory();
  engine::KeyValueBatch batch;
  if (!recovered.addData(number, batch)) return;
  batch.setInt(Key::HistoryNumber, number);
  batch.deleteKey(Key::CurrentHistory);
  _pendingRecovery = store().commitBatch(std::move(batch));
  engine::Log::info("saving a parked shoe of the last run as \"" +
                    recovered.Histories().back().Title() + "\"");
  followRecovery();
}

// A failed batch left the keys as they were: the shoe is found again at the
// next start.
void DriveMarkingCard::followRecovery() {
  const auto state = store().batchState(*_pendingRecovery);
  if (state == engine::KeyValueStore::BatchState::kPending) return;
  _pendingRecovery.reset();
  if (state == engine::KeyValueStore::BatchState::kCommitted) return;
  reloadHistoryKeepingShoe();
  engine::Log::error("a shoe of the last run could not be stored again; it stays for the next start");
  alertSaveFailed();
}

// The screen was built again in this run: the shoe that was live (parked, if a
// saved one was being viewed) is drawn back at once as the current shoe.
void DriveMarkingCard::resumeShoeOfThisRun() {
  std::optional<VaroHistory> shoe = readParkedShoe();
  if (!shoe) shoe = readLiveShoe();
  // The shared six-card road still lists the marks of the screen built before.
  clearPaper();
  if (shoe && !shoe->Results().empty()) drawAsCurrentShoe(*shoe);
  storeLiveShoe();
  if (store().hasKey(Key::CurrentHistory)) VaroHistoryManager::deleteParkedHistory();
}

std::optional<VaroHistory> DriveMarkingCard::readLiveShoe() {
  std::optional<VaroHistory> shoe = VaroHistoryManager::readLiveHistory();
  alertDamagedHistory();
  return shoe;
}

std::optional<VaroHistory> DriveMarkingCard::readParkedShoe() {
  std::optional<VaroHistory> shoe = VaroHistoryManager::readParkedHistory();
  alertDamagedHistory();
  return shoe;
}

void DriveMarkingCard::alertDamagedHistory() {
  if (VaroHistoryManager::damageFound() != VaroHistoryManager::Damage::kFound ||
      !engine::World::currentOrNull())
    return;
  engine::GameObject* alert = frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
      frame::LocalizationManager::instance()->localizedString("STR_HISTORY_DAMAGED"), nullptr,
      "clickButton", "clickCancel", false, "", "", true, false);
  if (alert) VaroHistoryManager::damageTold();
}

// --- store failures --------------------------------------------------------------------

void DriveMarkingCard::reportStoreFailures() {
  followSave();
  std::vector<std::string> failed = store().takeFailedWrites();
  if (failed.empty()) return;
  for (const std::string& key : failed)
    engine::Log::error("the store could not keep \"" + key + "\"");
  alertSaveFailed();
}

void DriveMarkingCard::alertSaveFailed(const char* message) {
  // Once until a save succeeds again.
  if (_saveFailureShown) return;
  _saveFailureShown = true;
  auto* texts = frame::LocalizationManager::instance();
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, texts->localizedString("STR_APP_TITLE"),
      texts->localizedString(message), nullptr, "clickButton", "clickCancel",
      false, "", "", false, false);
}

}  // namespace scoreboard
