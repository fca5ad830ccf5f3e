/*
 * Links the page's script calls to the app's frame loop. A call from the page writes its text into
 * a shared buffer, enters an exported C function and reaches the current WebInterface, with 0 or
 * null coming back when there is none. Plays wait in a queue; beforeFrame() runs them one at a
 * time and reports how each ended under the id that play() returned. Answers to the page sit in
 * file-level buffers, so it has to copy them out before it calls again.
 */
#include "app/WebInterface.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Services.h"

namespace {

// Not owned: the constructor sets it, the destructor clears it, and the exported calls test it for
// null.
app::WebInterface* g_current = nullptr;

// Texts the page writes for a call (a key, a name, steps), and the answer it
// reads back; each is good until the next call.
std::vector<char> g_argument;
std::string g_answer;
// Outlives the call that fills it, because the page reads the four floats after
// scoreboard_web_rect() has returned.
float g_box[4];

}  // namespace

namespace app {

// Module.scoreboardApp: the page's calls, each text written into the
// argument buffer and each answer read from the module's memory.
EM_JS(void, scoreboard_install_page_calls, (), {
  function withText(text, call) {
    // lengthBytesUTF8 leaves out the terminating zero, hence the extra byte: "é" takes two bytes,
    // so size is 3.
    var size = lengthBytesUTF8(text) + 1;
    var at = _scoreboard_web_argument(size);
    stringToUTF8(text, at, size);
    return call(at);
  }
  Module.scoreboardApp = {
    play: function(steps) { return withText(steps, _scoreboard_web_play); },
    // 'n' then a number, 's' then the text; none for an absent key.
    store: function(key) {
      var at = withText(key, _scoreboard_web_store);
      // A null answer means an absent key; a stored empty text still comes back as "s" and so
      // reads as "".
      if (!at) return null;
      var text = UTF8ToString(at + 1);
      // 110 is the character code of 'n', the mark scoreboard_web_store() puts before a number.
      return HEAPU8[at] === 110 ? Number(text) : text;
    },
    rect: function(name) {
      // HEAPF32 is indexed by floats, not bytes: address 4096 becomes index 1024, and null stays
      // 0.
      var at = withText(name, _scoreboard_web_rect) >> 2;
      return at ? [HEAPF32[at], HEAPF32[at + 1], HEAPF32[at + 2], HEAPF32[at + 3]] : null;
    },
    screenSize: function() {
      return [_scoreboard_web_screen_width(), _scoreboard_web_screen_height()];
    },
    back: function() { _scoreboard_web_back(); },
    wake: function() { _scoreboard_web_wake(); },
  };
});

EM_JS(void, scoreboard_remove_page_calls, (), { delete Module.scoreboardApp; });

EM_JS(void, scoreboard_tell_drawn, (), {
  if (Module.scoreboardPage) Module.scoreboardPage.drew();
});

// The error text is copied into a script string during the call, so the caller's buffer need not
// outlive it.
EM_JS(void, scoreboard_tell_played, (int id, int ok, const char* error), {
  if (Module.scoreboardPage) Module.scoreboardPage.played(id, ok, UTF8ToString(error));
});

WebInterface::WebInterface(engine::World& world, std::function<bool()> busy,
                           std::function<void()> wake)
    : _world(world), _busy(std::move(busy)), _wake(std::move(wake)) {
  g_current = this;
  scoreboard_install_page_calls();
}

WebInterface::~WebInterface() {
  scoreboard_remove_page_calls();
  // An interface built later may already have taken the place; then it stays.
  if (g_current == this) g_current = nullptr;
}

WebInterface* WebInterface::current() {
  return g_current;
}

int WebInterface::play(std::string_view steps) {
  // Ids start at 1, so the 0 from scoreboard_web_play() can only mean that no interface is in
  // place.
  const int id = _nextId++;
  std::string error;
  PlayScript script = parsePlay(steps, &error);
  if (!error.empty()) {
    // Steps that do not parse are never queued, and the page hears of the failure before this call
    // returns the id.
    scoreboard_tell_played(id, 0, error.c_str());
    return id;
  }
  // The page's promise settles as a `settle` step would.
  PlayStep settle;
  settle.source = "settle";
  script.steps.push_back(settle);
  _queue.push_back({id, std::move(script)});
  return id;
}

std::optional<ScreenBox> WebInterface::rect(std::string_view name) {
  // The size stays 0 until the first beforeFrame(), so there is no box to give before then.
  if (_screenW <= 0 || _screenH <= 0) return std::nullopt;
  return screenBoxOf(_world, name, _scale, _screenW, _screenH);
}

void WebInterface::beforeFrame(engine::Input& input, float scale, int screenW, int screenH) {
  _scale = scale;
  _screenW = screenW;
  _screenH = screenH;
  if (_back) {
    // However often back() was called since the last frame, the input gets one press.
    _back = false;
    input.pressBack();
  }
  // A queued play starts only when no other is running, so one that waited behind another begins
  // on a later frame than the one that finished it.
  if (!_runner && !_queue.empty()) {
    _runnerId = _queue.front().id;
    _runner.emplace(std::move(_queue.front().script), _busy);
    _queue.pop_front();
  }
  if (!_runner) return;
  _runner->beforeFrame(_world, input, scale, screenW, screenH);
  if (_runner->done()) finishPlay();
}

void WebInterface::finishPlay() {
  const auto& failure = _runner->failure();
  const std::string error = failure ? failure->message() : "";
  const int id = _runnerId;
  _runner.reset();
  scoreboard_tell_played(id, failure ? 0 : 1, error.c_str());
}

void WebInterface::frameDrawn() {
  scoreboard_tell_drawn();
}

}  // namespace app

// The exported calls behind Module.scoreboardApp.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* scoreboard_web_argument(int size) {
  // Filled with zeros, so the text is terminated whatever the page writes short of the end; a size
  // of 0 or less still gives one byte, an empty string.
  g_argument.assign(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
  return g_argument.data();
}

EMSCRIPTEN_KEEPALIVE int scoreboard_web_play(const char* steps) {
  app::WebInterface* web = app::WebInterface::current();
  return web ? web->play(steps) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* scoreboard_web_store(const char* key) {
  if (!app::WebInterface::current()) return nullptr;
  const auto value = engine::Services::keyValueStore().getStoredValue(key);
  if (!value) return nullptr;
  using Type = engine::KeyValueStore::StoredValue::Type;
  char number[32];
  switch (value->type) {
    case Type::kInteger:
      std::snprintf(number, sizeof number, "n%lld", static_cast<long long>(value->integer));
      g_answer = number;
      break;
    case Type::kReal:
      // Seventeen significant digits bring a double back unchanged: 0.1 goes out as
      // "n0.10000000000000001" and the page's Number() reads 0.1 again.
      std::snprintf(number, sizeof number, "n%.17g", value->real);
      g_answer = number;
      break;
    case Type::kText:
    case Type::kBlob:
      // The mark keeps types apart: the text 42 goes out as "s42" and stays text, while the
      // integer 42 goes out as "n42".
      g_answer = "s" + value->bytes;
      break;
  }
  return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const float* scoreboard_web_rect(const char* name) {
  app::WebInterface* web = app::WebInterface::current();
  const auto box = web ? web->rect(name) : std::nullopt;
  if (!box) return nullptr;
  g_box[0] = box->x;
  g_box[1] = box->y;
  g_box[2] = box->w;
  g_box[3] = box->h;
  return g_box;
}

EMSCRIPTEN_KEEPALIVE int scoreboard_web_screen_width() {
  app::WebInterface* web = app::WebInterface::current();
  return web ? web->screenWidth() : 0;
}

EMSCRIPTEN_KEEPALIVE int scoreboard_web_screen_height() {
  app::WebInterface* web = app::WebInterface::current();
  return web ? web->screenHeight() : 0;
}

EMSCRIPTEN_KEEPALIVE void scoreboard_web_back() {
  if (app::WebInterface* web = app::WebInterface::current()) web->back();
}

EMSCRIPTEN_KEEPALIVE void scoreboard_web_wake() {
  if (app::WebInterface* web = app::WebInterface::current()) web->wake();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
