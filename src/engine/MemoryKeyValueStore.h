#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/KeyValueStore.h"

namespace engine {

// A KeyValueStore that lives in memory only, for tests and tools that need no
// persistence. Same reading rules as the persistent store.
class MemoryKeyValueStore : public KeyValueStore {
 public:
  bool hasKey(std::string_view key) const override;
  std::int64_t getInt(std::string_view key) const override;
  std::string getString(std::string_view key) const override;
  bool setInt(std::string_view key, std::int64_t value) override;
  bool setString(std::string_view key, std::string_view value) override;
  bool deleteKey(std::string_view key) override;
  // Applied at once, always committed.
  BatchTicket commitBatch(KeyValueBatch batch) override;
  BatchState batchState(BatchTicket ticket) const override;

 private:
  // std::less<> lets lookups take a string_view without building a string.
  std::map<std::string, std::variant<std::int64_t, std::string>, std::less<>> values_;
  BatchTicket lastTicket_ = 0;
};

}  // namespace engine
