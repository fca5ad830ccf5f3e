// The saved-shoe list and viewer over a full history (1000 shoes of 99
// hands) on the real SQLite store: the worst frame of opening the list,
// dragging it end to end, replaying a shoe, editing its title and deleting
// shoes, each frame timed as the app runs it (hooks, tasks, drawing at
// 960 x 640) until the screen is idle and the store has committed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FullScreen.h"
#include "engine/GameObject.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/PopupGameHistory.h"
#include "history/PopupScoreBoard.h"
#include "scoreboard/DriveMarkingCard.h"
#include "ui/UIInput.h"
#include "ui/UIScrollView.h"

namespace {

using benchfixture::FullScreen;
using benchfixture::reportWorst;
using history::PopupGameHistory;

constexpr int kIterations = 10;

frame::PopupObjectManager& popups() {
  return *frame::PopupObjectManager::instance();
}

PopupGameHistory* openList(FullScreen& s, double* worst = nullptr) {
  const double first =
      s.frame([] { popups().createPopup(frame::POPUP_LIST::PL_GAMEHISTORY, true, false); });
  // Its titles are set one a frame.
  double rest = 0;
  for (int i = 0; i < 4; ++i) rest = std::max(rest, s.frame());
  rest = std::max(rest, s.settle());
  if (worst) *worst = std::max(first, rest);
  return s.world.findObjectOfType<PopupGameHistory>();
}

void closeAll(FullScreen& s) {
  s.frame([] { popups().clearObjects(); });
  s.settle();
}

// Frames until the tweens and the viewer's replay are over and the store has committed.
double idle(FullScreen& s) {
  double worst = 0;
  const auto* viewer = s.world.findObjectOfType<history::PopupScoreBoard>();
  for (int i = 0; i < 600; ++i) {
    const bool replaying = viewer && viewer->busy();
    if (!replaying && !s.screen->busy() && s.store.get()->pendingWrites() == 0 && i >= 30) break;
    worst = std::max(worst, s.frame());
  }
  return worst;
}

void BM_HistoryListOpenWorstFrame(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  for (auto _ : state) {
    double worst = 0;
    openList(s, &worst);
    reportWorst(state, worst);
    state.PauseTiming();
    closeAll(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryListOpenWorstFrame)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

// A finger dragging the list a row or so a frame, lifted every ten frames,
// from the newest shoe to the oldest and back.
void BM_HistoryListScrollWorstFrame(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  PopupGameHistory* list = openList(s);
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  ui::UIScrollView* view = list->_draggablePanelInReuseScrollView.get();
  const float step = list->CellHeight() * 1.5f * view->transform().lossyScale().y;
  for (auto _ : state) {
    double worst = 0;
    for (float direction : {1.0f, -1.0f}) {
      for (int frame = 0; frame < 20000; ++frame) {
        const bool atEnd = direction > 0 ? list->currentLastIndex() >= list->DataCount()
                                         : list->currentLastIndex() <= list->numberOfShowingCell;
        if (atEnd && frame % 10 == 0) break;
        worst = std::max(worst, s.frame([&] {
          view->onDrag({0, direction * step});
          if (frame % 10 == 9) view->onDragEnd();
        }));
      }
    }
    reportWorst(state, std::max(worst, idle(s)));
  }
}
BENCHMARK(BM_HistoryListScrollWorstFrame)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A row opened in the viewer, its 99 hands replayed a frame each, the
// viewer closed and the live shoe drawn back.
void BM_HistoryReplayWorstFrame(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  s.playShoe(40);
  for (auto _ : state) {
    state.PauseTiming();
    PopupGameHistory* list = openList(s);
    engine::GameObject* row = list ? &list->cells().front()->gameObject() : nullptr;
    state.ResumeTiming();
    if (!row) {
      state.SkipWithError("no row");
      return;
    }
    double worst = s.frame([&] { list->clickCellHistory(row); });
    worst = std::max(worst, idle(s));
    auto* viewer = s.world.findObjectOfType<history::PopupScoreBoard>();
    worst = std::max(worst, s.frame([&] { viewer->clickClose(nullptr); }));
    worst = std::max(worst, idle(s));
    reportWorst(state, worst);
    state.PauseTiming();
    closeAll(s);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryReplayWorstFrame)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

// A title typed in the viewer and submitted: the edited shoe is stored.
void BM_HistoryTitleEditWorstFrame(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  PopupGameHistory* list = openList(s);
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  list->clickCellHistory(&list->cells().front()->gameObject());
  idle(s);
  auto* viewer = s.world.findObjectOfType<history::PopupScoreBoard>();
  int n = 0;
  for (auto _ : state) {
    double worst = s.frame([&] {
      viewer->_inputTitle->value = "莊家 edited " + std::to_string(++n);
      viewer->setInputSuccess();
    });
    reportWorst(state, std::max(worst, idle(s)));
  }
}
BENCHMARK(BM_HistoryTitleEditWorstFrame)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

// One shoe deleted in edit mode: its row slides out and the list is stored.
void BM_HistoryDeleteWorstFrame(benchmark::State& state) {
  FullScreen s(state);
  if (!s.screen) return;
  PopupGameHistory* list = openList(s);
  if (!list) {
    state.SkipWithError("no list");
    return;
  }
  list->clickEdit();
  idle(s);
  for (auto _ : state) {
    engine::GameObject* row = &list->cells()[2]->gameObject();
    engine::GameObject* key = &row->transform().find("ButtonDelete")->gameObject();
    double worst = s.frame([&] { list->clickDeleteCell(key); });
    reportWorst(state, std::max(worst, idle(s)));
  }
}
BENCHMARK(BM_HistoryDeleteWorstFrame)
    ->UseManualTime()
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond);

}  // namespace
