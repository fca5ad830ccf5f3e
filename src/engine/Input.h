#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One pointer change, in screen pixels (origin top left, y down).
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  std::int64_t pointer = 0;  // the mouse is 0, a touch finger its own id
  glm::vec2 position{0, 0};
};

// The input of the current frame: the platform fills it between
// beginFrame() and the frame's step, the UI reads it. Like World, the most
// recently made Input is current until it goes; the app owns one, each test
// its own.
class Input {
 public:
  static constexpr std::int64_t kMouse = 0;

  // Editing keys, for the text field that has the keyboard focus.
  enum class Key { Backspace, Return };

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input* currentOrNull();

  // Drops the previous frame's events, back key and text.
  void beginFrame();

  void pointerDown(std::int64_t pointer, glm::vec2 position);
  void pointerMove(std::int64_t pointer, glm::vec2 position);
  void pointerUp(std::int64_t pointer, glm::vec2 position);
  void pressBack() { _back = true; }
  void addText(std::string_view utf8) { _text += utf8; }
  void pressKey(Key key) { _keys.push_back(key); }
  // A key went down, by its name as SDL names keys ("B", "Space", "Escape").
  void pressKeyNamed(std::string_view name) { _keyNames.emplace_back(name); }

  // In the order they happened this frame.
  const std::vector<PointerEvent>& pointerEvents() const { return _events; }
  // The escape or back key went down this frame.
  bool backPressed() const { return _back; }
  // UTF-8 typed this frame.
  const std::string& text() const { return _text; }
  const std::vector<Key>& keys() const { return _keys; }
  // Whether the named key went down this frame (names compared without case).
  bool keyPressed(std::string_view name) const;
  const std::vector<std::string>& keyNames() const { return _keyNames; }

  // Whether a text field has the keyboard focus: the platform then turns on
  // its text input (and the on-screen keyboard or input method).
  static void setTextWanted(bool wanted) { _textWanted = wanted; }
  static bool textWanted() { return _textWanted; }

  // With multi-touch off, a pointer that goes down while another is held is
  // ignored until it is lifted: only the first finger acts.
  static void setMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }
  static bool multiTouchEnabled() { return _multiTouchEnabled; }

 private:
  std::vector<PointerEvent> _events;
  std::string _text;
  std::vector<Key> _keys;
  std::vector<std::string> _keyNames;
  bool _back = false;
  std::optional<std::int64_t> _held;       // the first pointer down
  std::vector<std::int64_t> _ignoredDown;  // went down while it was held: ignored until lifted
  static inline bool _textWanted = false;
  static inline bool _multiTouchEnabled = true;

  bool ignoredDown(std::int64_t pointer) const;
  Input* _previous = nullptr;
};

}  // namespace engine
