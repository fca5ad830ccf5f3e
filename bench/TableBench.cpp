// How long the table takes to lay chips on a spot and to pay a whole round
// for five seated players (chips laid on every winning spot), by chips per spot.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "table/BaccaratTableManager.h"
#include "table/TableChipTypes.h"

namespace {

using M = table::BaccaratTableManager;
using table::AVATAR_TYPE;
using table::BET_SPOT_NAME;

// Every spot group the manager binds, chip templates of the tray 1, 5, 25,
// 100, 500, five occupied seats.
M* buildTable(engine::World& world) {
  namespace scene = table::scene;
  auto* root = world.createObject("Table");
  auto group = [&](const std::string& name) {
    auto* holder = world.createObject(name, &root->transform());
    for (std::size_t i = 0; i < scene::kBetSpotNames.size(); ++i)
      world.createObject(scene::kBetSpotNames[i], &holder->transform())
          ->setTag(table::kMultipleChipSpots[i] ? M::kMultiBetSpotTag : M::kSingleBetSpotTag);
  };
  group(scene::kMyBetSpotsName);
  group(scene::kMyPaySpotsName);
  for (int k = 1; k <= 4; ++k) {
    group(scene::kOtherBetSpotsPrefix + std::to_string(k));
    group(scene::kOtherPaySpotsPrefix + std::to_string(k));
  }
  for (int amount : {1, 5, 25, 100, 500})
    world.createTemplate(scene::kChipTemplatePrefix + std::to_string(amount))->setTag(M::TAG_CHIP);
  M* manager = M::instance();
  manager->bindChipsAndSpots(root->transform());
  manager->playerChipInfo = table::PlayerChipInfo({1, 5, 25, 100, 500});
  manager->initSeatData();
  for (int avatar = 0; avatar < 5; ++avatar) {
    table::SeatData& seat = *manager->seatOfAvatar(static_cast<AVATAR_TYPE>(avatar));
    seat._iSeatIndex = avatar;
    seat._iShowIndex = M::showIndexOfAvatar(static_cast<AVATAR_TYPE>(avatar));
    seat._lChipHoldingAmount = 1'000'000'000;
  }
  M::_lMaxBet = 1'000'000'000;
  return manager;
}

// Range: chips laid (of 1 each, so the count is exact).
void BM_TableChipGeneration(benchmark::State& state) {
  engine::World world;
  M* manager = buildTable(world);
  manager->playerChipInfo = table::PlayerChipInfo({1});
  engine::Transform* spot =
      manager->findBettingSpotBySpotName(BET_SPOT_NAME::BankerSpot, AVATAR_TYPE::AvatarPlayer);
  for (auto _ : state) {
    manager->generateChipsOnSpotOfAmount(spot, state.range(0), false);
    state.PauseTiming();
    manager->removeChipsOnSpot(spot);
    world.step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableChipGeneration)->RangeMultiplier(2)->Range(8, 200)->Complexity(benchmark::oN);

// Range: chips on each of the 25 bet spots. Bets placed, Tie and both pairs
// paid, the won chips laid, the round ended.
void BM_TablePayoutFivePlayers(benchmark::State& state) {
  engine::World world;
  M* manager = buildTable(world);
  manager->playerChipInfo = table::PlayerChipInfo({1});
  const std::int64_t perSpot = state.range(0);
  const std::vector<std::int64_t> others(5, perSpot);
  for (auto _ : state) {
    manager->generateChipsOnSpotOfAmount(
        manager->findBettingSpotBySpotName(BET_SPOT_NAME::PlayerPairSpot,
                                           AVATAR_TYPE::AvatarPlayer),
        perSpot, true);
    manager->updatePlayersCurrentBetChipInfo();
    for (AVATAR_TYPE avatar :
         {AVATAR_TYPE::Avatar1, AVATAR_TYPE::Avatar2, AVATAR_TYPE::Avatar4, AVATAR_TYPE::Avatar5})
      manager->updateOthersCurrentBetChipInfo(avatar, others);
    manager->updateHoldingChipsByWinSpot(BET_SPOT_NAME::TieSpot);
    manager->updateHoldingChipsByPairedSpot(table::PAIR_RESULT::Both);
    for (int avatar = 0; avatar < 5; ++avatar)
      manager->generateChipsOnSpotForPaying(BET_SPOT_NAME::TieSpot,
                                            static_cast<AVATAR_TYPE>(avatar));
    manager->endRound();
    state.PauseTiming();
    world.step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.SetComplexityN(perSpot);
}
BENCHMARK(BM_TablePayoutFivePlayers)->RangeMultiplier(2)->Range(1, 16)->Complexity(benchmark::oN);

}  // namespace
