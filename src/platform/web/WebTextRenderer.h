#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/TextRenderer.h"

namespace platform {

// Text through the browser's own fonts: a Canvas 2D context measures a line
// (measureText) and draws it white (fillText), and the pixels are read back
// into an image. Nothing is shipped: every script the device has fonts for
// shows (CJK, emoji in their own colours). The language picks the font
// family first tried (Simplified or Traditional Chinese faces), so that the
// same characters take the shapes their readers expect. Rendered lines are
// kept in a bounded least-recently-used cache, as on the desktop.
class WebTextRenderer final : public engine::TextRenderer {
 public:
  explicit WebTextRenderer(std::size_t cacheCapacity = 512);

  void setLanguage(std::string_view tag) override;
  // False only where the page has no 2D canvas.
  bool available() override;
  std::string error() const override { return _error; }
  std::shared_ptr<const engine::Image> render(std::string_view utf8, int pixelSize,
                                              bool bold) override;
  engine::TextMetrics measure(std::string_view utf8, int pixelSize, bool bold) override;
  // Runs of colour emoji apart from the rest, so that the rest takes the tint.
  std::vector<std::string_view> colourRuns(std::string_view utf8, bool bold) override;

  // The CSS font family list the current language draws with.
  const std::string& families() const { return _families; }
  static constexpr int kMaxPixelSize = 1024;

 private:
  using Key = std::tuple<std::string, int, bool>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using Lru = std::list<std::pair<Key, std::shared_ptr<const engine::Image>>>;

  std::string font(int pixelSize, bool bold) const;

  std::size_t _capacity;
  std::string _families;
  std::string _error;
  Lru _lru;
  std::unordered_map<Key, Lru::iterator, KeyHash> _cache;
  // Lines measured: layouts measure the same texts again and again, and each
  // measureText reaches into the browser. Dropped whole when it grows past
  // kMaxMeasured.
  std::unordered_map<Key, engine::TextMetrics, KeyHash> _measured;
  static constexpr std::size_t kMaxMeasured = 4096;
};

// Whether a code point is drawn by a colour emoji font (or joins, varies or
// tones one) rather than as a plain glyph.
bool isEmojiCodePoint(char32_t c);

}  // namespace platform
