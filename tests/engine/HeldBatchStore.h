#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/MemoryKeyValueStore.h"

namespace testing_support {

// A store in memory whose batches can be held pending and then failed (or
// let through) on demand, as a disk that is full or locked would. A held
// batch reads as written, as the real store's do; a failed one puts its
// keys back as they were.
class HeldBatchStore : public engine::MemoryKeyValueStore {
 public:
  // From now on batches stay pending until release().
  void holdBatches() { holding_ = true; }
  // Settles every held batch (committed or failed) and stops holding.
  void release(bool commit) {
    holding_ = false;
    for (Held& held : held_) {
      states_[held.ticket] = commit ? BatchState::kCommitted : BatchState::kFailed;
      if (commit) continue;
      for (auto& [key, before] : held.before) restore(key, before);
    }
    held_.clear();
  }
  int batchesSeen() const { return static_cast<int>(states_.size()); }

  BatchTicket commitBatch(engine::KeyValueBatch batch) override {
    Held held{++lastTicket_, {}};
    for (const engine::KeyValueBatch::Write& write : batch.writes())
      held.before.emplace_back(write.key, snapshot(write.key));
    engine::KeyValueBatch applied = batch;
    MemoryKeyValueStore::commitBatch(std::move(applied));
    states_[held.ticket] = holding_ ? BatchState::kPending : BatchState::kCommitted;
    if (holding_) held_.push_back(std::move(held));
    return lastTicket_;
  }
  BatchState batchState(BatchTicket ticket) const override {
    auto it = states_.find(ticket);
    return it == states_.end() ? BatchState::kFailed : it->second;
  }

 private:
  using Snapshot = std::optional<std::pair<bool, std::string>>;  // (is int, value)
  Snapshot snapshot(const std::string& key) const {
    if (!hasKey(key)) return std::nullopt;
    const std::string text = getString(key);
    const bool isInt = text.empty() && getInt(key) != 0;
    return std::make_pair(isInt, isInt ? std::to_string(getInt(key)) : text);
  }
  void restore(const std::string& key, const Snapshot& before) {
    if (!before)
      deleteKey(key);
    else if (before->first)
      setInt(key, std::stoll(before->second));
    else
      setString(key, before->second);
  }

  struct Held {
    BatchTicket ticket;
    std::vector<std::pair<std::string, Snapshot>> before;
  };
  bool holding_ = false;
  BatchTicket lastTicket_ = 0;
  std::vector<Held> held_;
  std::map<BatchTicket, BatchState> states_;
};

}  // namespace testing_support
