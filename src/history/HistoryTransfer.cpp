/*
 * Turns the stored shoes into export text, and a history file's text into a planned import,
 * without writing to the store. Shoes parsed by readFile go to prepareImport, which appends them
 * to the saved ones and trims the result; batch() then gives the writes for the caller to apply. A
 * stored list that does not read stops both export and import, so no plan is ever built over it.
 */
#include "history/HistoryTransfer.h"

#include <iterator>
#include <utility>

#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"

namespace history {

namespace {

using Key = DefineManager::PrefsKey;

// The running number once `added` more shoes were numbered after the stored
// one: from 1 to kNumberWrap, then 1 again, as the scoreboard numbers its shoes.
std::int64_t numberAfter(const engine::KeyValueStore& store, std::int64_t added) {
  constexpr std::int64_t kWrap = VaroHistoryManager::kNumberWrap;
  std::int64_t stored = 0;
  if (store.hasKey(Key::HistoryNumber)) {
    // Reduces any stored value to 0..kWrap-1; C++ keeps the sign of a negative remainder, hence
    // the correction below.
    stored = store.getInt(Key::HistoryNumber) % kWrap;
    if (stored < 0) stored += kWrap;
  }
  // Shifting by one around the remainder gives kWrap itself instead of 0: from kWrap-1, one more
  // shoe gives kWrap and three more give 2.
  return (stored + added % kWrap - 1) % kWrap + 1;
}

}  // namespace

std::string HistoryTransfer::shoeCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " shoe" : " shoes");
}

// A store without the key counts as an empty list and succeeds, with text set to that list's
// written form, so an export still gets a readable file. On failure, `doing` ends the message with
// what the caller did not do.
bool HistoryTransfer::readSaved(const engine::KeyValueStore& store, std::string& text,
                                std::vector<VaroHistory>& shoes, std::string_view doing,
                                std::string& error) {
  shoes.clear();
  if (!store.hasKey(Key::VaroHistory)) {
    text = writeHistories(shoes);
    return true;
  }
  text = store.getString(Key::VaroHistory);
  std::string fault;
  if (readHistories(text, shoes, &fault)) return true;
  error = "the saved shoes in the store do not read (" + fault +
          "); they are left as they are, and the app keeps them aside at its next save; " +
          std::string(doing);
  return false;
}

HistoryTransfer::Export HistoryTransfer::exportFrom(const engine::KeyValueStore& store) {
  Export out;
  std::vector<VaroHistory> saved;
  out.ok = readSaved(store, out.text, saved, "nothing written", out.error);
  // readSaved has already filled the text with the unreadable bytes; they must not leave as an
  // export.
  if (!out.ok) out.text.clear();
  out.shoes = saved.size();
  return out;
}

// An empty result means the size is accepted, the limit itself included. The shift gives whole
// megabytes of 1,048,576 bytes, rounded down.
std::string HistoryTransfer::checkSize(std::string_view source, std::int64_t bytes) {
  if (bytes <= kMaxFileBytes) return {};
  return std::string(source) + " is " + std::to_string(bytes >> 20) +
         " MB, too big for a history file";
}

bool HistoryTransfer::readFile(std::string_view text, std::string_view source,
                               std::vector<VaroHistory>& shoes, std::string& error) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Editors may put a UTF-8 byte order mark in front of the text; it is skipped so the parser
  // starts at the content.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string fault;
  if (readHistories(text, shoes, &fault)) return true;
  if (fault.empty()) fault = "it does not read";
  error = std::string(source) + " is not a history file: " + fault + "; nothing imported";
  return false;
}

HistoryTransfer::Import HistoryTransfer::prepareImport(const engine::KeyValueStore& store,
                                                       std::vector<VaroHistory> shoes,
                                                       std::string_view source) {
  Import plan;
  std::string text;
  std::vector<VaroHistory> list;
  if (!readSaved(store, text, list, "nothing imported", plan.message)) return plan;
  plan.imported = shoes.size();
  if (shoes.empty()) {
    plan.outcome = Import::Outcome::kNothing;
    plan.saved = list.size();
    plan.message = std::string(source) + " holds no shoes; nothing imported, " +
                   shoeCount(list.size()) + " saved";
    return plan;
  }
  // Index 0 is the oldest shoe, so imported shoes go in as the newest, in their file order.
  list.insert(list.end(), std::make_move_iterator(shoes.begin()),
              std::make_move_iterator(shoes.end()));
  const std::size_t kept = VaroHistoryManager::kMaxHistorys;
  // With two places free and five shoes imported, the three oldest go. A file larger than the
  // limit by itself loses its own first shoes too.
  plan.dropped = list.size() > kept ? list.size() - kept : 0;
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(plan.dropped));
  plan.saved = list.size();
  plan.list = writeHistories(list);
  // Counts every imported shoe, even those just dropped.
  plan.number = numberAfter(store, static_cast<std::int64_t>(plan.imported));
  plan.outcome = Import::Outcome::kReady;
  plan.message = "imported " + shoeCount(plan.imported) + " from " + std::string(source) + "; " +
                 shoeCount(plan.saved) + " saved";
  if (plan.dropped > 0)
    plan.message += " (the " + std::to_string(plan.dropped) + " oldest dropped)";
  return plan;
}

// The list and the running number travel in one batch so they change together; any outcome but
// kReady gives an empty batch.
engine::KeyValueBatch HistoryTransfer::Import::batch() const {
  engine::KeyValueBatch writes;
  if (outcome != Outcome::kReady) return writes;
  writes.setString(Key::VaroHistory, list);
  writes.setInt(Key::HistoryNumber, number);
  return writes;
}

}  // namespace history
