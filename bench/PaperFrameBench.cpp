// The scoreboard as the app draws it: one headless frame of the Expert
// paper holding a full 99-hand shoe (every road full, the counts, the two
// hidden papers culled), at the design size and at full HD; and start-up
// to the first drawn frame (atlas, fonts, scene, first frame); the frame in
// a window without a GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "art/GameArt.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIRoot.h"

namespace {

using roads::BaccaratMarkingCard;
using roads::MarkPairType;
using roads::MarkType;

struct Scene {
  engine::MemoryKeyValueStore store;
  platform::SdlDeviceInfo device;
  engine::World world;
  BaccaratMarkingCard* expert = nullptr;

  Scene(int width, int height, int hands) {
    engine::Services::setKeyValueStore(&store);
    engine::Services::setDeviceInfo(&device);
    engine::ScreenInfo screen;
    screen.width = screen.safeWidth = width;
    screen.height = screen.safeHeight = height;
    device.setScreen(screen);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    BaccaratMarkingCard::sixCardMarksList.clear();
    world.loadScene(scenes::buildScoreboardScene);
    world.step(1 / 60.0f);
    for (auto* card : world.findObjectsOfType<BaccaratMarkingCard>())
      if (card->_eDisplayType == roads::DisplayType::Expert) expert = card;
    expert->displayMarkingCard(true);
    // A shoe's odds: Banker 46%, Player 45%, Tie 9%; a pair one hand in 13.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < hands; ++i) {
      const float r = u(random);
      const MarkType type = r < 0.46f   ? MarkType::Banker
                            : r < 0.91f ? MarkType::Player
                                        : MarkType::Tie;
      const float p = u(random);
      const MarkPairType pair = p < 0.04f   ? MarkPairType::BankerPair
                                : p < 0.08f ? MarkPairType::PlayerPair
                                            : MarkPairType::None;
      expert->addMarkOnCards(type, pair, u(random) < 0.3f, true, -1);
    }
    world.step(1 / 60.0f);
  }
  ~Scene() {
    world.loadScene([](engine::World&) {});
    BaccaratMarkingCard::sixCardMarksList.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
  }
};

struct View {
  ui::SpriteAtlas atlas = art::gameAtlas(DefineManager::Ratio::ResizeScale());
  platform::SdlTextRenderer text;
  ui::SceneDrawer drawer;
  explicit View(engine::Renderer& renderer) : drawer(renderer, atlas, &text) {
    text.setLanguage("en-US");
  }
};

// The timed loop: one whole frame of the scene an iteration.
void drawFrames(benchmark::State& state, engine::Renderer& renderer, View& view, Scene& scene) {
  for (auto _ : state) {
    renderer.beginFrame({0.08f, 0.26f, 0.2f, 1});
    view.drawer.draw(scene.world);
    renderer.endFrame();
  }
}

void BM_ExpertPaperFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  Scene scene(width, height, 99);
  std::string error;
  auto renderer = platform::SdlRenderer::headless(width, height, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  View view(*renderer);
  drawFrames(state, *renderer, view, scene);
}
BENCHMARK(BM_ExpertPaperFrame)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Takes the draws and keeps none: what is left is the drawer's own work.
class DiscardingRenderer : public engine::Renderer {
 public:
  DiscardingRenderer(int width, int height) : _width(width), _height(height) {}
  int width() const override { return _width; }
  int height() const override { return _height; }
  engine::TextureId createTexture(const engine::Image&) override { return ++_textures; }
  void destroyTexture(engine::TextureId) override {}
  void beginFrame(const engine::Color&) override {}
  void draw(engine::TextureId texture, const engine::RectF&, const engine::RectF& dest,
            const engine::Color&, const engine::RectI*) override {
    benchmark::DoNotOptimize(texture);
    benchmark::DoNotOptimize(dest);
  }
  void fill(const engine::RectF& dest, const engine::Color&, const engine::RectI*) override {
    benchmark::DoNotOptimize(dest);
  }
  void endFrame() override {}
  engine::Image capture() override { return {}; }

 private:
  int _width, _height;
  engine::TextureId _textures = 0;
};

// The Expert paper's frame without its pixels: the walk of the scene, the
// sort and the draw calls.
void BM_ExpertPaperWalk(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  Scene scene(width, height, 99);
  DiscardingRenderer renderer(width, height);
  View view(renderer);
  drawFrames(state, renderer, view, scene);
}
BENCHMARK(BM_ExpertPaperWalk)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

// The same frame drawn and shown in a window without a GPU (SDL's dummy
// video driver stands in for a display).
void BM_WindowPaperFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  auto window = platform::SdlWindow::open("bench", width, height, &error);
  auto renderer = window ? platform::SdlRenderer::forWindow(*window, &error) : nullptr;
  if (!renderer || renderer->width() != width || renderer->height() != height) {
    state.SkipWithError(renderer ? "the window has another size" : error.c_str());
    return;
  }
  Scene scene(width, height, 99);
  View view(*renderer);
  drawFrames(state, *renderer, view, scene);
}
BENCHMARK(BM_WindowPaperFrame)->Args({960, 640})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  for (auto _ : state) {
    std::string error;
    auto renderer = platform::SdlRenderer::headless(width, height, &error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    Scene scene(width, height, 0);
    View view(*renderer);
    renderer->beginFrame({0.08f, 0.26f, 0.2f, 1});
    view.drawer.draw(scene.world);
    renderer->endFrame();
  }
}
BENCHMARK(BM_StartupToFirstFrame)
    ->Args({960, 640})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
