// Feeds random and mutated answers to the version answer's parser and
// checks what must hold whatever the text:
//   - nothing crashes or leaks (run it in the sanitizer build);
//   - no value holds a delimiter or starts or ends with CR or LF;
//   - the pages are read only after a maintenance piece of "NO";
//   - an answer built from known values reads back as those values;
//   - a version number is the dot-less digits' value, never negative.
// Every 16th input also goes through the whole check (alerts, pages) on a
// client whose HTTP answers with the input.
//
// Usage: fuzz_version_answer [--runs N] [--seed S] [--input FILE]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzOptions.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Popup/PopupObjectManager.h"
#include "scenes/PopupTemplates.h"
#include "services/CommonConnect.h"
#include "services/PopupWebView.h"
#include "services/UrlList.h"
#include "services/VersionAnswer.h"

namespace {

using services::VersionAnswer;
using Random = std::mt19937_64;

std::size_t below(Random& random, std::size_t n) {
  // An empty range gives 0 instead of a division by zero; callers that index or write at that
  // place test for an empty text themselves.
  return n == 0 ? 0 : static_cast<std::size_t>(random() % n);
}

[[noreturn]] void fault(const std::string& input, const std::string& what) {
  std::fprintf(stderr, "fuzz_version_answer: %s\n", what.c_str());
  // The temporary stream is closed at the end of this statement, so the input is on disk before
  // the abort, which would not flush it.
  std::ofstream("fuzz-version-answer-failure.txt", std::ios::binary) << input;
  std::fprintf(stderr,
               "fuzz_version_answer: the input (%zu bytes) is in "
               "fuzz-version-answer-failure.txt\n",
               input.size());
  std::abort();
}

void check(bool holds, const std::string& input, const char* what) {
  if (!holds) fault(input, what);
}

// --- answers to start from

const char* const kKeys[] = {
    "VERSION=",      "ALLOW_LOWER=",  "SERVER_MAINTENANCE=", "AD_PRIORITY1=", "AD_PRIORITY2=",
    "AD_PRIORITY3=", "AD_PRIORITY4=", "BONUS_PAGE=",         "WHATS_NEW="};
// Holds the delimiter in both accepted spellings and in a mixed one that checkValue does not count
// as a delimiter. The row of nines is above the largest signed 64-bit number, 9223372036854775807.
const char* const kTokens[] = {"<BR>",
                               "<br>",
                               "<Br>",
                               "\r\n",
                               "\r",
                               "NO",
                               "no",
                               "=",
                               "http://a.test/",
                               "https://",
                               "file:/",
                               "javascript:",
                               ".",
                               "\xE4\xB8\xAD",
                               "\xFF",
                               "9999999999999999999",
                               "2021.2.10",
                               "-1",
                               "[ff0000]",
                               "\0"};

// The stray delimiters go before the blanks, since taking out a "<" can bring a space to the
// front. Values may hold "=", so checkBuilt also shows that a piece is not cut at a later equals
// sign. An empty value is possible.
std::string randomValue(Random& random) {
  // Anything but a delimiter, with no blank at either end (those are trimmed).
  static constexpr std::string_view kChars = "abcXYZ019.:/?&=% -_[]<>";
  std::string out;
  for (std::size_t n = below(random, 12); n > 0; --n) out += kChars[below(random, kChars.size())];
  while (out.find("<BR>") != out.npos || out.find("<br>") != out.npos) out.erase(out.find('<'), 1);
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// An answer together with the values that must come back from it. The four priorities are fixed in
// randomAnswer and are not compared, so they have no field here.
struct Built {
  std::string text;
  std::string version, allowLower, maintenance, bonus, whatsNew;
};

Built randomAnswer(Random& random) {
  Built b{"",
          randomValue(random),
          randomValue(random),
          below(random, 2) ? std::string("NO") : randomValue(random),
          randomValue(random),
          randomValue(random)};
  // Half of the versions get a regular form such as "2021.7.0", which without its dots is the
  // number 202170. The others seldom consist of digits alone.
  if (below(random, 2)) b.version = "2021." + std::to_string(below(random, 20)) + ".0";
  // Must stay in the order of kKeys, because the loop below pairs the two by index.
  const std::string values[] = {b.version, b.allowLower, b.maintenance, "1",       "2",
                                "3",       "4",          b.bonus,       b.whatsNew};
  for (std::size_t i = 0; i < 9; ++i) {
    b.text += kKeys[i] + values[i];
    b.text += below(random, 2) ? "<BR>" : "<br>";
    // The line break lands at the start of the next piece, so the parser has to trim it to give
    // the value back unchanged.
    if (below(random, 4) == 0) b.text += "\r\n";
  }
  return b;
}

// Holds only for the text as randomAnswer made it, so main calls it before any change.
void checkBuilt(const Built& b) {
  const VersionAnswer a = VersionAnswer::parse(b.text);
  check(a.versions && a.versions->now == b.version && a.versions->allowLower == b.allowLower,
        b.text, "the versions did not read back");
  // Presence and content are separate: an empty notice must still come back as one that was read.
  check(a.maintenance && *a.maintenance == b.maintenance, b.text, "the notice did not read back");
  // Works both ways: with "NO" the pages must be there, and with a real notice they must not.
  check(a.pages.has_value() == VersionAnswer::isNo(b.maintenance), b.text,
        "the pages were read against the notice");
  if (a.pages)
    check(a.pages->bonus == b.bonus && a.pages->whatsNew == b.whatsNew, b.text,
          "the pages did not read back");
}

// --- mutations

void mutate(std::string& text, Random& random) {
  switch (below(random, 6)) {
    case 0:
      if (!text.empty()) text[below(random, text.size())] = static_cast<char>(random());
      break;
    case 1:
      text.insert(below(random, text.size() + 1),
                  std::string(kTokens[below(random, std::size(kTokens))]));
      break;
    case 2:
      if (!text.empty()) text.erase(below(random, text.size()), 1 + below(random, 8));
      break;
    case 3:
      // Inserts a key without a delimiter before it, so it ends up inside another piece or doubles
      // one.
      text.insert(below(random, text.size() + 1), kKeys[below(random, 9)]);
      break;
    case 4:
      if (!text.empty()) {
        const std::size_t from = below(random, text.size());
        // Repeats up to 23 bytes of the text somewhere else, which can double a delimiter, a key
        // or part of a value.
        text.insert(below(random, text.size() + 1), text.substr(from, below(random, 24)));
      }
      break;
    default:
      text.resize(below(random, text.size() + 1));
      break;
  }
}

std::string randomText(Random& random) {
  std::string out;
  for (std::size_t n = below(random, 64); n > 0; --n) out += static_cast<char>(random());
  return out;
}

void checkValue(const std::string& input, const std::string& value) {
  check(value.find("<BR>") == value.npos && value.find("<br>") == value.npos, input,
        "a value holds a delimiter");
  // An empty value has no ends to look at, and front() and back() may not be called on it.
  if (value.empty()) return;
  for (char end : {value.front(), value.back()})
    check(std::string_view(" \t\r\n\v\f").find(end) == std::string_view::npos, input,
          "a value keeps a blank at an end");
}

void checkParse(const std::string& input) {
  const VersionAnswer a = VersionAnswer::parse(input);
  std::size_t pieces = VersionAnswer::split(input).size();
  // Even an empty input must split into one piece.
  check(pieces >= 1, input, "no piece");
  if (a.versions) {
    checkValue(input, a.versions->now);
    checkValue(input, a.versions->allowLower);
    for (const std::string& v : {a.versions->now, a.versions->allowLower}) {
      const std::string dotless = VersionAnswer::withoutDots(v);
      // A refused number is fine here; only an accepted one is compared with its digits.
      if (auto n = VersionAnswer::versionNumber(dotless)) {
        check(*n >= 0, input, "a negative version");
        const std::size_t digits = dotless.find_first_not_of('0');
        // Leading zeros are dropped because to_string writes none: "0021" must give 21, and "000"
        // must give 0. Comparing as text also catches an overflow, since a wrapped number prints
        // other digits.
        const std::string expected = digits == dotless.npos ? "0" : dotless.substr(digits);
        check(std::to_string(*n) == expected, input, "a version read as another number");
      }
    }
  }
  if (a.maintenance) checkValue(input, *a.maintenance);
  if (a.pages) {
    check(a.maintenance && VersionAnswer::isNo(*a.maintenance), input, "pages read past a notice");
    // The answer has nine keys, the pages being the last two, so fewer pieces cannot hold both.
    check(pieces >= 9, input, "pages read from a short answer");
    checkValue(input, a.pages->bonus);
    checkValue(input, a.pages->whatsNew);
  }
  // An answer is complete with its versions, its notice and, if the notice is "NO", its pages.
  // Anything less needs an entry in problems; a complete answer may have entries too.
  const bool complete =
      a.versions && a.maintenance && (a.pages || !VersionAnswer::isNo(*a.maintenance));
  check(complete || !a.problems.empty(), input, "a part went unread with no reason given");
}

// --- the whole check

class DoneRequest final : public engine::HttpRequest {
 public:
  explicit DoneRequest(std::string text) : _text(std::move(text)) {}
  // Done from the start, with status 200 and no error, so the client goes straight to the text
  // without any waiting.
  bool isDone() const override { return true; }
  std::string error() const override { return {}; }
  std::string text() const override { return _text; }
  long status() const override { return 200; }
  void cancel() override {}

 private:
  std::string _text;
};

class AnsweringHttp final : public engine::HttpClient {
 public:
  std::shared_ptr<engine::HttpRequest> get(const std::string&) override {
    // The address is ignored. The request gets its own copy of the answer, so setting the next one
    // does not change a request already handed out.
    return std::make_shared<DoneRequest>(answer);
  }
  void poll() override {}
  std::string answer;
};

class NoPage final : public services::InlineWebView {
 public:
  // Claims success without showing anything, so the client goes on as if the page were open.
  bool open(const std::string&) override { return true; }
  void close() override {}
};

// One client serves all inputs, so run has to clear up what each answer opened.
struct Client {
  Client() {
    // The members already exist when this body runs, and the services are in place before the
    // templates are built and the first request is made.
    engine::Services::setKeyValueStore(&store);
    engine::Services::setHttpClient(&http);
    services::PopupWebView::setInlineWebView(&page);
    services::UrlList::setCommonURL("http://version.test");
    scenes::buildPopupTemplates(world);
  }
  ~Client() {
    // Takes the three pointers back while the members they point to are still alive.
    services::PopupWebView::setInlineWebView(nullptr);
    engine::Services::setHttpClient(nullptr);
    engine::Services::setKeyValueStore(nullptr);
  }

  void run(const std::string& input) {
    http.answer = input;
    services::CommonConnect::instance()->requestGetVersion();
    // Frames are stepped by hand at a fixed length, so a run does not depend on the clock.
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    // A view is there only if the answer led to one. It is closed through its own message, before
    // the popups are cleared.
    if (engine::GameObject* view = world.findWithTag(services::PopupWebView::kTag))
      view->sendMessage("closeWebView");
    frame::PopupObjectManager::instance()->clearObjects();
    // Gives the world one more frame after the clearing, before the next answer is set.
    world.step(1.0f / 60);
  }

  engine::MemoryKeyValueStore store;
  AnsweringHttp http;
  NoPage page;
  engine::World world;
};

}  // namespace

int main(int argc, char** argv) {
  fuzzing::Options options;
  if (!fuzzing::parseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: fuzz_version_answer [--runs N] [--seed S] [--input FILE]\n");
    return 2;
  }
  long long logged = 0;
  engine::Log::setSink([&logged](engine::LogLevel, std::string_view) { ++logged; });
  Random random(options.seed);
  Client client;

  // A given file goes through the parser's checks and the whole check once, whatever the number of
  // runs.
  if (!options.input.empty()) {
    const std::string input = fuzzing::readInput(options.input);
    checkParse(input);
    client.run(input);
    std::printf("fuzz_version_answer: %s holds\n", options.input.c_str());
    return 0;
  }

  long long withPages = 0, checks = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long long run = 0; run < options.runs; ++run) {
    const Built built = randomAnswer(random);
    // A copy is changed, while built keeps the text and values that belong together.
    std::string input = built.text;
    // One answer in eight stays as built and is compared value by value; the others get one to
    // four edits, after which the known values no longer apply.
    if (below(random, 8) == 0) {
      checkBuilt(built);
    } else {
      for (std::size_t n = 1 + below(random, 4); n > 0; --n) mutate(input, random);
    }
    // Comes after checkBuilt, so replacing an unchanged answer here does not upset that
    // comparison.
    if (below(random, 64) == 0) input = randomText(random);
    checkParse(input);
    // Shows in the summary how many inputs got as far as the pages; a low share means that most
    // stopped earlier.
    if (VersionAnswer::parse(input).pages) ++withPages;
    // Run 0 is included, so 100 runs make 7 whole checks, at 0, 16 and so on up to 96.
    if (run % 16 == 0) {
      client.run(input);
      ++checks;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf(
      "fuzz_version_answer: %lld runs (seed %llu), %lld with pages read, %lld whole checks, "
      "%.1f s: no fault\n",
      options.runs, static_cast<unsigned long long>(options.seed), withPages, checks, took.count());
  // Removes the sink before the counter it refers to goes out of scope.
  engine::Log::setSink({});
  return 0;
}
