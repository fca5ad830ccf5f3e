/*
 * Drives the seat bookkeeping of the table manager: seats are filled, looked up by seat number,
 * user id or show index, and freed again. The seats live in the static array _seatDatas, which
 * outlasts any one manager, so the fixture resets it before and after each test. Tests call the
 * manager's methods and then read that array directly, or write to it to set up a state. Log lines
 * go into a vector for the duration of a test, so that refusals can be checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIWidget.h"

using table::AVATAR_TYPE;
using table::SeatData;
using M = table::BaccaratTableManager;

namespace {
// Fills experience and one bet with values other than zero on purpose: the allocation test needs
// something to lose in order to show that these two are not taken over.
SeatData seated(const char* id, int showIndex, int seatIndex, AVATAR_TYPE type) {
  SeatData seat;
  seat._strUserid = id;
  seat._strNickname = std::string("nick-") + id;
  seat._strCountryCode = "KR";
  seat._iShowIndex = showIndex;
  seat._iSeatIndex = seatIndex;
  seat._eUserType = type;
  seat._lChipHoldingAmount = 1234567;
  seat._lExp = 99;
  seat._currentBetChip.amountOfChipsOnSpot[0] = 5;
  return seat;
}

struct SeatTable : ::testing::Test {
  engine::World world;
  M* manager = nullptr;
  // Holds lines of any log level, since the sink ignores the level it is given.
  std::vector<std::string> warnings;
  engine::Log::Sink previous;

  void SetUp() override {
    // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
    previous = engine::Log::setSink(
        [this](engine::LogLevel, std::string_view line) { warnings.emplace_back(line); });
    manager = world.createObject("Table")->addComponent<M>();
    manager->initSeatData();
  }
  void TearDown() override {
    manager->initSeatData();
    // Has to happen here and not later: warnings is destroyed before world, and a line logged
    // while the world goes down would reach a dead vector.
    engine::Log::setSink(previous);
  }
  // Local player on seat 7, Avatar2 (position 1) on seat 3.
  void seatTwo() {
    manager->allocateSeatData(AVATAR_TYPE::AvatarPlayer,
                              seated("me", 0, 7, AVATAR_TYPE::AvatarPlayer));
    manager->allocateSeatData(AVATAR_TYPE::Avatar2, seated("two", 1, 3, AVATAR_TYPE::Avatar2));
  }
};
}  // namespace

TEST_F(SeatTable, FreshTableHasNoPlayers) {
  EXPECT_EQ(manager->numberOfPlayerInGame(), 0);
  EXPECT_EQ(manager->findNumberOfPlayersOnGame(), 0);
  // Position 0 belongs to the local player, so the search for a free one starts at 1, even for a
  // seat number nobody holds.
  EXPECT_EQ(manager->generateShowIndexFromSeatIndex(42), 1);
  for (int a = 0; a < 5; ++a)
    EXPECT_FALSE(manager->isAvatarDisplaying(static_cast<AVATAR_TYPE>(a))) << a;
}

TEST_F(SeatTable, AllocateCopiesThePlaceButNotExperienceOrBets) {
  seatTwo();
  // The avatar's value is the index into the array: Avatar2 is 1.
  const SeatData& two = M::_seatDatas[1];
  EXPECT_EQ(two._strUserid, "two");
  EXPECT_EQ(two._iSeatIndex, 3);
  EXPECT_EQ(two._lChipHoldingAmount, 1234567);
  EXPECT_EQ(two._lExp, 0);
  EXPECT_EQ(two._currentBetChip, table::BetChipsInfo{});
  EXPECT_EQ(manager->numberOfPlayerInGame(), 2);
  EXPECT_EQ(manager->findPlayerSeatIndex(), 7);
  EXPECT_EQ(manager->findAvatarSeatIndex(AVATAR_TYPE::Avatar2), 3);
  EXPECT_EQ(manager->findUserIDOfAvatar(AVATAR_TYPE::Avatar2), "two");
  EXPECT_TRUE(manager->isAvatarDisplaying(AVATAR_TYPE::Avatar2));
  // The local player has 0 and Avatar2 has 1, which leaves 2 as the first free position.
  EXPECT_EQ(manager->generateShowIndexFromSeatIndex(0), 2);
}

TEST_F(SeatTable, LookupsBySeatNumber) {
  seatTwo();
  struct Case {
    int seatIndex;
    int showIndex;
    AVATAR_TYPE avatar;
  };
  // An unknown seat number gives show index 0, the same as the local player's. Only the avatar
  // lookup tells them apart: seat 7 gives AvatarPlayer, 55 gives COUNT and -1 gives AvatarDealer.
  for (const Case& c : {Case{7, 0, AVATAR_TYPE::AvatarPlayer}, Case{3, 1, AVATAR_TYPE::Avatar2},
                        Case{-1, 0, AVATAR_TYPE::AvatarDealer}, Case{55, 0, AVATAR_TYPE::COUNT}}) {
    EXPECT_EQ(manager->findShowIndexFromSeatIndex(c.seatIndex), c.showIndex) << c.seatIndex;
    EXPECT_EQ(manager->findAvatarTypeBySeatIndex(c.seatIndex), c.avatar) << c.seatIndex;
  }
  // Two seats holding one number: the later one counts.
  M::_seatDatas[4]._iSeatIndex = 3;
  // Differs from the show index 1 of the earlier seat 3, so the result shows which of the two was
  // found.
  M::_seatDatas[4]._iShowIndex = 4;
  EXPECT_EQ(manager->findShowIndexFromSeatIndex(3), 4);
  EXPECT_EQ(manager->findAvatarTypeBySeatIndex(3), AVATAR_TYPE::Avatar5);
}

TEST_F(SeatTable, LookupsByUserId) {
  seatTwo();
  EXPECT_EQ(manager->userTypeByID("two"), AVATAR_TYPE::Avatar2);
  EXPECT_EQ(manager->findUserNicknameByID("two"), "nick-two");
  EXPECT_EQ(manager->findContryCodeByID("me"), "KR");
  EXPECT_EQ(manager->userTypeByID("TWO"), AVATAR_TYPE::COUNT) << "exact comparison";
  EXPECT_EQ(manager->findUserNicknameByID("nobody"), "");
  EXPECT_EQ(manager->findContryCodeByID("nobody"), "");
}

TEST_F(SeatTable, SeatByShowIndexFallsBackToTheLocalSeat) {
  seatTwo();
  for (int position : {0, 5, 7, -1, 1000}) {
    // Addresses are compared, not contents: the caller gets a reference into the shared array, so
    // writing through it changes the table.
    EXPECT_EQ(&manager->findSeatDataByShowIndex(position), &M::_seatDatas[0]) << position;
  }
  for (int position = 1; position < 5; ++position)
    EXPECT_EQ(&manager->findSeatDataByShowIndex(position), &M::_seatDatas[position]);
}

TEST_F(SeatTable, UnknownSeatNumbersAndAvatarsChangeNothing) {
  seatTwo();
  const auto before = M::_seatDatas;
  // -1 is no seat number (free seats hold it), 55 nobody holds.
  for (int seatIndex : {-1, 55}) {
    manager->clearSeatDataForUser(seatIndex);
    manager->clearChipsForUser(seatIndex);
  }
  // None of these three is an index from 0 to 4, so using one unchecked would reach outside the
  // five seats.
  for (AVATAR_TYPE avatar :
       {AVATAR_TYPE::AvatarDealer, AVATAR_TYPE::COUNT, static_cast<AVATAR_TYPE>(9)}) {
    manager->allocateSeatData(avatar, seated("intruder", 0, 9, avatar));
    manager->clearSeatDataForUser(avatar);
    EXPECT_EQ(manager->findAvatarSeatIndex(avatar), -1);
    EXPECT_EQ(manager->findUserIDOfAvatar(avatar), "");
    EXPECT_FALSE(manager->isAvatarDisplaying(avatar));
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(M::_seatDatas[i]._strUserid, before[i]._strUserid) << i;
  EXPECT_FALSE(warnings.empty()) << "each refusal is logged";
}

TEST_F(SeatTable, ClearingBySeatNumberFreesThatSeatOnly) {
  seatTwo();
  manager->clearSeatDataForUser(3);
  EXPECT_FALSE(manager->isAvatarDisplaying(AVATAR_TYPE::Avatar2));
  // A show index of -1 is what marks the position as free again.
  EXPECT_EQ(M::_seatDatas[1]._iShowIndex, -1);
  EXPECT_TRUE(manager->isAvatarDisplaying(AVATAR_TYPE::AvatarPlayer));
}

TEST_F(SeatTable, FullTableHasNoFreePosition) {
  // Only the show index is set and the user ids stay empty, so the search for a free position must
  // go by the show index alone.
  for (int k = 1; k < 5; ++k) M::_seatDatas[k]._iShowIndex = k;
  // Drops what was logged during set-up, so that the count below covers one call.
  warnings.clear();
  EXPECT_EQ(manager->generateShowIndexFromSeatIndex(0), -1);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SeatTable, SeatOperationsBeforeInitWorkOnFreeSeats) {
  M::_seatDatas = {};  // as at start-up
  EXPECT_EQ(manager->numberOfPlayerInGame(), 0);
  EXPECT_EQ(manager->findAvatarTypeBySeatIndex(2), AVATAR_TYPE::COUNT);
  EXPECT_EQ(manager->findSeatDataByShowIndex(3)._iShowIndex, -1);
}
