#include "ui/LabelText.h"

#include <optional>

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

}  // namespace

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
