// The shoe history on the controller's side: the store object, new shoes
// and their running number, the list's and viewer's changes, parking the
// live shoe and drawing it back, and keeping the live shoe safe from a crash.

#include <optional>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/CoroutineTask.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/VaroHistoryManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scoreboard/DriveMarkingCard.h"

namespace scoreboard {

namespace {

using history::VaroHistory;
using history::VaroHistoryManager;

constexpr std::string_view kHistoryNumberKey = VaroHistoryManager::kHistoryNumberKey;
constexpr std::string_view kParkedKey = VaroHistoryManager::kCurrentHistoryKey;
// The live shoe as it grows: written after every hand and undo, removed once
// the shoe is saved; found at start, it is a shoe a crash did not let us save.
constexpr const char* kLiveShoeKey = "LiveHistory";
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
}

int DriveMarkingCard::getNumberOfHistory() {
  std::int64_t number = 1;
  if (store().hasKey(kHistoryNumberKey)) {
    std::int64_t stored = store().getInt(kHistoryNumberKey) % kNumberWrap;
    if (stored < 0)
      stored += kNumberWrap;  // a negative value left by hand still gives one in range
    number = stored + 1;
  }
  store().setInt(kHistoryNumberKey, number);
  return static_cast<int>(number);
}

int DriveMarkingCard::initNumberOfHistory() {
  if (!store().hasKey(kHistoryNumberKey)) {
    store().setInt(kHistoryNumberKey, 1);
    return 1;
  }
  const std::int64_t value = store().getInt(kHistoryNumberKey);
  store().setInt(kHistoryNumberKey, value - 1);
  return static_cast<int>(value);
}

void DriveMarkingCard::saveVaroHistory() {
  landHandsInFlight();
  const bool hadHands = _cHistoryManager && _cHistoryManager->checkNeedSave();
  const int number = getNumberOfHistory();
  const bool saved = _cHistoryManager && _cHistoryManager->addData(number);
  if (!saved) initNumberOfHistory();
  if (hadHands && !saved) {
    keepUnsavedShoe();
    return;
  }
  if (saved) _saveFailureShown = false;
  initHistoryManager();
  store().deleteKey(kLiveShoeKey);
}

// The store refused the new saved shoe: it stays the current shoe, on the
// papers and under the live key, with its number given back, so nothing is
// lost and the next new scoreboard tries again.
void DriveMarkingCard::keepUnsavedShoe() {
  VaroHistory shoe = _cHistoryManager->CurrentHistory();
  initHistoryManager();
  _cHistoryManager->setCurrentHistory(shoe);
  clearPaper();
  for (const history::VaroHistoryData& hand : shoe.Results()) drawHand(hand);
  alertSaveFailed();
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

void DriveMarkingCard::deleteAllHistory() {
  const VaroHistory live = _cHistoryManager ? _cHistoryManager->CurrentHistory() : VaroHistory{};
  initHistoryManager();
  _cHistoryManager->setCurrentHistory(live);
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
  if (store().hasKey(kParkedKey) || !_cHistoryManager || !_cHistoryManager->checkNeedSave()) return;
  if (!VaroHistoryManager::parkCurrentHistory(_cHistoryManager->CurrentHistory()))
    alertSaveFailed();
}

void DriveMarkingCard::loadHistory() {
  _viewingSavedShoe = false;
  applyShownLevel();
  std::optional<VaroHistory> parked = VaroHistoryManager::readParkedHistory();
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
    ok = store().setString(kLiveShoeKey, history::writeHistory(_cHistoryManager->CurrentHistory()));
  else if (store().hasKey(kLiveShoeKey))
    ok = store().deleteKey(kLiveShoeKey);
  if (!ok) alertSaveFailed();
}

// A run that ended while a shoe was parked, or before the live shoe was
// saved, left it in the store: it becomes a saved shoe, as a new scoreboard
// would have made it, and the screen starts empty.
void DriveMarkingCard::recoverShoesOfEarlierRun() {
  std::optional<VaroHistory> parked = VaroHistoryManager::readParkedHistory();
  std::optional<VaroHistory> live = readLiveShoe();
  // While the parked shoe is drawn back the live key holds it too.
  if (parked && live && parked->Results() == live->Results()) live.reset();
  for (const std::optional<VaroHistory>* shoe : {&parked, &live}) {
    if (!*shoe || (*shoe)->Results().empty()) continue;
    VaroHistoryManager recovered;
    recovered.setCurrentHistory(**shoe);
    const int number = getNumberOfHistory();
    if (!recovered.addData(number)) {
      initNumberOfHistory();
      engine::Log::error("a shoe of the last run could not be saved; it stays in the store");
      alertSaveFailed();
      return;  // both keys stay for the next start
    }
    engine::Log::info("saved a shoe of the last run as \"" + recovered.Histories().back().Title() +
                      "\"");
  }
  if (store().hasKey(kParkedKey)) VaroHistoryManager::deleteParkedHistory();
  if (store().hasKey(kLiveShoeKey)) store().deleteKey(kLiveShoeKey);
}

// The live shoe left by an earlier run; one that does not read is kept
// aside, byte for byte, rather than lost.
std::optional<VaroHistory> DriveMarkingCard::readLiveShoe() {
  if (!store().hasKey(kLiveShoeKey)) return std::nullopt;
  const std::string text = store().getString(kLiveShoeKey);
  VaroHistory shoe;
  std::string error;
  if (history::readHistory(text, shoe, &error)) return shoe;
  engine::Log::error(std::string("the live shoe of the last run does not read: ") + error);
  const std::string aside =
      std::string(kLiveShoeKey) + std::string(VaroHistoryManager::kDamagedSuffix);
  if (!store().hasKey(aside)) store().setString(aside, text);
  return std::nullopt;
}

// --- store failures --------------------------------------------------------------------

void DriveMarkingCard::reportStoreFailures() {
  std::vector<std::string> failed = store().takeFailedWrites();
  if (failed.empty()) return;
  for (const std::string& key : failed)
    engine::Log::error("the store could not keep \"" + key + "\"");
  alertSaveFailed();
}

void DriveMarkingCard::alertSaveFailed() {
  // Once until a save succeeds again.
  if (_saveFailureShown) return;
  _saveFailureShown = true;
  auto* texts = frame::LocalizationManager::instance();
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, texts->localizedString("STR_APP_TITLE"),
      texts->localizedString("STR_STORE_WRITE_FAILED"), nullptr, "clickButton", "clickCancel",
      false, "", "", false, false);
}

}  // namespace scoreboard
