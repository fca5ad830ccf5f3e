#include "engine/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

std::int64_t MemoryKeyValueStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* value = std::get_if<std::int64_t>(&it->second);
  return value ? *value : 0;
}

std::string MemoryKeyValueStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

bool MemoryKeyValueStore::setInt(std::string_view key, std::int64_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  return true;
}

bool MemoryKeyValueStore::setString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    it->second = std::string(value);
  }
  return true;
}

bool MemoryKeyValueStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

KeyValueStore::BatchTicket MemoryKeyValueStore::commitBatch(KeyValueBatch batch) {
  for (const KeyValueBatch::Write& write : batch.writes()) {
    if (const auto* number = std::get_if<std::int64_t>(&write.value))
      setInt(write.key, *number);
    else if (const auto* text = std::get_if<KeyValueBatch::Text>(&write.value))
      setString(write.key, **text);
    else
      deleteKey(write.key);
  }
  return ++lastTicket_;
}

KeyValueStore::BatchState MemoryKeyValueStore::batchState(BatchTicket ticket) const {
  return ticket >= 1 && ticket <= lastTicket_ ? BatchState::kCommitted : BatchState::kFailed;
}

}  // namespace engine
