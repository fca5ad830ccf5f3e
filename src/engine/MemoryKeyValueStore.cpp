/*
 * Keeps typed values in one map in memory. Each value set, singly or in a batch, goes through put,
 * while the typed getters check the type stored with a key before handing its value out. A batch
 * runs through the same single-key calls and then takes the next ticket number, which batchState
 * compares with the last one issued.
 */
#include "engine/MemoryKeyValueStore.h"

#include <utility>

namespace engine {

namespace {

using Type = KeyValueStore::StoredValue::Type;

}  // namespace

bool MemoryKeyValueStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

bool MemoryKeyValueStore::hasString(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == Type::kText;
}

std::int64_t MemoryKeyValueStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == Type::kInteger ? it->second.integer : 0;
}

std::string MemoryKeyValueStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->second.type == Type::kText ? it->second.bytes : std::string();
}

bool MemoryKeyValueStore::setInt(std::string_view key, std::int64_t value) {
  put(key, {.type = Type::kInteger, .integer = value});
  return true;
}

bool MemoryKeyValueStore::setString(std::string_view key, std::string_view value) {
  put(key, {.type = Type::kText, .bytes = std::string(value)});
  return true;
}

bool MemoryKeyValueStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

std::optional<KeyValueStore::StoredValue> MemoryKeyValueStore::getStoredValue(
    std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryKeyValueStore::setStoredValue(std::string_view key, const StoredValue& value) {
  put(key, value);
  return true;
}

void MemoryKeyValueStore::put(std::string_view key, StoredValue value) {
  // The std::string key is built only for a new entry. Overwriting replaces the type too: text set
  // on an integer key makes getInt read 0.
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

KeyValueStore::BatchTicket MemoryKeyValueStore::commitBatch(KeyValueBatch batch) {
  // Writes run in batch order, so the later of two on one key wins.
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
  // Numbering starts at 1: after two batches, tickets 1 and 2 are committed, while 0 and 3 fail.
  return ticket >= 1 && ticket <= lastTicket_ ? BatchState::kCommitted : BatchState::kFailed;
}

}  // namespace engine
