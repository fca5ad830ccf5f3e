// The scoreboard with a full history (1000 saved shoes of 99 hands) on the
// real SQLite store: the worst frame of each history change (new shoe,
// park, draw back, edit, delete), every frame timed as the app runs it
// (hooks, tasks and the drawing of the scene at 960 x 640), and the
// main-thread cost of one result tap.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "HistoryFixture.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "history/HistoryEvents.h"
#include "history/VaroHistoryManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "scoreboard/DriveMarkingCard.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIRoot.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// The scene on a store holding the full history, drawn as the app draws it.
struct FullScreen {
  benchfixture::InstalledSqliteStore store;
  platform::SdlDeviceInfo device;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<ui::SpriteAtlas> atlas;
  platform::SdlTextRenderer text;
  std::unique_ptr<ui::SceneDrawer> drawer;
  engine::World world;
  scoreboard::DriveMarkingCard* screen = nullptr;

  explicit FullScreen(benchmark::State& state) : store(state) {
    // As the app's main() sets the heap up.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // The services' start-up lines are not part of the figures.
    _previousSink = engine::Log::setSink([](engine::LogLevel, std::string_view) {});
    if (!store.get()) return;
    store.get()->commitAllInBackground();  // as the app runs it
    store.get()->setString(history::VaroHistoryManager::kHistoryKey, benchfixture::historyText());
    store.get()->setInt(history::VaroHistoryManager::kHistoryNumberKey, 1000);
    store.get()->setInt("WriteReview", 1);
    store.get()->flush();
    engine::Services::setDeviceInfo(&device);
    engine::ScreenInfo info;
    info.width = info.safeWidth = kWidth;
    info.height = info.safeHeight = kHeight;
    device.setScreen(info);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    std::string error;
    renderer = platform::SdlRenderer::headless(kWidth, kHeight, &error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    atlas = std::make_unique<ui::SpriteAtlas>(DefineManager::Ratio::ResizeScale());
    text.setLanguage("en-US");
    drawer = std::make_unique<ui::SceneDrawer>(*renderer, *atlas, &text);
    world.loadScene(scenes::buildScoreboardScene);
    frame();
    screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
    if (!screen) state.SkipWithError("no scoreboard in the scene");
  }
  ~FullScreen() {
    world.loadScene([](engine::World&) {});
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Log::setSink(_previousSink);
  }
  engine::Log::Sink _previousSink;

  // One frame as the app runs it; `work` is what a tap does inside it.
  double frame(const std::function<void()>& work = {}) {
    const auto start = Clock::now();
    if (work) work();
    world.step(1 / 60.0f, [&] {
      renderer->beginFrame({0.08f, 0.27f, 0.18f, 1});
      drawer->draw(world);
      renderer->endFrame();
    });
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  // The worst frame of a change: its own frame, then frames until the
  // screen is idle and the store has committed.
  double worstFrame(const std::function<void()>& change) {
    double worst = frame(change);
    for (int i = 0; i < 600 && (screen->busy() || store.get()->pendingWrites() > 0); ++i)
      worst = std::max(worst, frame());
    return worst;
  }

  void playShoe(int hands) {
    for (int i = 0; i < hands; ++i) (i % 3 ? screen->addPlayer() : screen->addBanker());
    while (screen->busy()) frame();
  }
};

void reportWorst(benchmark::State& state, double worst) {
  state.SetIterationTime(worst / 1000);
  state.counters["worst_frame_ms"] = std::max(state.counters["worst_frame_ms"].value, worst);
}

void BM_HistoryChangeWorstFrame_NewShoe(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  for (auto _ : state) {
    state.PauseTiming();
    s.playShoe(99);
    state.ResumeTiming();
    reportWorst(state, s.worstFrame([&] { s.screen->setClearPaper(); }));
  }
}
// A fixed count: each change needs a shoe played first, which is not timed.
constexpr int kChanges = 40;

BENCHMARK(BM_HistoryChangeWorstFrame_NewShoe)
    ->UseManualTime()
    ->Iterations(kChanges)
    ->Unit(benchmark::kMillisecond);

// Parking the live shoe as a saved one is opened, then drawing it back
// one hand a frame as the viewer closes.
void BM_HistoryChangeWorstFrame_ParkAndDrawBack(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  s.playShoe(99);
  for (auto _ : state) {
    double worst = s.worstFrame([] { history::HistoryEvents::openHistory.raise(); });
    worst = std::max(worst, s.worstFrame([] { history::HistoryEvents::clearHistory.raise(); }));
    worst = std::max(worst, s.worstFrame([] { history::HistoryEvents::closeHistory.raise(); }));
    reportWorst(state, worst);
  }
}
BENCHMARK(BM_HistoryChangeWorstFrame_ParkAndDrawBack)
    ->UseManualTime()
    ->Iterations(kChanges)
    ->Unit(benchmark::kMillisecond);

void BM_HistoryChangeWorstFrame_Edit(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  int n = 0;
  for (auto _ : state) {
    history::VaroHistory edited = s.screen->_cHistoryManager->Histories()[500];
    edited.setTitle("庄闲 edited " + std::to_string(++n));
    reportWorst(state,
                s.worstFrame([&] { history::HistoryEvents::changeHistory.raise(500, edited); }));
  }
}
BENCHMARK(BM_HistoryChangeWorstFrame_Edit)
    ->UseManualTime()
    ->Iterations(kChanges)
    ->Unit(benchmark::kMillisecond);

void BM_HistoryChangeWorstFrame_Delete(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  for (auto _ : state) {
    if (s.screen->_cHistoryManager->Histories().size() < 2) {
      state.PauseTiming();
      s.store.get()->setString(history::VaroHistoryManager::kHistoryKey,
                               benchfixture::historyText());
      s.screen->initHistoryManager();
      state.ResumeTiming();
    }
    reportWorst(state, s.worstFrame([] { history::HistoryEvents::deleteHistory.raise(0); }));
  }
}
BENCHMARK(BM_HistoryChangeWorstFrame_Delete)
    ->UseManualTime()
    ->Iterations(kChanges)
    ->Unit(benchmark::kMillisecond);

// The main thread's part of a result tap (record, big marks, the live shoe
// written to the store) with a full history and a 98-hand shoe.
void BM_ResultTap(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  s.playShoe(98);
  for (auto _ : state) {
    s.screen->addBanker();
    state.PauseTiming();
    s.screen->cancelOneStep();
    while (s.screen->busy() || s.store.get()->pendingWrites() > 0) s.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ResultTap)->Unit(benchmark::kMicrosecond);

}  // namespace
