// The store object: the current shoe hand by hand, saving shoes and the
// list's changes, refused writes, stored values that do not read, the
// parked shoe and reloading.

#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"

using DefineManager::PrefsKey;

using history::LocalDateTime;
using history::VaroHistory;
using history::VaroHistoryData;
using history::VaroHistoryManager;
using history::VaroHistoryMarkType;
using testing::HasSubstr;

namespace {

// An in-memory store that refuses the writes the test says.
class RefusingStore : public engine::MemoryKeyValueStore {
 public:
  // Accepts every key until a test swaps in its own predicate. Assigning a fresh RefusingStore to
  // the fixture's store brings this default back along with an empty store.
  std::function<bool(std::string_view key)> refuses = [](std::string_view) { return false; };

  // The predicate is asked first, so a refused write returns false without reaching the base class
  // and the old value stays as it was.
  bool setString(std::string_view key, std::string_view value) override {
    return !refuses(key) && MemoryKeyValueStore::setString(key, value);
  }
  bool deleteKey(std::string_view key) override {
    return !refuses(key) && MemoryKeyValueStore::deleteKey(key);
  }
  // Values written with their kind ask the same predicate as strings, so a refusal for a key holds
  // whichever of the two calls makes the write.
  bool setStoredValue(std::string_view key, const StoredValue& value) override {
    return !refuses(key) && MemoryKeyValueStore::setStoredValue(key, value);
  }
  // Every string value by key, to compare the whole store.
  std::map<std::string, std::string> strings(std::initializer_list<std::string> keys) const {
    // A missing key gets no entry instead of an empty string, so a comparison tells "never
    // written" from "written as empty". Asked for two keys of which one is stored, it returns a
    // map of one.
    std::map<std::string, std::string> out;
    for (const std::string& key : keys)
      if (hasKey(key)) out[key] = getString(key);
    return out;
  }
};

// Gives each test its own empty store, reached through the global engine::Services, so a second
// VaroHistoryManager built in a test stands for a restarted program: what it lists must come from
// the stored text.
class VaroHistoryManagerTest : public ::testing::Test {
 protected:
  VaroHistoryManagerTest() {
    engine::Services::setKeyValueStore(&store);
    // The sink writes into this object's log list, so the one it replaces is remembered and put
    // back in the destructor, before the members the lambda uses are destroyed.
    _previousSink = engine::Log::setSink(
        [this](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
  }
  ~VaroHistoryManagerTest() override {
    engine::Log::setSink(_previousSink);
    engine::Services::setKeyValueStore(nullptr);
  }

  // The same arguments give an equal shoe each time, creation time included, so tests can call it
  // again for the expected value. The first flag alternates and the mark type runs 0, 1, 2, 0 with
  // the hand's index.
  static VaroHistory shoe(const std::string& title, int hands) {
    VaroHistory history;
    history.setTitle(title);
    history.setCreationTime({2020, 1, 2, 3, 4, 5});
    for (int i = 0; i < hands; ++i)
      history.Results().push_back(
          {i % 2 == 0, false, true, false, static_cast<VaroHistoryMarkType>(i % 3)});
    return history;
  }
  // Titles number the shoes from "No. 1", which shows which one an operation removed or moved.
  // Hands run from 1 to 5 and start over: the fifth shoe has 5, the sixth has 1.
  static std::vector<VaroHistory> shoes(int count) {
    std::vector<VaroHistory> list;
    for (int i = 0; i < count; ++i) list.push_back(shoe("No. " + std::to_string(i + 1), 1 + i % 5));
    return list;
  }
  // Enters one complete hand as the controller does: flags, then the result.
  static void enter(VaroHistoryManager& manager, VaroHistoryData hand) {
    // The mark type has to come last because it completes the hand; flags set without it stay
    // pending and are not counted.
    manager.insertDataIsPlayerPair(hand.PlayerPair);
    manager.insertDataIsBankerPair(hand.BankerPair);
    manager.insertDataIsNatural(hand.Natural);
    manager.insertDataIsWin(hand.Win);
    manager.insertDataIsMarkType(hand.MarkType);
  }
  // Reads the raw text past any manager, to check what was written and not what an object holds in
  // memory.
  std::string stored() const { return store.getString(PrefsKey::VaroHistory); }

  RefusingStore store;
  engine::World world;  // for the localized title and memo
  std::vector<std::string> logged;

 private:
  engine::Log::Sink _previousSink;
};

TEST_F(VaroHistoryManagerTest, StartsWithABlankShoeAndTheStoredList) {
  VaroHistoryManager empty;
  EXPECT_TRUE(empty.Histories().empty());
  EXPECT_EQ(empty.resultCount(), 0);
  EXPECT_FALSE(empty.checkNeedSave());
  // Results holds one blank hand although resultCount is 0, so the size of Results cannot serve as
  // the number of hands in a new shoe.
  EXPECT_EQ(empty.CurrentHistory().Results(), std::vector<VaroHistoryData>(1));
  EXPECT_TRUE(empty.CurrentHistory().CreationTime().isValid());

  store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes(3)));
  VaroHistoryManager loaded;
  EXPECT_EQ(loaded.Histories(), shoes(3));
  EXPECT_EQ(loaded.historyListCount(), 3);
}

TEST_F(VaroHistoryManagerTest, HandsAreEnteredAndUndone) {
  VaroHistoryManager manager;
  const VaroHistoryData tie{true, true, true, false, VaroHistoryMarkType::Tie};
  const VaroHistoryData banker{false, false, false, true, VaroHistoryMarkType::Banker};
  enter(manager, tie);
  enter(manager, banker);
  EXPECT_EQ(manager.resultCount(), 2);
  EXPECT_EQ(manager.CurrentHistory().Results(), (std::vector<VaroHistoryData>{tie, banker}));
  manager.deleteResultData();
  EXPECT_EQ(manager.CurrentHistory().Results(), (std::vector<VaroHistoryData>{tie}));
  // The second undo empties the shoe and the third must do nothing, leaving the count at 0 and not
  // below it.
  manager.deleteResultData();
  manager.deleteResultData();  // nothing left to undo
  EXPECT_EQ(manager.resultCount(), 0);
  EXPECT_FALSE(manager.checkNeedSave());
  // A shoe without a complete hand is not saved, and the refused save does not even create the
  // key.
  EXPECT_FALSE(manager.addData(1));
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));

  // Replacing the current shoe takes its hand count along: 4 hands here, with the next one entered
  // after them.
  manager.setCurrentHistory(shoe("parked", 4));
  EXPECT_EQ(manager.resultCount(), 4);
  enter(manager, tie);
  EXPECT_EQ(manager.CurrentHistory().Results().back(), tie);
}

TEST_F(VaroHistoryManagerTest, AddDataSavesTheShoeUnderItsNumberOnce) {
  store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes(2)));
  VaroHistoryManager manager;
  enter(manager, {true, true, true, false, VaroHistoryMarkType::Tie});
  // A flag of a hand not yet given its result is no hand.
  manager.insertDataIsWin(true);
  // Taken after the manager was built and just before the save, so a creation time older than the
  // addData call fails. Equal times pass, since both can fall within the same second.
  const LocalDateTime before = LocalDateTime::now();
  ASSERT_TRUE(manager.addData(1234));
  ASSERT_EQ(manager.Histories().size(), 3u);
  const VaroHistory& saved = manager.Histories().back();
  // The number is grouped by thousands in the title, so 1234 becomes "1,234".
  EXPECT_EQ(saved.Title(), "Shoe 1,234");
  EXPECT_EQ(saved.Memo(), "Memo");
  EXPECT_GE(saved.CreationTime(), before);
  // Only the tie is saved; the pending win flag neither adds a hand nor changes the one before it.
  EXPECT_EQ(saved.Results(),
            (std::vector<VaroHistoryData>{{true, true, true, false, VaroHistoryMarkType::Tie}}));
  EXPECT_EQ(stored(), history::writeHistories(manager.Histories()));
  EXPECT_EQ(VaroHistoryManager().Histories(), manager.Histories());

  EXPECT_FALSE(manager.addData(1235));  // one shoe per object
  EXPECT_EQ(manager.Histories().size(), 3u);
}

TEST_F(VaroHistoryManagerTest, TheOldestShoesGoPastOneThousand) {
  store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes(1000)));
  VaroHistoryManager manager;
  enter(manager, {});
  ASSERT_TRUE(manager.addData(1001));
  // 1000 stored shoes and the new one make 1001, so "No. 1" is dropped from the front and "No. 2"
  // leads the list. The new shoe is copied from the manager because its creation time cannot be
  // known beforehand.
  std::vector<VaroHistory> expected = shoes(1000);
  expected.erase(expected.begin());
  expected.push_back(manager.Histories().back());
  EXPECT_EQ(manager.Histories(), expected);
  EXPECT_EQ(VaroHistoryManager().Histories(), expected);
  // The list is back at its count, and still this object adds no second shoe.
  EXPECT_FALSE(manager.addData(1002));
  EXPECT_EQ(VaroHistoryManager().Histories().size(), 1000u);
}

TEST_F(VaroHistoryManagerTest, EditsAndDeletionsAreWrittenAtOnceAndIndexesChecked) {
  store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes(3)));
  VaroHistoryManager manager;
  const std::string before = stored();
  // One below the range, the first index past three shoes, and one far outside. Each must leave
  // the list in memory and the stored text unchanged.
  for (int index : {-1, 3, 1000}) {
    EXPECT_FALSE(manager.saveHistoryInfoAt(index, shoe("x", 1))) << index;
    EXPECT_FALSE(manager.deleteVaroHistory(index)) << index;
  }
  EXPECT_EQ(manager.Histories(), shoes(3));
  EXPECT_EQ(manager.historyListCount(), 3);
  EXPECT_EQ(stored(), before);
  EXPECT_THAT(logged, testing::Contains(HasSubstr("no saved shoe 3")));

  // The edit at index 1 moves to index 0 once the first shoe is deleted, so the list left is the
  // renamed shoe followed by "No. 3". A new manager sees both changes without a separate save
  // call.
  ASSERT_TRUE(manager.saveHistoryInfoAt(1, shoe("renamed", 2)));
  ASSERT_TRUE(manager.deleteVaroHistory(0));
  EXPECT_EQ(manager.historyListCount(), 2);
  const std::vector<VaroHistory> expected = {shoe("renamed", 2), shoes(3)[2]};
  EXPECT_EQ(manager.Histories(), expected);
  EXPECT_EQ(VaroHistoryManager().Histories(), expected);

  ASSERT_TRUE(manager.deleteAllData());
  EXPECT_TRUE(manager.Histories().empty());
  // Deleting everything removes the key itself, where saving an empty list would leave "[]"
  // behind.
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
  EXPECT_TRUE(VaroHistoryManager().Histories().empty());
}

TEST_F(VaroHistoryManagerTest, ARefusedWriteIsAFailureAndTheNextWriteCarriesTheShoe) {
  VaroHistoryManager manager;
  enter(manager, {});
  store.refuses = [](std::string_view) { return true; };
  EXPECT_FALSE(manager.addData(1));
  EXPECT_FALSE(store.hasKey(PrefsKey::VaroHistory));
  // The shoe joins the list before the write and is not taken out when that fails, so memory can
  // be ahead of the store after a false result.
  ASSERT_EQ(manager.Histories().size(), 1u);  // still in memory
  EXPECT_FALSE(manager.deleteAllData());

  store.refuses = [](std::string_view) { return false; };
  VaroHistoryManager again;
  enter(again, {});
  ASSERT_TRUE(again.addData(1));
  store.refuses = [](std::string_view) { return true; };
  // The refused edit stays in this object's list. saveHistoriesData then writes the whole list,
  // which brings the new title to the store without repeating the edit.
  EXPECT_FALSE(again.saveHistoryInfoAt(0, shoe("renamed", 1)));
  store.refuses = [](std::string_view) { return false; };
  ASSERT_TRUE(again.saveHistoriesData());
  EXPECT_EQ(VaroHistoryManager().Histories().at(0).Title(), "renamed");
}

// Texts under "VaroHistory" that are not the stored form.
const char* const kDamaged[] = {
    "not json",
    "[{\"Title\":\"a\"}]",
    "[{\"Title\":\"T\",\"Memo\":\"M\",\"CreationTime\":\"03/07/2019 21:05:09\",\"Results\":"
    "[{\"Win\":true,\"PlayerPair\":true,\"BankerPair\":true,\"Natural\":false,\"MarkType\":3}]}]",
    "[{\"Title\":\"T\",\"Memo\":\"M\",\"CreationTime\":\"13/07/2019 21:05:09\",\"Results\":[]}]",
    "[{\"Title\":\"T\",\"Memo\":\"M\",\"CreationTime\":\"03/07/2019 21:05:09\",\"Resu",
    "[\"\xff\"]",
};

// The samples fail at different depths: no JSON at all, missing fields, a mark type of 3, a date
// starting with 13, text cut off midway and a byte that is not valid UTF-8. In each case the list
// loads as empty, with no shoes rescued from part of the text.
TEST_F(VaroHistoryManagerTest, AnUnreadableListIsKeptByteForByteBeforeTheFirstWrite) {
  for (const char* damaged : kDamaged) {
    // Assigned in place, so the pointer held by engine::Services stays valid while contents and
    // predicate start anew for each sample.
    store = RefusingStore();
    store.setString(PrefsKey::VaroHistory, damaged);
    VaroHistoryManager manager;
    EXPECT_TRUE(manager.Histories().empty()) << damaged;
    // Loading writes nothing.
    EXPECT_EQ(store.strings({PrefsKey::VaroHistory, "VaroHistory.damaged"}),
              (std::map<std::string, std::string>{{PrefsKey::VaroHistory, damaged}}));
    enter(manager, {});
    ASSERT_TRUE(manager.addData(1)) << damaged;
    EXPECT_EQ(store.getString("VaroHistory.damaged"), damaged);
    EXPECT_EQ(VaroHistoryManager().Histories(), manager.Histories()) << damaged;
  }
  EXPECT_THAT(logged, testing::Contains(HasSubstr("VaroHistory does not read (at byte")));
}

TEST_F(VaroHistoryManagerTest, BackupsOfOtherBytesAreNeverReplaced) {
  store.setString("VaroHistory.damaged", "older damage");
  store.setString(PrefsKey::VaroHistory, "new damage");
  VaroHistoryManager first;
  // Built before the first manager deletes the list, so it still carries the duty to keep the
  // damaged text although the key is gone by the time it saves.
  VaroHistoryManager second;  // loaded the same damaged text
  ASSERT_TRUE(first.deleteAllData());
  EXPECT_EQ(store.getString("VaroHistory.damaged"), "older damage");
  // The plain backup name is taken by other bytes, so the copy goes to the next free number,
  // starting at 2.
  EXPECT_EQ(store.getString("VaroHistory.damaged.2"), "new damage");
  // The same bytes kept again need no second copy.
  ASSERT_TRUE(second.saveHistoriesData());
  EXPECT_FALSE(store.hasKey("VaroHistory.damaged.3"));
  // The second manager's list is empty, and saving it writes an empty list and not a missing key.
  EXPECT_EQ(stored(), "[]");
}

TEST_F(VaroHistoryManagerTest, AnUnreadableListIsNotReplacedWhenItCannotBeKept) {
  store.setString(PrefsKey::VaroHistory, "damage");
  VaroHistoryManager manager;
  // Only backup keys are refused while the main key stays writable. A failed addData therefore
  // proves that the list is not overwritten until its backup has succeeded.
  store.refuses = [](std::string_view key) { return key.find(".damaged") != key.npos; };
  enter(manager, {});
  EXPECT_FALSE(manager.addData(1));
  EXPECT_FALSE(manager.deleteAllData());
  EXPECT_EQ(stored(), "damage");
  store.refuses = [](std::string_view) { return false; };
  // The failed backup is not forgotten: the next save tries it again, and succeeds now that the
  // store accepts the key.
  ASSERT_TRUE(manager.saveHistoriesData());
  EXPECT_EQ(store.getString("VaroHistory.damaged"), "damage");
}

TEST_F(VaroHistoryManagerTest, TheParkedShoeIsWrittenReadAndDeleted) {
  EXPECT_FALSE(VaroHistoryManager::readParkedHistory());
  const VaroHistory parked = shoe("current", 7);
  ASSERT_TRUE(VaroHistoryManager::parkCurrentHistory(parked));
  // The parked shoe is stored as a single shoe, not as a list of one, under a key apart from the
  // saved list.
  EXPECT_EQ(store.getString(PrefsKey::CurrentHistory), history::writeHistory(parked));
  EXPECT_EQ(VaroHistoryManager::readParkedHistory(), parked);
  ASSERT_TRUE(VaroHistoryManager::deleteParkedHistory());
  EXPECT_FALSE(store.hasKey(PrefsKey::CurrentHistory));
  store.refuses = [](std::string_view) { return true; };
  EXPECT_FALSE(VaroHistoryManager::parkCurrentHistory(parked));
}

TEST_F(VaroHistoryManagerTest, AnUnreadableParkedShoeIsKeptAsideBeforeItGoes) {
  store.setString(PrefsKey::CurrentHistory, "{\"Title\":");
  EXPECT_FALSE(VaroHistoryManager::readParkedHistory());
  // Reading only reports failure and leaves the text in place; the copy is made by the call that
  // would destroy it, here the deletion.
  EXPECT_EQ(store.getString(PrefsKey::CurrentHistory), "{\"Title\":");
  ASSERT_TRUE(VaroHistoryManager::deleteParkedHistory());
  EXPECT_EQ(store.getString("CurrentHistory.damaged"), "{\"Title\":");
  EXPECT_FALSE(store.hasKey(PrefsKey::CurrentHistory));

  // Valid JSON, but a list where a single shoe is expected, so it counts as unreadable. The first
  // backup name already holds other bytes, which sends this copy to ".damaged.2" when parking
  // overwrites the key.
  store.setString(PrefsKey::CurrentHistory, "[]");
  ASSERT_TRUE(VaroHistoryManager::parkCurrentHistory(shoe("current", 1)));
  EXPECT_EQ(store.getString("CurrentHistory.damaged.2"), "[]");
  EXPECT_EQ(VaroHistoryManager::readParkedHistory(), shoe("current", 1));
}

TEST_F(VaroHistoryManagerTest, AReloadFollowsTheStoredText) {
  VaroHistoryManager manager;
  enter(manager, {});
  ASSERT_TRUE(manager.addData(1));
  const std::vector<VaroHistory> saved = manager.Histories();
  EXPECT_EQ(VaroHistoryManager().Histories(), saved);
  // Other bytes in the store are read afresh, even in another store.
  store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes(2)));
  EXPECT_EQ(VaroHistoryManager().Histories(), shoes(2));
  RefusingStore other;
  other.setString(PrefsKey::VaroHistory, history::writeHistories(saved));
  engine::Services::setKeyValueStore(&other);
  EXPECT_EQ(VaroHistoryManager().Histories(), saved);
  other.setString(PrefsKey::VaroHistory, "damaged");
  EXPECT_TRUE(VaroHistoryManager().Histories().empty());
  // Needed before the local store goes out of scope, or engine::Services would be left pointing at
  // a destroyed object.
  engine::Services::setKeyValueStore(&store);
}

// Values of other kinds (another SQLite tool may store the same bytes as a
// BLOB) read as "": they are kept with their kind before any write to their
// key, and each damaged value gets a backup of its own.
TEST_F(VaroHistoryManagerTest, UnreadableValuesOfEveryKindAreKeptWithTheirKind) {
  using Stored = engine::KeyValueStore::StoredValue;
  using Type = Stored::Type;
  // The first value holds the bytes of a proper list and still does not read, because its kind is
  // not text. The second is an empty blob, which must not be mistaken for a missing value.
  const Stored values[] = {
      {.type = Type::kBlob, .bytes = history::writeHistories(shoes(10))},
      {.type = Type::kBlob},
      {.type = Type::kInteger, .integer = 42},
      {.type = Type::kReal, .real = 2.5},
  };
  for (const Stored& value : values) {
    SCOPED_TRACE(static_cast<int>(value.type));
    store = RefusingStore();
    store.setStoredValue(PrefsKey::VaroHistory, value);
    store.setStoredValue(PrefsKey::CurrentHistory, value);
    VaroHistoryManager manager;
    EXPECT_TRUE(manager.Histories().empty());
    EXPECT_FALSE(VaroHistoryManager::readParkedHistory());
    enter(manager, {});
    ASSERT_TRUE(manager.addData(1));
    ASSERT_TRUE(VaroHistoryManager::parkCurrentHistory(shoe("parked", 2)));
    EXPECT_EQ(store.getStoredValue("VaroHistory.damaged"), value);
    EXPECT_EQ(store.getStoredValue("CurrentHistory.damaged"), value);
    EXPECT_EQ(manager.Histories().size(), 1u);
  }

  store = RefusingStore();
  // Unlike the parked shoe, a live shoe that does not read is backed up by the read itself, as no
  // manager writes here. The third text equals the first, so it finds its copy already in
  // ".damaged" and needs no third key.
  for (const char* live : {"{", "{\"Title\":1}", "{"}) {
    store.setString(PrefsKey::LiveHistory, live);
    EXPECT_FALSE(VaroHistoryManager::readLiveHistory());
  }
  EXPECT_EQ(store.getString("LiveHistory.damaged"), "{");
  EXPECT_EQ(store.getString("LiveHistory.damaged.2"), "{\"Title\":1}");
  EXPECT_FALSE(store.hasKey("LiveHistory.damaged.3")) << "the same value is kept once";
}

// Runs without the fixture, as the answer depends on the key's name alone and needs no store.
TEST(VaroHistoryKeys, TheStoreKnowsItsOwnKeys) {
  for (const char* key : {PrefsKey::VaroHistory, PrefsKey::CurrentHistory, PrefsKey::LiveHistory,
                          PrefsKey::HistoryNumber, "VaroHistory.damaged", "VaroHistory.damaged.2",
                          "CurrentHistory.damaged"})
    EXPECT_TRUE(VaroHistoryManager::isHistoryKey(key)) << key;
  // A known key as a mere prefix is not enough, and case matters: "VaroHistoryX" and "varohistory"
  // are both turned down.
  for (const char* key : {"", "VaroHistoryX", "MarkingColor", "History", "varohistory"})
    EXPECT_FALSE(VaroHistoryManager::isHistoryKey(key)) << key;
}

}  // namespace
