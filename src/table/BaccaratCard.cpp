/*
 * Derives a card's baccarat value, texture name and template index from its shape and number.
 * Construction checks nothing, so a card may hold a shape or number outside the deck; the texture
 * name and the index then come back empty, both by way of isValid.
 */
#include "table/BaccaratCard.h"

#include "engine/EnumName.h"

namespace table {

// Numbers from 10 up count 0: a Nine counts 9, a Queen (12) counts 0.
BaccaratCard::BaccaratCard(CARD_POSITION_NAME position, SPOT_TYPE side, CARD_SHAPE shape,
                           CARD_NUMBER number)
    : _cardPositionName(position),
      _spotType(side),
      _shape(shape),
      _cardNumber(number),
      _countNumber(static_cast<int>(number) < 10 ? static_cast<int>(number) : 0) {}

BaccaratCard::BaccaratCard(CARD_SHAPE shape, CARD_NUMBER number)
    : BaccaratCard(CARD_POSITION_NAME::Card1_Position, SPOT_TYPE::Player, shape, number) {}

std::string BaccaratCard::Description() const {
  return "Shape: " + std::string(engine::enumName(_shape)) +
         ", number(Name): " + std::string(engine::enumName(_cardNumber)) +
         ", number(Count): " + std::to_string(_countNumber);
}

bool BaccaratCard::isValid() const {
  const int shape = static_cast<int>(_shape);
  const int number = static_cast<int>(_cardNumber);
  return shape >= 0 && shape < static_cast<int>(CARD_SHAPE::COUNT) && number >= 1 &&
         number <= kCardsPerShape;
}

std::string BaccaratCard::cardTextureName() const {
  if (!isValid()) return {};
  const int number = static_cast<int>(_cardNumber);
  return "card_" + std::string(engine::enumName(_shape)) + (number < 10 ? "0" : "") +
         std::to_string(number);
}

std::optional<int> BaccaratCard::templateIndex() const {
  if (!isValid()) return std::nullopt;
  // Numbers start at 1, hence the - 1: the queen of hearts gives 12 + 1 * 13 - 1 = 24.
  return static_cast<int>(_cardNumber) + static_cast<int>(_shape) * kCardsPerShape - 1;
}

}  // namespace table
