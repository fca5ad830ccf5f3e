#include "engine/MemoryKeyValueStore.h"

namespace engine {

bool MemoryKeyValueStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

bool MemoryKeyValueStore::hasString(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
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

}  // namespace engine
