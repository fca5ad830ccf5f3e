// The six-card road (every hand in its own cell, six to a column) and the
// big mark shown while a tapped hand is on its way to the roads.
#include "engine/World.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/TextManager.h"
#include "roads/BaccaratMarkingCard.h"

namespace roads {

namespace {
// Draws the newest hand of the six-card road and prepares the template of the big mark. Both go
// the same way: configureResultMark writes colours, pair visibility and text into the parts of a
// template, and the template is then returned for createMarkObject to work from. A template keeps
// the look of its last use, so it has to be styled again before each mark.
std::string resultText(MarkType type) {
  const auto& texts = frame::TextManager::Instance()->_strMarkingCardGraph;
  const std::size_t index = static_cast<std::size_t>(type);
  return isResult(type) && index < texts.size() ? texts[index] : "";
}

// The look shared by the six-card mark and the big mark.
void configureResultMark(PBColorSetting scheme, MarkType type, MarkPairType pair,
                         ui::UISprite* mark, ui::UISprite* bankerPair, ui::UISprite* playerPair,
                         ui::UILabel* label) {
  if (bankerPair) {
    bankerPair->color = bankerColor(scheme);
    // Set on each call, for a hand without a pair too, so that a pair shown for an earlier hand is
    // hidden again.
    bankerPair->setVisible(hasBankerPair(pair));
  }
  if (playerPair) {
    playerPair->color = playerColor(scheme);
    playerPair->setVisible(hasPlayerPair(pair));
  }
  if (mark) mark->color = resultColor(type, scheme);
  if (label) label->text = resultText(type);
}
}  // namespace

Mark BaccaratMarkingCard::buildSixCardMarkModel(MarkType markType, MarkPairType pairType,
                                                bool isNatural) const {
  // The number of hands already kept decides the cell, so the model has to be built before its
  // hand is appended: with 7 hands in the list, cellAfter gets 7.
  return SixCardRoad::cellAfter(sixCardMarksList.size(), markType, pairType, isNatural);
}

void BaccaratMarkingCard::drawSixCardMark() {
  // The hand must already be the last entry of the list; older entries are not drawn here.
  if (!sixMarkingCard || sixCardMarksList.empty()) return;
  MarkEntry& entry = sixCardMarksList.back();
  const Mark& mark = entry.model;
  engine::GameObject* tpl = sixCardMarkTemplate(mark.TypeOfMark(), mark.TypeOfPair());
  if (!tpl) return;
  engine::GameObject* drawn =
      createMarkObject(*tpl, *sixMarkingCard,
                       spawnPositionOfMark(mark, MarkCardType::SixCard, ChineseGroup::Group1));
  // The entry keeps the object and its script, which ties the drawing to its record.
  entry.gameObject = drawn;
  entry.script = drawn->getComponent<BaccaratMarkSetting>();
}

engine::GameObject* BaccaratMarkingCard::sixCardMarkTemplate(MarkType markType,
                                                             MarkPairType pairType) {
  configureResultMark(_ePBColorSetting, markType, pairType, _sprSixcardMark.get(),
                      _sprSixcardBPair.get(), _sprSixcardPPair.get(), _lbSixcardMarkType.get());
  return sixMarkTemplate.get();
}

engine::GameObject* BaccaratMarkingCard::markBigTemplate(MarkType markType, MarkPairType pairType) {
  configureResultMark(_ePBColorSetting, markType, pairType, _sprBigMark.get(), _sprBigBPair.get(),
                      _sprBigPPair.get(), _lbBigMarkType.get());
  return _goMarkBigTemplate.get();
}

engine::GameObject* BaccaratMarkingCard::createBigMarkObject(
    const engine::GameObject& templateObject, engine::Transform& parent,
    const glm::vec3& localPosition) {
  return createMarkObject(templateObject, parent, localPosition);
}

}  // namespace roads
