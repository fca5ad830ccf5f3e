#include "engine/Input.h"

#include <cctype>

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
  _keyNames.clear();
  _back = false;
}

bool Input::keyPressed(std::string_view name) const {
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
