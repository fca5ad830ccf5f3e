#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Image.h"

namespace engine {

struct TextMetrics {
  int width = 0;   // advance of the whole line, pixels
  int height = 0;  // line height: the height of a rendered image of the text
  int ascent = 0;  // from the image's top to the baseline
};

// Turns UTF-8 text into images: white, with the glyph coverage in alpha, so
// that a draw's tint gives it its colour. The language picks the typeface
// (Simplified and Traditional Chinese glyphs differ); Latin comes from the
// same face so mixed text stays of a piece.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;

  // "en", "zh-CN", "zh-TW" (and their usual variants); unknown tags read as "en".
  virtual void setLanguage(std::string_view tag) = 0;
  // False when no font could be found for the language; error() says why
  // and the caller draws no text.
  virtual bool available() = 0;
  // The latest failure, empty when none.
  virtual std::string error() const = 0;

  // One line of text at an em size of `pixelSize`. The same request gives
  // the same image object while it stays in the cache. nullptr when there is
  // nothing to draw (empty text, no font).
  virtual std::shared_ptr<const Image> render(std::string_view utf8, int pixelSize, bool bold) = 0;
  // The size render() would give, without rendering.
  virtual TextMetrics measure(std::string_view utf8, int pixelSize, bool bold) = 0;
  // The text cut where it changes between glyphs drawn white for the tint
  // and colour glyphs (emoji) whose images keep their own colours: pieces
  // in order that make up the whole text, each rendered on its own.
  virtual std::vector<std::string_view> colourRuns(std::string_view utf8, bool /*bold*/) {
    return {utf8};
  }
};

}  // namespace engine
