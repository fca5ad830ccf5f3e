/*
 * Pins down how a card derives its count, its texture name and its template index from a shape and
 * a number. Cards are built directly and read back through their getters, with no state shared
 * between tests. Hand-picked cards fix exact values, a sweep over the whole deck shows that no two
 * cards collide, and values outside the deck must give empty answers instead of a wrong card.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "table/BaccaratCard.h"

using table::BaccaratCard;
using table::CARD_NUMBER;
using table::CARD_POSITION_NAME;
using table::CARD_SHAPE;
using table::SPOT_TYPE;

TEST(BaccaratCard, TwoArgumentFormIsTheFirstPlayerCard) {
  const BaccaratCard queen(CARD_SHAPE::h, CARD_NUMBER::Queen);
  EXPECT_EQ(queen.CountNumber(), 0);
  EXPECT_EQ(queen.CardPositionName(), CARD_POSITION_NAME::Card1_Position);
  EXPECT_EQ(queen.SpotType(), SPOT_TYPE::Player);
  EXPECT_EQ(queen.cardTextureName(), "card_h12");
  EXPECT_EQ(queen.Description(), "Shape: h, number(Name): Queen, number(Count): 0");

  const BaccaratCard third(CARD_POSITION_NAME::Card3_Position, SPOT_TYPE::Banker, CARD_SHAPE::d,
                           CARD_NUMBER::Seven);
  EXPECT_EQ(third.CardPositionName(), CARD_POSITION_NAME::Card3_Position);
  EXPECT_EQ(third.SpotType(), SPOT_TYPE::Banker);
  EXPECT_EQ(third.Shape(), CARD_SHAPE::d);
  EXPECT_EQ(third.CardNumber(), CARD_NUMBER::Seven);
}

TEST(BaccaratCard, CountTextureAndTemplateOfEveryNumber) {
  struct Case {
    CARD_SHAPE shape;
    CARD_NUMBER number;
    int count;
    const char* texture;
    int templateIndex;
  };
  // The expected indices follow block * 13 + number - 1, with blocks in the order c, h, d, s. The
  // Ten of d is 2 * 13 + 9 = 35 and the King of s is 3 * 13 + 12 = 51. Ten and the face cards
  // count 0.
  const Case cases[] = {
      {CARD_SHAPE::h, CARD_NUMBER::Ace, 1, "card_h01", 13},
      {CARD_SHAPE::c, CARD_NUMBER::Two, 2, "card_c02", 1},
      {CARD_SHAPE::c, CARD_NUMBER::Nine, 9, "card_c09", 8},
      {CARD_SHAPE::d, CARD_NUMBER::Ten, 0, "card_d10", 35},
      {CARD_SHAPE::d, CARD_NUMBER::Jack, 0, "card_d11", 36},
      {CARD_SHAPE::s, CARD_NUMBER::King, 0, "card_s13", 51},
  };
  for (const Case& c : cases) {
    const BaccaratCard card(c.shape, c.number);
    EXPECT_EQ(card.CountNumber(), c.count) << c.texture;
    EXPECT_EQ(card.cardTextureName(), c.texture);
    EXPECT_EQ(card.templateIndex(), c.templateIndex) << c.texture;
  }
}

TEST(BaccaratCard, The52CardsHaveDistinctTemplatesAndTextures) {
  std::set<int> indices;
  std::set<std::string> names;
  for (int shape = 0; shape < static_cast<int>(CARD_SHAPE::COUNT); ++shape)
    for (int number = 1; number <= 13; ++number) {
      const BaccaratCard card(static_cast<CARD_SHAPE>(shape), static_cast<CARD_NUMBER>(number));
      ASSERT_TRUE(card.isValid());
      indices.insert(*card.templateIndex());
      names.insert(card.cardTextureName());
    }
  // A set drops duplicates, so 52 entries with a minimum of 0 and a maximum of 51 prove that the
  // indices fill the range without a gap.
  EXPECT_EQ(indices.size(), 52u);
  EXPECT_EQ(*indices.begin(), 0);
  EXPECT_EQ(*indices.rbegin(), 51);
  EXPECT_EQ(names.size(), 52u);
}

TEST(BaccaratCard, ValuesOutsideTheDeckNameNoCard) {
  struct Case {
    int shape, number;
  };
  // The pairs step just past both ends of each range: shapes -1 and 4, numbers 0 and 14.
  for (const Case& c :
       {Case{4, 1}, Case{-1, 1}, Case{0, 0}, Case{0, 14}, Case{3, 14}, Case{0, -3}, Case{9, 99}}) {
    const BaccaratCard card(static_cast<CARD_SHAPE>(c.shape), static_cast<CARD_NUMBER>(c.number));
    EXPECT_FALSE(card.isValid()) << c.shape << "," << c.number;
    EXPECT_EQ(card.templateIndex(), std::nullopt) << c.shape << "," << c.number;
    EXPECT_EQ(card.cardTextureName(), "") << c.shape << "," << c.number;
  }
  // COUNT still reads as a name in the description, the way it was dealt.
  EXPECT_EQ(BaccaratCard(CARD_SHAPE::COUNT, CARD_NUMBER::COUNT).Description(),
            "Shape: COUNT, number(Name): COUNT, number(Count): 0");
}
