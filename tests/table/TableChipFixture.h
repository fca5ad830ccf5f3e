/*
 * Builds a table scene by name and tag, then hands it to the manager to bind, so that derived
 * tests start with spots, tray and limits in place. The objects are created before
 * bindChipsAndSpots runs, because binding works on the tree it is given.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "table/BaccaratTableManager.h"
#include "table/TableChipTypes.h"

// A table scene with every chip spot the manager binds, chip templates for
// the tray 1, 5, 25, 100, 500.
class TableChipFixture : public ::testing::Test {
 protected:
  using M = table::BaccaratTableManager;

  void SetUp() override {
    namespace scene = table::scene;
    root = world.createObject("Table");
    // Betting groups get tagged spots. Pay groups hold spots of the same names without a tag.
    spotGroup(scene::kMyBetSpotsName, true);
    spotGroup(scene::kMyPaySpotsName, false);
    for (int k = 1; k <= 4; ++k) {
      spotGroup(scene::kOtherBetSpotsPrefix + std::to_string(k), true);
      spotGroup(scene::kOtherPaySpotsPrefix + std::to_string(k), false);
    }
    // Counts from 0 to 4, one per avatar, while the groups of the other players above count from 1
    // to 4.
    for (int a = 0; a < 5; ++a)
      world.createObject(scene::kChipCollectingSpotPrefix + std::to_string(a), &root->transform());
    for (const char* name : scene::kBlinkSpotNames) world.createObject(name, &root->transform());
    auto* holder = world.createObject(scene::kPlayerChipSpotHolderName, &root->transform());
    for (const char* name : scene::kTraySlotNames)
      world.createObject(name, &holder->transform())->setTag(M::kPlayerSpotTag);
    for (const char* name : {scene::kSameBetButtonName, scene::kDealButtonName,
                             scene::kPassButtonName, scene::kClearButtonName})
      world.createObject(name, &root->transform());
    for (int amount : {1, 5, 25, 100, 500})
      world.createTemplate(scene::kChipTemplatePrefix + std::to_string(amount))
          ->setTag(M::TAG_CHIP);

    manager = M::instance();
    manager->bindChipsAndSpots(root->transform());
    // The same five amounts as the templates above; change both together.
    manager->playerChipInfo = table::PlayerChipInfo({1, 5, 25, 100, 500});
    // A static value that outlives the test, so it is set anew each time.
    M::_lMaxBet = 1000;
  }

  void spotGroup(const std::string& name, bool betting) {
    auto* group = world.createObject(name, &root->transform());
    for (std::size_t i = 0; i < table::scene::kBetSpotNames.size(); ++i) {
      auto* spot = world.createObject(table::scene::kBetSpotNames[i], &group->transform());
      // kMultipleChipSpots is read with the index of the spot's name, so the two arrays must keep
      // the same order.
      if (betting)
        spot->setTag(table::kMultipleChipSpots[i] ? M::kMultiBetSpotTag : M::kSingleBetSpotTag);
    }
  }

  engine::World world;
  engine::GameObject* root = nullptr;
  M* manager = nullptr;
};
