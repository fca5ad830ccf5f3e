#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"
#include "history/VaroHistory.h"
#include "history/VaroHistoryCodec.h"

namespace engine {
class KeyValueBatch;
}

namespace history {

// The store object of the shoe history: the current shoe being entered and
// the saved shoes, which it loads from the key-value store when made and
// writes back there at every change. Several may exist at once (the
// controller's and the history popups'); they stay in step because every
// change is written at once and repeated on the controller's object.
//
  // Stored values that do not read (not the JSON form of VaroHistoryCodec.h,
// or not text at all) are never overwritten: they are kept whole, of their
// kind and byte for byte, under "<key>.damaged" (or the first free of
// "<key>.damaged.2", ...) before the first write to their key, the list
// starts empty, and damageFound() says so: the store opens no alert, the
// caller that shows the run's alerts tells the user, once per run.
//
// Split by concern: VaroHistoryManager.cpp keeps the shoes in memory,
// VaroHistoryManagerStore.cpp reads and writes the key-value store.
class VaroHistoryManager {
 public:
  static constexpr int kMaxHistorys = 1000;

  // Its keys of the key-value store are DefineManager::PrefsKey's VaroHistory,
  // CurrentHistory, LiveHistory and HistoryNumber. LiveHistory is the shoe
  // being entered, written after every hand and removed once it is saved:
  // found at start, it is a shoe that a crash did not let us save.
  // A value that does not read is kept aside under its key + this.
  static constexpr std::string_view kDamagedSuffix = ".damaged";
  // Running numbers go from 1 to this and round again.
  static constexpr std::int64_t kNumberWrap = 2147483646;

  // A blank current shoe (one blank entry, no hand), then loadData().
  VaroHistoryManager();

  const std::vector<VaroHistory>& Histories() const { return *_arHistories; }
  const VaroHistory& CurrentHistory() const { return _cHistory; }
  // Also sets the hand count to the number of its Results.
  void setCurrentHistory(VaroHistory history);
  int resultCount() const { return _iResultCount; }
  int historyListCount() const { return _iHistoryListCount; }

  // Replaces the saved shoes with the stored ones (none when the key is
  // absent or its value does not read). Never writes.
  void loadData();

  // --- the current shoe, one hand at a time: the four flags, then the result
  void createVaroHistoryDataInstance();
  void insertDataIsPlayerPair(bool on);
  void insertDataIsBankerPair(bool on);
  void insertDataIsWin(bool on);
  void insertDataIsNatural(bool on);
  // Completes the hand.
  void insertDataIsMarkType(VaroHistoryMarkType type);
  // Undoes the last complete hand; nothing when there is none.
  void deleteResultData();
  bool checkNeedSave() const { return _iResultCount >= 1; }

  // --- the saved shoes. Each write returns false when the store refused it
  // (logged); the change stays in memory, so the next write carries it, and
  // the caller tells the user.

  // Saves the current shoe titled "<STR_NO> <number>" (number grouped as
  // 1,234) with memo STR_MEMO and the time now. False (nothing written) when
  // it has no hand or this object already added a shoe; false also when the
  // write failed: the shoe is then in Histories(), and saveHistoriesData()
  // tries the write again.
  bool addData(int numberOfHistory);
  // The same, but the list's write joins `batch` for the caller to commit
  // with the writes that belong to it; false when there is nothing to add.
  bool addData(int numberOfHistory, engine::KeyValueBatch& batch);
  // Drops the oldest shoes beyond kMaxHistorys and writes the list (or adds
  // its write to `batch`).
  bool saveHistoriesData(engine::KeyValueBatch* batch = nullptr);
  // Replaces the saved shoe at index (0 is the oldest) and writes the list;
  // an index out of range changes nothing and returns false (logged).
  bool saveHistoryInfoAt(int index, VaroHistory history);
  // Removes the saved shoe at index and writes the list; checked as above.
  bool deleteVaroHistory(int index);
  // Empties the list and deletes the stored key.
  bool deleteAllData();

  // --- the parked shoe ("CurrentHistory"), while a saved shoe is viewed
  // Writes the shoe under the key, replacing what is there.
  static bool parkCurrentHistory(const VaroHistory& history);
  // The parked shoe; nullopt when none is parked or it does not read (then
  // it stays, untouched, until deleteParkedHistory sets it aside).
  static std::optional<VaroHistory> readParkedHistory();
  static bool deleteParkedHistory();

  // The live shoe an earlier run left ("LiveHistory"); nullopt when there is
  // none or it does not read: it is then kept aside, as above, and the user
  // is told.
  static std::optional<VaroHistory> readLiveHistory();
  // Removes a live shoe that did not read, once it is kept aside; false (and
  // the key kept) when it could not be kept.
  static bool deleteDamagedLiveHistory();

  // Whether a key of the store is one of this store's (the keys above and
  // their backups): a write that the store reports failed later
  // (KeyValueStore::takeFailedWrites) means the history was not kept.
  static bool isHistoryKey(std::string_view key);

  // What the reads of this run found: kNone while every value read, kFound
  // once one did not (logged, kept as above), kTold once the caller has told
  // the user so (damageTold); a later damaged value is then not news.
  enum class Damage { kNone, kFound, kTold };
  static Damage damageFound();
  static void damageTold();

  // Forgets the run's state: the damage found and told, and the cached list.
  static void resetForTests();

 private:
  VaroHistoryData& entryToFill();
  // Puts the current shoe, titled, at the end of the list; no write.
  bool addShoe(int numberOfHistory);
  // Keeps an unreadable value of PrefsKey::VaroHistory aside before it is replaced.
  bool setAsideDamagedList();

  // Shared with the cache and other store objects until one changes it:
  // loading an unchanged history costs no copy.
  std::shared_ptr<std::vector<VaroHistory>> _arHistories =
      std::make_shared<std::vector<VaroHistory>>();
  // The list, made this object's own before a change.
  std::vector<VaroHistory>& ownHistories();
  VaroHistory _cHistory;
  int _iHistoryListCount = 0;
  int _iResultCount = 0;
  // This object's shoe is saved: it adds no other, even once old ones were dropped.
  bool _bAddedShoe = false;
  // The unreadable value loadData found under PrefsKey::VaroHistory, until it is kept aside.
  std::optional<engine::KeyValueStore::StoredValue> _damagedList;
};

}  // namespace history
