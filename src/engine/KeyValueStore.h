#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Writes that belong together: a store commits them as one transaction, all
// or none, and never splits them (see KeyValueStore::commitBatch).
class KeyValueBatch {
 public:
  using Text = std::shared_ptr<const std::string>;
  struct Write {
    std::string key;
    // monostate deletes the key.
    std::variant<std::monostate, std::int64_t, Text> value;
  };

  void setInt(std::string_view key, std::int64_t value) { add(key, value); }
  void setString(std::string_view key, std::string_view value) {
    add(key, std::make_shared<const std::string>(value));
  }
  void setSharedString(std::string_view key, Text value) {
    if (!value) value = std::make_shared<const std::string>();
    add(key, std::move(value));
  }
  void deleteKey(std::string_view key) { add(key, std::monostate{}); }

  bool empty() const { return writes_.empty(); }
  // In the order given; a later write of a key replaces the earlier one.
  const std::vector<Write>& writes() const { return writes_; }

 private:
  void add(std::string_view key, std::variant<std::monostate, std::int64_t, Text> value) {
    std::erase_if(writes_, [&](const Write& write) { return write.key == key; });
    writes_.push_back({std::string(key), std::move(value)});
  }
  std::vector<Write> writes_;
};

// The persistent key-value store the app keeps all of its data in.
// A key holds one value, an integer or a string (or, put there by other
// software, a real number or a blob: see StoredValue); an absent key, or one
// that holds another kind, reads as 0 or "". Every write is durable and whole
// when it returns true: a crash leaves either the old or the new value.
class KeyValueStore {
 public:
  // A value exactly as the store holds it, of whichever kind: other software
  // may have put a real number or a blob of bytes where this app keeps its
  // integers and strings. Reading one and writing it back under another key
  // keeps it whole, kind and bytes.
  struct StoredValue {
    enum class Type { kInteger, kReal, kText, kBlob };
    Type type = Type::kText;
    std::int64_t integer = 0;  // of kInteger
    double real = 0;           // of kReal
    std::string bytes;         // of kText and kBlob
    bool operator==(const StoredValue&) const = default;
  };

  virtual ~KeyValueStore() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  // Whether the key holds a string, empty or not: false when it is absent or
  // holds a number (or, in a file other software wrote, any other kind).
  virtual bool hasString(std::string_view key) const = 0;
  virtual std::int64_t getInt(std::string_view key) const = 0;
  virtual std::string getString(std::string_view key) const = 0;
  // Writes return false when the value could not be stored; the old value
  // is then still in place.
  virtual bool setInt(std::string_view key, std::int64_t value) = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  virtual bool deleteKey(std::string_view key) = 0;
  // The value under key as it is stored; nullopt when the key is absent.
  virtual std::optional<StoredValue> getStoredValue(std::string_view key) const = 0;
  // Writes a value of any kind, as the setters above do theirs.
  virtual bool setStoredValue(std::string_view key, const StoredValue& value) = 0;

  // A string value as a shared buffer that never changes: a store that keeps
  // its values in memory hands out its own, so that a value of megabytes is
  // read (and written, by a caller that built it) without being copied.
  virtual std::shared_ptr<const std::string> getSharedString(std::string_view key) const {
    return std::make_shared<const std::string>(getString(key));
  }
  virtual bool setSharedString(std::string_view key, std::shared_ptr<const std::string> value) {
    return value && setString(key, *value);
  }

  // A store may commit large writes in the background: such a write returns
  // true once accepted, reads see the new value at once, and the commit
  // follows in order shortly after. These three let the main thread follow it.
  // Accepted writes not yet committed (or failed).
  virtual std::size_t pendingWrites() const { return 0; }
  // Blocks until every accepted write has been committed or has failed.
  virtual void flush() {}
  // The keys of accepted writes whose background commit failed since the last
  // call, oldest first. What is on disk for such a key is its older value.
  virtual std::vector<std::string> takeFailedWrites() { return {}; }

  // Batches. commitBatch accepts the writes at once (reads see them) and
  // returns a ticket to follow them by; a failed batch is not reported by
  // takeFailedWrites(), only by its ticket. Once it has failed, the batch's
  // keys read as they did before it (unless a later write changed them), so
  // that memory never claims a value the file does not hold. Batches and
  // single writes commit in the order given.
  enum class BatchState { kPending, kCommitted, kFailed };
  using BatchTicket = std::uint64_t;
  virtual BatchTicket commitBatch(KeyValueBatch batch) = 0;
  // Never blocks; the outcome of every ticket given stays known.
  virtual BatchState batchState(BatchTicket ticket) const = 0;
};

}  // namespace engine
