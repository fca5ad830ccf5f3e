/*
 * Serves reads from the values_ map and copies each write to IndexedDB through the small
 * JavaScript bridges at the top. open() fills the map from the records the page has already read
 * and registers the store in openStore. The setters and commitBatch() turn their input into Write
 * items for commit(), which changes memory, passes the writes to the script and files a Unit in
 * pending_. When the transaction ends, the script calls scoreboard_store_settled(), which reaches
 * settle() through openStore. settle() drops the Unit and, when a batch failed, uses it to put old
 * values back.
 */
#include "platform/web/WebKeyValueStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/Log.h"

// The JavaScript half: Module.scoreboardStore, made by WebPreload.js.
// Keys and text travel as bytes (Uint8Array), integers as decimal text, so
// that nothing is lost to JavaScript's strings or doubles.

EM_JS(int, sb_store_ready, (), { return Module.scoreboardStore && Module.scoreboardStore.db ? 1 : 0; });

// Gives "no IndexedDB" when the script is absent or left no error text. lengthBytesUTF8 leaves out
// the closing zero, hence the + 1. The caller frees the buffer.
EM_JS(char*, sb_store_error, (), {
  const text = (Module.scoreboardStore && Module.scoreboardStore.error) || "no IndexedDB";
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Call this only after sb_store_ready() has returned 1, as it reads the records with no check of
// its own.
EM_JS(int, sb_store_count, (), { return Module.scoreboardStore.records.length; });

// Record `index` as malloc'ed buffers the caller frees; its type is returned
// (0 integer, 1 real, 2 text, 3 blob), the real number through *real.
EM_JS(int, sb_store_record,
      (int index, char** key, int* keyLength, char** value, int* valueLength, double* real), {
  const record = Module.scoreboardStore.records[index];
  const copy = (bytes, at, lengthAt) => {
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAPU8[out + bytes.length] = 0;
    HEAP32[at >> 2] = out;
    HEAP32[lengthAt >> 2] = bytes.length;
  };
  copy(new Uint8Array(record.key), key, keyLength);
  const v = record.value;
  if (v.t === 1) HEAPF64[real >> 3] = v.v;
  const bytes = v.t === 0 ? new TextEncoder().encode(v.v) : v.t === 1 ? new Uint8Array(0) : v.v;
  copy(bytes, value, valueLength);
  return v.t;
});

// Drops the records read at start: memory now holds them.
EM_JS(void, sb_store_release, (), { Module.scoreboardStore.records = []; });

// commit() calls this first, then put or delete for each write, then sb_store_commit, all with the
// same unit number.
EM_JS(void, sb_store_begin, (int unit), { Module.scoreboardStore.begin(unit); });

// slice() copies the bytes out of the program's memory, so the record stays intact after the C++
// buffers are freed or reused. Each type uses one carrier: integer 42 comes as the text "42", a
// real comes in `real`, and text and blobs come as bytes.
EM_JS(void, sb_store_put,
      (int unit, const char* key, int keyLength, int type, const char* value, int valueLength,
       double real), {
  const bytes = HEAPU8.slice(value, value + valueLength);
  const record = type === 0 ? { t: 0, v: new TextDecoder().decode(bytes) }
               : type === 1 ? { t: 1, v: real }
                            : { t: type, v: bytes };
  Module.scoreboardStore.put(unit, HEAPU8.slice(key, key + keyLength), record);
});

// A null record takes the place of a value, so deletes go through the same put() as other writes
// and keep their position among them.
EM_JS(void, sb_store_delete, (int unit, const char* key, int keyLength), {
  Module.scoreboardStore.put(unit, HEAPU8.slice(key, key + keyLength), null);
});

EM_JS(void, sb_store_commit, (int unit), { Module.scoreboardStore.commit(unit); });

namespace {

// The store that hears about ended transactions. open() sets it and that store's destructor clears
// it.
platform::WebKeyValueStore* openStore = nullptr;
// Transactions are numbered across stores, so that one still under way from
// a store that has gone is never taken for a newer store's.
std::uint32_t nextUnit = 1;

// A buffer the script made with malloc, taken over and freed.
std::string takeText(char* text, int length) {
  // The explicit length keeps zero bytes inside keys and blobs. The overload below stops at the
  // first zero, which suits the error text.
  std::string out(text, static_cast<std::size_t>(length));
  std::free(text);
  return out;
}
std::string takeText(char* text) {
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace

// Each ended transaction comes back here, in the order they ended.
extern "C" EMSCRIPTEN_KEEPALIVE void scoreboard_store_settled(int unit, int committed,
                                                              const char* reason) {
  // With no store open the result is dropped, as there is no memory left to correct.
  if (openStore) openStore->settle(static_cast<std::uint32_t>(unit), committed != 0, reason);
}

namespace platform {

std::unique_ptr<WebKeyValueStore> WebKeyValueStore::open(std::string* error) {
  if (!sb_store_ready()) {
    if (error) *error = "the page's database cannot be opened: " + takeText(sb_store_error());
    return nullptr;
  }
  std::unique_ptr<WebKeyValueStore> store(new WebKeyValueStore());
  const int count = sb_store_count();
  for (int i = 0; i < count; ++i) {
    char *key, *value;
    int keyLength, valueLength;
    double real = 0;
    // The script allocates both buffers on each pass, and each must go through takeText() once to
    // be freed, even for a real, whose value buffer has length 0.
    const int type = sb_store_record(i, &key, &keyLength, &value, &valueLength, &real);
    Entry entry;
    std::string bytes = takeText(value, valueLength);
    switch (type) {
      case 0:
        entry.type = StoredValue::Type::kInteger;
        // Parsing the decimal text keeps all 64 bits: "9007199254740993" arrives exactly, where a
        // double would round it to 9007199254740992.
        entry.integer = std::strtoll(bytes.c_str(), nullptr, 10);
        break;
      case 1:
        entry.type = StoredValue::Type::kReal;
        entry.real = real;
        break;
      default:
        entry.type = type == 3 ? StoredValue::Type::kBlob : StoredValue::Type::kText;
        entry.bytes = std::make_shared<const std::string>(std::move(bytes));
    }
    store->values_.insert_or_assign(takeText(key, keyLength), std::move(entry));
  }
  // This must follow the loop, which reads the script's list by index.
  sb_store_release();
  openStore = store.get();
  return store;
}

WebKeyValueStore::~WebKeyValueStore() {
  // The comparison keeps an older store's end from cutting off a newer one that has registered
  // since.
  if (openStore == this) openStore = nullptr;
}

// The pointer leads into values_ and holds until that key is erased; other inserts do not move map
// entries. Overwriting the key changes what it points to.
const WebKeyValueStore::Entry* WebKeyValueStore::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool WebKeyValueStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

bool WebKeyValueStore::hasString(std::string_view key) const {
  const Entry* entry = find(key);
  return entry && entry->type == StoredValue::Type::kText;
}

// A missing key and a value of another type both give 0, so only hasKey() or getStoredValue() can
// tell them from a stored zero. Reals are not converted.
std::int64_t WebKeyValueStore::getInt(std::string_view key) const {
  const Entry* entry = find(key);
  return entry && entry->type == StoredValue::Type::kInteger ? entry->integer : 0;
}

std::string WebKeyValueStore::getString(std::string_view key) const {
  const Entry* entry = find(key);
  return entry && entry->type == StoredValue::Type::kText ? *entry->bytes : std::string();
}

// Hands out the stored string without copying it. A later write puts another pointer in the entry,
// so a caller still holding this one keeps the old text. A missing key gives an empty string, not
// null.
std::shared_ptr<const std::string> WebKeyValueStore::getSharedString(std::string_view key) const {
  const Entry* entry = find(key);
  if (entry && entry->type == StoredValue::Type::kText) return entry->bytes;
  return std::make_shared<const std::string>();
}

std::optional<engine::KeyValueStore::StoredValue> WebKeyValueStore::getStoredValue(
    std::string_view key) const {
  const Entry* entry = find(key);
  if (!entry) return std::nullopt;
  return storedValue(*entry);
}

engine::KeyValueStore::StoredValue WebKeyValueStore::storedValue(const Entry& entry) {
  StoredValue value;
  value.type = entry.type;
  value.integer = entry.integer;
  value.real = entry.real;
  // Integers and reals normally carry no bytes, so the pointer is tested before it is copied from.
  if (entry.bytes) value.bytes = *entry.bytes;
  return value;
}

// Text and blobs get a string even when it is empty, because commit() dereferences bytes for these
// two types.
WebKeyValueStore::Entry WebKeyValueStore::entryOf(const StoredValue& value) {
  Entry entry;
  entry.type = value.type;
  entry.integer = value.integer;
  entry.real = value.real;
  if (value.type == StoredValue::Type::kText || value.type == StoredValue::Type::kBlob)
    entry.bytes = std::make_shared<const std::string>(value.bytes);
  return entry;
}

bool WebKeyValueStore::setInt(std::string_view key, std::int64_t value) {
  Entry entry;
  entry.type = StoredValue::Type::kInteger;
  entry.integer = value;
  // Ticket 0 marks a single write. The true returned below means that memory has the value and the
  // transaction was started, not that it has ended.
  commit({{std::string(key), std::move(entry)}}, 0);
  return true;
}

bool WebKeyValueStore::setString(std::string_view key, std::string_view value) {
  return setSharedString(key, std::make_shared<const std::string>(value));
}

bool WebKeyValueStore::setSharedString(std::string_view key,
                                       std::shared_ptr<const std::string> value) {
  // A null pointer is turned away here because commit() reads through it. The Entry below needs no
  // type set, as it starts as kText.
  if (!value) return false;
  Entry entry;
  entry.bytes = std::move(value);
  commit({{std::string(key), std::move(entry)}}, 0);
  return true;
}

bool WebKeyValueStore::deleteKey(std::string_view key) {
  commit({{std::string(key), std::nullopt}}, 0);
  return true;
}

bool WebKeyValueStore::setStoredValue(std::string_view key, const StoredValue& value) {
  commit({{std::string(key), entryOf(value)}}, 0);
  return true;
}

engine::KeyValueStore::BatchTicket WebKeyValueStore::commitBatch(engine::KeyValueBatch batch) {
  // The increment comes first, so tickets start at 1 and never clash with the 0 of single writes.
  const BatchTicket ticket = ++lastTicket_;
  std::vector<Write> writes;
  for (const engine::KeyValueBatch::Write& write : batch.writes()) {
    // The value starts as a delete and stays one unless the batch's write holds a number or text.
    Write next{write.key, std::nullopt};
    if (const auto* number = std::get_if<std::int64_t>(&write.value)) {
      Entry entry;
      entry.type = StoredValue::Type::kInteger;
      entry.integer = *number;
      next.value = std::move(entry);
    } else if (const auto* text = std::get_if<engine::KeyValueBatch::Text>(&write.value)) {
      Entry entry;
      entry.bytes = *text ? *text : std::make_shared<const std::string>();
      next.value = std::move(entry);
    }
    writes.push_back(std::move(next));
  }
  if (writes.empty()) return ticket;  // nothing to wait for: committed
  pendingTickets_.insert(ticket);
  commit(std::move(writes), ticket);
  return ticket;
}

void WebKeyValueStore::apply(const Write& write) {
  if (write.value)
    values_.insert_or_assign(write.key, *write.value);
  else if (const auto it = values_.find(write.key); it != values_.end())
    values_.erase(it);
  // Deletes are numbered too, so that an older batch failing later does not bring back a key
  // deleted since.
  lastWrite_.insert_or_assign(write.key, ++writeSeq_);
}

void WebKeyValueStore::commit(std::vector<Write> writes, BatchTicket ticket) {
  const std::uint32_t id = nextUnit++;
  Unit unit;
  unit.ticket = ticket;
  sb_store_begin(static_cast<int>(id));
  for (const Write& write : writes) {
    unit.keys.push_back(write.key);
    if (ticket != 0) {
      // The old value must be copied before apply() overwrites it. Single writes skip this, as
      // settle() does not undo them.
      const Entry* before = find(write.key);
      unit.before.push_back(before ? std::optional<Entry>(*before) : std::nullopt);
    }
    apply(write);
    unit.writeSeq.push_back(writeSeq_);
    const int keyLength = static_cast<int>(write.key.size());
    if (!write.value) {
      sb_store_delete(static_cast<int>(id), write.key.data(), keyLength);
      continue;
    }
    const Entry& entry = *write.value;
    // Declared outside the switch because bytes points into it until sb_store_put has copied the
    // digits.
    std::string number;
    const char* bytes = "";
    int length = 0;
    int type = 2;
    switch (entry.type) {
      case StoredValue::Type::kInteger:
        type = 0;
        number = std::to_string(entry.integer);
        bytes = number.data();
        length = static_cast<int>(number.size());
        break;
      case StoredValue::Type::kReal:
        type = 1;
        break;
      case StoredValue::Type::kText:
      case StoredValue::Type::kBlob:
        type = entry.type == StoredValue::Type::kBlob ? 3 : 2;
        bytes = entry.bytes->data();
        length = static_cast<int>(entry.bytes->size());
        break;
    }
    sb_store_put(static_cast<int>(id), write.key.data(), keyLength, type, bytes, length, entry.real);
  }
  // The Unit is filed before the script is told to commit, so settle() finds it whenever the
  // result arrives.
  pending_.emplace(id, std::move(unit));
  sb_store_commit(static_cast<int>(id));
}

void WebKeyValueStore::settle(std::uint32_t id, bool committed, const std::string& reason) {
  const auto it = pending_.find(id);
  // An unknown number, such as one from a store that has gone, changes nothing.
  if (it == pending_.end()) return;
  Unit unit = std::move(it->second);
  pending_.erase(it);
  // Once out of this set, a ticket reads as committed unless it is added to failedTickets_ below.
  if (unit.ticket != 0) pendingTickets_.erase(unit.ticket);
  if (committed) return;
  const std::string what = unit.keys.empty() ? std::string("?") : unit.keys.front();
  if (unit.ticket == 0) {
    engine::Log::error("the browser's store could not keep \"" + what + "\": " + reason);
    failedKeys_.push_back(what);
    return;
  }
  engine::Log::error("the browser's store could not keep a batch (\"" + what + "\" first): " +
                     reason);
  failedTickets_.insert(unit.ticket);
  // Memory goes back to what the database holds, key by key, where no later
  // write has changed it since.
  for (std::size_t i = unit.keys.size(); i-- > 0;) {
    // Suppose the batch's write of a key was number 7. If lastWrite_ still says 7, the old value
    // returns; if a later setInt() made it 8, the newer value stays.
    const auto last = lastWrite_.find(unit.keys[i]);
    if (last == lastWrite_.end() || last->second != unit.writeSeq[i]) continue;
    if (unit.before[i])
      values_.insert_or_assign(unit.keys[i], *unit.before[i]);
    else if (const auto value = values_.find(unit.keys[i]); value != values_.end())
      values_.erase(value);
  }
}

// Committed is what remains for an issued ticket found in neither set, which also covers empty
// batches. With lastTicket_ at 3, tickets 0 and 4 are kFailed because they were never handed out.
engine::KeyValueStore::BatchState WebKeyValueStore::batchState(BatchTicket ticket) const {
  if (ticket == 0 || ticket > lastTicket_) return BatchState::kFailed;
  if (pendingTickets_.contains(ticket)) return BatchState::kPending;
  if (failedTickets_.contains(ticket)) return BatchState::kFailed;
  return BatchState::kCommitted;
}

// Counts transactions, not keys: a batch of five writes still under way adds 1.
std::size_t WebKeyValueStore::pendingWrites() const { return pending_.size(); }

std::vector<std::string> WebKeyValueStore::takeFailedWrites() {
  // The exchange leaves the list empty, so each failure is handed out once.
  return std::exchange(failedKeys_, {});
}

}  // namespace platform
