/*
 * Measures and draws lines of text with the browser's Canvas 2D and returns them as engine images.
 * A render that misses its cache takes the size from measure, makes an image of that size and lets
 * sb_text_draw write the pixels straight into it. Both go through available first, because that
 * call creates the shared context which the other two JavaScript functions use without checking.
 * Cached results are keyed by text, size and weight alone, so setLanguage must empty them whenever
 * the font families change.
 */
#include "platform/web/WebTextRenderer.h"

#include <emscripten.h>

#include <functional>

#include "engine/LanguageTag.h"
#include "engine/Utf8.h"

// One 2D context, kept on the module, measures and draws every line. The
// line box is the font's (fontBoundingBox), so that lines of one size line
// up whatever their characters.
EM_JS(int, sb_text_available, (), {
  if (!Module.scoreboardText) {
    // One pixel is enough to measure with; sb_text_draw enlarges the canvas when a line needs
    // more.
    const canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1)
                                                          : document.createElement('canvas');
    // Every draw reads its pixels back, so the browser is told to favour getImageData.
    const context = canvas.getContext('2d', { willReadFrequently: true });
    // Nothing is stored on the module yet, so a later call tries again.
    if (!context) return 0;
    // The font last set: setting one is parsed each time, so only a change is.
    Module.scoreboardText = { canvas, context, font: '', setFont(font) {
      if (font !== this.font) { this.context.font = font; this.font = font; }
    } };
  }
  return 1;
});

// The out pointers are byte addresses, hence the shift by 2 to index 32-bit integers. Sizes are
// rounded up so that no fraction of a pixel is cut off: a width of 40.2 gives 41. Browsers without
// the font box fall back to the box of the characters themselves.
EM_JS(void, sb_text_measure,
      (const char* text, int length, const char* font, int* width, int* height, int* ascent), {
  const t = Module.scoreboardText;
  t.setFont(UTF8ToString(font));
  const m = t.context.measureText(UTF8ToString(text, length));
  const up = Math.ceil(m.fontBoundingBoxAscent ?? m.actualBoundingBoxAscent);
  const down = Math.ceil(m.fontBoundingBoxDescent ?? m.actualBoundingBoxDescent);
  HEAP32[width >> 2] = Math.ceil(m.width);
  HEAP32[height >> 2] = up + down;
  HEAP32[ascent >> 2] = up;
});

// Draws the line white on transparent at (0, ascent) into a w x h canvas and
// copies its straight-alpha RGBA pixels to `out`.
EM_JS(void, sb_text_draw,
      (const char* text, int length, const char* font, int w, int h, int ascent, uint8_t* out), {
  const t = Module.scoreboardText;
  if (t.canvas.width < w || t.canvas.height < h) {
    // A resized canvas loses its state, the font with it.
    t.canvas.width = Math.max(t.canvas.width, w);
    // The canvas only grows, so a short line after a long one reuses it without losing the state.
    t.canvas.height = Math.max(t.canvas.height, h);
    // Without this, setFont would find the same string as before, skip the assignment and draw in
    // the canvas's default font.
    t.font = '';
  }
  const c = t.context;
  c.clearRect(0, 0, w, h);
  t.setFont(UTF8ToString(font));
  c.fillStyle = '#fff';
  c.textBaseline = 'alphabetic';
  c.fillText(UTF8ToString(text, length), 0, ascent);
  HEAPU8.set(c.getImageData(0, 0, w, h).data, out);
});

namespace platform {

namespace {

constexpr const char* kLatin = "\"Noto Sans\", system-ui, -apple-system, \"Segoe UI\", Roboto, "
                               "sans-serif";
constexpr const char* kEmoji = "\"Noto Color Emoji\", \"Apple Color Emoji\", \"Segoe UI Emoji\"";

}  // namespace

bool isEmojiCodePoint(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0x200D || c == 0xFE0F || c == 0x20E3 ||
         (c >= 0xE0020 && c <= 0xE007F);
}

// Keys that collide are still told apart by the tuple's own equality; the hash only has to be
// equal for equal keys.
std::size_t WebTextRenderer::KeyHash::operator()(const Key& key) const {
  return std::hash<std::string>()(std::get<0>(key)) ^
         (static_cast<std::size_t>(std::get<1>(key)) << 1) ^ (std::get<2>(key) ? 0x9e37u : 0u);
}

WebTextRenderer::WebTextRenderer(std::size_t cacheCapacity) : _capacity(cacheCapacity) {
  setLanguage("en");
}

void WebTextRenderer::setLanguage(std::string_view tag) {
  // Latin comes from the Chinese face too, as on the desktop, so that mixed
  // lines stay of a piece.
  const std::string chinese =
      engine::usesTraditionalChinese(tag)
          ? "\"Noto Sans CJK TC\", \"Noto Sans TC\", \"PingFang TC\", \"Microsoft JhengHei\", "
          : "\"Noto Sans CJK SC\", \"Noto Sans SC\", \"PingFang SC\", \"Microsoft YaHei\", ";
  std::string families = chinese + kLatin + ", " + kEmoji;
  // A tag that leads to the same families keeps both caches.
  if (families != _families) {
    _families = std::move(families);
    _lru.clear();
    _cache.clear();
    _measured.clear();
  }
}

bool WebTextRenderer::available() {
  if (sb_text_available()) return true;
  _error = "the browser gives no 2D canvas to draw text with";
  return false;
}

std::string WebTextRenderer::font(int pixelSize, bool bold) const {
  return std::string(bold ? "bold " : "") + std::to_string(pixelSize) + "px " + _families;
}

engine::TextMetrics WebTextRenderer::measure(std::string_view utf8, int pixelSize, bool bold) {
  engine::TextMetrics metrics;
  // Refused input gets default metrics, which are not remembered.
  if (pixelSize <= 0 || pixelSize > kMaxPixelSize || !available()) return metrics;
  Key key{std::string(utf8), pixelSize, bold};
  if (const auto hit = _measured.find(key); hit != _measured.end()) return hit->second;
  const std::string text = engine::utf8::withReplacements(utf8);
  sb_text_measure(text.data(), static_cast<int>(text.size()), font(pixelSize, bold).c_str(),
                  &metrics.width, &metrics.height, &metrics.ascent);
  // Clearing before the insert keeps the map at kMaxMeasured entries or fewer.
  if (_measured.size() >= kMaxMeasured) _measured.clear();
  _measured.emplace(std::move(key), metrics);
  return metrics;
}

std::shared_ptr<const engine::Image> WebTextRenderer::render(std::string_view utf8, int pixelSize,
                                                             bool bold) {
  if (utf8.empty() || pixelSize <= 0 || pixelSize > kMaxPixelSize || !available()) return nullptr;
  Key key{std::string(utf8), pixelSize, bold};
  if (const auto hit = _cache.find(key); hit != _cache.end()) {
    // Splicing moves the node without invalidating the iterator that _cache holds to it.
    _lru.splice(_lru.begin(), _lru, hit->second);
    return hit->second->second;
  }
  const engine::TextMetrics metrics = measure(utf8, pixelSize, bold);
  if (metrics.width <= 0 || metrics.height <= 0) return nullptr;
  auto image = std::make_shared<engine::Image>(metrics.width, metrics.height);
  const std::string text = engine::utf8::withReplacements(utf8);
  sb_text_draw(text.data(), static_cast<int>(text.size()), font(pixelSize, bold).c_str(),
               metrics.width, metrics.height, metrics.ascent, image->rgba.data());
  // A run of emoji (colourRuns keeps them apart) keeps the colours it was drawn in.
  const engine::utf8::CodePoint first = engine::utf8::decode(utf8);
  // The first code point decides for the whole image, so mixed text has to be split by colourRuns
  // beforehand.
  image->ownColours = isEmojiCodePoint(first.value);
  // The list copies the key before the map takes it by move; the copy is what lets an eviction
  // find its map entry.
  _lru.emplace_front(key, image);
  _cache.emplace(std::move(key), _lru.begin());
  if (_lru.size() > _capacity) {
    // The map entry goes first, since its key is read from the list node about to be removed. With
    // a capacity of 0 the new image is evicted at once but still returned.
    _cache.erase(_lru.back().first);
    _lru.pop_back();
  }
  return image;
}

// The runs are views into the caller's bytes and live no longer than they do. A letter, a
// four-byte emoji and another letter give runs of 1, 4 and 1 bytes.
std::vector<std::string_view> WebTextRenderer::colourRuns(std::string_view utf8, bool) {
  std::vector<std::string_view> runs;
  std::size_t start = 0;
  bool colour = false;
  for (std::size_t at = 0; at < utf8.size();) {
    const engine::utf8::CodePoint c = engine::utf8::decode(utf8, at);
    const bool isColour = c.valid && isEmojiCodePoint(c.value);
    // The first code point only sets the colour, so no empty run is pushed ahead of it.
    if (at > start && isColour != colour) {
      runs.push_back(utf8.substr(start, at - start));
      start = at;
    }
    colour = isColour;
    at += c.length;
  }
  // Empty text still yields one empty run.
  if (start < utf8.size() || runs.empty()) runs.push_back(utf8.substr(start));
  return runs;
}

}  // namespace platform
