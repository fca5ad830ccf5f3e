// Feeds random, generated and mutated --play scripts to parsePlay, checks
// what it makes of them, and plays some of the scripts that parse on a small
// scene for a bounded number of frames. Built with the sanitizers, a crash,
// a leak or undefined behaviour stops it; a broken property is reported with
// the input and makes the exit status 1.
//
//   fuzz_play [--runs N] [--seed S]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/PlayScript.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/World.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIEventCamera.h"
#include "ui/UIInput.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace {

using app::PlayStep;
using engine::GameObject;
using Random = std::mt19937_64;

// The runner and the event camera are given the same size, so a pointer position written by the
// one means the same place to the other.
constexpr int kW = 960;
constexpr int kH = 640;
// Frames a played script may take; waits and settles beyond are cut off.
constexpr long kMaxFrames = 200;
// One script in this many of those that parse is played.
constexpr int kPlayEvery = 4;

// --- inputs ------------------------------------------------------------------

const char* const kNames[] = {"Button Banker", "Button Player",  "Button Tie",   "Button BPair",
                              "Button PPair",  "Button Natural", "Button Win",   "Button Undo",
                              "Hidden",        "Clear",          "Off",          "Covered",
                              "Cover",         "Clipped",        "Field",        "Window/Clipped",
                              "/UI Root/Off",  "UI Root",        "Nothing here", "Camera"};

// Besides words of the grammar these hold a C1 control character, a three-byte character cut
// short, an encoded surrogate and a code point above U+10FFFF. If a message quotes such input,
// printableMessage shows whether it was made fit for a terminal.
const char* const kPieces[] = {"B",
                               "P",
                               "T",
                               "b",
                               "p",
                               "n",
                               "w",
                               ";",
                               " ",
                               "  ",
                               "\t",
                               "undo",
                               "tap",
                               "key",
                               "text",
                               "wait",
                               "settle",
                               "0",
                               "100000",
                               "100001",
                               "-",
                               "/",
                               "(",
                               ")",
                               "庄",
                               "\xC2\x9B",
                               "\xFF",
                               "\xE5\xBA",
                               "\x00",
                               "\x1B[",
                               "\xED\xA0\x80",
                               "\xF4\x90\x80\x80",
                               "\r\n"};

std::size_t below(Random& r, std::size_t n) {
  // The test for zero is needed because n - 1 would wrap round to the largest size and give an
  // index far out of range.
  return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(r);
}

bool chance(Random& r, int percent) {
  // The draw is 0 to 99, so 30 is met by 0 to 29, 0 by nothing and 100 by every draw.
  return static_cast<int>(below(r, 100)) < percent;
}

// The length comes from the array type, so a table can grow without a count to keep in step. The
// result refers into the table and must not outlive it.
template <class T, std::size_t N>
const T& pick(Random& r, const T (&items)[N]) {
  return items[below(r, N)];
}

// Flips ASCII letters only, each with a chance of 30 in 100. If the parser accepts such a key,
// wellFormed wants the stored argument to be an exact entry of playKeyNames, so the case has to be
// folded on the way.
std::string randomCase(Random& r, std::string s) {
  for (char& c : s)
    if (chance(r, 30))
      c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

std::string randomText(Random& r) {
  // No part holds a semicolon, which would end the step early. The joined text can start or end
  // with a space, or be nothing but spaces.
  const char* const parts[] = {"a", "Z", " ", "庄家", "é", "😀", "0", "/", "(x)", "\\"};
  std::string s;
  for (std::size_t n = 1 + below(r, 5); n > 0; --n) s += pick(r, parts);
  return s;
}

// A step as the grammar has it.
std::string validStep(Random& r) {
  switch (below(r, 8)) {
    case 0: {
      std::string s(1, "BPT"[below(r, 3)]);
      std::string mods = "bpnw";
      // Shuffling and then taking the first 0 to 4 letters gives any order without a repeat, which
      // is what wellFormed asks of a hand. From "wbnp" with length 2 and the result P comes "Pwb".
      std::shuffle(mods.begin(), mods.end(), r);
      return s + mods.substr(0, below(r, 5));
    }
    case 1:
      return "undo";
    case 2:
      return std::string("tap ") + pick(r, kNames);
    case 3: {
      const auto& keys = app::playKeyNames();
      return "key " + randomCase(r, keys[below(r, keys.size())]);
    }
    case 4:
      return "text " + randomText(r);
    case 5:
      // Mostly 0 to 3 frames, so that a played script gets on to its later steps within
      // kMaxFrames. The rest range up to the longest wait, with the + 1 making kMaxWaitFrames
      // itself possible.
      return "wait " +
             std::to_string(chance(r, 90) ? below(r, 4) : below(r, app::kMaxWaitFrames + 1));
    case 6:
      return "settle";
    default:
      // The first letter of a name: "Button Tie" gives "B", which is a hand, while "Hidden" gives
      // "H", which is not.
      return std::string(pick(r, kNames)).substr(0, 1);  // a hand, or not
  }
}

std::string generated(Random& r) {
  std::string s;
  for (std::size_t n = below(r, 8); n > 0; --n) {
    if (chance(r, 20)) s += ' ';
    s += validStep(r);
    if (chance(r, 20)) s += "\t ";
    s += ';';
  }
  // Every step ends in a semicolon, so the last character is the final one. Dropping it half the
  // time tries both endings; with no steps drawn the script is empty and there is nothing to drop.
  if (chance(r, 50) && !s.empty()) s.pop_back();
  return s;
}

std::string randomBytes(Random& r) {
  std::string s;
  for (std::size_t n = below(r, 80); n > 0; --n) {
    if (chance(r, 50))
      s += pick(r, kPieces);
    else
      s += static_cast<char>(below(r, 256));
  }
  return s;
}

void mutate(Random& r, std::string& s) {
  for (std::size_t edits = 1 + below(r, 4); edits > 0; --edits) {
    // Drawn anew for each edit because the size changes. The end itself is included, and insert,
    // erase and resize all accept that position; one past it would make insert and erase throw.
    const std::size_t at = below(r, s.size() + 1);
    switch (below(r, 7)) {
      case 0:
        // Flips a single bit, which turns a semicolon (0x3B) into a colon (0x3A), for instance,
        // and so joins two steps.
        if (!s.empty()) s[below(r, s.size())] ^= static_cast<char>(1u << below(r, 8));
        break;
      case 1:
        s.insert(at, 1, static_cast<char>(below(r, 256)));
        break;
      case 2:
        s.insert(at, pick(r, kPieces));
        break;
      case 3:
        s.erase(at, below(r, 8));
        break;
      case 4:
        if (!s.empty()) s.insert(at, s.substr(below(r, s.size()), below(r, 16)));
        break;
      case 5:
        // May cut a multi-byte character in half.
        s.resize(at);
        break;
      default:
        // Now and then a huge step, for the cut in the messages.
        if (chance(r, 5)) s.insert(at, std::string(1000 + below(r, 20000), pick(r, kPieces)[0]));
        break;
    }
  }
}

std::string nextInput(Random& r) {
  // A quarter raw bytes, a quarter unchanged scripts and half scripts with a few edits, which stay
  // close enough to the grammar to get past its first checks.
  switch (below(r, 4)) {
    case 0:
      return randomBytes(r);
    case 1:
      return generated(r);
    default: {
      std::string s = generated(r);
      mutate(r, s);
      return s;
    }
  }
}

// --- checks ------------------------------------------------------------------

std::string shown(std::string_view input) {
  std::string out;
  for (unsigned char c : input) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      // Room for the backslash, the x, two digits and the closing zero. Two digits are enough
      // because c is unsigned; a sign-extended byte would print as eight.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  // The limit counts escaped characters, so input full of odd bytes is cut after about 100 of
  // them.
  return out.size() > 400 ? out.substr(0, 400) + "..." : out;
}

// Counts every broken property, including those past the twentieth that are no longer printed, and
// decides the exit status.
int g_broken = 0;

void broken(std::string_view what, std::string_view input) {
  if (++g_broken <= 20)
    std::fprintf(stderr, "fuzz_play: %.*s\n  input: \"%s\"\n", static_cast<int>(what.size()),
                 what.data(), shown(input).c_str());
}

// Messages go to a terminal: valid UTF-8, no control characters, short.
bool printableMessage(std::string_view m) {
  if (m.size() > 600 || engine::utf8::firstInvalid(m) != std::string_view::npos) return false;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const auto c = static_cast<unsigned char>(m[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // U+0080 to U+009F are control characters too and are encoded as C2 80 to C2 9F. C2 9B is
    // therefore refused, while C2 A0 passes.
    if (c == 0xC2 && i + 1 < m.size() && static_cast<unsigned char>(m[i + 1]) < 0xA0) return false;
  }
  return true;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool wellFormed(const PlayStep& s) {
  // The test for an empty source comes first because front() and back() need a character. A source
  // without a semicolon is also what lets check join the steps with semicolons and parse them
  // again.
  if (s.source.empty() || isSpace(s.source.front()) || isSpace(s.source.back()) ||
      s.source.find(';') != std::string::npos)
    return false;
  switch (s.kind) {
    case PlayStep::Kind::Hand:
      if (s.result != 'B' && s.result != 'P' && s.result != 'T') return false;
      // Each modifier must be a known letter and must not occur again further on, so "Pwb" passes
      // and "Pww" does not.
      for (std::size_t i = 0; i < s.modifiers.size(); ++i)
        if (std::string_view("bpnw").find(s.modifiers[i]) == std::string_view::npos ||
            s.modifiers.find(s.modifiers[i], i + 1) != std::string::npos)
          return false;
      // The hand must match its source letter for letter, so the modifiers keep the order in which
      // they were written.
      return s.source == std::string(1, s.result) + s.modifiers;
    case PlayStep::Kind::Key: {
      const auto& keys = app::playKeyNames();
      return std::find(keys.begin(), keys.end(), s.argument) != keys.end();
    }
    case PlayStep::Kind::Wait:
      return s.frames >= 0 && s.frames <= app::kMaxWaitFrames;
    case PlayStep::Kind::Tap:
    case PlayStep::Kind::Text:
      return !s.argument.empty() && printableMessage(s.argument.substr(0, 100));
    default:
      return true;
  }
}

// --- playing -----------------------------------------------------------------

class Clicks : public engine::ComponentOf<Clicks> {
 public:
  long count = 0;
  // Set to the "Cover" button by Scene. As a Ref it is asked for its object at each click, and an
  // empty answer is skipped.
  engine::Ref<GameObject> toggled;

  // Each click changes the scene a little, so later taps meet other states.
  void pick(GameObject*) {
    ++count;
    if (GameObject* o = toggled.get()) o->setActive(!o->activeSelf());
  }
  static void registerOperations(engine::Operations<Clicks>& ops) {
    // The name must match the operation that Scene::button sets, as the buttons find the method
    // through it.
    ops.add("pick", &Clicks::pick);
  }
};

// The world is declared first because the initialisers of root and clicks use it. It is also
// destroyed last.
struct Scene {
  engine::World world;
  GameObject* root = world.createObject("UI Root");
  Clicks* clicks = world.createObject("Clicks")->addComponent<Clicks>();

  Scene() {
    root->addComponent<ui::UIRoot>();
    GameObject* c = world.createObject("Camera", &root->transform());
    c->addComponent<engine::Camera>()->cullingMask = engine::Layers::mask(0);
    c->addComponent<ui::UICameraInput>();
    // Eight buttons 80 wide at steps of 100, from -400 to 300, so none touches its neighbour.
    float x = -400;
    for (const char* name : {"Button BPair", "Button PPair", "Button Natural", "Button Win",
                             "Button Banker", "Button Player", "Button Tie", "Button Undo"}) {
      button(name, x, 200, root);
      x += 100;
    }
    // Each of the next buttons is made like the others and then differs in one way that can keep a
    // tap from reaching it: inactive, fully transparent, or with its collider off.
    button("Hidden", 0, 0, root)->setActive(false);
    button("Clear", 100, 0, root)->getComponent<ui::UISprite>()->color.a = 0;
    button("Off", 200, 0, root)->getComponent<ui::BoxCollider>()->setEnabled(false);
    button("Covered", -100, -100, root);
    // Lies 10 units from "Covered" and is 80 wide, so the two overlap. Every click anywhere
    // switches it on or off, so a tap on "Covered" meets both cases in turn.
    clicks->toggled = button("Cover", -90, -100, root);
    GameObject* window = world.createObject("Window", &root->transform());
    window->addComponent<ui::UIPanel>()->clipRange = {0, -200, 100, 50};
    button("Clipped", 0, -260, window);
    GameObject* field = world.createObject("Field", &root->transform());
    field->transform().localPosition = {300, -200, 0};
    field->addComponent<ui::BoxCollider>()->size = {200, 40, 0};
    field->addComponent<ui::UIInput>();
  }

  GameObject* button(const char* name, float x, float y, GameObject* parent) {
    GameObject* o = world.createObject(name, &parent->transform());
    o->transform().localPosition = {x, y, 0};
    o->addComponent<ui::BoxCollider>()->size = {80, 40, 0};
    o->addComponent<ui::UISprite>();
    auto* b = o->addComponent<ui::UIButton>();
    // All buttons report to the one Clicks component, so its count is the total for the scene.
    b->target = clicks;
    b->operation = "pick";
    b->passPressedObject = true;
    return o;
  }
};

// Gives the most clicks a script can cause: a hand is one tap for the result and one for each
// modifier, so "Pwb" counts 3. Taps may miss or be cut off, so play uses this as an upper limit
// only.
std::size_t tapsIn(const app::PlayScript& script) {
  std::size_t n = 0;
  for (const PlayStep& s : script.steps)
    n += s.kind == PlayStep::Kind::Hand                                    ? 1 + s.modifiers.size()
         : s.kind == PlayStep::Kind::Tap || s.kind == PlayStep::Kind::Undo ? 1
                                                                           : 0;
  return n;
}

void play(Random& r, const app::PlayScript& script, std::string_view input) {
  Scene scene;
  engine::Input events;
  ui::UIEventCamera camera;
  long busyFor = static_cast<long>(below(r, 12));
  // Reports busy for the first 0 to 11 times it is asked and idle from then on; below zero the
  // test stays false. The lambda refers to busyFor, which must outlive the runner.
  app::PlayRunner runner(script, [&] { return busyFor-- > 0; });
  long frames = 0;
  for (; frames < kMaxFrames; ++frames) {
    // The order matters: the old input is cleared, the runner adds its own, the camera turns it
    // into clicks, and the world then moves on. Clearing any later would throw away the taps
    // before they are seen.
    events.beginFrame();
    if (!runner.beforeFrame(scene.world, events, 1, kW, kH)) break;
    camera.process(scene.world, events, 1, kW, kH);
    scene.world.step(1.0f / 60);
  }
  // Only a runner that stopped by itself gets here with frames to spare. A script cut off at
  // kMaxFrames is not expected to be done.
  if (frames < kMaxFrames) {
    if (!runner.done()) broken("the runner stopped before it was done", input);
    // Starts a new frame first, so whatever input is found afterwards was added by the extra call.
    events.beginFrame();
    if (runner.beforeFrame(scene.world, events, 1, kW, kH) || !events.pointerEvents().empty() ||
        !events.keyNames().empty() || !events.text().empty())
      broken("a finished runner still adds input", input);
  }
  if (scene.clicks->count > static_cast<long>(tapsIn(script)))
    broken("more clicks than taps", input);
  if (const auto& f = runner.failure()) {
    // Steps are numbered from 1 in a failure.
    if (f->step < 1 || f->step > script.steps.size()) broken("failure names no step", input);
    if (!printableMessage(f->message())) broken("failure message not printable", input);
  }
  // The selection is static and would outlast this scene, so the field is deselected while it
  // still exists.
  if (ui::UIInput* focused = ui::UIInput::selection()) focused->setSelected(false);
}

// --- one input ---------------------------------------------------------------

bool check(Random& r, const std::string& input, bool& played) {
  std::string error;
  const app::PlayScript script = app::parsePlay(input, &error);
  // Exactly one of the two must be present. A script without a step, such as the empty one,
  // therefore has to come back with an error.
  if (error.empty() == script.steps.empty()) broken("an error and steps, or neither", input);
  if (!error.empty()) {
    if (!printableMessage(error)) broken("error message not printable: " + shown(error), input);
    return false;
  }
  std::string joined;
  for (const PlayStep& s : script.steps) {
    if (!wellFormed(s)) broken("a step parsed wrong: " + shown(s.source), input);
    joined += s.source + ";";
  }
  std::string again;
  // Compares whole steps, so the sources alone must carry everything the parser found.
  if (app::parsePlay(joined, &again).steps != script.steps || !again.empty())
    broken("the steps do not read back the same", input);
  // Draws from the same generator as the inputs, so a change here also changes every later input
  // for a given seed.
  played = below(r, kPlayEvery) == 0;
  if (played) play(r, script, input);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 10000;
  std::uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--runs" || arg == "--seed") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(argv[++i], &end, 10);
      // Refuses a number with something after it, such as "12x". The index has already moved to
      // the value, so argv[i - 1] is the option's name.
      if (*end != '\0') {
        std::fprintf(stderr, "fuzz_play: %s needs a whole number\n", argv[i - 1]);
        return 2;
      }
      if (arg == "--runs")
        runs = static_cast<long>(v);
      else
        seed = v;
    } else {
      std::fprintf(stderr, "usage: fuzz_play [--runs N] [--seed S]\n");
      return 2;
    }
  }
  // The runner's and the widgets' warnings are expected here.
  engine::Log::setSink([](engine::LogLevel, std::string_view) {});
  ui::UIRoot::resetForTests();

  Random r(seed);
  long parsed = 0, played = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < runs; ++i) {
    bool wasPlayed = false;
    // The bool adds 1 for a script that parsed and 0 for one that was refused.
    parsed += check(r, nextInput(r), wasPlayed);
    played += wasPlayed;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("fuzz_play: %ld inputs (seed %llu): %ld parsed, %ld played, %d broken, %.1f s\n",
              runs, static_cast<unsigned long long>(seed), parsed, played, g_broken, seconds);
  return g_broken == 0 ? 0 : 1;
}
