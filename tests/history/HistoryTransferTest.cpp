// The saved shoes' export and import rules over the memory store: the stored
// bytes round trip, the append and numbering rules, files and stored lists
// that do not read, the limits, and a batch the store does not keep.

#include "history/HistoryTransfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/HeldBatchStore.h"
#include "engine/MemoryKeyValueStore.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"

using DefineManager::PrefsKey;
using history::HistoryTransfer;
using history::VaroHistory;
using history::VaroHistoryMarkType;
using testing::HasSubstr;
using Outcome = HistoryTransfer::Import::Outcome;

namespace {

// Everything in a shoe follows from its index, so two calls with the same arguments give equal
// lists and a test can rebuild its expected value instead of keeping a copy. Odd indexes get a
// memo with multi-byte text, quotes and a newline, so the text escaping is exercised as well.
std::vector<VaroHistory> shoes(int count, const std::string& prefix, int hands = 2) {
  std::vector<VaroHistory> list;
  for (int i = 0; i < count; ++i) {
    VaroHistory shoe;
    shoe.setTitle(prefix + " " + std::to_string(i + 1));
    shoe.setMemo(i % 2 ? "\xe7\x89\x8c \"memo\"\n" : "");
    // The remainders keep the time valid for any count: index 1002 gives April 23 and second 42.
    // Without them a list of a thousand shoes would run past the end of the month.
    EXPECT_TRUE(shoe.setCreationTime({2021, 4, 1 + i % 28, 9, 30, i % 60}));
    // The flags and the mark change with different periods over hand and shoe, so a lost, swapped
    // or reordered hand makes the lists unequal. Zero hands leaves Results empty.
    for (int h = 0; h < hands; ++h)
      shoe.Results().push_back({h % 2 == 0, h % 3 == 0, i % 2 == 0, false,
                                static_cast<VaroHistoryMarkType>((h + i) % 3)});
    list.push_back(std::move(shoe));
  }
  return list;
}

// Seeds a store with the list's text and the number.
void seed(engine::KeyValueStore& store, const std::optional<std::string>& list,
          std::optional<std::int64_t> number) {
  // An absent argument leaves its key unset, which is a different case from an empty list or a
  // zero. A failed ASSERT returns from this helper only; the calling test carries on.
  if (list) ASSERT_TRUE(store.setString(PrefsKey::VaroHistory, *list));
  if (number) ASSERT_TRUE(store.setInt(PrefsKey::HistoryNumber, *number));
}

// Reads the file's text and imports it as the callers do; the plan's batch is committed.
HistoryTransfer::Import importText(engine::KeyValueStore& store, const std::string& text,
                                   const std::string& source = "shoes.json") {
  std::vector<VaroHistory> read;
  std::string error;
  // EXPECT is used because an ASSERT does not compile in a function that returns a value. After a
  // failed read the import still runs, with whatever the list holds.
  EXPECT_TRUE(HistoryTransfer::readFile(text, source, read, error)) << error;
  HistoryTransfer::Import plan = HistoryTransfer::prepareImport(store, std::move(read), source);
  // Planning and writing are separate steps, and the store changes only here. Plans with another
  // outcome are returned uncommitted. The tests read the store straight after this call, so they
  // count on the memory store applying the batch at once.
  if (plan.outcome == Outcome::kReady) store.commitBatch(plan.batch());
  return plan;
}

// Goes through the codec rather than comparing text, so tests can check single shoes and their
// order in the saved list.
std::vector<VaroHistory> stored(const engine::KeyValueStore& store) {
  std::vector<VaroHistory> list;
  std::string error;
  EXPECT_TRUE(history::readHistories(store.getString(PrefsKey::VaroHistory), list, &error))
      << error;
  return list;
}

TEST(HistoryTransfer, AnExportImportedIntoAnEmptyStoreGivesTheSameBytesAndNumber) {
  engine::MemoryKeyValueStore from, into;
  // Spaced text that reads is exported as it is, not written anew.
  std::string spaced = history::writeHistories(shoes(3, "No."));
  // The blanks go right after the opening bracket, where JSON allows them. The text still reads as
  // the same three shoes but differs from what writeHistories gives.
  spaced.insert(1, " \n ");
  seed(from, spaced, 3);
  const HistoryTransfer::Export file = HistoryTransfer::exportFrom(from);
  ASSERT_TRUE(file.ok) << file.error;
  EXPECT_EQ(file.text, spaced);
  EXPECT_EQ(file.shoes, 3u);

  const HistoryTransfer::Import plan = importText(into, file.text);
  EXPECT_EQ(plan.outcome, Outcome::kReady);
  EXPECT_EQ(plan.message, "imported 3 shoes from shoes.json; 3 shoes saved");
  // The import writes the list anew, so the blanks of the file are gone here although the export
  // kept them. The target store had no number, so counting starts from nothing and three shoes
  // give 3.
  EXPECT_EQ(into.getString(PrefsKey::VaroHistory), history::writeHistories(shoes(3, "No.")));
  EXPECT_EQ(into.getInt(PrefsKey::HistoryNumber), 3);
  EXPECT_EQ(HistoryTransfer::exportFrom(into).text, history::writeHistories(shoes(3, "No.")));
}

// A list that was never saved is not a damaged one: the export succeeds, and its text is one that
// readFile accepts as a list without shoes.
TEST(HistoryTransfer, AStoreWithoutShoesExportsAnEmptyList) {
  engine::MemoryKeyValueStore store;
  const HistoryTransfer::Export file = HistoryTransfer::exportFrom(store);
  EXPECT_TRUE(file.ok);
  EXPECT_EQ(file.text, "[]");
  EXPECT_EQ(file.shoes, 0u);
}

// Shoes are appended unchanged: a file imported twice is there twice, and
// the number moves on by every shoe of each import, wrapping past 2147483646.
TEST(HistoryTransfer, ImportsAppendDuplicatesAndMoveTheNumberOn) {
  const std::vector<VaroHistory> saved = shoes(2, "Saved");
  const std::vector<VaroHistory> added = shoes(3, "Added", 99);
  struct Case {
    std::optional<std::int64_t> number;
    std::int64_t afterOne, afterTwo;
  };
  // Each import adds 3, and a sum outside the range is brought back by 2147483646. So 2147483645 +
  // 3 = 2147483648 becomes 2, then 5. A negative start is brought up the same way: -5 + 3 = -2
  // becomes 2147483644, and 3 more gives 2147483647, which becomes 1.
  const Case cases[] = {{std::nullopt, 3, 6}, {7, 10, 13}, {2147483645, 2, 5}, {-5, 2147483644, 1}};
  for (const Case& c : cases) {
    engine::MemoryKeyValueStore store;
    seed(store, history::writeHistories(saved), c.number);
    const std::string file = history::writeHistories(added);
    importText(store, file);
    // The -1 only labels the case without a number in a failure message; it is never stored.
    EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), c.afterOne) << c.number.value_or(-1);
    const HistoryTransfer::Import again = importText(store, file);
    EXPECT_EQ(again.message, "imported 3 shoes from shoes.json; 8 shoes saved");
    EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), c.afterTwo) << c.number.value_or(-1);
    // The order matters as much as the count: the 2 saved shoes first, then the 3 added ones twice
    // over, 8 in all.
    std::vector<VaroHistory> expected = saved;
    for (int i = 0; i < 2; ++i) expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(stored(store), expected);
  }
}

// 999 saved and 3 added make 1002, two over the cap of 1000. The cut is made at the front of the
// list, so saved[0] and saved[1] go and saved[2] becomes the first.
TEST(HistoryTransfer, ImportBeyondTheCapDropsTheOldest) {
  engine::MemoryKeyValueStore store;
  const std::vector<VaroHistory> saved = shoes(999, "Saved", 1);
  const std::vector<VaroHistory> added = shoes(3, "Added", 1);
  seed(store, history::writeHistories(saved), 999);
  const HistoryTransfer::Import plan = importText(store, history::writeHistories(added));
  EXPECT_EQ(plan.dropped, 2u);
  EXPECT_EQ(plan.message,
            "imported 3 shoes from shoes.json; 1000 shoes saved (the 2 oldest dropped)");
  const std::vector<VaroHistory> list = stored(store);
  ASSERT_EQ(list.size(), 1000u);
  EXPECT_EQ(list.front(), saved[2]);
  EXPECT_EQ(list.back(), added.back());
  // Dropped shoes still count: 999 + 3 = 1002, although the list holds 1000.
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 1002);
}

// The cap applies to the file's own shoes too. Of 1003, the first three never reach the store, yet
// the number moves on by all 1003.
TEST(HistoryTransfer, AFileOfMoreThanTheCapKeepsItsNewestShoes) {
  engine::MemoryKeyValueStore store;
  const std::vector<VaroHistory> added = shoes(1003, "Added", 0);
  const HistoryTransfer::Import plan = importText(store, history::writeHistories(added));
  EXPECT_EQ(plan.dropped, 3u);
  const std::vector<VaroHistory> list = stored(store);
  ASSERT_EQ(list.size(), 1000u);
  EXPECT_EQ(list.front(), added[3]);
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 1003);
}

TEST(HistoryTransfer, FilesThatDoNotReadNameTheFaultAndTheSource) {
  const std::string good = history::writeHistories(shoes(2, "Good"));
  struct Case {
    std::string text;
    const char* says;
  };
  // The cases differ in where reading stops: text that is no JSON, no text, a list cut in half,
  // valid JSON that is a lone shoe, a key given twice, and a doubled byte-order mark. The cut list
  // names no position, since that depends on the length of the written text.
  const Case cases[] = {
      {"Title,Memo\nNo. 1,memo\n", "at byte 0"},
      {"", "at byte 0"},
      {good.substr(0, good.size() / 2), "at byte"},
      {history::writeHistory(shoes(1, "One")[0]), "expected an array"},
      {"[{\"Title\":\"a\",\"Memo\":\"\",\"CreationTime\":\"01/01/2020 00:00:00\",\"Results\":[],"
       "\"Title\":\"b\"}]",
       "Title"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" + good, "at byte 0"},
  };
  for (const Case& c : cases) {
    // The list starts out filled so that a failed read which cleared or partly filled it would
    // show.
    std::vector<VaroHistory> list = shoes(1, "Before");
    std::string error;
    EXPECT_FALSE(HistoryTransfer::readFile(c.text, "picked.json", list, error)) << c.text;
    EXPECT_THAT(error, testing::StartsWith("picked.json is not a history file: ")) << c.text;
    EXPECT_THAT(error, HasSubstr(c.says)) << c.text;
    EXPECT_THAT(error, testing::EndsWith("; nothing imported")) << c.text;
    EXPECT_EQ(list, shoes(1, "Before")) << c.text;
  }
  std::vector<VaroHistory> list;
  std::string error;
  // One leading byte-order mark is skipped; only the second one made the last case above fail.
  EXPECT_TRUE(HistoryTransfer::readFile("\xEF\xBB\xBF" + good, "marked.json", list, error))
      << error;
  EXPECT_EQ(list, shoes(2, "Good"));
}

TEST(HistoryTransfer, TheSizeLimitIsSixtyFourMegabytes) {
  // An empty result means the size is accepted, and the limit itself still is. The size below is
  // 65 * 1048576 = 68157440 bytes, which the message gives in whole megabytes.
  EXPECT_EQ(HistoryTransfer::checkSize("a.json", HistoryTransfer::kMaxFileBytes), "");
  EXPECT_EQ(HistoryTransfer::checkSize("a.json", std::int64_t{65} << 20),
            "a.json is 65 MB, too big for a history file");
}

TEST(HistoryTransfer, AFileWithoutShoesWritesNothingAndSaysSo) {
  engine::MemoryKeyValueStore store;
  seed(store, history::writeHistories(shoes(2, "Saved")), 2);
  // An empty list reads without error, so it is the plan and not readFile that turns it away. The
  // batch stays empty and the number stays at 2.
  const HistoryTransfer::Import plan = importText(store, "[]", "empty.json");
  EXPECT_EQ(plan.outcome, Outcome::kNothing);
  EXPECT_EQ(plan.message, "empty.json holds no shoes; nothing imported, 2 shoes saved");
  EXPECT_TRUE(plan.batch().empty());
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 2);
}

TEST(HistoryTransfer, DamagedSavedShoesAreNeitherExportedNorImportedInto) {
  engine::MemoryKeyValueStore store;
  // Cut off after a key, so the text is no complete JSON.
  const std::string damaged = "[{\"Title\":\"No. 1\",\"Memo\"";
  seed(store, damaged, 4);
  const HistoryTransfer::Export file = HistoryTransfer::exportFrom(store);
  EXPECT_FALSE(file.ok);
  EXPECT_EQ(file.text, "");
  EXPECT_THAT(file.error, HasSubstr("do not read"));
  EXPECT_THAT(file.error, testing::EndsWith("; nothing written"));

  const HistoryTransfer::Import plan =
      HistoryTransfer::prepareImport(store, shoes(1, "Added"), "added.json");
  EXPECT_EQ(plan.outcome, Outcome::kRefused);
  EXPECT_THAT(plan.message, testing::EndsWith("; nothing imported"));
  EXPECT_TRUE(plan.batch().empty());
  // The damaged text must survive byte for byte: an import that started a new list over it would
  // destroy what is still there.
  EXPECT_EQ(store.getString(PrefsKey::VaroHistory), damaged);
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 4);
}

// The list and the number are one batch: a store that does not keep it keeps neither.
TEST(HistoryTransfer, ABatchTheStoreDoesNotKeepLeavesListAndNumberAsTheyWere) {
  testing_support::HeldBatchStore store;
  const std::string before = history::writeHistories(shoes(2, "Saved"));
  seed(store, before, 2);
  std::vector<VaroHistory> read;
  std::string error;
  ASSERT_TRUE(
      HistoryTransfer::readFile(history::writeHistories(shoes(3, "Added")), "a", read, error));
  const HistoryTransfer::Import plan = HistoryTransfer::prepareImport(store, read, "a");
  ASSERT_EQ(plan.outcome, Outcome::kReady);
  EXPECT_EQ(plan.batch().writes().size(), 2u);
  // Holding starts after seeding, so only the import's batch is kept waiting. It is then released
  // as failed, and the ticket tells what became of it.
  store.holdBatches();
  const auto ticket = store.commitBatch(plan.batch());
  store.release(/*commit*/ false);
  EXPECT_EQ(store.batchState(ticket), engine::KeyValueStore::BatchState::kFailed);
  EXPECT_EQ(store.getString(PrefsKey::VaroHistory), before);
  EXPECT_EQ(store.getInt(PrefsKey::HistoryNumber), 2);
}

}  // namespace
