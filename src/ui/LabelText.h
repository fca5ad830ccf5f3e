#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {
class TextRenderer;
}

namespace ui {

class UILabel;

// A piece of a line in one colour.
struct TextRun {
  std::string text;
  engine::Color color;
};
using TextLine = std::vector<TextRun>;

// Splits a label's text into lines of coloured runs. With `encoded`,
// "[rrggbb]" (six hex digits) switches to that colour, keeping the base
// alpha, and "[-]" returns to the colour before it; anything else in
// brackets is ordinary text. Without it the text is taken literally.
// Empty runs are dropped; an empty line stays as an empty line.
std::vector<TextLine> layoutText(std::string_view text, const engine::Color& base, bool encoded);

// Breaks lines wider than `maxWidth` (as `measure` gives the width of a
// piece of text) between words, and between any two CJK characters, which
// are words of their own. A word wider than the whole line is broken between
// its characters, as many to a line as fit (one at least). The spaces at a
// break are dropped.
std::vector<TextLine> wrapLines(const std::vector<TextLine>& lines, float maxWidth,
                                const std::function<float(const std::string&)>& measure);

// The lines a label shows when drawn `pixelSize` pixels high in a box
// `boxWidth` pixels wide, wrapped (if it wraps) at the widths `text` renders.
std::vector<TextLine> labelLines(const UILabel& label, int pixelSize, float boxWidth,
                                 engine::TextRenderer& text);

// The height of a label's block of lines, in the label's own units, drawn at
// `pixelsPerUnit`: each line as high as `text` renders it (an empty one the
// font size), the label's spacing between lines, as the scene drawer draws
// it. What a layout that fits its text reads.
float labelHeight(const UILabel& label, float pixelsPerUnit, engine::TextRenderer& text);

}  // namespace ui
