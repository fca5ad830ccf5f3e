// One headless frame as a road card draws it: 300 marks from a 27x27
// texture and 40 text labels, at the default window size and at full HD
// (1:1, and with the marks scaled as a larger window shows them). Also what
// a text label costs to render and to find in the cache.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextRenderer.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectF;

// A ring with soft edges, like a Big Road mark.
Image mark() {
  Image image(27, 27);
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 27; ++x) {
      const float d = std::hypot(x - 13.0f, y - 13.0f);
      const float coverage = std::fmax(0.0f, 1.0f - std::fabs(d - 10.0f) / 2.5f);
      std::uint8_t* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(coverage * 255);
    }
  return image;
}

void BM_Frame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const float scale = state.range(2) ? height / 640.0f : 1.0f;
  std::string error;
  auto renderer = platform::SdlRenderer::headless(width, height, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  const engine::TextureId marks = renderer->createTexture(mark());

  platform::SdlTextRenderer text;
  text.setLanguage("zh-TW");
  struct Label {
    engine::TextureId texture;
    float w, h;
  };
  std::vector<Label> labels;
  const char* words[] = {"莊", "閒", "和", "莊對", "閒對", "Banker", "Player", "Tie", "12", "48"};
  for (int i = 0; i < 40; ++i) {
    const auto image = text.render(words[i % 10], static_cast<int>(14 * scale) + i % 3, i % 2);
    if (!image) break;  // no font: marks only (reported in the label)
    labels.push_back({renderer->createTexture(*image), float(image->width), float(image->height)});
  }

  const engine::RectI board{0, 0, width, height * 3 / 4};
  const Color tints[] = {{0.85f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.85f, 1}, {0.1f, 0.6f, 0.2f, 0.8f}};
  const float cell = 27 * scale;
  for (auto _ : state) {
    renderer->beginFrame({0.96f, 0.95f, 0.91f, 1});
    for (int i = 0; i < 300; ++i) {
      // Columns of six, scrolled half a cell so the board's edge cuts some.
      const float x = (i / 6) * cell - cell / 2, y = (i % 6) * cell + 4;
      renderer->draw(marks, {}, {x, y, cell, cell}, tints[i % 3], &board);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const Label& l = labels[i];
      renderer->draw(
          l.texture, {},
          {10.0f + (i % 8) * 110 * scale, height * 0.8f + (i / 8) * 20 * scale, l.w, l.h},
          {0.2f, 0.2f, 0.2f, 1}, nullptr);
    }
    renderer->endFrame();
  }
  state.SetItemsProcessed(state.iterations() * (300 + static_cast<std::int64_t>(labels.size())));
  state.SetLabel(std::to_string(labels.size()) + " text quads" +
                 (scale != 1.0f ? ", marks scaled" : ""));
}
BENCHMARK(BM_Frame)
    ->ArgNames({"w", "h", "scaled"})
    ->Args({960, 640, 0})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

// A label the cache has not seen: shaping and rasterising a CJK line.
void BM_TextRenderUncached(benchmark::State& state) {
  platform::SdlTextRenderer::Options options;
  options.cacheCapacity = 0;
  platform::SdlTextRenderer text(options);
  text.setLanguage("zh-CN");
  if (!text.available()) {
    state.SkipWithError(text.error().c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(text.render("庄闲和 Banker 12", 18, false));
}
BENCHMARK(BM_TextRenderUncached)->Unit(benchmark::kMicrosecond);

void BM_TextRenderCached(benchmark::State& state) {
  platform::SdlTextRenderer text;
  text.setLanguage("zh-CN");
  if (!text.render("庄闲和 Banker 12", 18, false)) {
    state.SkipWithError(text.error().c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(text.render("庄闲和 Banker 12", 18, false));
}
BENCHMARK(BM_TextRenderCached);

}  // namespace
