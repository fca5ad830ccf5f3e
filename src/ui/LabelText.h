#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace ui {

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
// are words of their own. A word wider than the whole line stands alone.
// The spaces at a break are dropped.
std::vector<TextLine> wrapLines(const std::vector<TextLine>& lines, float maxWidth,
                                const std::function<float(const std::string&)>& measure);

}  // namespace ui
