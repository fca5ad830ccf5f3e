// The browser's store when IndexedDB refuses writes (a full quota): built
// into the web build's test page only, beside the contract cases.

#include <emscripten.h>

#include <gtest/gtest.h>

#include "platform/web/WebStoreHarness.h"

namespace {

using engine::KeyValueStore;

// Every put from now on throws as a full quota makes it (until cleared).
EM_JS(void, web_store_refuse_puts, (int refuse), {
  if (!Module.scoreboardPut) Module.scoreboardPut = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = refuse ? function () {
    // Thrown by the call itself, before there is a request, so no error event follows that the
    // store could wait for.
    throw new DOMException('the quota is full', 'QuotaExceededError');
  } : Module.scoreboardPut;
});

class WebStoreFull : public ::testing::Test {
 protected:
  // The patched prototype belongs to the whole page, so it is restored here even when a failed
  // ASSERT leaves the test early; otherwise later tests would be refused their puts too.
  void TearDown() override { web_store_refuse_puts(0); }
  testing_support::WebHarness harness_;
};

TEST_F(WebStoreFull, AFailedWriteIsReportedAndTheStoredValueStays) {
  harness_.create();
  ASSERT_TRUE(harness_.store().setString("shoe", "kept"));
  // "kept" has to be in IndexedDB before puts are refused, or the last check would have nothing to
  // find.
  harness_.store().flush();
  web_store_refuse_puts(1);
  // True means accepted into memory; the refusal comes to light only through takeFailedWrites()
  // after the flush.
  EXPECT_TRUE(harness_.store().setString("shoe", "lost"));
  EXPECT_EQ(harness_.store().getString("shoe"), "lost") << "memory keeps the newest value";
  harness_.store().flush();
  EXPECT_EQ(harness_.store().takeFailedWrites(), std::vector<std::string>{"shoe"});
  EXPECT_TRUE(harness_.store().takeFailedWrites().empty()) << "reported once";
  web_store_refuse_puts(0);
  // Reopening discards the old store and its "lost", so the value read next comes from the
  // database.
  harness_.reopen();
  EXPECT_EQ(harness_.store().getString("shoe"), "kept");
}

TEST_F(WebStoreFull, AFailedBatchFailsWholeAndItsKeysReadAsBefore) {
  harness_.create();
  ASSERT_TRUE(harness_.store().setInt("n", 1));
  ASSERT_TRUE(harness_.store().setString("gone", "x"));
  harness_.store().flush();
  web_store_refuse_puts(1);
  engine::KeyValueBatch batch;
  batch.setInt("n", 2);
  batch.setString("new", "y");
  // Only put is patched, so this delete isn't refused itself; finding "gone" again later shows
  // that it was undone along with the refused puts.
  batch.deleteKey("gone");
  const auto ticket = harness_.store().commitBatch(std::move(batch));
  // Nothing has yielded to the browser since the commit, so the ticket is still pending while the
  // new values can already be read.
  EXPECT_EQ(harness_.store().batchState(ticket), KeyValueStore::BatchState::kPending);
  EXPECT_EQ(harness_.store().getInt("n"), 2) << "accepted at once";
  harness_.store().flush();
  EXPECT_EQ(harness_.store().batchState(ticket), KeyValueStore::BatchState::kFailed);
  EXPECT_TRUE(harness_.store().takeFailedWrites().empty()) << "a batch answers by its ticket";
  // Memory goes back as well: n from 2 to 1, "new" absent and "gone" present, before any
  // reopening.
  EXPECT_EQ(harness_.store().getInt("n"), 1);
  EXPECT_FALSE(harness_.store().hasKey("new"));
  EXPECT_EQ(harness_.store().getString("gone"), "x");
  web_store_refuse_puts(0);
  harness_.reopen();
  EXPECT_EQ(harness_.store().getInt("n"), 1);
  EXPECT_FALSE(harness_.store().hasKey("new"));
  EXPECT_EQ(harness_.store().getString("gone"), "x");
}

TEST_F(WebStoreFull, AWriteAfterAFailedBatchKeepsItsValue) {
  harness_.create();
  ASSERT_TRUE(harness_.store().setInt("n", 1));
  harness_.store().flush();
  web_store_refuse_puts(1);
  engine::KeyValueBatch batch;
  batch.setInt("n", 2);
  const auto ticket = harness_.store().commitBatch(std::move(batch));
  // Puts work again before the test yields, yet the batch must still fail: its puts have to be
  // issued within commitBatch().
  web_store_refuse_puts(0);
  // This write lands between the batch's refusal and the flush that settles it. Undoing the batch
  // must not put n back to 1 over the newer 3, neither in memory nor in the database.
  ASSERT_TRUE(harness_.store().setInt("n", 3));
  harness_.store().flush();
  EXPECT_EQ(harness_.store().batchState(ticket), KeyValueStore::BatchState::kFailed);
  EXPECT_EQ(harness_.store().getInt("n"), 3);
  harness_.reopen();
  EXPECT_EQ(harness_.store().getInt("n"), 3);
}

}  // namespace
