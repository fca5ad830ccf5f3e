/*
 * Builds the scoreboard scene over a full saved history and times it frame by frame. The
 * constructor fills the store, sets the screen size, then makes the renderer, atlas and drawer,
 * loads the scene and runs 60 frames untimed by the caller. All later work goes through frame(),
 * which the other methods repeat until the screen and the store are idle. If setup stops early,
 * `screen` stays null, so callers test it first.
 */
#include "FullScreen.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "art/GameArt.h"
#include "engine/Services.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/DefineManager/Ratio.h"
#include "history/VaroHistoryManager.h"
#include "platform/desktop/HeapSetup.h"
#include "platform/sdl/SdlRenderer.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "scoreboard/DriveMarkingCard.h"
#include "ui/UIRoot.h"

using DefineManager::PrefsKey;

namespace benchfixture {

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
}  // namespace

FullScreen::FullScreen(benchmark::State& state) : store(state) {
  // As the app's main() sets the heap up.
  platform::setUpHeap();
  // The services' start-up lines are not part of the figures.
  _previousSink = engine::Log::setSink([](engine::LogLevel, std::string_view) {});
  if (!store.get()) return;
  store.get()->commitAllInBackground();  // as the app runs it
  store.get()->setString(PrefsKey::VaroHistory, historyText());
  store.get()->setInt(PrefsKey::HistoryNumber, 1000);
  store.get()->setInt(PrefsKey::WriteReview, 1);
  store.get()->flush();
  engine::Services::setDeviceInfo(&device);
  engine::ScreenInfo info;
  info.width = info.safeWidth = kWidth;
  info.height = info.safeHeight = kHeight;
  device.setScreen(info);
  // Comes after setScreen and before the atlas, which is built at the ResizeScale() of this
  // screen.
  DefineManager::Ratio::resetForTests();
  ui::UIRoot::resetForTests();
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  std::string error;
  renderer = platform::SdlRenderer::headless(kWidth, kHeight, &error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  atlas = std::make_unique<ui::SpriteAtlas>(art::gameAtlas(DefineManager::Ratio::ResizeScale()));
  text.setLanguage("en-US");
  drawer = std::make_unique<ui::SceneDrawer>(*renderer, *atlas, &text);
  world.loadScene(scenes::buildScoreboardScene);
  // The first second, before anyone taps: the screen settles and the
  // drawer opens the popups' type sizes in the quiet frames.
  for (int i = 0; i < 60; ++i) frame();
  screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
  if (!screen) state.SkipWithError("no scoreboard in the scene");
}

// Also runs after a setup that returned early. The scene is emptied while the store and device
// members still exist, and the log sink goes back last, so lines logged during teardown stay
// silent.
FullScreen::~FullScreen() {
  world.loadScene([](engine::World&) {});
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  engine::Services::setDeviceInfo(nullptr);
  engine::Log::setSink(_previousSink);
}

double FullScreen::frame(const std::function<void()>& work) {
  const auto start = Clock::now();
  if (work) work();
  // Drawing happens in the callback, so the measured milliseconds cover `work`, the step and the
  // drawing.
  world.step(1 / 60.0f, [&] {
    renderer->beginFrame({0.08f, 0.27f, 0.18f, 1});
    drawer->draw(world);
    renderer->endFrame();
  });
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double FullScreen::settle(int limit) {
  double worst = 0;
  // Returns 0 if nothing is busy or pending; the default 600 frames are ten seconds of scene time.
  for (int i = 0; i < limit && (screen->busy() || store.get()->pendingWrites() > 0); ++i)
    worst = std::max(worst, frame());
  return worst;
}

double FullScreen::worstFrame(const std::function<void()>& change) {
  // A separate statement, because the arguments of std::max have no fixed order and the change
  // must run before settling.
  const double first = frame(change);
  return std::max(first, settle());
}

void FullScreen::playShoe(int hands) {
  // Every third hand from the first is a Banker: 40 hands give 14 Banker and 26 Player.
  for (int i = 0; i < hands; ++i) (i % 3 ? screen->addPlayer() : screen->addBanker());
  while (screen->busy()) frame();
}

void reportWorst(benchmark::State& state, double worst) {
  // Milliseconds to the seconds SetIterationTime expects; it counts only for benchmarks registered
  // with UseManualTime.
  state.SetIterationTime(worst / 1000);
  // A counter starts at 0 on first access, so iterations of 12 and then 9 ms leave 12.
  state.counters["worst_frame_ms"] = std::max(state.counters["worst_frame_ms"].value, worst);
}

}  // namespace benchfixture
