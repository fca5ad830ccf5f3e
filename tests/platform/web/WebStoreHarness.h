#pragma once

// The browser's store under the contract cases (built into the web build's
// test page, run in a real browser with Asyncify so that a case can wait for
// IndexedDB): create() starts on an empty database, reopen() waits for every
// transaction, lets the database go and reads it back into a new store, so
// that what follows sees only what reached IndexedDB.

#include <emscripten.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/web/WebKeyValueStore.h"

namespace testing_support {

// Lets the page's database go and reads it back (wipe: deleted first);
// returns once the records are read.
void reloadWebDatabase(bool wipe);

// The web store, with a flush() that really waits: the app's thread never
// may, a test's can (it yields to the browser until the transactions end).
class WaitingWebStore final : public engine::KeyValueStore {
 public:
  explicit WaitingWebStore(std::unique_ptr<platform::WebKeyValueStore> store)
      : store_(std::move(store)) {}

  void flush() override {
    while (store_->pendingWrites() > 0) emscripten_sleep(1);
  }
  bool hasKey(std::string_view key) const override { return store_->hasKey(key); }
  bool hasString(std::string_view key) const override { return store_->hasString(key); }
  std::int64_t getInt(std::string_view key) const override { return store_->getInt(key); }
  std::string getString(std::string_view key) const override { return store_->getString(key); }
  bool setInt(std::string_view key, std::int64_t value) override {
    return store_->setInt(key, value);
  }
  bool setString(std::string_view key, std::string_view value) override {
    return store_->setString(key, value);
  }
  bool deleteKey(std::string_view key) override { return store_->deleteKey(key); }
  std::shared_ptr<const std::string> getSharedString(std::string_view key) const override {
    return store_->getSharedString(key);
  }
  bool setSharedString(std::string_view key, std::shared_ptr<const std::string> value) override {
    return store_->setSharedString(key, std::move(value));
  }
  std::optional<StoredValue> getStoredValue(std::string_view key) const override {
    return store_->getStoredValue(key);
  }
  bool setStoredValue(std::string_view key, const StoredValue& value) override {
    return store_->setStoredValue(key, value);
  }
  BatchTicket commitBatch(engine::KeyValueBatch batch) override {
    return store_->commitBatch(std::move(batch));
  }
  BatchState batchState(BatchTicket ticket) const override { return store_->batchState(ticket); }
  std::size_t pendingWrites() const override { return store_->pendingWrites(); }
  std::vector<std::string> takeFailedWrites() override { return store_->takeFailedWrites(); }

 private:
  std::unique_ptr<platform::WebKeyValueStore> store_;
};

class WebHarness {
 public:
  void create() { open(/*wipe*/ true); }
  void reopen() { open(/*wipe*/ false); }
  engine::KeyValueStore& store() { return *store_; }

 private:
  void open(bool wipe) {
    if (store_) store_->flush();
    store_.reset();
    reloadWebDatabase(wipe);
    std::string error;
    auto store = platform::WebKeyValueStore::open(&error);
    ASSERT_NE(store, nullptr) << error;
    store_ = std::make_unique<WaitingWebStore>(std::move(store));
  }
  std::unique_ptr<WaitingWebStore> store_;
};

}  // namespace testing_support
