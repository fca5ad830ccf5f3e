// Behaviour every KeyValueStore must share, run against each implementation.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/MemoryKeyValueStore.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebStoreHarness.h"
#else
#include "platform/TempDir.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#endif

namespace {

using namespace std::string_literals;

// Runs the same operations against each store implementation and checks what reads back, both at
// once and after a reopen. A harness hides how a store is made: create() starts an empty one and
// must come before store(), and reopen() drops whatever lives outside the storage. The memory
// store has nothing to load again, so its reopen() does nothing and the later checks see the same
// object. Other harnesses may replace the object, so a reference from store() must be fetched
// again after create() or reopen(). The typed fixture holds one harness, and the case table feeds
// it operations with their expected results.
class MemoryHarness {
 public:
  void create() { store_ = std::make_unique<engine::MemoryKeyValueStore>(); }
  void reopen() {}
  engine::KeyValueStore& store() { return *store_; }

 private:
  std::unique_ptr<engine::KeyValueStore> store_;
};

#ifndef __EMSCRIPTEN__
class SqliteHarness {
 public:
  void create() {
    store_.reset();
    // The counter rises before it is used, giving store1.db, then store2.db, so each create()
    // starts on a new file and no case sees the keys of the one before.
    path_ = dir_.file("store" + std::to_string(++files_) + ".db");
    reopen();
  }
  // Closes the connection and opens the same file again, so what follows can
  // only see what reached the file.
  void reopen() {
    // Without this reset the old connection would still be open while the new one opens, since the
    // assignment below destroys the old store after open() has returned.
    store_.reset();
    std::string error;
    store_ = platform::SqliteKeyValueStore::open(path_, &error);
    ASSERT_NE(store_, nullptr) << error;
  }
  engine::KeyValueStore& store() { return *store_; }

 private:
  testing_support::TempDir dir_;
  std::string path_;
  int files_ = 0;
  // Declared after dir_ so that it is destroyed first: the connection closes before the directory
  // object goes.
  std::unique_ptr<engine::KeyValueStore> store_;
};
#endif

// number counts for kSetInt and text for kSetString; a delete uses the key alone.
struct Op {
  enum Kind { kSetInt, kSetString, kDelete };
  Kind kind;
  std::string key;
  std::int64_t number = 0;
  std::string text;
};
Op setInt(std::string key, std::int64_t value) {
  return {Op::kSetInt, std::move(key), value, {}};
}
Op setString(std::string key, std::string value) {
  return {Op::kSetString, std::move(key), 0, std::move(value)};
}
Op erase(std::string key) {
  return {Op::kDelete, std::move(key), 0, {}};
}

// What all the getters must give for one key. The getter of the other kind yields 0 or "": after
// setString("k", "42") the number is 0, not 42. An absent key has both defaults, so has is what
// tells it from a stored 0 or "".
struct Expect {
  std::string key;
  bool has;
  std::int64_t number;
  std::string text;
};

// The operations run in order on a fresh store; keys that expect does not list go unchecked.
struct Case {
  const char* name;
  std::vector<Op> ops;
  std::vector<Expect> expect;
};

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The s suffix keeps the full length. As a plain literal this would end at its first byte, a NUL,
// and become the empty string. It must stay above kCases, which copies it during initialization.
const std::string kBytes = "\0a\xff\xfe\xc3\x28 \xe2\x82\xac\n\0"s;  // NULs, bad and good UTF-8

// The exact-bytes case also asks for "a\0", which was never set although "a" and "a\0b" were. A
// store that cuts keys at a NUL or matches them by prefix would fail there.
const std::vector<Case> kCases = {
    {"absent key", {}, {{"k", false, 0, ""}}},
    {"ints",
     {setInt("zero", 0), setInt("neg", -1), setInt("min", kMin), setInt("max", kMax)},
     {{"zero", true, 0, ""},
      {"neg", true, -1, ""},
      {"min", true, kMin, ""},
      {"max", true, kMax, ""}}},
    {"string", {setString("k", "hello")}, {{"k", true, 0, "hello"}}},
    {"numeric text stays text",
     {setString("k", "42"), setString("big", "9223372036854775807")},
     {{"k", true, 0, "42"}, {"big", true, 0, "9223372036854775807"}}},
    {"empty string is present", {setString("k", "")}, {{"k", true, 0, ""}}},
    {"bytes round trip exactly", {setString("k", kBytes)}, {{"k", true, 0, kBytes}}},
    {"string replaces int", {setInt("k", 5), setString("k", "five")}, {{"k", true, 0, "five"}}},
    {"int replaces string", {setString("k", "five"), setInt("k", 5)}, {{"k", true, 5, ""}}},
    {"shorter string replaces longer",
     {setString("k", "a much longer value"), setString("k", "s")},
     {{"k", true, 0, "s"}}},
    {"delete", {setInt("k", 1), erase("k")}, {{"k", false, 0, ""}}},
    {"delete absent key", {erase("k")}, {{"k", false, 0, ""}}},
    {"delete leaves other keys",
     {setInt("a", 1), setString("b", "2"), erase("a")},
     {{"a", false, 0, ""}, {"b", true, 0, "2"}}},
    {"set after delete", {setInt("k", 1), erase("k"), setString("k", "x")}, {{"k", true, 0, "x"}}},
    {"keys are exact bytes",
     {setString("a", "1"), setString("a\0b"s, "2"), setString("A", "3"), setString("", "4"),
      setString("\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xf0\x9f\x8e\xb2", "5")},
     {{"a", true, 0, "1"},
      {"a\0b"s, true, 0, "2"},
      {"a\0"s, false, 0, ""},
      {"A", true, 0, "3"},
      {"", true, 0, "4"},
      {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xf0\x9f\x8e\xb2", true, 0, "5"}}},
};

template <typename Harness>
class KeyValueStoreContract : public ::testing::Test {
 protected:
  // A key holds a string when the last op on it set one.
  void expectState(const std::vector<Expect>& expected, const std::vector<Op>& ops) {
    // Replays the operations to learn which kind each key ends with, as Expect does not say:
    // setInt then setString leaves true, the reverse leaves false, and a delete removes the entry.
    std::map<std::string, bool> holdsString;
    for (const Op& op : ops) {
      if (op.kind == Op::kDelete)
        holdsString.erase(op.key);
      else
        holdsString[op.key] = op.kind == Op::kSetString;
    }
    engine::KeyValueStore& store = harness_.store();
    for (const Expect& e : expected) {
      SCOPED_TRACE("key \"" + e.key + "\"");
      EXPECT_EQ(store.hasKey(e.key), e.has);
      // The contains test comes first so that a deleted or never set key counts as false without
      // operator[] adding it to the map.
      EXPECT_EQ(store.hasString(e.key), holdsString.contains(e.key) && holdsString[e.key]);
      EXPECT_EQ(store.getInt(e.key), e.number);
      EXPECT_EQ(store.getString(e.key), e.text);
    }
  }

  Harness harness_;
};

#ifdef __EMSCRIPTEN__
// The browser's build runs the cases on the store in IndexedDB.
using testing_support::WebHarness;
using Harnesses = ::testing::Types<MemoryHarness, WebHarness>;
#else
using Harnesses = ::testing::Types<MemoryHarness, SqliteHarness>;
#endif
// Puts Memory, Sqlite or Web into the test names in place of the type's index. A new harness type
// needs its own branch, or it takes the name of the last return.
class HarnessNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    if (std::is_same_v<T, MemoryHarness>) return "Memory";
#ifdef __EMSCRIPTEN__
    return "Web";
#else
    return "Sqlite";
#endif
  }
};
TYPED_TEST_SUITE(KeyValueStoreContract, Harnesses, HarnessNames);

TYPED_TEST(KeyValueStoreContract, CasesReadBackBeforeAndAfterReopen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The base class depends on the template parameter, so harness_ is found only through this->.
    this->harness_.create();
    engine::KeyValueStore& store = this->harness_.store();
    for (const Op& op : c.ops) {
      switch (op.kind) {
        case Op::kSetInt:
          EXPECT_TRUE(store.setInt(op.key, op.number));
          break;
        case Op::kSetString:
          EXPECT_TRUE(store.setString(op.key, op.text));
          break;
        case Op::kDelete:
          // Deleting a key that does not exist must report success too, as the "delete absent key"
          // case requires.
          EXPECT_TRUE(store.deleteKey(op.key));
          break;
      }
    }
    this->expectState(c.expect, c.ops);
    this->harness_.reopen();
    this->expectState(c.expect, c.ops);
  }
}

TYPED_TEST(KeyValueStoreContract, LargeBinaryStringRoundTrips) {
  std::string value(8 << 20, '\0');
  // i * 131 alone repeats every 256 bytes. Adding i / 4099 shifts the pattern by one every 4099
  // bytes, so blocks that were swapped or written twice would show.
  for (std::size_t i = 0; i < value.size(); ++i)
    value[i] = static_cast<char>((i * 131 + i / 4099) & 0xff);
  this->harness_.create();
  ASSERT_TRUE(this->harness_.store().setString("big", value));
  // Written after the large value to show that the store still takes and keeps a small one.
  ASSERT_TRUE(this->harness_.store().setString("after", "small"));
  this->harness_.reopen();
  std::string read = this->harness_.store().getString("big");
  // Compare without gtest printing 8 MB on failure.
  EXPECT_EQ(read.size(), value.size());
  EXPECT_TRUE(read == value) << "8 MB value came back altered";
  EXPECT_EQ(this->harness_.store().getString("after"), "small");
}

// A default string_view has a null data pointer; it still means "".
TYPED_TEST(KeyValueStoreContract, DefaultStringViewIsTheEmptyString) {
  this->harness_.create();
  EXPECT_TRUE(this->harness_.store().setString("k", std::string_view()));
  EXPECT_TRUE(this->harness_.store().setInt(std::string_view(), 9));
  this->harness_.reopen();
  engine::KeyValueStore& store = this->harness_.store();
  EXPECT_TRUE(store.hasKey("k"));
  EXPECT_EQ(store.getString("k"), "");
  EXPECT_TRUE(store.hasKey(std::string_view()));
  // Set through a default view and read through "": both must name the same key.
  EXPECT_EQ(store.getInt(""), 9);
}

}  // namespace

// Values of every kind come back whole, kind and bytes, and read through the
// typed getters as the values they are (or as 0 and "").
TYPED_TEST(KeyValueStoreContract, StoredValuesOfEveryKindComeBackWhole) {
  using Stored = engine::KeyValueStore::StoredValue;
  using Type = Stored::Type;
  std::string bytes(3000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  // The position gives the key, k0 to k4, and the getter checks below rely on this order. The last
  // entry is an empty blob, which must come back as a blob and not as missing.
  const Stored values[] = {
      {.type = Type::kInteger, .integer = std::numeric_limits<std::int64_t>::min()},
      {.type = Type::kReal, .real = -2.5e-300},
      {.type = Type::kText, .bytes = "caf\xc3\xa9\0x"s},
      {.type = Type::kBlob, .bytes = bytes},
      {.type = Type::kBlob},
  };
  this->harness_.create();
  for (std::size_t i = 0; i < std::size(values); ++i)
    ASSERT_TRUE(this->harness_.store().setStoredValue("k" + std::to_string(i), values[i]));
  ASSERT_TRUE(this->harness_.store().setString("text", "plain"));
  // The reopen at the end of the first pass lets the second one repeat the same checks on what was
  // kept, with store fetched anew.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
    engine::KeyValueStore& store = this->harness_.store();
    for (std::size_t i = 0; i < std::size(values); ++i)
      EXPECT_EQ(store.getStoredValue("k" + std::to_string(i)), values[i]) << i;
    // setString and setStoredValue share one form: a plain string is a text value.
    EXPECT_EQ(store.getStoredValue("text"), (Stored{.type = Type::kText, .bytes = "plain"}));
    EXPECT_EQ(store.getStoredValue("missing"), std::nullopt);
    EXPECT_EQ(store.getInt("k0"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store.getString("k2"), "caf\xc3\xa9\0x"s);
    EXPECT_EQ(store.getString("k3"), "");
    EXPECT_EQ(store.getInt("k1"), 0);
    this->harness_.reopen();
  }
}

namespace {

// A batch's writes read back at once, commit, and are there after a reopen;
// a later write of a key in the batch replaces the earlier one.
TYPED_TEST(KeyValueStoreContract, ABatchCommitsAllItsWrites) {
  this->harness_.create();
  engine::KeyValueStore& store = this->harness_.store();
  // Set outside the batch, so that the batch's delete has something to remove.
  ASSERT_TRUE(store.setString("gone", "x"));
  engine::KeyValueBatch batch;
  batch.setInt("n", 1);
  batch.setSharedString("big", std::make_shared<const std::string>(5000, 'b'));
  batch.deleteKey("gone");
  batch.setInt("n", 2);
  const auto ticket = store.commitBatch(std::move(batch));
  EXPECT_EQ(store.getInt("n"), 2);
  EXPECT_FALSE(store.hasKey("gone"));
  // The reads above come before this flush and must already see the batch; the committed state is
  // asked for after it.
  store.flush();
  EXPECT_EQ(store.batchState(ticket), engine::KeyValueStore::BatchState::kCommitted);
  EXPECT_EQ(store.batchState(ticket + 1), engine::KeyValueStore::BatchState::kFailed)
      << "a ticket never given";
  // Zero is never a valid ticket, so it reads as failed like an unknown one.
  EXPECT_EQ(store.batchState(0), engine::KeyValueStore::BatchState::kFailed);
  this->harness_.reopen();
  engine::KeyValueStore& again = this->harness_.store();
  EXPECT_EQ(again.getInt("n"), 2);
  EXPECT_EQ(again.getString("big"), std::string(5000, 'b'));
  EXPECT_FALSE(again.hasKey("gone"));
  // An empty batch must count as committed at once, with no flush in between.
  EXPECT_EQ(again.batchState(again.commitBatch({})), engine::KeyValueStore::BatchState::kCommitted);
}

}  // namespace
