// Where each road's cells lie on the card, and the scrolling that keeps the
// rightmost column of every road in view.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/DefineManager/Ratio.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/RoadSheet.h"

namespace roads {

using DefineManager::Ratio;

// Finds the centre of the top left cell, measured from the middle of the background. With margin
// 20, width 200 and height 120, m is 10, so x is 9 - 100 = -91 and y is 60 - 9 = 51; a history
// card starts lower, at 60 - 30 - 1 = 29. Without a background widget it warns and returns the
// origin.
glm::vec3 BaccaratMarkingCard::repositionByResolution(engine::Transform* background,
                                                      float margin) const {
  const ui::UIWidget* sprite =
      background ? background->gameObject().getComponent<ui::UIWidget>() : nullptr;
  if (!sprite) {
    engine::Log::warning("a road of \"" + gameObject().name() + "\" has no CardBackground");
    return glm::vec3(0.0f);
  }
  const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
  const float m = margin / 2;
  const float x = (m - 1) - w / 2;
  const float y = _bIsHistory ? h / 2 - 3 * m - 1 : h / 2 - (m - 1);
  return {x, y, 0.0f};
}

namespace {
engine::Transform* backgroundOf(engine::Transform* road) {
  return road ? road->find("CardBackground") : nullptr;
}
}  // namespace

// Must run before marks are placed, since spawnPositionOfMark counts from the positions stored
// here. Roads that the display type does not carry are left alone.
void BaccaratMarkingCard::allocatePositionForEachFirstMark() {
  if (originalMarkingCard)
    _firstPositionOfOrgCard = repositionByResolution(
        backgroundOf(originalMarkingCard.get()),
        _bIsTableDetail ? HD_MARK_MARGIN_ORIGINAL_LOBBY : HD_MARK_MARGIN_ORIGINAL);
  if (_eDisplayType == DisplayType::Advanced || _eDisplayType == DisplayType::Expert) {
    // Cleared first because the positions are appended. They are read back by group number minus
    // one, so the order of kChineseGroups has to match the numbering.
    _firstPositionOfChineseGroup.clear();
    for (ChineseGroup group : kChineseGroups)
      _firstPositionOfChineseGroup.push_back(
          repositionByResolution(backgroundOf(chineseGroupCard(group)), SD_MARK_MARGIN));
    // Marks already prepared were placed from the old first positions, so the predictions are
    // dropped on the sheet and on the card together.
    sheet().dropPredictionsAndCounts();
    resetPrediction();
    updateResultCountLabel();
  }
  if (carriesSixCardRoad(_eDisplayType))
    _firstPositionOfSixCard =
        repositionByResolution(backgroundOf(sixMarkingCard.get()), SIX_MARK_MARGIN);
}

// Columns run to the right and rows run down, hence the minus on y. From a first cell at (-91, 51)
// with size 20, column 3 and row 2 land at (-31, 11). The group matters just for derived roads,
// and one without a stored position counts from the origin.
glm::vec3 BaccaratMarkingCard::spawnPositionOfMark(const Mark& mark, MarkCardType markCardType,
                                                   ChineseGroup groupType) const {
  glm::vec3 first(0.0f);
  float size = _bIsTableDetail ? HD_MARK_MARGIN_ORIGINAL_LOBBY : HD_MARK_MARGIN_ORIGINAL;
  if (markCardType == MarkCardType::ChineseGroup) {
    const std::size_t index = static_cast<std::size_t>(groupType) - 1;
    if (index < _firstPositionOfChineseGroup.size()) first = _firstPositionOfChineseGroup[index];
    size = SD_MARK_MARGIN;
  } else if (markCardType == MarkCardType::SixCard) {
    first = _firstPositionOfSixCard;
    size = SIX_MARK_MARGIN;
  } else {
    first = _firstPositionOfOrgCard;
  }
  return {first.x + size * static_cast<float>(mark.MarkedColumn()),
          first.y - size * static_cast<float>(mark.MarkedRow()), -2.0f};
}

// Gives the distance from the first column to the rightmost one, so an empty list and a road with
// a single column both give 0.
float BaccaratMarkingCard::getLastIndex(const MarkList& list, float markMargin) const {
  if (list.empty()) return 0;
  // The rightmost cell, not the newest one: a dragon's tail turns along a row
  // and may run past the columns that come after it.
  int column = 0;
  for (const MarkEntry& entry : list) column = std::max(column, entry.model.MarkedColumn());
  // Two derived columns make one scroll unit.
  for (const DerivedRoadParts& road : derivedRoads)
    if (&list == &road.marks) column /= 2;
  // The derived roads are recognised by the address of their list, so a copy passed in would not
  // be halved. The division drops the remainder: column 7 counts as 3 units.
  return static_cast<float>(column) * markMargin;
}

float BaccaratMarkingCard::getLastMarkPositionX(CARD_DETAIL card) const {
  switch (card) {
    case CARD_DETAIL::ORIGINAL:
      return getLastIndex(originalMarksList, _bIsTableDetail ? HD_MARK_MARGIN_ORIGINAL_LOBBY
                                                             : HD_MARK_MARGIN_ORIGINAL);
    case CARD_DETAIL::GROUP1:
      return getLastIndex(derivedRoads[0].marks, HD_MARK_MARGIN);
    case CARD_DETAIL::GROUP2:
      return getLastIndex(derivedRoads[1].marks, HD_MARK_MARGIN);
    case CARD_DETAIL::GROUP3:
      return getLastIndex(derivedRoads[2].marks, HD_MARK_MARGIN);
    case CARD_DETAIL::SIXCARD:
      return getLastIndex(sixCardMarksList, SIX_MARK_MARGIN);
    default:
      return 0;
  }
}

// Slides the road left by whole columns until its last one fits. With both ratios 1, margin 20 and
// 9 columns, the limit is 180: column 8 (posX 160) needs no shift, column 9 (posX 180) gives one
// column, 20.
void BaccaratMarkingCard::setMarkingCardClipRangeByLastMarkPositionX(ui::UIPanel& panel, float posX,
                                                                     float mark_margin,
                                                                     float maxColumn,
                                                                     float panelPosX) {
  const float s = Ratio::ResizeScale();
  // Without stretching, f equals s and the two cancel, leaving maxColumn times the margin. With
  // stretching, the number of columns that fit grows with the screen width.
  const float f = _bStretchMarkingCard ? Ratio::Width() : s;
  const float limit = maxColumn / s * f * mark_margin;
  engine::Transform& t = panel.transform();
  if (s * mark_margin + posX >= limit) {
    // Whole columns: a window wider than its design count holds a part of a
    // column more, which is left empty at the right rather than cut at the left.
    // Set even when it comes to nothing: after an undo the road scrolls back.
    const float columns =
        std::max(0.0f, std::ceil((posX + mark_margin - limit) / mark_margin - 1e-3f));
    const float shift = columns * mark_margin * s;
    // The clip window moves right by as much as the panel moves left, so the window stays in place
    // on screen while the marks slide beneath it.
    panel.clipOffset.x = shift;
    t.localPosition.x = panelPosX - shift;
  } else {
    panel.clipOffset.x = 0;
    t.localPosition.x = panelPosX;
  }
}

// The panel index doubles as the CARD_DETAIL value: 0 is the Original road, 1 to 3 the derived
// roads and 4 the six card road. ScrollPanels must keep that order. Nothing moves until
// initPanelPositionSetting has saved the rest positions.
void BaccaratMarkingCard::autoScroll() {
  if (!_bCompletePanelPositionSetting) return;
  for (std::size_t i = 0; i < ScrollPanels.size(); ++i) {
    ui::UIPanel* panel = ScrollPanels[i].get();
    if (!panel || i >= _vec3ScrollPanelDefaultPos.size()) continue;
    float margin = _bIsTableDetail ? HD_MARK_MARGIN_ORIGINAL_LOBBY : HD_MARK_MARGIN_ORIGINAL;
    float maxColumn = _bIsTableDetail ? 19.0f : 27.0f;
    if (i >= 1 && i <= 3) {
      margin = HD_MARK_MARGIN;
      maxColumn = 19;
    } else if (i == 4) {
      margin = SIX_MARK_MARGIN;
      maxColumn = 9;
    }
    const float posX = getLastMarkPositionX(static_cast<CARD_DETAIL>(i));
    // The shift is taken from the saved rest position, not the present one, so repeated calls do
    // not add up.
    setMarkingCardClipRangeByLastMarkPositionX(*panel, posX, margin, maxColumn,
                                               _vec3ScrollPanelDefaultPos[i].x);
  }
}

// Call this while the panels are unscrolled, because a later call would save a scrolled position
// as the rest position. An empty panel slot still gets an entry, which keeps the two lists aligned
// by index.
void BaccaratMarkingCard::initPanelPositionSetting() {
  _vec3ScrollPanelDefaultPos.clear();
  for (auto& panel : ScrollPanels)
    _vec3ScrollPanelDefaultPos.push_back(panel ? panel->transform().localPosition
                                               : glm::vec3(0.0f));
  _bCompletePanelPositionSetting = true;
}

}  // namespace roads
