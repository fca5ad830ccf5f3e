/*
 * Checks how chips and spots are identified by object name and how chips are stacked, valued and
 * removed on the table. The first tests call static helpers that turn names, amounts and avatar
 * types into one another. The fixture tests then use a manager bound to a scene, where a spot is
 * looked up by avatar and name, chips are generated on it, and its value is read back from the
 * chips' names. Because the name carries the value, an unreadable name has to surface as an
 * unknown amount and not as zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TableChipFixture.h"
#include "engine/World.h"
#include "table/BaccaratTableManager.h"

using table::AVATAR_TYPE;
using table::BET_CHIP_AMOUNT_LABEL;
using table::BET_SPOT_NAME;
using table::BET_SPOTS;
using table::BLINK_SPOT_OBJECT;
using table::CHIP_UNIT;
using table::PAIR_RESULT;
using M = table::BaccaratTableManager;
using A = AVATAR_TYPE;
using S = BET_SPOT_NAME;

TEST(TableChipNames, AmountsReadFromNamesOrFailClosed) {
  struct Case {
    const char* name;
    std::optional<std::int64_t> amount;
  };
  // Letter case, spaces and the "(Clone)" suffix do not matter, and a minus sign is kept. The
  // twenty-digit name exceeds what a 64-bit integer holds, so it yields no amount instead of a
  // wrapped one.
  for (const Case& c : {
           Case{"Chip_25(Clone)", 25}, Case{"Chip_25", 25}, Case{"chip_ 25 (Clone)", 25},
           Case{"chip_-3", -3},
           Case{"Chip_1K", std::nullopt},  // a display name, not a template name
           Case{"Chip_", std::nullopt}, Case{"Chip_99999999999999999999", std::nullopt},
           Case{"Chip", std::nullopt}, Case{"12", 12},  // no "_": the whole name
       })
    EXPECT_EQ(M::calculateChipAmountByChipName(c.name), c.amount) << c.name;
  EXPECT_TRUE(M::isVaildChipName("GrabbedCHIP_5"));
  EXPECT_FALSE(M::isVaildChipName("Chip5"));
  // The shortened form is for display: a name such as "chip_5K" cannot be read back into an
  // amount, as the "Chip_1K" case above shows.
  EXPECT_EQ(M::transferChipAmountToChipName(5000), "chip_5K");
  EXPECT_EQ(M::transferChipAmountToChipName(2'000'000'000'000), "chip_2T");
}

TEST(TableChipNames, UnitsByAmountAndTheLongestUnitNameInAChipsName) {
  struct Case {
    std::int64_t amount;
    CHIP_UNIT unit;
  };
  // Zero maps to CHIP_1, while the other matching amounts map to a unit whose name is 10,000 times
  // larger: 25 gives CHIP_250000. Amounts without a unit, negative ones included, give CHIP_COUNT.
  for (const Case& c :
       {Case{0, CHIP_UNIT::CHIP_1}, Case{1, CHIP_UNIT::CHIP_10000},
        Case{25, CHIP_UNIT::CHIP_250000}, Case{1'000'000'000, CHIP_UNIT::CHIP_10000000000000},
        Case{7, CHIP_UNIT::CHIP_COUNT}, Case{-1, CHIP_UNIT::CHIP_COUNT}})
    EXPECT_EQ(M::chipUnitByAmount(c.amount), c.unit) << c.amount;

  engine::World world;
  struct NameCase {
    const char* objectName;
    const char* unitName;
  };
  // "chip_100" also contains "CHIP_1", so taking the first match could return too small a unit.
  // The longest match has to win, whatever the letter case.
  for (const NameCase& c :
       {NameCase{"chip_100(Clone)", "CHIP_100"}, NameCase{"Chip_1", "CHIP_1"},
        NameCase{"x_CHIP_10000000000000", "CHIP_10000000000000"}, NameCase{"Token", ""}})
    EXPECT_EQ(M::findChipNameByChipTransform(&world.createObject(c.objectName)->transform()),
              c.unitName);
  EXPECT_EQ(M::findChipNameByChipTransform(nullptr), "");
}

TEST(TableShowPositions, AvatarTypesAndShowPositionsMapBothWays) {
  struct Case {
    AVATAR_TYPE avatar;
    int showIndex;
  };
  // Avatar numbers and show positions run in different orders, for example Avatar4 sits at
  // position 2. COUNT and the dealer share index 0 with the player, so a result of 0 does not
  // prove that the avatar was the player.
  for (const Case& c :
       {Case{A::AvatarPlayer, 0}, Case{A::Avatar2, 1}, Case{A::Avatar4, 2}, Case{A::Avatar1, 3},
        Case{A::Avatar5, 4}, Case{A::COUNT, 0}, Case{A::AvatarDealer, 0}})
    EXPECT_EQ(M::showIndexOfAvatar(c.avatar), c.showIndex) << int(c.avatar);
  // The round trip starts at 1 because position 0 is also the fallback for positions out of range,
  // checked below.
  for (int position : {1, 2, 3, 4})
    EXPECT_EQ(M::showIndexOfAvatar(M::userTypeByShowIndex(position)), position);
  for (int position : {0, -1, 5, 99})
    EXPECT_EQ(M::userTypeByShowIndex(position), A::AvatarPlayer) << position;
}

TEST_F(TableChipFixture, BindsEverySpotAndLooksThemUpByAvatarAndName) {
  // Show position k keeps its spots in block k - 1.
  struct Case {
    AVATAR_TYPE avatar;
    const char* group;
  };
  // The groups are listed by show position, not by avatar number: Avatar1 has position 3 and
  // therefore owns "OtherBetSpots3". Indexing the groups by avatar number would hand one player's
  // spots to another.
  for (const Case& c : {Case{A::AvatarPlayer, "MyBetSpots"}, Case{A::Avatar2, "OtherBetSpots1"},
                        Case{A::Avatar4, "OtherBetSpots2"}, Case{A::Avatar1, "OtherBetSpots3"},
                        Case{A::Avatar5, "OtherBetSpots4"}}) {
    for (int s = 0; s < 5; ++s) {
      const auto spot = static_cast<S>(s);
      engine::Transform* bet = manager->findBettingSpotBySpotName(spot, c.avatar);
      ASSERT_NE(bet, nullptr) << c.group << s;
      EXPECT_EQ(bet->parent()->gameObject().name(), c.group);
      EXPECT_EQ(M::findBetSpotNameBySpotTransform(bet), spot);
      // The cast works because labels and spot names share the same numbers for the five spots.
      // Reordering one enum without the other breaks this.
      EXPECT_EQ(M::labelTypeByTransform(bet), static_cast<BET_CHIP_AMOUNT_LABEL>(s));
      engine::Transform* pay = manager->findPayingSpotBySpotName(spot, c.avatar);
      ASSERT_NE(pay, nullptr);
      EXPECT_NE(pay, bet);
      if (c.avatar != A::AvatarPlayer) {
        EXPECT_EQ(manager->findOtherPlayersBetSpot(c.avatar, spot), bet);
        EXPECT_EQ(manager->findOtherPlayersPaySpot(c.avatar, spot), pay);
      }
    }
  }
  // The player's own spots are not reachable through the lookup for other players, which returns
  // null for the player just as it does for the dealer and COUNT.
  for (A avatar : {A::AvatarPlayer, A::AvatarDealer, A::COUNT})
    EXPECT_EQ(manager->findOtherPlayersBetSpot(avatar, S::BankerSpot), nullptr) << int(avatar);
  EXPECT_EQ(manager->findBettingSpotBySpotName(S::COUNT, A::AvatarPlayer), nullptr);
  EXPECT_EQ(manager->findBettingSpotBySpotName(S::COUNT, A::Avatar1), nullptr);
  EXPECT_EQ(manager->findBettingSpotBySpotName(S::TieSpot, A::AvatarDealer), nullptr);

  for (int avatar = 0; avatar < 5; ++avatar)
    EXPECT_EQ(manager->findChipCollectingSpot(static_cast<A>(avatar))->gameObject().name(),
              "ChipCollectingSpot" + std::to_string(avatar));
  EXPECT_EQ(manager->findChipCollectingSpot(A::AvatarDealer), nullptr);
  EXPECT_EQ(manager->findChipCollectingSpot(A::COUNT), nullptr);
  EXPECT_EQ(manager->findBlinkSpotObject(BLINK_SPOT_OBJECT::BSO_Tie)->name(), "BSO_Tie");
  // Five is one past the last valid value, so the lookup must check its range before indexing.
  EXPECT_EQ(manager->findBlinkSpotObject(static_cast<BLINK_SPOT_OBJECT>(5)), nullptr);
  EXPECT_EQ(manager->findPlayerChipSpot(BET_SPOTS::Spot3)->gameObject().name(), "Spot3");
  EXPECT_EQ(manager->findPlayerChipSpot(static_cast<BET_SPOTS>(5)), nullptr);
}

TEST_F(TableChipFixture, SpotNamesLabelsAndWhichSpotsLose) {
  struct Case {
    const char* name;
    BET_CHIP_AMOUNT_LABEL label;
    BET_SPOT_NAME spot;
  };
  // The lower-case name separates the two lookups: the spot is found regardless of case, while the
  // label needs the exact spelling and falls back to Other.
  for (const Case& c :
       {Case{"Other1_BankerPairSpot", BET_CHIP_AMOUNT_LABEL::BankerPairLabel, S::BankerPairSpot},
        Case{"tiespot", BET_CHIP_AMOUNT_LABEL::Other, S::TieSpot},
        Case{"Table", BET_CHIP_AMOUNT_LABEL::Other, S::COUNT}}) {
    engine::Transform* spot = &world.createObject(c.name)->transform();
    EXPECT_EQ(M::labelTypeByTransform(spot), c.label) << c.name;
    EXPECT_EQ(M::findBetSpotNameBySpotTransform(spot), c.spot) << c.name;
  }

  auto names = [](const std::vector<engine::Transform*>& spots) {
    std::vector<BET_SPOT_NAME> out;
    for (auto* spot : spots) out.push_back(M::findBetSpotNameBySpotTransform(spot));
    return out;
  };
  using Spots = std::vector<BET_SPOT_NAME>;
  // A tie has no losing spot, because the Banker and Player stakes go back to their owners. With a
  // Banker win the losers are Player and Tie; the pair spots are left out since the pair result
  // settles them separately.
  EXPECT_EQ(names(manager->findLoserBettingSpotsByWinnerSpotName(S::TieSpot, A::AvatarPlayer)),
            Spots{});
  EXPECT_EQ(names(manager->findLoserBettingSpotsByWinnerSpotName(S::BankerSpot, A::Avatar4)),
            (Spots{S::PlayerSpot, S::TieSpot}));
  // The comparisons include order: the losing pair spots come Player first, the winning ones
  // Banker first.
  EXPECT_EQ(names(manager->findNonPairedSpotsByPairedResult(PAIR_RESULT::None, A::AvatarPlayer)),
            (Spots{S::PlayerPairSpot, S::BankerPairSpot}));
  EXPECT_EQ(M::findPairedSpotsNameByPairedResult(PAIR_RESULT::Both),
            (Spots{S::BankerPairSpot, S::PlayerPairSpot}));
  EXPECT_EQ(names(manager->findMultiBettableSpots()),
            (Spots{S::BankerPairSpot, S::PlayerPairSpot, S::TieSpot}));
  EXPECT_EQ(
      names(manager->findAllBettingSpots()),
      (Spots{S::BankerPairSpot, S::PlayerPairSpot, S::TieSpot, S::BankerSpot, S::PlayerSpot}));
}

TEST_F(TableChipFixture, ChipsStackOnASpotAndAreValuedByTheirNames) {
  engine::Transform* spot = manager->findBettingSpotBySpotName(S::PlayerSpot, A::AvatarPlayer);
  // The amount is split from the largest chip down: 137 becomes 100 + 25 + 5 + 5 + 1 + 1. Six
  // chips at 8 units apiece put the top one at height 40.
  manager->generateChipsOnSpotOfAmount(spot, 137, true);
  auto chips = manager->findChipsOnSpot(S::PlayerSpot);
  ASSERT_EQ(chips.size(), 6u);
  std::vector<std::int64_t> amounts;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    amounts.push_back(*M::calculateChipAmountByChipName(chips[i]->name()));
    EXPECT_FLOAT_EQ(chips[i]->transform().localPosition.y, 8.0f * static_cast<float>(i));
  }
  EXPECT_EQ(amounts, (std::vector<std::int64_t>{100, 25, 5, 5, 1, 1}));
  EXPECT_EQ(manager->chipAmountOnSpot(S::PlayerSpot), 137);

  // 500 is a single chip, so the count rises from 6 to 7 and the new chip lies at 6 * 8 = 48.
  manager->generateChipsOnSpotOfAmount(spot, 500, false);
  EXPECT_EQ(manager->findNumberOfChipsOnSpot(S::PlayerSpot), 7);
  EXPECT_FLOAT_EQ(manager->findChipsOnSpot(spot).back()->transform().localPosition.y, 48.0f)
      << "on top of those already there";
  // An amount of zero gives an empty list. Asking for a single chip is stricter than asking for an
  // amount: 7 could be paid as 5 + 1 + 1, but no chip has that value, so the result is null.
  EXPECT_TRUE(manager->generateChipsByAmount(0).empty());
  EXPECT_EQ(manager->createChipObjectByAmount(7), nullptr) << "no such denomination";

  manager->removeChipsOnSpot(spot);
  // The count must drop before the world steps, or code that runs later in the same frame would
  // still value the removed chips. The check after the step confirms that none reappear.
  EXPECT_EQ(manager->findNumberOfChipsOnSpot(spot), 0) << "gone in the same frame";
  EXPECT_EQ(manager->chipAmountOnSpot(spot), 0);
  world.step(1.0f / 60.0f);
  EXPECT_TRUE(manager->findChipsOnSpot(spot).empty());
}

TEST_F(TableChipFixture, AChipWhoseNameDoesNotReadMakesTheSpotsValueUnknown) {
  engine::Transform* spot = manager->findBettingSpotBySpotName(S::BankerSpot, A::AvatarPlayer);
  manager->generateChipsOnSpotOfAmount(spot, 100, false);
  // This chip has the right tag but a name without a readable amount, so it is counted as a chip
  // while the total becomes unknown. Returning 100 here would hide part of the stake.
  engine::GameObject* odd = world.createObject("Chip_1K", spot);
  odd->setTag(M::TAG_CHIP);
  EXPECT_EQ(manager->chipAmountOnSpot(spot), std::nullopt);
  EXPECT_EQ(manager->findNumberOfChipsOnSpot(spot), 2) << "counting does not fail";
}

TEST_F(TableChipFixture, ClearingAnotherPlayersChipsLeavesEveryoneElses) {
  // Three players hold 30 on their own Tie spots, so a clear that reaches too far shows up as a
  // missing 30.
  for (A avatar : {A::AvatarPlayer, A::Avatar1, A::Avatar5})
    manager->generateChipsOnSpotOfAmount(manager->findBettingSpotBySpotName(S::TieSpot, avatar), 30,
                                         false);
  manager->clearChipsForUser(A::Avatar1);
  manager->clearChipsForUser(A::AvatarPlayer);  // has no entry among the others: nothing
  EXPECT_EQ(manager->chipAmountOnSpot(manager->findBettingSpotBySpotName(S::TieSpot, A::Avatar1)),
            0);
  EXPECT_EQ(manager->chipAmountOnSpot(manager->findBettingSpotBySpotName(S::TieSpot, A::Avatar5)),
            30);
  // Looking up by spot name alone reads the player's own spot, which still holds its chips after
  // the call with AvatarPlayer.
  EXPECT_EQ(manager->chipAmountOnSpot(S::TieSpot), 30);
}

TEST_F(TableChipFixture, GrabbedChipsAreWrappedUnderTheirParent) {
  engine::Transform* tray = manager->findPlayerChipSpot(BET_SPOTS::Spot1);
  auto chips = manager->generateChipsByAmount(30);
  // The wrapper can be valued like a spot: its chips are found beneath it and still add up to 30.
  engine::GameObject* wrapper = manager->wrapGrabbedChipsInParent(chips, tray);
  EXPECT_EQ(wrapper->name(), "Grabbed Chip Wrapper");
  EXPECT_EQ(wrapper->transform().parent(), tray);
  EXPECT_EQ(manager->chipAmountOnSpot(&wrapper->transform()), 30);
}
