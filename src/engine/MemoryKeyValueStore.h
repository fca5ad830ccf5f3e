#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

namespace engine {

// A KeyValueStore that lives in memory only, for tests and tools that need no
// persistence. Same reading rules as the persistent store.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  bool hasKey(std::string_view key) const override;
  bool hasString(std::string_view key) const override;
  std::int64_t getInt(std::string_view key) const override;
  std::string getString(std::string_view key) const override;
  bool setInt(std::string_view key, std::int64_t value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool deleteKey(std::string_view key) override;
  std::optional<StoredValue> getStoredValue(std::string_view key) const override;
  bool setStoredValue(std::string_view key, const StoredValue& value) override;
  // Applied at once, always committed.
  BatchTicket commitBatch(KeyValueBatch batch) override;
  BatchState batchState(BatchTicket ticket) const override;

 private:
  void put(std::string_view key, StoredValue value);

  // std::less<> lets lookups take a string_view without building a string.
  // A real number or a blob is kept whole, and reads as 0 and "".
  std::map<std::string, StoredValue, std::less<>> values_;
  BatchTicket lastTicket_ = 0;
};

}  // namespace engine
