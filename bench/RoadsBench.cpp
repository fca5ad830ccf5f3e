// How long the road engine takes for a hand, a whole shoe and a rebuild, on
// a complete Expert paper (every road drawn into real scene objects), and the
// same hands on the road rules alone (RoadSheet, no scene).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/RoadSheet.h"
#include "scenes/PaperBuilder.h"
#include "table/BaccaratTableManager.h"

namespace {

using roads::MarkPairType;
using roads::MarkType;

// One drawn hand in the form both benchmark families take, so the scene card and the bare sheet
// can be fed identical data.
struct Hand {
  MarkType type;
  MarkPairType pair;
  bool natural;
  int number;
};

// A seeded shoe with realistic frequencies.
std::vector<Hand> shoe(std::size_t hands, unsigned seed) {
  // All draws come from this one generator in a fixed order, so a seed gives the same shoe on each
  // run; adding or reordering a draw changes every later hand.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<Hand> out;
  for (std::size_t i = 0; i < hands; ++i) {
    const double r = u(rng);
    // Cumulative bounds: 0.3 gives Banker, 0.5 gives Player and 0.95 gives Tie, so the shares are
    // 45.9%, 44.6% and 9.5%.
    const MarkType type = r < 0.459   ? MarkType::Banker
                          : r < 0.905 ? MarkType::Player
                                      : MarkType::Tie;
    // Two independent draws, so both pairs fall together in about 0.56% of hands (0.075 × 0.075).
    const bool bp = u(rng) < 0.075, pp = u(rng) < 0.075;
    const MarkPairType pair = bp && pp ? MarkPairType::Both
                              : bp     ? MarkPairType::BankerPair
                              : pp     ? MarkPairType::PlayerPair
                                       : MarkPairType::None;
    // Braces evaluate left to right, which fixes the natural draw before the number draw; the
    // number is 0 to 9.
    out.push_back({type, pair, u(rng) < 0.3, static_cast<int>(rng() % 10)});
  }
  return out;
}

// Sets process-wide state (the store service, static lists), so only one may live at a time.
struct Paper {
  engine::MemoryKeyValueStore store;
  std::unique_ptr<engine::World> world;
  roads::BaccaratMarkingCard* card = nullptr;

  Paper() {
    // Installed before the world and the setting manager are created, so both start with this
    // store in place.
    engine::Services::setKeyValueStore(&store);
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    world = std::make_unique<engine::World>();
    frame::SettingManager::instance();
    card = scenes::buildPaper(*world, roads::DisplayType::Expert);
    world->step(1.0f / 60);
  }
  ~Paper() {
    // The order matters: the world goes while the store is still installed, then the static lists
    // that outlive it are emptied, and the service pointer is reset last, before the store member
    // itself dies.
    world.reset();
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setKeyValueStore(nullptr);
  }
  // The count must not exceed the size of the list; nothing here checks it.
  void add(const std::vector<Hand>& hands, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      card->addMarkOnCards(hands[i].type, hands[i].pair, hands[i].natural, true, hands[i].number);
  }
  void flush() { world->step(1.0f / 60); }  // destroyed marks go at the end of a frame
};

// The 99th hand is taken back while the clock is paused, so each iteration starts from 98 hands,
// and the flush keeps destroyed marks from piling up into later timings.
void BM_AddOneHandTo98(benchmark::State& state) {
  Paper paper;
  const auto hands = shoe(99, 7);
  paper.add(hands, 98);
  for (auto _ : state) {
    paper.add({hands[98]}, 1);
    state.PauseTiming();
    paper.card->cancelOneStep();
    paper.flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddOneHandTo98)->Unit(benchmark::kMicrosecond);

void BM_AddWholeShoe(benchmark::State& state) {
  Paper paper;
  const auto hands = shoe(99, 11);
  for (auto _ : state) {
    paper.add(hands, hands.size());
    state.PauseTiming();
    paper.card->clearMarkingCard();
    paper.flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddWholeShoe)->Unit(benchmark::kMillisecond);

void BM_TieModeRebuildOfFullCard(benchmark::State& state) {
  Paper paper;
  const auto hands = shoe(99, 13);
  paper.add(hands, hands.size());
  bool tieMode = true;
  for (auto _ : state) {
    // Flipped before the call, so the setter receives false, true, false and so on, never the same
    // value twice running.
    tieMode = !tieMode;
    frame::SettingManager::instance()->setTieMark(tieMode);  // the card rebuilds its Original road
    state.PauseTiming();
    paper.flush();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TieModeRebuildOfFullCard)->Unit(benchmark::kMillisecond);

// The rules alone: an Expert sheet, its hand log, no world.
struct Sheet {
  // Must stay declared before the sheet: members are built in declaration order, and the sheet's
  // constructor is handed this log.
  roads::SixCardRoad log;
  roads::RoadSheet sheet{roads::DisplayType::Expert, {}, log};
  void add(const std::vector<Hand>& hands, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
      sheet.addHand(hands[i].type, hands[i].pair, hands[i].natural, hands[i].number);
  }
};

// Uses seed 7 like the scene version, so the hands match. The undo is timed here too, since
// pausing the clock could cost more than the step measured.
void BM_RulesAddOneHandTo98(benchmark::State& state) {
  Sheet s;
  const auto hands = shoe(99, 7);
  s.add(hands, 0, 98);
  for (auto _ : state) {
    // Passing an offset into the full list adds only hands[98] and copies no vector inside the
    // timing.
    s.add(hands, 98, 1);
    s.sheet.cancelOneStep();
  }
}
BENCHMARK(BM_RulesAddOneHandTo98)->Unit(benchmark::kMicrosecond);

// Clearing the sheet is part of the measured time, unlike in the scene version.
void BM_RulesAddWholeShoe(benchmark::State& state) {
  Sheet s;
  const auto hands = shoe(99, 11);
  for (auto _ : state) {
    s.add(hands, 0, hands.size());
    s.sheet.clear();
  }
}
BENCHMARK(BM_RulesAddWholeShoe)->Unit(benchmark::kMicrosecond);

}  // namespace
