#include "ui/LabelText.h"

#include <algorithm>
#include <optional>

#include "ui/Utf8.h"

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
  if (character.size() < 3) return false;
  const auto b = [&](int i) { return static_cast<unsigned char>(character[i]); };
  const unsigned code = character.size() == 3
                            ? ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F)
                            : 0x20000;  // four bytes: the supplementary ideographs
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
    // A broken byte goes on as a character of its own.
    const std::size_t n =
        std::max<std::size_t>(1, utf8::characterLength(std::string_view(text).substr(i)));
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

void trimTrailingSpaces(TextLine& line) {
  while (!line.empty()) {
    std::string& text = line.back().text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty()) return;
    line.pop_back();
  }
}

}  // namespace

std::vector<TextLine> wrapLines(const std::vector<TextLine>& lines, float maxWidth,
                                const std::function<float(const std::string&)>& measure) {
  std::vector<TextLine> out;
  for (const TextLine& line : lines) {
    TextLine current;
    float width = 0;
    bool broke = false;
    for (const TextRun& run : line) {
      for (std::string& word : words(run.text)) {
        // Spaces at the start of a wrapped line are the break itself.
        if (broke && current.empty() && word.find_first_not_of(' ') == std::string::npos) continue;
        const float w = measure(word);
        if (!current.empty() && width + w > maxWidth) {
          trimTrailingSpaces(current);
          out.push_back(std::move(current));
          current.clear();
          width = 0;
          broke = true;
          if (word.find_first_not_of(' ') == std::string::npos) continue;
        }
        if (!current.empty() && current.back().color == run.color)
          current.back().text += word;
        else
          current.push_back({std::move(word), run.color});
        width += w;
      }
    }
    out.push_back(std::move(current));
  }
  return out;
}

std::vector<TextLine> layoutText(std::string_view text, const engine::Color& base, bool encoded) {
  std::vector<TextLine> lines(1);
  std::vector<engine::Color> colors{base};
  std::string run;
  auto flush = [&] {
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
