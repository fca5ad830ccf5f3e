/*
 * Pins down the value type that holds one hand on a road, along with the numbers behind the
 * enumerations that go with it. The static assertions stop the build when an enumerator moves,
 * before a stored or cast value could be read as another one. The tests then check what each
 * constructor fills in, what the setters leave alone, and the exact text of the description.
 */
#include <gtest/gtest.h>

#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/Mark.h"

using roads::Mark;
using roads::MarkPairType;
using roads::MarkType;

// The stored shoe history and the settings store share these numbers.
static_assert(static_cast<int>(MarkType::Player) == 0 && static_cast<int>(MarkType::Banker) == 1 &&
              static_cast<int>(MarkType::Tie) == 2 && static_cast<int>(MarkType::None) == 3);
// COUNT comes right after None, so it equals the number of enumerators, None included.
static_assert(static_cast<int>(MarkPairType::PlayerPair) == 0 &&
              static_cast<int>(MarkPairType::BankerPair) == 1 &&
              static_cast<int>(MarkPairType::Both) == 2 &&
              static_cast<int>(MarkPairType::None) == 3 &&
              static_cast<int>(MarkPairType::COUNT) == 4);
// Equal numbers let a stored scoreboard type and a display type be cast into each other.
static_assert(static_cast<int>(roads::DisplayType::Expert) ==
              static_cast<int>(frame::SCOREBOARD_TYPE::EXPERT));
static_assert(static_cast<int>(roads::DisplayType::Basic) ==
              static_cast<int>(frame::SCOREBOARD_TYPE::BASIC));
static_assert(static_cast<int>(roads::PBColorSetting::PRed_BBlue) ==
              static_cast<int>(frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED));
// The setting named BLACK is the scheme with a blue Player and a red Banker.
static_assert(static_cast<int>(roads::PBColorSetting::PBlue_BRed) ==
              static_cast<int>(frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK));
// Groups count from 1, so a group's number is one more than its index in an array.
static_assert(static_cast<int>(roads::ChineseGroup::Group1) == 1 &&
              static_cast<int>(roads::ChineseGroup::Group3) == 3);
// The enumerators also index per-road arrays such as ScrollPanels, with MAX one past the last
// road.
static_assert(static_cast<int>(roads::BaccaratMarkingCard::CARD_DETAIL::SIXCARD) == 4 &&
              static_cast<int>(roads::BaccaratMarkingCard::CARD_DETAIL::MAX) == 5);

TEST(Mark, ResultOnlyConstructorLeavesEverythingElseAtNone) {
  const Mark m(MarkType::Banker);
  EXPECT_EQ(m.TypeOfMark(), MarkType::Banker);
  EXPECT_EQ(m.TypeOfPair(), MarkPairType::None);
  EXPECT_EQ(m.ActualRow(), 0);
  EXPECT_EQ(m.ActualColumn(), 0);
  EXPECT_EQ(m.MarkedRow(), 0);
  EXPECT_EQ(m.MarkedColumn(), 0);
  // -1 means no number, since 0 is a winning number that can be shown.
  EXPECT_EQ(m.WinningNumber(), -1);
  EXPECT_FALSE(m.IsNatural());
  EXPECT_FALSE(m.DidUserWin());
}

TEST(Mark, CoordinateConstructorKeepsEachCoordinateInItsPlace) {
  // Four different values, so that two swapped coordinates would show.
  const Mark m(MarkType::Player, 1, 2, 3, 4);
  EXPECT_EQ(m.ActualRow(), 1);
  EXPECT_EQ(m.ActualColumn(), 2);
  EXPECT_EQ(m.MarkedRow(), 3);
  EXPECT_EQ(m.MarkedColumn(), 4);
  EXPECT_EQ(m.TypeOfPair(), MarkPairType::None);
  EXPECT_EQ(m.WinningNumber(), -1);
  EXPECT_FALSE(m.IsNatural());
  EXPECT_FALSE(m.DidUserWin());
}

TEST(Mark, FullConstructorKeepsEveryFieldAndTheUserHasNotWonYet) {
  Mark m(MarkType::Tie, MarkPairType::BankerPair, 5, 6, 7, 8, true, 9);
  EXPECT_EQ(m.TypeOfMark(), MarkType::Tie);
  EXPECT_EQ(m.TypeOfPair(), MarkPairType::BankerPair);
  EXPECT_EQ(m.ActualRow(), 5);
  EXPECT_EQ(m.ActualColumn(), 6);
  EXPECT_EQ(m.MarkedRow(), 7);
  EXPECT_EQ(m.MarkedColumn(), 8);
  EXPECT_TRUE(m.IsNatural());
  EXPECT_EQ(m.WinningNumber(), 9);
  // The constructor takes no argument for the user's win; it is set afterwards.
  EXPECT_FALSE(m.DidUserWin());
  m.setDidUserWin(true);
  m.setMarkedColumn(2);
  EXPECT_TRUE(m.DidUserWin());
  EXPECT_EQ(m.MarkedColumn(), 2);
  EXPECT_EQ(m.MarkedRow(), 7);
}

TEST(Mark, DescriptionNamesTheEnumerationsAndIndentsEveryLaterLine) {
  EXPECT_EQ(Mark(MarkType::Tie, MarkPairType::Both, 2, 1, 2, 1, false, -1).Description(),
            "Mark: [TypeOfMark: Tie\n"
            "       TypeOfPair: Both\n"
            "       ActualRow: 2\n"
            "       ActualColumn: 1\n"
            "       MarkedRow: 2\n"
            "       MarkedColumn: 1]");
  // The natural and the winning number 7 are set but do not appear in the text. Later lines are
  // indented by seven spaces, the width of "Mark: [".
  EXPECT_EQ(Mark(MarkType::Banker, MarkPairType::BankerPair, 0, 3, 5, 12, true, 7).Description(),
            "Mark: [TypeOfMark: Banker\n"
            "       TypeOfPair: BankerPair\n"
            "       ActualRow: 0\n"
            "       ActualColumn: 3\n"
            "       MarkedRow: 5\n"
            "       MarkedColumn: 12]");
}
