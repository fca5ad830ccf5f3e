// A tap on the screen with a full history, early and late in a shoe: the
// press and release through the event camera (hit test included), the
// toggle's operation and the frame's hooks, tweens and tasks, as a headless
// run takes it. A tap should cost the same whatever the papers hold. The
// drawing of that frame at 960 x 640 is reported beside it (draw_us): it
// draws every mark on the paper, tap or no tap.
#include <benchmark/benchmark.h>

#include <chrono>

#include <glm/glm.hpp>

#include "FullScreen.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "frame/DefineManager/Ratio.h"
#include "scoreboard/DriveMarkingCard.h"
#include "ui/BoxCollider.h"
#include "ui/UIEventCamera.h"

namespace {

using benchfixture::FullScreen;

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// The screen pixel of the collider's centre, through the camera that takes taps.
glm::vec2 pixelOf(engine::World& world, const ui::BoxCollider& collider) {
  const glm::vec3 p = collider.transform().transformPoint(collider.center);
  const engine::Camera* camera = ui::UIEventCamera::inputCamera(world);
  const glm::vec3 centre = camera ? camera->transform().position() : glm::vec3(0);
  const float ppu = camera ? camera->pixelsPerUnit(kHeight) : DefineManager::Ratio::ResizeScale();
  return {kWidth / 2.0f + (p.x - centre.x) * ppu, kHeight / 2.0f - (p.y - centre.y) * ppu};
}

void BM_TapAtHands(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  s.playShoe(static_cast<int>(state.range(0)));
  s.settle();
  engine::GameObject* toggle = s.world.find("Button BPair");
  ui::BoxCollider* collider = toggle ? toggle->getComponent<ui::BoxCollider>() : nullptr;
  if (!collider) {
    state.SkipWithError("no Button BPair to tap");
    return;
  }
  const glm::vec2 at = pixelOf(s.world, *collider);
  engine::Input input;
  ui::UIEventCamera events;
  const bool before = s.screen->isBPair();
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  double drawing = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    input.beginFrame();
    input.pointerDown(engine::Input::kMouse, at);
    input.pointerUp(engine::Input::kMouse, at);
    events.process(s.world, input, DefineManager::Ratio::ResizeScale(), kWidth, kHeight);
    Seconds drawn{0};
    s.world.step(1 / 60.0f, [&] {
      const auto from = Clock::now();
      s.renderer->beginFrame({0.08f, 0.27f, 0.18f, 1});
      s.drawer->draw(s.world);
      s.renderer->endFrame();
      drawn = Clock::now() - from;
    });
    state.SetIterationTime((Seconds(Clock::now() - start) - drawn).count());
    drawing += drawn.count();
  }
  state.counters["draw_us"] =
      benchmark::Counter(drawing * 1e6 / static_cast<double>(state.iterations()));
  // Every tap reached the toggle: an even count leaves it as it was.
  if (state.iterations() % 2 == 0 && s.screen->isBPair() != before)
    state.SkipWithError("the taps missed the toggle");
  if (state.iterations() % 2 == 1 && s.screen->isBPair() == before)
    state.SkipWithError("the tap missed the toggle");
}
BENCHMARK(BM_TapAtHands)->Arg(0)->Arg(98)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
