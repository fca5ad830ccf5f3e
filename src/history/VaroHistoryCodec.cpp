/*
 * Converts shoes to compact JSON and back. Writing appends one shoe after another to a single
 * string and takes each hand as a ready-made text from a shared table. Reading runs through a
 * per-thread json::Reader, which calls back for each shoe, member and hand; the first failure ends
 * the whole read. What is read gathers in a local object and is moved to the caller's only on
 * success. The position of a name in the member lists is the index the callbacks receive, so lists
 * and callbacks have to change together.
 */
#include "history/VaroHistoryCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "json/JsonReader.h"
#include "json/JsonWriter.h"

namespace history {

namespace {

// --- writing

constexpr std::size_t kMarkTypes = 3;

// Every hand object there can be (16 flag sets x 3 results), made once: a
// hand is then written with one append.
class HandTexts {
 public:
  HandTexts() {
    // The index holds the four flags in its low bits and the result above them: 37 is 2 * 16 + 5,
    // so Win and BankerPair are true and MarkType is 2.
    for (std::size_t i = 0; i < _texts.size(); ++i) {
      const auto flag = [i](int bit) { return (i >> bit) & 1 ? "true" : "false"; };
      _texts[i] = std::string("{\"Win\":") + flag(0) + ",\"PlayerPair\":" + flag(1) +
                  ",\"BankerPair\":" + flag(2) + ",\"Natural\":" + flag(3) +
                  ",\"MarkType\":" + static_cast<char>('0' + i / 16) + "}";
      _longest = std::max(_longest, _texts[i].size());
    }
  }
  const std::string& of(const VaroHistoryData& hand) const {
    auto mark = static_cast<std::size_t>(hand.MarkType);
    // Besides giving a readable result, this keeps the index inside the table.
    if (mark >= kMarkTypes) mark = 0;
    // Has to pack the bits just as the constructor unpacks them, or hands are written with the
    // flags of others.
    return _texts[mark * 16 + (hand.Win ? 1 : 0) + (hand.PlayerPair ? 2 : 0) +
                  (hand.BankerPair ? 4 : 0) + (hand.Natural ? 8 : 0)];
  }
  std::size_t longest() const { return _longest; }

 private:
  std::array<std::string, kMarkTypes * 16> _texts;
  std::size_t _longest = 0;
};

const HandTexts& handTexts() {
  // Built at the first call. The language makes that first call safe between threads, and the
  // table is constant afterwards.
  static const HandTexts texts;
  return texts;
}

// Enough room for one shoe: a string byte takes at most 6 bytes escaped.
std::size_t sizeBound(const VaroHistory& history) {
  return 64 + 6 * (history.Title().size() + history.Memo().size()) +
         (handTexts().longest() + 1) * history.Results().size();
}

void appendHistory(std::string& out, const VaroHistory& history, const HandTexts& hands) {
  out += "{\"Title\":";
  json::appendQuoted(out, history.Title());
  out += ",\"Memo\":";
  json::appendQuoted(out, history.Memo());
  out += ",\"CreationTime\":\"";
  history.CreationTime().appendFormatted(out);
  out += "\",\"Results\":[";
  bool first = true;
  for (const VaroHistoryData& hand : history.Results()) {
    if (!first) out += ',';
    first = false;
    out += hands.of(hand);
  }
  out += "]}";
}

// --- reading

const json::MemberNames kHistoryMembers = {"Title", "Memo", "CreationTime", "Results"};
// The same order as kHandTypes and as members[0] to members[4] in readResults.
const json::MemberNames kHandMembers = {"Win", "PlayerPair", "BankerPair", "Natural", "MarkType"};
// A shoe holds at most this many hands; more are read, just not reserved for.
constexpr std::size_t kUsualHands = 99;

constexpr std::array<json::Scalar, 5> kHandTypes = {json::Scalar::Bool, json::Scalar::Bool,
                                                    json::Scalar::Bool, json::Scalar::Bool,
                                                    json::Scalar::UInt};

// Hands are appended, so results should come in empty; both public readers start from a newly made
// VaroHistory.
bool readResults(json::Value& value, std::vector<VaroHistoryData>& results) {
  results.reserve(kUsualHands);
  return value.forEachRecord(kHandMembers, kHandTypes, [&](std::span<const std::uint64_t> members) {
    // Checked while still a 64-bit number: any unsigned integer can arrive here, and the cast
    // below would not refuse it.
    if (members[4] >= kMarkTypes) return value.fail("MarkType must be 0, 1 or 2");
    results.push_back({members[0] != 0, members[1] != 0, members[2] != 0, members[3] != 0,
                       static_cast<VaroHistoryMarkType>(members[4])});
    return true;
  });
}

bool readOneHistory(json::Value& value, VaroHistory& history) {
  return value.readMembers(kHistoryMembers, [&history](std::size_t index, json::Value& member) {
    std::string text;
    switch (index) {
      case 0:
        if (!member.getString(text)) return false;
        history.setTitle(std::move(text));
        return true;
      case 1:
        if (!member.getString(text)) return false;
        history.setMemo(std::move(text));
        return true;
      case 2: {
        std::string_view formatted;
        if (!member.getString(formatted)) return false;
        const auto time = LocalDateTime::parse(formatted);
        if (!time) return member.fail("CreationTime must be a real MM/dd/yyyy HH:mm:ss");
        history.setCreationTime(*time);
        return true;
      }
      // Index 3, Results: readMembers passes only positions in kHistoryMembers, which has four
      // names.
      default:
        return readResults(member, history.Results());
    }
  });
}

// One reader per thread: its buffers, sized by the biggest history read so
// far, are kept, so a reload costs no allocation.
json::Reader& reader() {
  // A callback must not start another read on the same thread, since it would replace the state of
  // the one still running.
  thread_local json::Reader instance;
  return instance;
}

}  // namespace

std::string writeHistories(const std::vector<VaroHistory>& histories) {
  std::string out;
  writeHistories(histories, out);
  return out;
}

void writeHistories(const std::vector<VaroHistory>& histories, std::string& out) {
  // Room for the reader's padding too, so the text can be read where it is.
  std::size_t bound = 2 + json::Reader::kPadding;
  for (const VaroHistory& history : histories) bound += sizeBound(history) + 1;
  out.clear();
  out.reserve(bound);
  const HandTexts& hands = handTexts();
  out += '[';
  bool first = true;
  for (const VaroHistory& history : histories) {
    if (!first) out += ',';
    first = false;
    appendHistory(out, history, hands);
  }
  out += ']';
}

std::string writeHistory(const VaroHistory& history) {
  std::string out;
  out.reserve(sizeBound(history));
  appendHistory(out, history, handTexts());
  return out;
}

bool readHistories(std::string_view text, std::vector<VaroHistory>& out, std::string* error,
                   std::size_t readablePastEnd) {
  std::vector<VaroHistory> histories;
  const bool ok = reader().read(
      text,
      [&histories](json::Value& root) {
        return root.forEachElement([&histories](json::Value& element) {
          // Each shoe is read straight into a new last entry. If it fails, the half-filled entry
          // disappears with the local list.
          return readOneHistory(element, histories.emplace_back());
        });
      },
      error, readablePastEnd);
  if (ok) out = std::move(histories);
  return ok;
}

bool readHistory(std::string_view text, VaroHistory& out, std::string* error) {
  VaroHistory history;
  const bool ok = reader().read(
      text, [&history](json::Value& root) { return readOneHistory(root, history); }, error);
  if (ok) out = std::move(history);
  return ok;
}

}  // namespace history
