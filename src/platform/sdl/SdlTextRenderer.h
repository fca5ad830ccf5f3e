#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LanguageTag.h"
#include "engine/TextRenderer.h"

namespace platform {

// Text through SDL_ttf, in a font that fontconfig finds: Noto Sans CJK in
// its Simplified or Traditional face by language, DejaVu Sans when Noto is
// missing. Characters that face lacks and a colour font has (emoji, from
// Noto Color Emoji) are drawn from the colour font's bitmap strike, scaled
// to the text's size and set on its baseline, in their own colours.
// Rendered lines are kept in a bounded least-recently-used cache.
// Not thread-safe: one thread draws.
class SdlTextRenderer final : public engine::TextRenderer {
 public:
  struct Options {
    std::size_t cacheCapacity = 512;
    // Families tried in order; a family counts only when fontconfig has it
    // (it would otherwise hand back any font at all).
    std::vector<std::string> simplifiedFamilies{"Noto Sans CJK SC", "DejaVu Sans"};
    std::vector<std::string> traditionalFamilies{"Noto Sans CJK TC", "DejaVu Sans"};
    // Colour bitmap fonts for what the face lacks; the first one installed is used.
    std::vector<std::string> colourFamilies{"Noto Color Emoji"};
  };

  // A font file and the face in it that a language draws with.
  struct Face {
    std::string family;
    std::string file;
    int index = 0;
    bool syntheticBold = false;  // bold asked for, the file has none: emboldened
  };

  SdlTextRenderer();
  explicit SdlTextRenderer(Options options);
  ~SdlTextRenderer() override;
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  void setLanguage(std::string_view tag) override;
  bool available() override;
  std::string error() const override;
  std::shared_ptr<const engine::Image> render(std::string_view utf8, int pixelSize,
                                              bool bold) override;
  engine::TextMetrics measure(std::string_view utf8, int pixelSize, bool bold) override;
  std::vector<std::string_view> colourRuns(std::string_view utf8, bool bold) override;

  // The face the current language uses; empty when none was found.
  std::optional<Face> face(bool bold);
  // The colour font's file; empty when none is installed.
  std::optional<std::string> colourFontFile();
  std::size_t cacheSize() const;

  // Largest em size drawn; larger requests draw nothing (and say so).
  static constexpr int kMaxPixelSize = 1024;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

using engine::usesTraditionalChinese;

}  // namespace platform
