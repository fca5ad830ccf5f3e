// The saved shoes' export and import on the page (web/history.js): the rules
// of history/HistoryTransfer over the browser's store, as the desktop's
// `scoreboard history export|import` follows them over its SQLite file. The
// page picks and reads the file and offers the download; the app does the rest.
//
// Module.scoreboardHistory, put in place when the module starts; every call
// answers null until the scene runs (WebInterface::current()):
//   exportShoes(name)   {ok, error, message, shoes, bytes}: the stored bytes (a
//                       copy), for a file of that name
//   importShoes(bytes, name)
//                       {state, ok, error, message, shoes, saved, dropped};
//                       state 'done', or 'pending' while the store commits the
//                       import (ask importState()), or 'busy' (nothing done:
//                       the store or the screen is in the middle of a change;
//                       ask again shortly)
//   importState()       the same answer for the import under way
//   tooBig(name, size)  the message that refuses a file of that size, or ""
//
// Where the desktop refuses an import while the app has the store open, the
// page refuses one while the saved-shoe list or viewer is open: each holds a
// copy of the list that its next change would write back over the import.
// Once the store has the import, the controller reads the list again
// (HistoryEvents::importHistory); should the store then fail to commit it,
// its keys read as before and the controller reads them once more.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/WebInterface.h"
#include "engine/KeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "history/HistoryEvents.h"
#include "history/HistoryTransfer.h"
#include "history/PopupGameHistory.h"
#include "json/JsonWriter.h"
#include "scoreboard/BaccaratMarkingCardUI.h"
#include "scoreboard/DriveMarkingCard.h"

namespace {

using history::HistoryTransfer;

// The answer the page reads after each call: a JSON object, and for an
// export the bytes beside it. Good until the next call.
std::string g_answer;
std::string g_bytes;
// What the page writes for an import: the file's bytes and its name.
std::string g_file, g_name;

// An import the store has accepted and not yet committed.
struct PendingImport {
  engine::KeyValueStore::BatchTicket ticket;
  HistoryTransfer::Import plan;
};
std::optional<PendingImport> g_pending;

engine::KeyValueStore& store() {
  return engine::Services::keyValueStore();
}

// The name as the page wrote it, without the terminating zero.
std::string pickedName() {
  return std::string(g_name.c_str());
}

const char* answer(const json::JsonWriter& out) {
  g_answer = out.text();
  return g_answer.c_str();
}

// {state, ok, error|message, shoes, saved, dropped}
const char* importAnswer(const char* state, bool ok, const std::string& text,
                         const HistoryTransfer::Import* plan = nullptr) {
  json::JsonWriter out;
  out.beginObject().key("state").value(state).key("ok").value(ok);
  out.key("error");
  ok ? out.null() : out.value(text);
  out.key("message").value(text);
  out.key("shoes").value(plan && ok ? static_cast<int>(plan->imported) : 0);
  out.key("saved").value(plan ? static_cast<int>(plan->saved) : 0);
  out.key("dropped").value(plan && ok ? static_cast<int>(plan->dropped) : 0);
  return answer(out.endObject());
}

// What a change under way would write over or be written over by.
std::string inUse(const engine::World& world) {
  const auto* menu = world.findObjectOfType<scoreboard::BaccaratMarkingCardUI>();
  if (world.findObjectOfType<history::PopupGameHistory>() || (menu && menu->viewerShown()))
    return "the saved shoes are open on the scoreboard; close them, then import again "
           "(nothing imported)";
  return {};
}

bool busy(const engine::World& world) {
  if (g_pending || store().pendingWrites() > 0) return true;
  const auto* screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
  return screen && screen->busy();
}

const char* settleImport() {
  const HistoryTransfer::Import& plan = g_pending->plan;
  switch (store().batchState(g_pending->ticket)) {
    case engine::KeyValueStore::BatchState::kPending:
      return importAnswer("pending", false, "", &plan);
    case engine::KeyValueStore::BatchState::kCommitted: {
      const PendingImport done = std::move(*g_pending);
      g_pending.reset();
      return importAnswer("done", true, done.plan.message, &done.plan);
    }
    case engine::KeyValueStore::BatchState::kFailed:
      break;
  }
  g_pending.reset();
  // The store reads as it did before the import: so must the controller.
  history::HistoryEvents::importHistory.raise();
  return importAnswer("done", false, HistoryTransfer::kImportNotStored);
}

}  // namespace

EM_JS(void, scoreboard_install_history_calls, (), {
  function text(at) { return at ? JSON.parse(UTF8ToString(at)) : null; }
  function write(text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _scoreboard_history_name(size);
    stringToUTF8(text, at, size);
  }
  Module.scoreboardHistory = {
    limit: _scoreboard_history_limit(),
    exportShoes: function(name) {
      write(String(name));
      var answer = text(_scoreboard_history_export());
      if (!answer) return null;
      var at = _scoreboard_history_bytes();
      answer.bytes = HEAPU8.slice(at, at + answer.size);
      delete answer.size;
      return answer;
    },
    importShoes: function(bytes, name) {
      write(String(name));
      var at = _scoreboard_history_file(bytes.length);
      if (!at) return null;
      HEAPU8.set(bytes, at);
      return text(_scoreboard_history_import());
    },
    importState: function() { return text(_scoreboard_history_import_state()); },
    tooBig: function(name, size) {
      write(String(name));
      return UTF8ToString(_scoreboard_history_too_big(size));
    },
  };
});

namespace {

// Put in place as the module starts, before the page can ask.
[[maybe_unused]] const bool g_installed = (scoreboard_install_history_calls(), true);

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double scoreboard_history_limit() {
  return static_cast<double>(HistoryTransfer::kMaxFileBytes);
}

EMSCRIPTEN_KEEPALIVE char* scoreboard_history_name(int size) {
  g_name.assign(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
  return g_name.data();
}

EMSCRIPTEN_KEEPALIVE const char* scoreboard_history_too_big(double size) {
  g_answer = HistoryTransfer::checkSize(pickedName(), static_cast<std::int64_t>(size));
  return g_answer.c_str();
}

// {ok, error, message, shoes, size}, the export to a file of the name
// written last; the bytes at scoreboard_history_bytes().
EMSCRIPTEN_KEEPALIVE const char* scoreboard_history_export() {
  if (!app::WebInterface::current()) return nullptr;
  HistoryTransfer::Export file = HistoryTransfer::exportFrom(store());
  g_bytes = std::move(file.text);
  json::JsonWriter out;
  out.beginObject().key("ok").value(file.ok).key("error");
  file.ok ? out.null() : out.value(file.error);
  out.key("message").value(file.ok ? "exported " + HistoryTransfer::shoeCount(file.shoes) + " to " +
                                         pickedName()
                                   : file.error);
  out.key("shoes").value(static_cast<int>(file.shoes));
  out.key("size").value(static_cast<int>(g_bytes.size()));
  return answer(out.endObject());
}

EMSCRIPTEN_KEEPALIVE const char* scoreboard_history_bytes() {
  return g_bytes.data();
}

// Room for the file's bytes; null when it is too big to be one.
EMSCRIPTEN_KEEPALIVE char* scoreboard_history_file(double size) {
  if (!HistoryTransfer::checkSize("", static_cast<std::int64_t>(size)).empty()) return nullptr;
  g_file.assign(static_cast<std::size_t>(size), '\0');
  return g_file.data();
}

EMSCRIPTEN_KEEPALIVE const char* scoreboard_history_import() {
  const engine::World* world = engine::World::currentOrNull();
  if (!app::WebInterface::current() || !world) return nullptr;
  const std::string name = pickedName();
  const std::string bytes = std::exchange(g_file, {});
  // As the desktop does: the file is read and checked before the store is looked at.
  std::vector<history::VaroHistory> shoes;
  std::string error;
  if (!HistoryTransfer::readFile(bytes, name, shoes, error))
    return importAnswer("done", false, error);
  if (std::string why = inUse(*world); !why.empty()) return importAnswer("done", false, why);
  if (busy(*world)) return importAnswer("busy", false, "");
  HistoryTransfer::Import plan = HistoryTransfer::prepareImport(store(), std::move(shoes), name);
  switch (plan.outcome) {
    case HistoryTransfer::Import::Outcome::kRefused:
      return importAnswer("done", false, plan.message, &plan);
    case HistoryTransfer::Import::Outcome::kNothing:
      return importAnswer("done", true, plan.message, &plan);
    case HistoryTransfer::Import::Outcome::kReady:
      break;
  }
  const auto ticket = store().commitBatch(plan.batch());
  plan.list = {};  // the store holds the text now; only the counts and the message are kept
  g_pending = PendingImport{ticket, std::move(plan)};
  // Reads see the import at once: the controller's next new shoe goes after it.
  history::HistoryEvents::importHistory.raise();
  return settleImport();
}

EMSCRIPTEN_KEEPALIVE const char* scoreboard_history_import_state() {
  if (!g_pending) return importAnswer("done", false, "no import is under way");
  return settleImport();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
