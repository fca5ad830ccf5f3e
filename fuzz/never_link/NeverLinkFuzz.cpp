// Feeds random and mutated texts to the never-show list's reader and to the
// controller's load from the store, and checks what must hold whatever the
// text:
//   - nothing crashes or leaks (run it in the sanitizer build);
//   - an accepted text is written back as a text that reads as the same
//     list and is written again byte for byte;
//   - a list of valid UTF-8 links reads back as itself;
//   - the controller holds exactly what the reader accepted (or nothing,
//     with one log line), and loading never writes the store.
//
// Usage: fuzz_never_link [--runs N] [--seed S] [--input FILE]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzOptions.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/PrefsKey.h"
#include "services/KelWebController.h"

using DefineManager::PrefsKey;

namespace {

using services::KelWebController;
using Random = std::mt19937_64;
using List = std::vector<std::string>;

// Zero for an empty range keeps the modulo from dividing by zero; otherwise the result is 0 to n -
// 1. A caller that indexes with it must still make sure that element 0 exists.
std::size_t below(Random& random, std::size_t n) {
  return n == 0 ? 0 : static_cast<std::size_t>(random() % n);
}

[[noreturn]] void fault(const std::string& input, const std::string& what) {
  std::fprintf(stderr, "fuzz_never_link: %s\n", what.c_str());
  // The stream is a temporary, so it is flushed and closed at the end of this statement. That has
  // to happen before the abort, which runs no destructors. Binary mode keeps the bytes exact, so
  // the file can be given back through --input.
  std::ofstream("fuzz-never-link-failure.txt", std::ios::binary) << input;
  std::fprintf(stderr, "fuzz_never_link: the input (%zu bytes) is in fuzz-never-link-failure.txt\n",
               input.size());
  std::abort();
}

void check(bool holds, const std::string& input, const char* what) {
  if (!holds) fault(input, what);
}

std::string randomUtf8(Random& random) {
  // Each piece is valid UTF-8 by itself, so any joining of them is too. main relies on this when
  // it demands that an unchanged list reads back as itself; a broken sequence belongs in kTokens
  // instead.
  static const char* const kPieces[] = {
      "http://",  "a.test/",      "?q=1&b=2",         "\"", "\\", "/", "\n", "\x01",
      "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x8E\xB2", " ",  "[",  "]", ","};
  std::string out;
  for (std::size_t n = below(random, 6); n > 0; --n)
    out += kPieces[below(random, std::size(kPieces))];
  return out;
}

List randomList(Random& random) {
  List links;
  // Zero to five links, each of zero to five pieces, so the empty list, empty links and duplicates
  // all occur.
  for (std::size_t n = below(random, 6); n > 0; --n) links.push_back(randomUtf8(random));
  return links;
}

const char* const kTokens[] = {"[",    "]",    ",",     "\"",   "\\",       "\\u", "\\ud800", "{}",
                               "null", "true", "1e999", "\xFF", "\xC0\x80", " ",   "\0"};

// Makes one edit in place. It can leave the text as it was, for example when the text is empty or
// the cut falls at its end.
void mutate(std::string& text, Random& random) {
  switch (below(random, 5)) {
    case 0:
      if (!text.empty()) text[below(random, text.size())] = static_cast<char>(random());
      break;
    case 1:
      text.insert(below(random, text.size() + 1),
                  std::string(kTokens[below(random, std::size(kTokens))]));
      break;
    case 2:
      // The count may run past the end of the text; erase stops there.
      if (!text.empty()) text.erase(below(random, text.size()), 1 + below(random, 6));
      break;
    case 3:
      text.resize(below(random, text.size() + 1));
      break;
    default:
      text = std::string(below(random, 700), '[') + text;  // deeper than the reader allows
      break;
  }
}

std::string randomText(Random& random) {
  std::string out;
  for (std::size_t n = below(random, 48); n > 0; --n) out += static_cast<char>(random());
  return out;
}

// Returns what the reader made of the input, so that load can hold the controller to the same
// result.
std::optional<List> checkReader(const std::string& input) {
  std::string error;
  std::optional<List> list = KelWebController::readList(input, &error);
  if (!list) {
    check(!error.empty(), input, "refused without a reason");
    return list;
  }
  const std::string written = KelWebController::writeList(*list);
  const std::optional<List> again = KelWebController::readList(written, nullptr);
  // A refusal of the written text fails here too, which is why the second reading asks for no
  // error text. The report keeps the first input, from which the written text can be made again.
  check(again && *again == *list, input, "the written list reads as another");
  check(KelWebController::writeList(*again) == written, input, "the list is written two ways");
  return list;
}

struct Controller {
  // Made up front: making the controller loads the list once already.
  Controller() {
    // The members are constructed before this body runs, although they are declared further down,
    // so the store is alive when it is registered. It must be registered before instance(), which
    // already loads from it.
    engine::Services::setKeyValueStore(&store);
    KelWebController::instance();
  }
  // This body runs before the members are destroyed, so Services lets go of the store while it
  // still exists.
  ~Controller() { engine::Services::setKeyValueStore(nullptr); }

  // Needs read to be the result of checkReader for this same input. The counter comes by reference
  // because the log sink raises it while the list loads; a copy would never change.
  void load(const std::string& input, const std::optional<List>& read, long long& logged) {
    store.setString(PrefsKey::NeverLink, input);
    // Taken after the store is filled, so that only messages from the load itself are counted.
    const long long before = logged;
    KelWebController* links = KelWebController::instance();
    links->loadNeverLink();
    check(store.getString(PrefsKey::NeverLink) == input, input, "loading wrote the store");
    // An empty text counts as an empty list even if the reader refuses it, and no log line is
    // demanded for it.
    if (read || input.empty()) {
      check(links->_arNeverLink == (read ? *read : List{}), input,
            "the controller holds another list");
    } else {
      check(links->_arNeverLink.empty(), input, "an unreadable list is not empty");
      check(logged == before + 1, input, "an unreadable list went unlogged");
    }
  }

  engine::MemoryKeyValueStore store;
  engine::World world;
};

}  // namespace

int main(int argc, char** argv) {
  fuzzing::Options options;
  if (!fuzzing::parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: fuzz_never_link [--runs N] [--seed S] [--input FILE]\n");
    return 2;
  }
  long long logged = 0;
  engine::Log::setSink([&logged](engine::LogLevel, std::string_view) { ++logged; });
  Random random(options.seed);
  Controller controller;

  if (!options.input.empty()) {
    const std::string input = fuzzing::readInput(options.input);
    controller.load(input, checkReader(input), logged);
    std::printf("fuzz_never_link: %s holds\n", options.input.c_str());
    return 0;
  }

  long long accepted = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long long run = 0; run < options.runs; ++run) {
    // Kept beside the text made from it, to compare with after the reading.
    const List list = randomList(random);
    std::string input = KelWebController::writeList(list);
    const bool plain = below(random, 4) == 0;
    if (!plain)
      for (std::size_t n = 1 + below(random, 3); n > 0; --n) mutate(input, random);
    if (below(random, 64) == 0) input = randomText(random);
    const std::optional<List> read = checkReader(input);
    // The plain flag alone is not enough, because one input in 64 has just been replaced by random
    // bytes, plain or not. Writing the list again shows whether the text is still its own.
    if (plain && input == KelWebController::writeList(list))
      check(read && *read == list, input, "a written list did not read back");
    if (read) ++accepted;
    controller.load(input, read, logged);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "fuzz_never_link: %lld runs (seed %llu), %lld accepted, %lld refused, %.1f s: "
      "no fault\n",
      options.runs, static_cast<unsigned long long>(options.seed), accepted,
      options.runs - accepted, took.count());
  // The sink refers to the local counter, so it is removed before that counter goes out of scope.
  engine::Log::setSink({});
  return 0;
}
