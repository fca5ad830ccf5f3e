// Feeds random and mutated texts to the history readers and to the store
// object's load path, and checks what must hold whatever the text:
//   - nothing crashes or leaks (run it in the sanitizer build);
//   - a refused text leaves the reader's output as it was, with a message;
//   - an accepted text is written back as a text that reads as the same
//     shoes and is written again byte for byte;
//   - loading never writes the store: every stored value stays byte-identical;
//     the store object then holds exactly the shoes the reader accepted (or
//     none), and its first write keeps an unreadable value under a backup key.
// Inputs start from valid histories and are mutated: bytes flipped, inserted
// and deleted, JSON tokens and UTF-8 (valid and not) inserted, ranges copied,
// texts spliced and cut, deep nesting. Accepted mutants join the corpus.
//
// Usage: fuzz_history [--runs N] [--seed S] [--input FILE]
// (--input replays one text, such as the fuzz-history-failure.txt written
// when a check fails).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzOptions.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/VaroHistoryManager.h"

using DefineManager::PrefsKey;

namespace {

using history::VaroHistory;
using history::VaroHistoryData;
using history::VaroHistoryManager;

using Random = std::mt19937_64;

std::size_t below(Random& random, std::size_t n) {
  return n == 0 ? 0 : static_cast<std::size_t>(random() % n);
}

// --- valid histories to start from

std::string randomUtf8Character(Random& random) {
  // Mostly short ones; now and then any scalar value, or something that is
  // no character at all (a surrogate, an overlong form, a stray byte).
  static const char* const kBroken[] = {"\xed\xa0\x80", "\xc0\xaf",         "\xff",    "\x80",
                                        "\xc3",         "\xf4\x90\x80\x80", "\xe2\x82"};
  switch (below(random, 8)) {
    case 0:
      return kBroken[below(random, std::size(kBroken))];
    case 1: {
      std::uint32_t c = static_cast<std::uint32_t>(below(random, 0x10FFFF));
      if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
      std::string out;
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
      return out;
    }
    default: {
      static const char* const kCommon[] = {
          "a",  "Z",    " ", "\"",       "\\",           "\n",
          "\t", "\x01", "/", "\xc3\xa9", "\xe7\x89\x8c", "\xf0\x9f\x91\x8d"};
      return kCommon[below(random, std::size(kCommon))];
    }
  }
}

std::string randomText(Random& random) {
  std::string text;
  for (std::size_t i = below(random, 12); i > 0; --i) text += randomUtf8Character(random);
  return text;
}

VaroHistory randomShoe(Random& random) {
  VaroHistory shoe;
  shoe.setTitle(randomText(random));
  shoe.setMemo(randomText(random));
  shoe.setCreationTime(
      {1 + static_cast<int>(below(random, 9999)), 1 + static_cast<int>(below(random, 12)),
       1 + static_cast<int>(below(random, 28)), static_cast<int>(below(random, 24)),
       static_cast<int>(below(random, 60)), static_cast<int>(below(random, 60))});
  for (std::size_t i = below(random, 12); i > 0; --i) {
    const auto bits = random();
    shoe.Results().push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                              static_cast<history::VaroHistoryMarkType>((bits >> 4) % 3)});
  }
  return shoe;
}

std::vector<std::string> startingCorpus(Random& random) {
  std::vector<std::string> corpus = {"[]", "{}", "", "null"};
  for (int i = 0; i < 48; ++i) {
    std::vector<VaroHistory> shoes;
    for (std::size_t n = below(random, 4); n > 0; --n) shoes.push_back(randomShoe(random));
    corpus.push_back(history::writeHistories(shoes));
    corpus.push_back(history::writeHistory(randomShoe(random)));
  }
  // The same shoe in other valid spellings: member order, spacing, escapes.
  corpus.push_back(
      R"( [ { "Results" : [ { "MarkType" : 2 , "Natural" : false , "BankerPair" : true ,)"
      R"( "PlayerPair" : true , "Win" : true } ] , "CreationTime" : "03\/07\/2019 21:05:09" ,)"
      R"( "Memo" : "\u725c\ud83d\udc4d" , "\u0054itle" : "No. 7" } ] )");
  return corpus;
}

// --- mutations

std::string randomToken(Random& random) {
  static const char* const kTokens[] = {"\"",
                                        "\\",
                                        "\\u",
                                        "\\ud800",
                                        "\\udc00",
                                        "\\ud83d\\ude00",
                                        "{",
                                        "}",
                                        "[",
                                        "]",
                                        ",",
                                        ":",
                                        "true",
                                        "false",
                                        "null",
                                        "0",
                                        "1",
                                        "2",
                                        "3",
                                        "-1",
                                        "1.0",
                                        "1e5",
                                        "-0",
                                        "18446744073709551616",
                                        "\"Win\"",
                                        "\"MarkType\"",
                                        "\"Title\"",
                                        "\"Results\"",
                                        "\"CreationTime\"",
                                        "\"Memo\"",
                                        " ",
                                        "\n",
                                        "\x01",
                                        "\"02/29/2019 12:00:00\"",
                                        "\"12/31/9999 23:59:59\""};
  return kTokens[below(random, std::size(kTokens))];
}

// Replaces the value of a random member with a token, a number or a time:
// this is what reaches the checks behind a well-formed document.
void replaceValue(std::string& text, Random& random) {
  std::size_t colon = text.find(':', below(random, text.size() + 1));
  if (colon == std::string::npos) colon = text.find(':');
  if (colon == std::string::npos) return;
  std::size_t end = colon + 1;
  if (end < text.size() && text[end] == '"') {
    end = text.find('"', end + 1);
    end = end == std::string::npos ? text.size() : end + 1;
  } else {
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']') ++end;
  }
  static const char* const kTimes[] = {"\"02/29/2020 00:00:00\"", "\"02/29/2019 00:00:00\"",
                                       "\"04/31/2019 10:00:00\"", "\"12/31/2019 23:59:60\"",
                                       "\"1/1/2019 10:00:00\"",   "\"01/01/0000 00:00:00\""};
  std::string value;
  switch (below(random, 3)) {
    case 0:
      value = randomToken(random);
      break;
    case 1:
      value = std::to_string(below(random, 2) ? below(random, 5) : random() % 100000);
      break;
    default:
      value = kTimes[below(random, std::size(kTimes))];
  }
  text.replace(colon + 1, end - colon - 1, value);
}

void mutate(std::string& text, const std::vector<std::string>& corpus, Random& random) {
  const std::size_t at = below(random, text.size() + 1);
  switch (below(random, 11)) {
    case 10:
      replaceValue(text, random);
      break;
    case 0:  // flip a bit
      if (!text.empty())
        text[below(random, text.size())] ^= static_cast<char>(1 << below(random, 8));
      break;
    case 1:  // any byte
      if (!text.empty()) text[below(random, text.size())] = static_cast<char>(random());
      break;
    case 2:
      text.insert(at, randomToken(random));
      break;
    case 3:
      text.insert(at, randomUtf8Character(random));
      break;
    case 4:  // delete a range
      text.erase(at, below(random, 16) + 1);
      break;
    case 5: {  // copy a range elsewhere
      const std::size_t from = below(random, text.size() + 1);
      const std::string piece = text.substr(from, below(random, 64) + 1);
      text.insert(below(random, text.size() + 1), piece);
      break;
    }
    case 6: {  // splice: this text's head, another's tail
      const std::string& other = corpus[below(random, corpus.size())];
      text = text.substr(0, at) + other.substr(below(random, other.size() + 1));
      break;
    }
    case 7:  // cut short
      text.resize(at);
      break;
    case 8: {  // deep nesting, in front or inside
      const std::size_t depth = 1 + below(random, below(random, 2) ? 64 : 4000);
      const char* open[] = {"[", "{\"a\":", "{\"Results\":"};
      const std::string opener = open[below(random, std::size(open))];
      std::string nest;
      for (std::size_t i = 0; i < depth; ++i) nest += opener;
      text.insert(at, nest);
      break;
    }
    default:  // swap two bytes
      if (text.size() > 1)
        std::swap(text[below(random, text.size())], text[below(random, text.size())]);
  }
}

// --- the checks

[[noreturn]] void fault(const std::string& input, const std::string& what) {
  std::fprintf(stderr, "fuzz_history: %s\n", what.c_str());
  std::ofstream("fuzz-history-failure.txt", std::ios::binary) << input;
  std::fprintf(stderr, "fuzz_history: the input (%zu bytes) is in fuzz-history-failure.txt\n",
               input.size());
  std::abort();
}

void check(bool holds, const std::string& input, const char* what) {
  if (!holds) fault(input, what);
}

// Written shoes must read back as themselves and write the same bytes again.
void checkRoundTrip(const std::string& input, const std::vector<VaroHistory>& shoes) {
  const std::string written = history::writeHistories(shoes);
  std::vector<VaroHistory> again;
  std::string error;
  check(history::readHistories(written, again, &error), input, "a written list does not read");
  check(again == shoes, input, "a written list reads as other shoes");
  check(history::writeHistories(again) == written, input, "a list is not written the same twice");
}

// Returns the shoes the text reads as, or nothing.
std::optional<std::vector<VaroHistory>> checkReaders(const std::string& input,
                                                     const std::vector<VaroHistory>& sentinel) {
  std::vector<VaroHistory> list = sentinel;
  std::string error;
  std::optional<std::vector<VaroHistory>> accepted;
  if (history::readHistories(input, list, &error)) {
    checkRoundTrip(input, list);
    accepted = list;
  } else {
    check(list == sentinel, input, "a refused list changed the output");
    check(error.starts_with("at byte "), input, "a refused list has no message");
  }

  VaroHistory one = sentinel.empty() ? VaroHistory() : sentinel.front();
  const VaroHistory before = one;
  error.clear();
  if (history::readHistory(input, one, &error)) {
    VaroHistory again;
    check(history::readHistory(history::writeHistory(one), again, nullptr) && again == one, input,
          "a written shoe does not read back");
  } else {
    check(one == before, input, "a refused shoe changed the output");
    check(!error.empty(), input, "a refused shoe has no message");
  }
  return accepted;
}

// The store object's load path on an in-memory store holding the text.
void checkLoad(const std::string& input, const std::optional<std::vector<VaroHistory>>& accepted,
               Random& random) {
  engine::MemoryKeyValueStore store;
  engine::Services::setKeyValueStore(&store);
  const std::map<std::string, std::string> stored = {{std::string(PrefsKey::VaroHistory), input},
                                                     {std::string(PrefsKey::CurrentHistory), input},
                                                     {"Other", "kept"}};
  for (const auto& [key, value] : stored) store.setString(key, value);
  store.setInt(PrefsKey::HistoryNumber, 41);
  const auto unchanged = [&] {
    for (const auto& [key, value] : stored)
      if (store.getString(key) != value) return false;
    return store.getInt(PrefsKey::HistoryNumber) == 41 && !store.hasKey("VaroHistory.damaged") &&
           !store.hasKey("CurrentHistory.damaged");
  };

  VaroHistoryManager manager;
  const std::optional<VaroHistory> parked = VaroHistoryManager::readParkedHistory();
  check(unchanged(), input, "loading changed the store");
  check(manager.Histories() == accepted.value_or(std::vector<VaroHistory>()), input,
        "the store object holds other shoes than the reader accepted");
  check(manager.historyListCount() == static_cast<int>(manager.Histories().size()), input,
        "the list count differs from the list");

  // Now and then the first writes: an unreadable value must be kept first.
  if (below(random, 8) == 0) {
    check(manager.saveHistoriesData(), input, "the list could not be written");
    if (!accepted && !input.empty())
      check(store.getString("VaroHistory.damaged") == input, input,
            "the unreadable list was not kept byte for byte");
    std::vector<VaroHistory> back;
    check(history::readHistories(store.getString(PrefsKey::VaroHistory), back, nullptr) &&
              back == manager.Histories(),
          input, "the written list does not read back");
    check(VaroHistoryManager::deleteParkedHistory(), input, "the parked shoe could not be deleted");
    if (!parked && !input.empty())
      check(store.getString("CurrentHistory.damaged") == input, input,
            "the unreadable parked shoe was not kept byte for byte");
  }
  engine::Services::setKeyValueStore(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  fuzzing::Options options;
  if (!fuzzing::parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: fuzz_history [--runs N] [--seed S] [--input FILE]\n");
    return 2;
  }
  // The store logs every unreadable text; a million lines say nothing.
  long long logged = 0;
  engine::Log::setSink([&logged](engine::LogLevel, std::string_view) { ++logged; });
  Random random(options.seed);
  const std::vector<VaroHistory> sentinel = {randomShoe(random)};

  if (!options.input.empty()) {
    const std::string input = fuzzing::readInput(options.input);
    checkLoad(input, checkReaders(input, sentinel), random);
    std::printf("fuzz_history: %s holds\n", options.input.c_str());
    return 0;
  }

  std::vector<std::string> corpus = startingCorpus(random);
  long long accepted = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long long run = 0; run < options.runs; ++run) {
    std::string input = corpus[below(random, corpus.size())];
    for (std::size_t n = 1 + below(random, 4); n > 0; --n) mutate(input, corpus, random);
    if (below(random, 64) == 0) input = randomText(random);
    const auto shoes = checkReaders(input, sentinel);
    checkLoad(input, shoes, random);
    if (shoes) {
      ++accepted;
      // Accepted mutants lead elsewhere in the valid space; keep some.
      if (corpus.size() < 512)
        corpus.push_back(input);
      else
        corpus[below(random, corpus.size())] = input;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "fuzz_history: %lld runs (seed %llu), %lld accepted, %lld refused, %.1f s: no fault\n",
      options.runs, static_cast<unsigned long long>(options.seed), accepted,
      options.runs - accepted, took.count());
  engine::Log::setSink({});
  return 0;
}
