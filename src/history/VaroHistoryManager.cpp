// The shoes in memory: the current shoe hand by hand, and the changes to the
// list of saved shoes (each of which is then written by the store side).

#include "history/VaroHistoryManager.h"

#include "history/HistoryListCache.h"

#include <cstdlib>

#include "engine/Log.h"
#include "frame/Localization/LocalizationManager.h"

namespace history {

namespace {

// The number with a comma between groups of three digits ("n0" under the
// app's languages: 1234 gives 1,234).
std::string groupedNumber(int number) {
  // Widened before taking the absolute value, because the smallest int has no positive counterpart
  // in int. The sign is written apart, so the grouping below counts digits only.
  const std::string digits = std::to_string(std::abs(static_cast<long long>(number)));
  std::string out = number < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come fill whole groups: 1234567 has six left at
    // i = 1 and three at i = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool checkIndex(int index, std::size_t size, const char* operation) {
  if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
  engine::Log::error(std::string("VaroHistoryManager::") + operation + ": no saved shoe " +
                     std::to_string(index) + " (there are " + std::to_string(size) + ")");
  return false;
}

}  // namespace

VaroHistoryManager::VaroHistoryManager() {
  _cHistory.setCreationTime(LocalDateTime::now());
  _cHistory.Results().emplace_back();
  loadData();
  // Taken after loadData, as it measures the list in _arHistories; addShoe later compares the
  // list's size with it.
  _iHistoryListCount = static_cast<int>(_arHistories->size());
}

// Copy on write: while something else still shares the list, the change goes to a fresh copy and
// the other holder's list stays as it was. Each change to the saved list here goes through this,
// after the index or state checks, so a refused call copies nothing.
std::vector<VaroHistory>& VaroHistoryManager::ownHistories() {
  HistoryListCache::release(_arHistories);
  if (_arHistories.use_count() > 1)
    _arHistories = std::make_shared<std::vector<VaroHistory>>(*_arHistories);
  return *_arHistories;
}

// Every hand in the given shoe counts as complete, so the next insert begins a new entry after
// them.
void VaroHistoryManager::setCurrentHistory(VaroHistory history) {
  _cHistory = std::move(history);
  _iResultCount = static_cast<int>(_cHistory.Results().size());
}

void VaroHistoryManager::createVaroHistoryDataInstance() {
  if (static_cast<std::size_t>(_iResultCount) >= _cHistory.Results().size())
    _cHistory.Results().emplace_back();
}

VaroHistoryData& VaroHistoryManager::entryToFill() {
  createVaroHistoryDataInstance();
  return _cHistory.Results()[static_cast<std::size_t>(_iResultCount)];
}

void VaroHistoryManager::insertDataIsPlayerPair(bool on) {
  entryToFill().PlayerPair = on;
}
void VaroHistoryManager::insertDataIsBankerPair(bool on) {
  entryToFill().BankerPair = on;
}
void VaroHistoryManager::insertDataIsWin(bool on) {
  entryToFill().Win = on;
}
void VaroHistoryManager::insertDataIsNatural(bool on) {
  entryToFill().Natural = on;
}
// The result completes the hand: advancing the count sends later inserts to the next entry. A
// hand's flags must therefore be set before its result.
void VaroHistoryManager::insertDataIsMarkType(VaroHistoryMarkType type) {
  entryToFill().MarkType = type;
  ++_iResultCount;
}

void VaroHistoryManager::deleteResultData() {
  if (_iResultCount <= 0) return;
  --_iResultCount;
  auto& results = _cHistory.Results();
  // Removes the last complete hand. With five complete and a sixth begun, index 4 goes and the
  // begun entry moves into its place, still the one entryToFill returns.
  results.erase(results.begin() + _iResultCount);
}

bool VaroHistoryManager::addData(int numberOfHistory) {
  return addShoe(numberOfHistory) && saveHistoriesData();
}

bool VaroHistoryManager::addData(int numberOfHistory, engine::KeyValueBatch& batch) {
  return addShoe(numberOfHistory) && saveHistoriesData(&batch);
}

bool VaroHistoryManager::addShoe(int numberOfHistory) {
  // Refuses a shoe without a complete hand, and a second add while _bAddedShoe is set.
  if (_iResultCount < 1 || _bAddedShoe) return false;
  if (static_cast<int>(_arHistories->size()) != _iHistoryListCount) return false;
  frame::LocalizationManager& texts = *frame::LocalizationManager::instance();
  _cHistory.setTitle(texts.localizedString("STR_NO") + " " + groupedNumber(numberOfHistory));
  _cHistory.setMemo(texts.localizedString("STR_MEMO"));
  _cHistory.setCreationTime(LocalDateTime::now());
  // Only complete hands are saved: an entry begun by a flag without its
  // result is no hand.
  VaroHistory saved = _cHistory;
  saved.Results().resize(static_cast<std::size_t>(_iResultCount));
  ownHistories().push_back(std::move(saved));
  _bAddedShoe = true;
  return true;
}

bool VaroHistoryManager::saveHistoryInfoAt(int index, VaroHistory history) {
  if (!checkIndex(index, _arHistories->size(), "saveHistoryInfoAt")) return false;
  ownHistories()[static_cast<std::size_t>(index)] = std::move(history);
  return saveHistoriesData();
}

bool VaroHistoryManager::deleteVaroHistory(int index) {
  if (!checkIndex(index, _arHistories->size(), "deleteVaroHistory")) return false;
  std::vector<VaroHistory>& list = ownHistories();
  list.erase(list.begin() + index);
  // Lowered along with the list, so addShoe's comparison of the two comes out as it did before the
  // removal.
  --_iHistoryListCount;
  return saveHistoriesData();
}

}  // namespace history
