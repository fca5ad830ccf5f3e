#include "engine/Input.h"

namespace engine {

namespace {
Input* g_current = nullptr;
}

Input::Input() : _previous(g_current) {
  g_current = this;
}

Input::~Input() {
  if (g_current == this) g_current = _previous;
}

Input* Input::currentOrNull() {
  return g_current;
}

void Input::beginFrame() {
  _events.clear();
  _text.clear();
  _keys.clear();
  _back = false;
}

void Input::pointerDown(std::int64_t pointer, glm::vec2 position) {
  _events.push_back({PointerEvent::Kind::Down, pointer, position});
}

void Input::pointerMove(std::int64_t pointer, glm::vec2 position) {
  _events.push_back({PointerEvent::Kind::Move, pointer, position});
}

void Input::pointerUp(std::int64_t pointer, glm::vec2 position) {
  _events.push_back({PointerEvent::Kind::Up, pointer, position});
}

}  // namespace engine
