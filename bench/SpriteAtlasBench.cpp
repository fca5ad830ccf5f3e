#include <benchmark/benchmark.h>

#include "art/GameArt.h"
#include "ui/SpriteAtlas.h"

namespace {

// Start-up cost of the procedural sprites: every sprite drawn at the screen's
// scale. The argument is the scale in hundredths.
void BM_DrawSpriteAtlas(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  std::size_t bytes = 0;
  for (auto _ : state) {
    ui::SpriteAtlas atlas = art::gameAtlas(scale);
    benchmark::DoNotOptimize(atlas);
    bytes = 0;
    for (const std::string& name : atlas.names()) bytes += atlas.find(name)->image.rgba.size();
  }
  state.counters["pixel_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DrawSpriteAtlas)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
