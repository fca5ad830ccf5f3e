#pragma once

// The scoreboard scene with a full history (1000 saved shoes of 99 hands) on
// the real SQLite store, drawn at 960 x 640 as the app draws it, every frame
// timed as the app runs it (hooks, tasks and drawing).

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "HistoryFixture.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"

namespace scoreboard {
class DriveMarkingCard;
}

namespace benchfixture {

struct FullScreen {
  InstalledSqliteStore store;
  platform::SdlDeviceInfo device;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<ui::SpriteAtlas> atlas;
  platform::SdlTextRenderer text;
  std::unique_ptr<ui::SceneDrawer> drawer;
  engine::World world;
  scoreboard::DriveMarkingCard* screen = nullptr;

  explicit FullScreen(benchmark::State& state);
  ~FullScreen();

  // One frame as the app runs it; `work` is what a tap does inside it.
  double frame(const std::function<void()>& work = {});
  // The worst frame of a change: its own frame, then frames until the
  // screen is idle and the store has committed.
  double worstFrame(const std::function<void()>& change);
  // Until the screen is idle and the store has committed, at most `limit` frames.
  double settle(int limit = 600);
  void playShoe(int hands);

 private:
  engine::Log::Sink _previousSink;
};

// Reports the worst frame as the iteration's time and as the counter
// worst_frame_ms (the worst of all iterations).
void reportWorst(benchmark::State& state, double worst);

}  // namespace benchfixture
