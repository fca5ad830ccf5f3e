#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace table {

// The side a card is dealt to (Tie names a bet, never a side).
enum class SPOT_TYPE { Player = 0, Banker = 1, Tie = 2 };
enum class CARD_POSITION_NAME { Card1_Position = 0, Card2_Position = 1, Card3_Position = 2 };
// Clubs, hearts, diamonds, spades: the order of the card templates.
enum class CARD_SHAPE { c = 0, h = 1, d = 2, s = 3, COUNT = 4 };
enum class CARD_NUMBER {
  Ace = 1,
  Two = 2,
  Three = 3,
  Four = 4,
  Five = 5,
  Six = 6,
  Seven = 7,
  Eight = 8,
  Nine = 9,
  Ten = 10,
  Jack = 11,
  Queen = 12,
  King = 13,
  COUNT = 14,
};

inline constexpr int kCardPositionCount = 3;
inline constexpr int kCardsPerShape = 13;
inline constexpr int kCardTemplateCount = 52;

// One dealt card: where it lies, its shape and number, and its baccarat value.
class BaccaratCard {
 public:
  BaccaratCard(CARD_POSITION_NAME position, SPOT_TYPE side, CARD_SHAPE shape, CARD_NUMBER number);
  BaccaratCard(CARD_SHAPE shape, CARD_NUMBER number);

  CARD_POSITION_NAME CardPositionName() const { return _cardPositionName; }
  SPOT_TYPE SpotType() const { return _spotType; }
  CARD_SHAPE Shape() const { return _shape; }
  CARD_NUMBER CardNumber() const { return _cardNumber; }
  std::int32_t CountNumber() const { return _countNumber; }

  // "Shape: h, number(Name): Queen, number(Count): 0".
  std::string Description() const;
  // "card_h01" .. "card_s13"; empty for a shape or number that names no card.
  std::string cardTextureName() const;
  // Where the card's template lies in the list of 52 (clubs, hearts,
  // diamonds, spades, each Ace to King); none for a card outside them.
  std::optional<int> templateIndex() const;
  // Whether shape and number name one of the 52 cards.
  bool isValid() const;

 private:
  CARD_POSITION_NAME _cardPositionName;
  SPOT_TYPE _spotType;
  CARD_SHAPE _shape;
  CARD_NUMBER _cardNumber;
  std::int32_t _countNumber;
};

}  // namespace table
