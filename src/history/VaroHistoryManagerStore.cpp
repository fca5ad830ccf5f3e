// The store side: loading and writing the saved shoes, the parked shoe, and
// keeping values that do not read aside before anything replaces them.

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/TextManager.h"
#include "history/HistoryListCache.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"

namespace history {

namespace {

// Backups beyond this many distinct damaged values of one key are refused.
constexpr int kMaxBackups = 100;

engine::KeyValueStore& store() {
  return engine::Services::keyValueStore();
}

std::string backupKey(std::string_view key, int number) {
  std::string name(key);
  name += VaroHistoryManager::kDamagedSuffix;
  if (number > 1) name += "." + std::to_string(number);
  return name;
}

// Keeps `text` under the first backup key of `key` that is free or already
// holds exactly these bytes; a backup of other bytes is never replaced.
bool keepAside(std::string_view key, std::string_view text) {
  engine::KeyValueStore& kv = store();
  for (int number = 1; number <= kMaxBackups; ++number) {
    const std::string name = backupKey(key, number);
    if (kv.hasKey(name)) {
      if (kv.getString(name) == text) return true;
      continue;
    }
    if (kv.setString(name, text)) {
      engine::Log::warning("the unreadable " + std::string(key) + " is kept under " + name);
      return true;
    }
    engine::Log::error("could not keep the unreadable " + std::string(key) + " under " + name);
    return false;
  }
  engine::Log::error("no backup key left for the unreadable " + std::string(key));
  return false;
}

bool damageAlerted = false;

// Tells the user once per run that saved shoes could not be read. Without
// a scene (tools, tests of the store alone) there is nobody to tell yet.
void alertDamagedOnce() {
  if (damageAlerted || !engine::World::currentOrNull()) return;
  engine::GameObject* alert = frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
      frame::LocalizationManager::instance()->localizedString("STR_HISTORY_DAMAGED"), nullptr,
      "clickButton", "clickCancel", false, "", "", true, false);
  damageAlerted = alert != nullptr;
}

void reportDamaged(std::string_view key, const std::string& error) {
  engine::Log::error(std::string(key) + " does not read (" + error +
                     "); it is kept as it is and not used");
  alertDamagedOnce();
}

// Before a write to the parked key: keeps an unreadable value there aside.
bool setAsideDamagedParked() {
  engine::KeyValueStore& kv = store();
  const std::string_view key = VaroHistoryManager::kCurrentHistoryKey;
  if (!kv.hasKey(key)) return true;
  const std::string text = kv.getString(key);
  VaroHistory ignored;
  return text.empty() || readHistory(text, ignored, nullptr) || keepAside(key, text);
}

bool writeString(std::string_view key, std::string_view text) {
  if (store().setString(key, text)) return true;
  engine::Log::error("the store refused to write " + std::string(key));
  return false;
}

}  // namespace

void VaroHistoryManager::loadData() {
  _arHistories = std::make_shared<std::vector<VaroHistory>>();
  engine::KeyValueStore& kv = store();
  if (!kv.hasKey(kHistoryKey)) return;
  // The store's own buffer: megabytes neither copied nor compared when the
  // cache holds this very text.
  HistoryListCache::Text text = kv.getSharedString(kHistoryKey);
  if (HistoryListCache::List cached = HistoryListCache::find(text)) {
    _arHistories = std::move(cached);
    return;
  }
  std::vector<VaroHistory> list;
  std::string error;
  if (!readHistories(*text, list, &error, text->capacity() - text->size())) {
    reportDamaged(kHistoryKey, error);
    if (!text->empty()) _strDamagedList = *text;
    return;
  }
  *_arHistories = std::move(list);
  HistoryListCache::remember(std::move(text), _arHistories);
}

bool VaroHistoryManager::setAsideDamagedList() {
  if (!_strDamagedList) return true;
  if (!keepAside(kHistoryKey, *_strDamagedList)) return false;
  _strDamagedList.reset();
  return true;
}

bool VaroHistoryManager::saveHistoriesData(engine::KeyValueBatch* batch) {
  if (_arHistories->size() > static_cast<std::size_t>(kMaxHistorys)) {
    std::vector<VaroHistory>& list = ownHistories();
    list.erase(list.begin(), list.end() - kMaxHistorys);
  }
  if (!setAsideDamagedList()) return false;
  return HistoryListCache::writeThrough(_arHistories, [batch](const HistoryListCache::Text& text) {
    if (batch) {
      batch->setSharedString(kHistoryKey, text);
      return true;
    }
    if (store().setSharedString(kHistoryKey, text)) return true;
    engine::Log::error("the store refused to write " + std::string(kHistoryKey));
    return false;
  });
}

bool VaroHistoryManager::deleteAllData() {
  HistoryListCache::release(_arHistories);
  _arHistories = std::make_shared<std::vector<VaroHistory>>();
  if (!setAsideDamagedList()) return false;
  if (store().deleteKey(kHistoryKey)) return true;
  engine::Log::error("the store refused to delete " + std::string(kHistoryKey));
  return false;
}

bool VaroHistoryManager::parkCurrentHistory(const VaroHistory& history) {
  return setAsideDamagedParked() && writeString(kCurrentHistoryKey, writeHistory(history));
}

std::optional<VaroHistory> VaroHistoryManager::readParkedHistory() {
  engine::KeyValueStore& kv = store();
  if (!kv.hasKey(kCurrentHistoryKey)) return std::nullopt;
  VaroHistory history;
  std::string error;
  if (readHistory(kv.getString(kCurrentHistoryKey), history, &error)) return history;
  reportDamaged(kCurrentHistoryKey, error);
  return std::nullopt;
}

bool VaroHistoryManager::deleteParkedHistory() {
  if (!setAsideDamagedParked()) return false;
  if (store().deleteKey(kCurrentHistoryKey)) return true;
  engine::Log::error("the store refused to delete " + std::string(kCurrentHistoryKey));
  return false;
}

bool VaroHistoryManager::isHistoryKey(std::string_view key) {
  for (const std::string_view own : {kHistoryKey, kCurrentHistoryKey, kHistoryNumberKey}) {
    if (key == own) return true;
    if (key.starts_with(own) && key.substr(own.size()).starts_with(kDamagedSuffix)) return true;
  }
  return false;
}

void VaroHistoryManager::resetForTests() {
  damageAlerted = false;
  HistoryListCache::clear();
}

}  // namespace history
