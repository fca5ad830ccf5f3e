/*
 * Turns the text of --play into steps and plays them as pointer, key and text input, so that a
 * script takes the same path as a user. parsePlay() cuts and checks the whole text before anything
 * runs. PlayRunner::beforeFrame() then works on the current step once a frame, keeping its place
 * in _step, _tapIndex and _frames. For a tap or the start of a drag, findTarget() picks the object
 * and tapPoint() proves that a press would reach it. If not, the reason goes into _failure, worded
 * to say what stood in the way, and no press is made.
 */
#include "app/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include <glm/glm.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/Utf8.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIEventCamera.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace app {

namespace {

// --- text --------------------------------------------------------------------

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result looks into the same characters as `s`, so it lives no longer than they do. Text that
// is all space gives an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// U+0080 to U+009F: terminals may act on them as they do on escapes.
bool isC1Control(std::string_view character) {
  // In UTF-8 these characters are C2 80 to C2 9F. U+00A0, the no-break space, is C2 A0 and passes.
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
         static_cast<unsigned char>(character[1]) < 0xA0;
}

// The next unit of text from `at`: a well-formed character that is no control
// character, or else a single byte; `clean` tells which.
struct Unit {
  std::size_t length;
  bool clean;
};

// The length is at least 1 even for a broken sequence, so a loop that adds it moves forward and
// ends. After a bad byte the next unit starts at the very next one.
Unit unitAt(std::string_view text, std::size_t at) {
  const std::size_t length = engine::utf8::sequenceLength(text, at);
  if (length == 0) return {1, false};
  if (length == 1) return {1, !isControl(static_cast<unsigned char>(text[at]))};
  return {length, !isC1Control(text.substr(at, length))};
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds only A to Z; other bytes have to be equal as they are.
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// --- parsing -----------------------------------------------------------------

const char* const kGrammar =
    "a step is B, P or T with b, p, n, w after it; undo; tap NAME; drag NAME DX DY; key NAME; "
    "text TEXT; wait N; settle";

// The reason the step does not parse; empty when it does.
std::string parseHand(std::string_view s, PlayStep& step) {
  step.kind = PlayStep::Kind::Hand;
  // parseStep() calls this only for a step that starts with B, P or T, so there is a first
  // character. "Bpn" gives the result 'B' and the modifiers "pn".
  step.result = s[0];
  for (char c : s.substr(1)) {
    if (c != 'b' && c != 'p' && c != 'n' && c != 'w')
      return "a hand is B, P or T, then any of b (Banker pair), p (Player pair), n (natural), "
             "w (win)";
    // The modifiers gathered so far also serve as the record of what has been seen, so "Bpp" is
    // refused at the second p.
    if (step.modifiers.find(c) != std::string::npos)
      return std::string("'") + c + "' is given twice";
    step.modifiers += c;
  }
  return {};
}

std::string parseWait(std::string_view n, PlayStep& step) {
  step.kind = PlayStep::Kind::Wait;
  long frames = -1;
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), frames);
  // from_chars takes a minus sign, so the first character is checked as well: "-0" would otherwise
  // pass as 0. "3x" stops short of the end, and a number too big for a long comes back with an
  // error code.
  const bool digits = !n.empty() && n.front() >= '0' && n.front() <= '9';
  if (!digits || ec != std::errc() || end != n.data() + n.size() || frames > kMaxWaitFrames)
    return "wait takes a whole number of frames, 0 to " + std::to_string(kMaxWaitFrames);
  step.frames = frames;
  return {};
}

// "NAME DX DY": the last two words are whole numbers of pixels.
std::string parseDrag(std::string_view argument, PlayStep& step) {
  step.kind = PlayStep::Kind::Drag;
  const char* const usage = "drag takes an object's name or path and two whole numbers of pixels";
  int numbers[2] = {0, 0};
  std::string_view rest = argument;
  // Reads from the right, DY first, so that the name may hold spaces: "Left Panel 10 -5" gives dy
  // = -5, then dx = 10, and leaves "Left Panel". from_chars takes a minus but no plus, so "+5" is
  // refused.
  for (int k = 1; k >= 0; --k) {
    const std::size_t space = rest.rfind(' ');
    if (space == std::string_view::npos) return usage;
    const std::string_view word = rest.substr(space + 1);
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), numbers[k]);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return usage;
    rest = trim(rest.substr(0, space));
  }
  if (rest.empty()) return usage;
  step.argument = rest;
  step.dx = numbers[0];
  step.dy = numbers[1];
  return {};
}

std::string parseKey(std::string_view name, PlayStep& step) {
  step.kind = PlayStep::Kind::Key;
  for (const std::string& known : playKeyNames())
    if (equalsIgnoringCase(known, name)) {
      // Keeps the list's spelling, not the user's: "escape" is stored as "Escape", which
      // beforeFrame() compares exactly.
      step.argument = known;
      return {};
    }
  return "no key is named so (letters, digits, Escape, Backspace, Return, Space, Delete, Tab, "
         "Up, Down, Left, Right, F1 to F12)";
}

std::string parseStep(std::string_view s, PlayStep& step) {
  // Checked ahead of the step's own grammar, so no argument can carry a control character into the
  // input. That refuses a tab inside a step too; those at its ends have already been trimmed.
  // Bytes are counted from 1 in the message.
  for (std::size_t i = 0; i < s.size();) {
    const Unit unit = unitAt(s, i);
    if (!unit.clean) return "control character or invalid UTF-8 at byte " + std::to_string(i + 1);
    i += unit.length;
  }
  // Reads s[0], so the step must not be empty; parsePlay() skips empty ones. The capital alone
  // decides: "Tap x" is taken for a hand and refused as one, while the step words are all in lower
  // case.
  if (s[0] == 'B' || s[0] == 'P' || s[0] == 'T') return parseHand(s, step);
  const std::size_t space = s.find(' ');
  const std::string_view word = s.substr(0, space);
  // What follows the word and one space; the text step keeps any more.
  const std::string_view rest = space == std::string_view::npos ? "" : s.substr(space + 1);
  const std::string_view argument = trim(rest);
  auto noArgument = [&](PlayStep::Kind kind) -> std::string {
    step.kind = kind;
    return rest.empty() ? "" : std::string(word) + " takes nothing after it";
  };
  if (word == "undo") return noArgument(PlayStep::Kind::Undo);
  if (word == "settle") return noArgument(PlayStep::Kind::Settle);
  if (word == "wait") return parseWait(argument, step);
  if (word == "key") return parseKey(argument, step);
  if (word == "drag") return parseDrag(argument, step);
  if (word == "tap") {
    step.kind = PlayStep::Kind::Tap;
    step.argument = argument;
    return argument.empty() ? "tap needs an object's name or path" : "";
  }
  if (word == "text") {
    step.kind = PlayStep::Kind::Text;
    // Takes rest, not argument: "text", two spaces and "hi" types one space and then "hi". Spaces
    // at the end are gone, as the whole step was trimmed.
    step.argument = rest;
    return rest.empty() ? "text needs the text to type" : "";
  }
  return std::string("unknown step: ") + kGrammar;
}

std::string stepLabel(std::size_t number, std::string_view source) {
  return "step " + std::to_string(number) + " \"" + printable(source) + "\"";
}

// --- finding what to tap -----------------------------------------------------

// "Name", or the end of a path "Parent/Name" (a leading "/" anchors it at a root).
bool matches(const engine::GameObject& object, std::string_view name) {
  // An object whose own name holds a slash can be found by that name as it stands.
  if (object.name() == name) return true;
  const engine::GameObject* current = &object;
  // Walks the path from its end and the scene upwards in step. For "/Root/Panel/Ok" it compares
  // Ok, then Panel, then Root; what is left of the path is then empty, so Root must have no
  // parent. "Panel/Ok" stops at Panel, whatever is above that.
  std::string_view path = name;
  while (true) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return current->name() == path;
    if (current->name() != path.substr(slash + 1)) return false;
    path = path.substr(0, slash);
    engine::Transform* parent = current->transform().parent();
    if (path.empty()) return parent == nullptr;
    if (!parent) return false;
    current = &parent->gameObject();
  }
}

// Whether a user sees anything of it: some widget of it or below it is on and
// not clear. A bare touch area, with no widget at all, counts as seen.
bool drawn(const engine::GameObject& object, bool& anyWidget) {
  if (!object.activeInHierarchy()) return false;
  for (const ui::UIWidget* widget : object.getComponents<ui::UIWidget>()) {
    // Set for clear and disabled widgets as well, so that seen() can tell "has widgets, none
    // showing" from "has no widget".
    anyWidget = true;
    if (widget->enabled() && widget->color.a > 0) return true;
  }
  for (const engine::Transform* child : object.transform().children())
    if (drawn(child->gameObject(), anyWidget)) return true;
  return false;
}

// Meant for an active object, as findTarget() makes sure: drawn() turns back at an inactive one
// without looking at its widgets, and it would then count as a bare touch area.
bool seen(const engine::GameObject& object) {
  bool anyWidget = false;
  return drawn(object, anyWidget) || !anyWidget;
}

struct Match {
  engine::GameObject* object;
  int panelDepth;
  int widgetDepth;
};

// Every scene object that answers to the name, in the order the event camera
// walks the scene, so that the last of the highest depth is on top. Found by
// its own name, or a path's last part, so that the cost is that of the few
// objects so named.
std::vector<Match> matchesOf(engine::World& world, std::string_view name) {
  std::vector<engine::GameObject*> named = world.objectsNamed(name);
  // The first lookup finds objects whose whole name is the text, the second those named by the
  // path's last part. An object may come from both, so it is added only once.
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
    for (engine::GameObject* object : world.objectsNamed(name.substr(slash + 1)))
      if (std::find(named.begin(), named.end(), object) == named.end()) named.push_back(object);
  std::erase_if(named, [&](const engine::GameObject* o) {
    return o->isTemplate() || o->isDestroyed() || !matches(*o, name);
  });
  // findTarget() depends on this order to settle equal depths.
  std::sort(named.begin(), named.end(),
            [&](const auto* a, const auto* b) { return world.walksBefore(*a, *b); });
  std::vector<Match> out;
  for (engine::GameObject* object : named) {
    const auto* widget = object->getComponent<ui::UIWidget>();
    out.push_back({object, ui::panelDepthOf(*object), widget ? widget->depth : 0});
  }
  return out;
}

// The object to tap, or why there is none.
engine::GameObject* findTarget(engine::World& world, std::string_view name, std::string& reason) {
  const std::vector<Match> found = matchesOf(world, name);
  const Match* top = nullptr;
  const Match* inactive = nullptr;
  const Match* clear = nullptr;
  // The panel's depth is compared first and the widget's only when panels are equal, so a widget
  // of depth 0 on panel 2 beats one of depth 9 on panel 1. The >= lets the later of two equals
  // win, as it is walked last.
  for (const Match& m : found) {
    if (!m.object->activeInHierarchy()) {
      inactive = &m;
    } else if (!seen(*m.object)) {
      clear = &m;
    } else if (!top || m.panelDepth > top->panelDepth ||
               (m.panelDepth == top->panelDepth && m.widgetDepth >= top->widgetDepth)) {
      top = &m;
    }
  }
  if (top) return top->object;
  // A match that is active but not drawn is reported ahead of an inactive one; of several of a
  // kind, the last walked is named.
  if (clear)
    reason = "hidden (\"" + printable(objectPath(*clear->object), 120) + "\" is not drawn)";
  else if (inactive)
    reason = "hidden (\"" + printable(objectPath(*inactive->object), 120) + "\" is inactive)";
  else
    reason = "missing (no object is named \"" + printable(name) + "\")";
  return nullptr;
}

template <class T, class On>
bool allOff(const std::vector<T*>& parts, On on) {
  // No parts at all is not "off": an object without a button or collider of its own may still be
  // tapped through a child's collider.
  return !parts.empty() && std::none_of(parts.begin(), parts.end(), on);
}

// Where the event camera sees the screen, as UIEventCamera::process takes it.
struct View {
  glm::vec2 centre{0, 0};
  float pixelsPerUnit = 1;
  float halfW = 0, halfH = 0;

  // World y grows upwards and pixel y downwards, hence the turned sign. On a 960 by 640 screen
  // with centre (0, 0) and 2 pixels a unit, the point (10, 20) lands on pixel (500, 280), and
  // toWorld() leads back to (10, 20).
  glm::vec2 toPixel(glm::vec2 p) const {
    return {halfW + (p.x - centre.x) * pixelsPerUnit, halfH - (p.y - centre.y) * pixelsPerUnit};
  }
  glm::vec2 toWorld(glm::vec2 pixel) const {
    return centre + glm::vec2((pixel.x - halfW) / pixelsPerUnit, (halfH - pixel.y) / pixelsPerUnit);
  }
};

// The camera that takes input decides the centre and the scale; without one, the first camera
// found does. `scale` counts only when there is no camera at all, with the centre then at the
// origin.
View viewOf(engine::World& world, float scale, int screenW, int screenH) {
  View view;
  view.pixelsPerUnit = scale;
  view.halfW = screenW / 2.0f;
  view.halfH = screenH / 2.0f;
  const engine::Camera* camera = ui::UIEventCamera::inputCamera(world);
  if (!camera) {
    const auto all = world.findObjectsOfType<engine::Camera>();
    if (!all.empty()) camera = all.front();
  }
  if (camera) {
    const glm::vec3 at = camera->transform().position();
    view.centre = {at.x, at.y};
    view.pixelsPerUnit = camera->pixelsPerUnit(screenH);
  }
  return view;
}

// Why a tap at the point reaches no collider at all.
std::string nothingThere(engine::World& world, const engine::GameObject& target) {
  engine::Camera* input = ui::UIEventCamera::inputCamera(world);
  if (!input && !world.findObjectsOfType<ui::UICameraInput>().empty())
    return "not taking taps (every camera that takes them is off)";
  if (input && !input->drawsLayer(target.layer()))
    return "not taking taps (the camera \"" + printable(objectPath(input->gameObject()), 120) +
           "\" takes them, and not on its layer)";
  return "missing (nothing takes a tap at its centre)";
}

std::string formatPoint(glm::vec2 p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", p.x, p.y);
  return buffer;
}

// Where to press for the target, or why a real tap would not reach it.
std::optional<glm::vec2> tapPoint(engine::World& world, engine::GameObject& target, float scale,
                                  int screenW, int screenH, std::string& reason) {
  const auto colliders = target.getComponents<ui::BoxCollider>();
  if (allOff(colliders, [](const ui::BoxCollider* c) { return c->enabled(); })) {
    reason = "disabled (its collider is off)";
    return std::nullopt;
  }
  const auto buttons = target.getComponents<ui::UIButton>();
  if (allOff(buttons, [](const ui::UIButton* b) { return b->enabled() && b->isEnabled; })) {
    reason = "disabled (its button is off)";
    return std::nullopt;
  }
  // Stays the object's own position when it has no collider; otherwise the first enabled
  // collider's centre replaces it, as that may lie off the object's origin.
  glm::vec3 centre = target.transform().position();
  for (const ui::BoxCollider* c : colliders)
    if (c->enabled()) {
      centre = c->transform().transformPoint(c->center);
      break;
    }
  if (auto clip = ui::inheritedClip(target); clip && !clip->contains(centre)) {
    reason = "outside its clipping window";
    return std::nullopt;
  }
  const View view = viewOf(world, scale, screenW, screenH);
  const glm::vec2 pixel = view.toPixel(centre);
  // Written as a negated test so that a coordinate that is not a number counts as off screen too.
  // The right and bottom edges are outside: on a width of 960 the last pixel is just below 960.
  if (!(pixel.x >= 0 && pixel.x < screenW && pixel.y >= 0 && pixel.y < screenH)) {
    reason = "off screen at " + formatPoint(pixel);
    return std::nullopt;
  }
  // Tested where the event camera will take the pixel back to.
  const ui::BoxCollider* hit = ui::UIEventCamera::hit(world, view.toWorld(pixel));
  if (!hit) {
    reason = nothingThere(world, target);
    return std::nullopt;
  }
  // A hit on a collider below the target in the scene's tree counts as reaching the target.
  if (!hit->transform().isChildOf(target.transform())) {
    reason = "covered by \"" + printable(objectPath(hit->gameObject()), 120) + "\"";
    return std::nullopt;
  }
  return pixel;
}

}  // namespace

// --- public helpers ----------------------------------------------------------

const std::vector<std::string>& playKeyNames() {
  // Built at the first call and kept until the program ends, so the reference returned stays good.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) out.emplace_back(1, c);
    for (const char* name :
         {"Escape", "Backspace", "Return", "Space", "Delete", "Tab", "Up", "Down", "Left", "Right"})
      out.emplace_back(name);
    for (int f = 1; f <= 12; ++f) out.push_back("F" + std::to_string(f));
    return out;
  }();
  return names;
}

std::string printable(std::string_view text, std::size_t limit) {
  std::size_t units = 0;
  // Counts first, as whether the text is cut decides how much of it is written. The limit is in
  // units, not bytes, and an escaped byte counts as one although it takes four characters.
  for (std::size_t i = 0; i < text.size(); i += unitAt(text, i).length) ++units;
  const bool cut = units > limit;
  // Leaves room for the three dots: 15 letters with a limit of 10 give 7 letters and "...". A
  // limit of 3 or less leaves the dots alone.
  const std::size_t keep = cut ? (limit > 3 ? limit - 3 : 0) : units;
  std::string out;
  std::size_t i = 0;
  for (std::size_t n = 0; n < keep; ++n) {
    const Unit unit = unitAt(text, i);
    if (unit.clean) {
      out.append(text.substr(i, unit.length));
    } else {
      // A control character of two bytes is escaped byte by byte: U+0085 becomes \xC2\x85.
      for (std::size_t k = 0; k < unit.length; ++k) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i + k]));
        out += hex;
      }
    }
    i += unit.length;
  }
  if (cut) out += "...";
  return out;
}

// Built from the object up to its root, with no slash in front.
std::string objectPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Looks the object up as a tap does, so one that is hidden or missing has no box. The size comes
// from the first enabled collider, else from the widget around the object's position; with
// neither, the box is a point of no size.
std::optional<ScreenBox> screenBoxOf(engine::World& world, std::string_view name, float scale,
                                     int screenW, int screenH) {
  std::string reason;
  engine::GameObject* target = findTarget(world, name, reason);
  if (!target) return std::nullopt;
  // The box's corners in the object's own space, and the transform they are in.
  const engine::Transform* space = &target->transform();
  glm::vec3 centre{0, 0, 0}, half{0, 0, 0};
  const ui::BoxCollider* collider = nullptr;
  for (const ui::BoxCollider* c : target->getComponents<ui::BoxCollider>())
    if (c->enabled()) {
      collider = c;
      break;
    }
  if (collider) {
    space = &collider->transform();
    centre = collider->center;
    half = collider->size / 2.0f;
  } else if (const auto* widget = target->getComponent<ui::UIWidget>()) {
    half = {widget->width / 2.0f, widget->height / 2.0f, 0};
  }
  const View view = viewOf(world, scale, screenW, screenH);
  glm::vec2 low{0, 0}, high{0, 0};
  // Bit 0 of the corner picks the side in x, bit 1 the side in y. Taking the least and greatest of
  // all four keeps the box right when the object is turned or mirrored and when y changes
  // direction on the way to pixels.
  for (int corner = 0; corner < 4; ++corner) {
    const glm::vec3 local = centre + glm::vec3(corner & 1 ? half.x : -half.x,
                                               corner & 2 ? half.y : -half.y, 0);
    const glm::vec2 pixel = view.toPixel(space->transformPoint(local));
    low = corner == 0 ? pixel : glm::min(low, pixel);
    high = corner == 0 ? pixel : glm::max(high, pixel);
  }
  return ScreenBox{low.x, low.y, high.x - low.x, high.y - low.y};
}

PlayScript parsePlay(std::string_view text, std::string* error) {
  PlayScript script;
  std::size_t number = 0;
  // The <= lets an empty text or one ending in ';' pass through once more with an empty piece,
  // which is skipped. Every ';' ends a step, so a text step cannot type one.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view source = trim(text.substr(start, end - start));
    start = end + 1;
    if (source.empty()) continue;
    PlayStep step;
    step.source = source;
    if (std::string reason = parseStep(source, step); !reason.empty()) {
      // Stops at the first bad step and gives back an empty script, dropping the good steps before
      // it. *error is written only on failure.
      if (error) *error = stepLabel(number + 1, source) + ": " + reason;
      return {};
    }
    // Empty pieces are not counted: in "B;;undo" the undo is step 2, the same number the runner
    // reports as _step + 1.
    ++number;
    script.steps.push_back(std::move(step));
  }
  if (script.steps.empty() && error) *error = "needs at least one step";
  return script;
}

// --- the runner --------------------------------------------------------------

std::string PlayRunner::Failure::message() const {
  return stepLabel(step, source) + ": " + reason;
}

PlayRunner::PlayRunner(PlayScript script, std::function<bool()> busy)
    : _script(std::move(script)), _busy(std::move(busy)) {}

// The order here is the order of the taps, with the result button last: "Bbn" taps Button BPair,
// Button Natural, Button Banker.
std::vector<std::string> PlayRunner::tapsOf(const PlayStep& step) {
  switch (step.kind) {
    case PlayStep::Kind::Hand: {
      std::vector<std::string> taps;
      for (char m : step.modifiers)
        taps.push_back(m == 'b'   ? "Button BPair"
                       : m == 'p' ? "Button PPair"
                       : m == 'n' ? "Button Natural"
                                  : "Button Win");
      taps.push_back(step.result == 'B'   ? "Button Banker"
                     : step.result == 'P' ? "Button Player"
                                          : "Button Tie");
      return taps;
    }
    case PlayStep::Kind::Undo:
      return {"Button Undo"};
    case PlayStep::Kind::Tap:
      return {step.argument};
    default:
      return {};
  }
}

// All kinds of step share the two counters, so each step must end through here or the next would
// start part way in.
void PlayRunner::finishStep() {
  ++_step;
  _tapIndex = 0;
  _frames = 0;
}

// On failure it sets _failure, leaves the input untouched and stays on the step; moving on after a
// good tap is the caller's part.
bool PlayRunner::tap(engine::World& world, engine::Input& input, const std::string& name,
                     float scale, int screenW, int screenH) {
  std::string reason;
  engine::GameObject* target = findTarget(world, name, reason);
  std::optional<glm::vec2> pixel;
  if (target) pixel = tapPoint(world, *target, scale, screenW, screenH, reason);
  if (!pixel) {
    const PlayStep& step = _script.steps[_step];
    // A hand or undo step names the button it could not tap.
    if (step.kind != PlayStep::Kind::Tap) reason = "tap \"" + name + "\": " + reason;
    _failure = Failure{_step + 1, step.source, reason};
    return false;
  }
  // The event camera takes a press and release in one frame as a tap.
  input.pointerDown(kPointer, *pixel);
  input.pointerUp(kPointer, *pixel);
  return true;
}

// A press on the object (checked as a tap is), a move a frame, a release.
bool PlayRunner::drag(engine::World& world, engine::Input& input, float scale, int screenW,
                      int screenH) {
  const PlayStep& step = _script.steps[_step];
  // The target is looked up for the press alone. Later frames work from _dragStart, so the path
  // stays the same even if the object moves along with the pointer or goes away.
  if (_frames == 0) {
    std::string reason;
    engine::GameObject* target = findTarget(world, step.argument, reason);
    std::optional<glm::vec2> pixel;
    if (target) pixel = tapPoint(world, *target, scale, screenW, screenH, reason);
    if (!pixel) {
      _failure = Failure{_step + 1, step.source, reason};
      return false;
    }
    _dragStart = *pixel;
    input.pointerDown(kPointer, _dragStart);
  } else {
    // Goes from 1/kDragFrames to 1, so the last move lands exactly DX, DY away from the press.
    // These are pixels, so a positive DY goes down. With the press, a drag takes kDragFrames + 1
    // frames.
    const float done = static_cast<float>(std::min(_frames, kDragFrames)) / kDragFrames;
    const glm::vec2 at = _dragStart + glm::vec2(step.dx, step.dy) * done;
    if (_frames <= kDragFrames) input.pointerMove(kPointer, at);
    if (_frames == kDragFrames) {
      input.pointerUp(kPointer, at);
      // Returns before the ++_frames below, which would otherwise start the next step at 1.
      finishStep();
      return true;
    }
  }
  ++_frames;
  return true;
}

bool PlayRunner::beforeFrame(engine::World& world, engine::Input& input, float scale, int screenW,
                             int screenH) {
  // Loops so that steps which need no frame, such as "wait 0" or a settle on a quiet screen, pass
  // at once and the next one starts in the same frame. True means the script used this frame;
  // false, that it is over or a tap failed.
  while (!done()) {
    const PlayStep& step = _script.steps[_step];
    switch (step.kind) {
      case PlayStep::Kind::Wait:
        // "wait 2" returns here for two frames; the third call ends the step and goes on to the
        // next without losing a frame.
        if (_frames < step.frames) {
          ++_frames;
          return true;
        }
        finishStep();
        break;
      case PlayStep::Kind::Settle:
        // Without a busy function the screen counts as settled. The question is asked again each
        // frame, and reaching the limit gives a warning rather than a failure.
        if (!_busy || !_busy()) {
          finishStep();
        } else if (_frames >= kMaxSettleFrames) {
          engine::Log::warning("--play " + stepLabel(_step + 1, step.source) +
                               ": still busy after " + std::to_string(kMaxSettleFrames) +
                               " frames; going on");
          finishStep();
        } else {
          ++_frames;
          return true;
        }
        break;
      case PlayStep::Kind::Key:
        input.pressKeyNamed(step.argument);
        // The extra meanings the window gives these keys.
        if (step.argument == "Escape") input.pressBack();
        if (step.argument == "Backspace") input.pressKey(engine::Input::Key::Backspace);
        if (step.argument == "Return") input.pressKey(engine::Input::Key::Return);
        finishStep();
        return true;
      case PlayStep::Kind::Text:
        input.addText(step.argument);
        finishStep();
        return true;
      case PlayStep::Kind::Drag:
        return drag(world, input, scale, screenW, screenH);
      case PlayStep::Kind::Hand:
      case PlayStep::Kind::Undo:
      case PlayStep::Kind::Tap: {
        // One tap a frame, so that each sees what the one before it did.
        const std::vector<std::string> taps = tapsOf(step);
        if (!tap(world, input, taps[_tapIndex], scale, screenW, screenH)) return false;
        if (++_tapIndex == taps.size()) finishStep();
        return true;
      }
    }
  }
  return false;
}

}  // namespace app
