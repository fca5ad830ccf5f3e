// The scoreboard with a full history (1000 saved shoes of 99 hands) on the
// real SQLite store: the worst frame of each history change (new shoe,
// park, draw back, edit, delete), every frame timed as the app runs it
// (hooks, tasks and the drawing of the scene at 960 x 640), and the
// main-thread cost of one result tap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FullScreen.h"
#include "HistoryFixture.h"
#include "frame/DefineManager/PrefsKey.h"
#include "history/HistoryEvents.h"
#include "history/VaroHistoryManager.h"
#include "scoreboard/DriveMarkingCard.h"

using DefineManager::PrefsKey;

namespace {

using benchfixture::FullScreen;
using benchfixture::reportWorst;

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
      s.store.get()->setString(PrefsKey::VaroHistory, benchfixture::historyText());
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
