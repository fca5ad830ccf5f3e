/*
 * Turns a label's text into lines of coloured runs and breaks those lines to fit a pixel width.
 * labelLines chains the two steps: layoutText splits at newlines and colour tags, then wrapLines
 * fills lines greedily with words, measured by the width of their rendered images. labelHeight
 * takes the same lines, renders each run for its height and converts the pixel total back to label
 * units.
 */
#include "ui/LabelText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/TextRenderer.h"
#include "engine/Utf8.h"
#include "ui/UIWidget.h"

namespace ui {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "[rrggbb]" at the start of `text`, as a colour with the given alpha.
std::optional<engine::Color> colorTag(std::string_view text, float alpha) {
  // The size test comes first because the checks after it read up to index 7. "[ff8000]" gives
  // 255, 128 and 0, so channels of 1, about 0.5 and 0.
  if (text.size() < 8 || text[0] != '[' || text[7] != ']') return std::nullopt;
  float channels[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = hexDigit(text[1 + 2 * i]);
    const int lo = hexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return engine::Color{channels[0], channels[1], channels[2], alpha};
}

// Whether a character (its first UTF-8 byte and length) is CJK, breakable on
// either side: ideographs, kana, hangul, CJK punctuation and full-width forms.
bool isCjk(std::string_view character) {
  // Code points from 0x2E80 up take at least three bytes in UTF-8, so shorter characters are ruled
  // out without decoding.
  if (character.size() < 3) return false;
  const engine::utf8::CodePoint c = engine::utf8::decode(character);
  if (!c.valid) return false;
  // Any four-byte character counts as one of the supplementary ideographs.
  const char32_t code = c.length == 4 ? 0x20000 : c.value;
  return code >= 0x2E80 && !(code >= 0xD800 && code < 0xF900);
}

// Full-width punctuation that closes what comes before it.
bool closesText(std::string_view c) {
  static constexpr std::string_view kClosing[] = {"，", "。", "、", "；", "：", "！",
                                                  "？", "）", "」", "』", "》", "】"};
  for (std::string_view p : kClosing)
    if (c == p) return true;
  return false;
}

// Words with the spaces after them; each CJK character a word of its own.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  bool afterSpace = false;
  for (std::size_t i = 0; i < text.size();) {
    // Broken bytes go on as a character of their own.
    const std::size_t n = engine::utf8::decode(text, i).length;
    const std::string_view c(text.data() + i, n);
    const bool space = c == " ";
    if (isCjk(c) && closesText(c) && !out.empty() && word.empty()) {
      out.back() += c;  // closing punctuation never starts a line
    } else if (isCjk(c)) {
      if (!word.empty()) out.push_back(std::move(word));
      word.clear();
      out.emplace_back(c);
      afterSpace = false;
    } else {
      // A word ends at the first non-space after its spaces, so "ab  cd" gives "ab  " and "cd".
      // Spaces after a CJK character form a word of their own, which is why wrapLines tests for
      // words of only spaces.
      if (afterSpace && !space && !word.empty()) {
        out.push_back(std::move(word));
        word.clear();
      }
      word += c;
      afterSpace = space;
    }
    i += n;
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

// Walks back over the runs, since the spaces at a break may span several colours; runs left empty
// are removed, and the line itself may end up empty.
void trimTrailingSpaces(TextLine& line) {
  while (!line.empty()) {
    std::string& text = line.back().text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) return;
    line.pop_back();
  }
}

}  // namespace

namespace {

// A word wider than `maxWidth` in pieces that fit, whole characters each; its
// trailing spaces stay on the last piece.
std::vector<std::string> breakWord(const std::string& word, float maxWidth,
                                   const std::function<float(const std::string&)>& measure) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < word.size();) {
    const std::size_t n = engine::utf8::decode(word, i).length;
    const std::string c = word.substr(i, n);
    // An empty piece takes its character whatever the width, so a very narrow line still makes
    // progress. At 10 pixels a character and a limit of 25, "abcde" becomes "ab", "cd", "e". A
    // space never starts a piece, so the last one may measure over the limit.
    if (!piece.empty() && c != " " && measure(piece + c) > maxWidth) {
      pieces.push_back(std::move(piece));
      piece.clear();
    }
    piece += c;
    i += n;
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

bool onlySpaces(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

std::vector<TextLine> wrapLines(const std::vector<TextLine>& lines, float maxWidth,
                                const std::function<float(const std::string&)>& measure) {
  std::vector<TextLine> out;
  for (const TextLine& line : lines) {
    TextLine current;
    float width = 0;
    bool broke = false;
    auto place = [&](std::string word, float w, const engine::Color& color) {
      // Spaces at the start of a wrapped line are the break itself.
      if (broke && current.empty() && onlySpaces(word)) return;
      // With a limit of 50 and 10 pixels a character, "one " (40) and "two" (30) exceed it: "one"
      // goes out trimmed and "two" starts the next line. An empty line accepts its word even if
      // too wide.
      if (!current.empty() && width + w > maxWidth) {
        trimTrailingSpaces(current);
        out.push_back(std::move(current));
        current.clear();
        width = 0;
        broke = true;
        if (onlySpaces(word)) return;
      }
      // Neighbouring words of one colour are joined, so they are later rendered as a single run.
      if (!current.empty() && current.back().color == color)
        current.back().text += word;
      else
        current.push_back({std::move(word), color});
      width += w;
    };
    for (const TextRun& run : line) {
      for (std::string& word : words(run.text)) {
        const float w = measure(word);
        // A lone character cannot be split. A word too wide only through its trailing spaces comes
        // back from breakWord in one piece.
        if (w <= maxWidth || engine::utf8::countCharacters(word) < 2) {
          place(std::move(word), w, run.color);
          continue;
        }
        for (std::string& piece : breakWord(word, maxWidth, measure)) {
          const float pw = measure(piece);
          place(std::move(piece), pw, run.color);
        }
      }
    }
    // Pushed even when empty, so blank lines in the input survive.
    out.push_back(std::move(current));
  }
  return out;
}

std::vector<TextLine> labelLines(const UILabel& label, int pixelSize, float boxWidth,
                                 engine::TextRenderer& text) {
  std::vector<TextLine> lines = layoutText(label.text, label.color, label.supportEncoding);
  if (!label.wrap || boxWidth <= 0) return lines;
  return wrapLines(lines, boxWidth, [&](const std::string& word) {
    // A word that renders to nothing counts as zero width and so never forces a break.
    const auto image = text.render(word, pixelSize, label.bold);
    return image ? static_cast<float>(image->width) : 0.0f;
  });
}

float labelHeight(const UILabel& label, float pixelsPerUnit, engine::TextRenderer& text) {
  // Also keeps the division at the end from dividing by zero.
  if (label.text.empty() || pixelsPerUnit <= 0) return 0;
  const int size =
      static_cast<int>(std::lround(static_cast<float>(label.fontSize) * pixelsPerUnit));
  const int gap = static_cast<int>(std::lround(static_cast<float>(label.spacingY) * pixelsPerUnit));
  const std::vector<TextLine> lines =
      labelLines(label, size, static_cast<float>(label.width) * pixelsPerUnit, text);
  int height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int line = 0;
    for (const TextRun& run : lines[i])
      if (const auto image = text.render(run.text, size, label.bold); image && !image->empty())
        line = std::max(line, image->height);
    height += (line == 0 ? size : line) + (i > 0 ? gap : 0);
  }
  return static_cast<float>(height) / pixelsPerUnit;
}

std::vector<TextLine> layoutText(std::string_view text, const engine::Color& base, bool encoded) {
  std::vector<TextLine> lines(1);
  // A stack of colours with the base at the bottom, carried across newlines.
  std::vector<engine::Color> colors{base};
  std::string run;
  auto flush = [&] {
    // The run takes the colour on top of the stack, so flush must come before any push or pop.
    if (!run.empty()) lines.back().push_back({std::move(run), colors.back()});
    run.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      flush();
      lines.emplace_back();
      ++i;
      continue;
    }
    if (encoded && c == '[') {
      if (text.substr(i, 3) == "[-]") {
        flush();
        // The base colour is never popped: a surplus "[-]" is swallowed without effect.
        if (colors.size() > 1) colors.pop_back();
        i += 3;
        continue;
      }
      if (auto color = colorTag(text.substr(i), base.a)) {
        flush();
        colors.push_back(*color);
        i += 8;
        continue;
      }
    }
    run += c;
    ++i;
  }
  flush();
  return lines;
}

}  // namespace ui
