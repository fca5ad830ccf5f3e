// The store side: loading and writing the saved shoes, the parked shoe, and
// keeping values that do not read aside before anything replaces them.

#include "engine/Log.h"
#include "engine/Services.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/HistoryListCache.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"

namespace history {

namespace {

using Key = DefineManager::PrefsKey;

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

using StoredValue = engine::KeyValueStore::StoredValue;

// Keeps `value` under the first backup key of `key` that is free or already
// holds exactly this value; a backup of another value is never replaced.
bool keepAside(std::string_view key, const StoredValue& value) {
  engine::KeyValueStore& kv = store();
  for (int number = 1; number <= kMaxBackups; ++number) {
    const std::string name = backupKey(key, number);
    if (std::optional<StoredValue> there = kv.getStoredValue(name)) {
      if (*there == value) return true;
      continue;
    }
    if (kv.setStoredValue(name, value)) {
      engine::Log::warning("the unreadable " + std::string(key) + " is kept under " + name);
      return true;
    }
    engine::Log::error("could not keep the unreadable " + std::string(key) + " under " + name);
    return false;
  }
  engine::Log::error("no backup key left for the unreadable " + std::string(key));
  return false;
}

const char* typeName(StoredValue::Type type) {
  switch (type) {
    case StoredValue::Type::kInteger:
      return "an INTEGER";
    case StoredValue::Type::kReal:
      return "a REAL";
    case StoredValue::Type::kBlob:
      return "a BLOB";
    case StoredValue::Type::kText:
      break;
  }
  return "a TEXT";
}

// The reader's fault, or the kind of a value that is no text at all (and
// so reads as "").
std::string faultOf(const StoredValue& value, const std::string& readerError) {
  if (value.type == StoredValue::Type::kText) return readerError;
  return std::string("stored as ") + typeName(value.type) + ", not as text";
}

// Whether the value is one to keep aside before its key is written: of
// another kind than text, or text that does not read. An empty text holds
// nothing to keep.
template <typename Reads>
bool worthKeeping(const StoredValue& value, Reads reads) {
  return value.type != StoredValue::Type::kText || (!value.bytes.empty() && !reads(value.bytes));
}

bool readsAsShoe(std::string_view text) {
  VaroHistory ignored;
  return readHistory(text, ignored, nullptr);
}

VaroHistoryManager::Damage damage = VaroHistoryManager::Damage::kNone;

// Logged here; the user is told by whoever shows this run's alerts.
void reportDamaged(std::string_view key, const std::string& error) {
  engine::Log::error(std::string(key) + " does not read (" + error +
                     "); it is kept as it is and not used");
  if (damage == VaroHistoryManager::Damage::kNone) damage = VaroHistoryManager::Damage::kFound;
}

// Before a write to a key of one shoe: keeps an unreadable value there aside.
bool setAsideDamagedShoe(std::string_view key) {
  std::optional<StoredValue> value = store().getStoredValue(key);
  return !value || !worthKeeping(*value, readsAsShoe) || keepAside(key, *value);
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
  if (!kv.hasKey(Key::VaroHistory)) return;
  // The store's own buffer: megabytes neither copied nor compared when the
  // cache holds this very text.
  HistoryListCache::Text text = kv.getSharedString(Key::VaroHistory);
  if (HistoryListCache::List cached = HistoryListCache::find(text)) {
    _arHistories = std::move(cached);
    return;
  }
  std::vector<VaroHistory> list;
  std::string error;
  if (!readHistories(*text, list, &error, text->capacity() - text->size())) {
    std::optional<StoredValue> value = kv.getStoredValue(Key::VaroHistory);
    reportDamaged(Key::VaroHistory, faultOf(*value, error));
    if (worthKeeping(*value, [](std::string_view) { return false; })) _damagedList = std::move(value);
    return;
  }
  *_arHistories = std::move(list);
  HistoryListCache::remember(std::move(text), _arHistories);
}

bool VaroHistoryManager::setAsideDamagedList() {
  if (!_damagedList) return true;
  if (!keepAside(Key::VaroHistory, *_damagedList)) return false;
  _damagedList.reset();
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
      batch->setSharedString(Key::VaroHistory, text);
      return true;
    }
    if (store().setSharedString(Key::VaroHistory, text)) return true;
    engine::Log::error("the store refused to write " + std::string(Key::VaroHistory));
    return false;
  });
}

bool VaroHistoryManager::deleteAllData() {
  HistoryListCache::release(_arHistories);
  _arHistories = std::make_shared<std::vector<VaroHistory>>();
  if (!setAsideDamagedList()) return false;
  if (store().deleteKey(Key::VaroHistory)) return true;
  engine::Log::error("the store refused to delete " + std::string(Key::VaroHistory));
  return false;
}

bool VaroHistoryManager::parkCurrentHistory(const VaroHistory& history) {
  return setAsideDamagedShoe(Key::CurrentHistory) &&
         writeString(Key::CurrentHistory, writeHistory(history));
}

std::optional<VaroHistory> VaroHistoryManager::readParkedHistory() {
  engine::KeyValueStore& kv = store();
  if (!kv.hasKey(Key::CurrentHistory)) return std::nullopt;
  VaroHistory history;
  std::string error;
  if (readHistory(kv.getString(Key::CurrentHistory), history, &error)) return history;
  reportDamaged(Key::CurrentHistory, faultOf(*kv.getStoredValue(Key::CurrentHistory), error));
  return std::nullopt;
}

std::optional<VaroHistory> VaroHistoryManager::readLiveHistory() {
  engine::KeyValueStore& kv = store();
  if (!kv.hasKey(Key::LiveHistory)) return std::nullopt;
  VaroHistory history;
  std::string error;
  if (readHistory(kv.getString(Key::LiveHistory), history, &error)) return history;
  const StoredValue value = *kv.getStoredValue(Key::LiveHistory);
  reportDamaged(Key::LiveHistory, faultOf(value, error));
  // Kept now: the start that follows deletes the key (deleteDamagedLiveHistory).
  if (worthKeeping(value, readsAsShoe)) keepAside(Key::LiveHistory, value);
  return std::nullopt;
}

bool VaroHistoryManager::deleteDamagedLiveHistory() {
  if (!setAsideDamagedShoe(Key::LiveHistory)) return false;
  if (store().deleteKey(Key::LiveHistory)) return true;
  engine::Log::error("the store refused to delete " + std::string(Key::LiveHistory));
  return false;
}

bool VaroHistoryManager::deleteParkedHistory() {
  if (!setAsideDamagedShoe(Key::CurrentHistory)) return false;
  if (store().deleteKey(Key::CurrentHistory)) return true;
  engine::Log::error("the store refused to delete " + std::string(Key::CurrentHistory));
  return false;
}

bool VaroHistoryManager::isHistoryKey(std::string_view key) {
  for (const std::string_view own :
       {Key::VaroHistory, Key::CurrentHistory, Key::LiveHistory, Key::HistoryNumber}) {
    if (key == own) return true;
    if (key.starts_with(own) && key.substr(own.size()).starts_with(kDamagedSuffix)) return true;
  }
  return false;
}

VaroHistoryManager::Damage VaroHistoryManager::damageFound() {
  return damage;
}

void VaroHistoryManager::damageTold() {
  damage = Damage::kTold;
}

void VaroHistoryManager::resetForTests() {
  damage = Damage::kNone;
  HistoryListCache::clear();
}

}  // namespace history
