/*
 * Gathers one frame's input for the UI to read and filters pointers while multi-touch is off.
 * beginFrame empties the frame's lists, but _held and _ignoredDown outlive it because a press can
 * last many frames.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
Input* g_current = nullptr;
}

Input::Input() : _previous(g_current) {
  g_current = this;
}

Input::~Input() {
  // Only the current Input hands back to the one before it; one destroyed out of turn leaves
  // g_current as it is.
  if (g_current == this) g_current = _previous;
}

Input* Input::currentOrNull() {
  return g_current;
}

void Input::beginFrame() {
  _events.clear();
  _text.clear();
  _keys.clear();
  _keyNames.clear();
  _back = false;
}

bool Input::keyPressed(std::string_view name) const {
  // The casts matter because tolower is undefined for negative char values, which bytes of
  // non-ASCII names can be.
  auto same = [name](const std::string& k) {
    if (k.size() != name.size()) return false;
    for (std::size_t i = 0; i < k.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(k[i])) !=
          std::tolower(static_cast<unsigned char>(name[i])))
        return false;
    return true;
  };
  for (const std::string& k : _keyNames)
    if (same(k)) return true;
  return false;
}

bool Input::ignoredDown(std::int64_t pointer) const {
  return std::find(_ignoredDown.begin(), _ignoredDown.end(), pointer) != _ignoredDown.end();
}

void Input::pointerDown(std::int64_t pointer, glm::vec2 position) {
  // With finger 1 held, finger 2's down, moves and up are all dropped, even if finger 1 lifts
  // first.
  if (!_multiTouchEnabled && _held && *_held != pointer) {
    if (!ignoredDown(pointer)) _ignoredDown.push_back(pointer);
    return;
  }
  if (!_held) _held = pointer;
  _events.push_back({PointerEvent::Kind::Down, pointer, position});
}

void Input::pointerMove(std::int64_t pointer, glm::vec2 position) {
  if (ignoredDown(pointer)) return;
  _events.push_back({PointerEvent::Kind::Move, pointer, position});
}

void Input::pointerUp(std::int64_t pointer, glm::vec2 position) {
  if (ignoredDown(pointer)) {
    // Forgotten once lifted, so the same id acts normally at its next press.
    std::erase(_ignoredDown, pointer);
    return;
  }
  if (_held == pointer) _held.reset();
  _events.push_back({PointerEvent::Kind::Up, pointer, position});
}

}  // namespace engine
