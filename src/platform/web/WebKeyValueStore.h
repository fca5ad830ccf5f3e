#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

namespace platform {

// The KeyValueStore in the browser: one IndexedDB record per key (database
// "scoreboard", object store "kv"; the key's exact bytes as a binary key),
// each batch of writes one transaction.
//
// IndexedDB answers only asynchronously and a page's main thread may never
// wait, so the page's start script (WebPreload.js) reads every record before
// main() runs, and open() takes them over. From then on reads are served from
// memory and see every write at once; each write (or batch) starts its own
// readwrite transaction before the call returns, and IndexedDB runs them in
// the order they were made. A transaction that fails (the quota is full,
// the storage was cleared under the page) leaves the records as they were:
// a single write's key is reported by takeFailedWrites() (memory keeps the
// newest value, as the desktop's background writer does), a batch's ticket
// turns kFailed and its keys read as before it unless a later write changed
// them. flush() cannot wait on this thread; pendingWrites() tells when every
// transaction has ended.
class WebKeyValueStore final : public engine::KeyValueStore {
 public:
  // The store over what the start script read; nullptr (with *error set)
  // when the page could not open its database (storage disabled, a private
  // window that refuses it, a browser without IndexedDB).
  static std::unique_ptr<WebKeyValueStore> open(std::string* error);
  ~WebKeyValueStore() override;
  WebKeyValueStore(const WebKeyValueStore&) = delete;
  WebKeyValueStore& operator=(const WebKeyValueStore&) = delete;

  bool hasKey(std::string_view key) const override;
  bool hasString(std::string_view key) const override;
  std::int64_t getInt(std::string_view key) const override;
  std::string getString(std::string_view key) const override;
  bool setInt(std::string_view key, std::int64_t value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool deleteKey(std::string_view key) override;
  std::shared_ptr<const std::string> getSharedString(std::string_view key) const override;
  bool setSharedString(std::string_view key, std::shared_ptr<const std::string> value) override;
  std::optional<StoredValue> getStoredValue(std::string_view key) const override;
  bool setStoredValue(std::string_view key, const StoredValue& value) override;

  BatchTicket commitBatch(engine::KeyValueBatch batch) override;
  BatchState batchState(BatchTicket ticket) const override;
  std::size_t pendingWrites() const override;
  std::vector<std::string> takeFailedWrites() override;

  // Called by the page's script when transaction `unit` has ended.
  void settle(std::uint32_t unit, bool committed, const std::string& reason);

 private:
  // A value as held in memory; text and blobs share their bytes.
  struct Entry {
    StoredValue::Type type = StoredValue::Type::kText;
    std::int64_t integer = 0;
    double real = 0;
    std::shared_ptr<const std::string> bytes;
  };
  struct Write {
    std::string key;
    std::optional<Entry> value;  // nullopt deletes
  };
  // A transaction under way: what undoes a batch's writes should it fail.
  struct Unit {
    BatchTicket ticket = 0;  // 0 for a single write
    std::vector<std::string> keys;
    std::vector<std::optional<Entry>> before;  // of a batch, key by key
    std::vector<std::uint64_t> writeSeq;       // the write that set each key
  };

  WebKeyValueStore() = default;
  const Entry* find(std::string_view key) const;
  // Puts the writes in memory and hands them to IndexedDB as one transaction.
  void commit(std::vector<Write> writes, BatchTicket ticket);
  void apply(const Write& write);
  static StoredValue storedValue(const Entry& entry);
  static Entry entryOf(const StoredValue& value);

  std::map<std::string, Entry, std::less<>> values_;
  std::map<std::string, std::uint64_t, std::less<>> lastWrite_;  // key -> its newest write
  std::uint64_t writeSeq_ = 0;
  std::map<std::uint32_t, Unit> pending_;
  BatchTicket lastTicket_ = 0;
  std::set<BatchTicket> pendingTickets_, failedTickets_;
  std::vector<std::string> failedKeys_;
};

}  // namespace platform
