#include "history/ReuseScrollView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Easing.h"
#include "engine/Log.h"
#include "engine/Operations.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace history {

std::optional<int> numberNamed(const engine::GameObject* object) {
  if (!object) return std::nullopt;
  const std::string& name = object->name();
  int value = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return value;
}

namespace {

int numberOf(const engine::Ref<engine::Transform>& cell) {
  return cell ? numberNamed(&cell->gameObject()).value_or(0) : 0;
}

// How many steps of `step` it takes from `from` to reach `to`, at least one
// (the drag loops run once before testing); never more than `limit`.
int stepsBetween(double from, double to, double step, int limit) {
  const double steps = std::ceil((to - from) / step);
  if (!(steps >= 1)) return std::min(1, limit);
  return static_cast<int>(std::min<double>(steps, limit));
}

}  // namespace

void ReuseScrollView::registerOperations(engine::Operations<ReuseScrollView>& ops) {
  ops.add("onDragFinished", &ReuseScrollView::onDragFinished);
  ops.add("completeDeleteCell", &ReuseScrollView::completeDeleteCell);
}

// --- making the rows ----------------------------------------------------------

void ReuseScrollView::initReuseScrollView(int dataCount) {
  _dataCount = std::max(0, dataCount);
  _iCurrentLastIndex = numberOfShowingCell;
  _fCellHeight = _gridInReuseScrollView ? _gridInReuseScrollView->cellHeight : 0;
  if (_gridInReuseScrollView) _gridInReuseScrollView->reposition();
  createCell();
  setTailCellPosition();
}

void ReuseScrollView::setValuesOfCellObjectAt(int, engine::Transform&) {}

void ReuseScrollView::createCell() {
  if (!cellTemplate || !_gridInReuseScrollView) {
    engine::Log::warning("a recycling list has no row template or grid");
    return;
  }
  engine::Transform& grid = _gridInReuseScrollView->transform();
  const int count = std::min(numberOfShowingCell, _dataCount);
  for (int index = 0; index < count; ++index) {
    engine::GameObject* row = world().instantiate(*cellTemplate, &grid);
    row->setActive(true);
    rename(row->transform(), index + 1);
    row->transform().localScale = glm::vec3(1);
    // The grid's column: the first row at its origin, one cell height apart.
    row->transform().localPosition = {0, -_fCellHeight * static_cast<float>(index), 0};
    _arCellInScrollList.emplace_back(&row->transform());
    setValuesOfCellObjectAt(index, row->transform());
  }
  if (numberOfShowingCell >= _dataCount) arriveAtEndOfScroll();
}

void ReuseScrollView::clearCells() {
  for (const auto& cell : _arCellInScrollList)
    if (cell) world().destroy(&cell->gameObject());
  _arCellInScrollList.clear();
}

std::optional<int> ReuseScrollView::cellPositionOf(int number) const {
  for (std::size_t i = 0; i < _arCellInScrollList.size(); ++i)
    if (numberOf(_arCellInScrollList[i]) == number) return static_cast<int>(i);
  return std::nullopt;
}

void ReuseScrollView::place(engine::Transform& cell, float y) {
  cell.localPosition = {0, y, cell.localPosition.z};
}

void ReuseScrollView::rename(engine::Transform& cell, int number) {
  cell.gameObject().setName(std::to_string(number));
}

// --- scrolling ----------------------------------------------------------------

engine::Transform* ReuseScrollView::popCell(int index) {
  if (index < 0 || index >= static_cast<int>(_arCellInScrollList.size())) return nullptr;
  engine::Transform* cell = _arCellInScrollList[static_cast<std::size_t>(index)].get();
  _arCellInScrollList.erase(_arCellInScrollList.begin() + index);
  return cell;
}

engine::Transform* ReuseScrollView::reuseCell(int index, bool isUpScroll) {
  auto& list = _arCellInScrollList;
  if (list.empty()) return nullptr;
  if (isUpScroll) {
    // The row at position numberOfShowingCell - 1 (the last, in a short list).
    const int from = std::min(numberOfShowingCell, static_cast<int>(list.size())) - 1;
    engine::Transform* cell = popCell(from);
    const float y = list.empty() ? cell->localPosition.y : list.front()->localPosition.y;
    list.insert(list.begin(), engine::Ref<engine::Transform>(cell));
    rename(*cell, index + 1);
    setValuesOfCellObjectAt(index, *cell);
    place(*cell, y + _fCellHeight);
    return cell;
  }
  engine::Transform* cell = popCell(0);
  const float y = list.empty() ? cell->localPosition.y : list.back()->localPosition.y;
  list.emplace_back(cell);
  rename(*cell, index + 1);
  setValuesOfCellObjectAt(index, *cell);
  place(*cell, y - _fCellHeight);
  return cell;
}

void ReuseScrollView::scroll(bool isUpScroll) {
  if (isUpScroll)
    scrollEarlier();
  else
    scrollLater();
}

void ReuseScrollView::scrollLater() {
  if (reuseCell(_iCurrentLastIndex, false)) ++_iCurrentLastIndex;
}

void ReuseScrollView::scrollEarlier() {
  if (reuseCell(_iCurrentLastIndex - numberOfShowingCell - 1, true)) --_iCurrentLastIndex;
}

void ReuseScrollView::onDragFinished() {
  finishSlides();
  const ui::UIPanel* panel = _panelInReuseScrollView.get();
  const auto S = static_cast<std::size_t>(std::max(0, ScrollSensitive));
  // A zero or negative row height could never reach the window: nothing moves.
  if (panel && _fCellHeight > 0 && S < _arCellInScrollList.size()) {
    const double h = _fCellHeight;
    const double o = panel->clipOffset.y;
    const double H = panel->clipRange.w;
    const double y = _arCellInScrollList[S]->localPosition.y;
    const double T = h * (static_cast<double>(ScrollSensitive) - _iCurrentLastIndex) + H;
    // Each loop goes on a row at a time until its mark is passed; a step past
    // either end of the list only counts, so the steps that move are counted.
    if (o < T) {
      const int moves = stepsBetween(o, T, h, std::max(0, _dataCount - _iCurrentLastIndex));
      for (int i = 0; i < moves; ++i) scroll(false);
    } else if (o > y) {
      const int moves =
          stepsBetween(y, o, h, std::max(0, _iCurrentLastIndex - numberOfShowingCell));
      for (int i = 0; i < moves; ++i) scroll(true);
    }
  }
  arriveAtEndOfScroll();
  setTailCellPosition();
  keepWithinBounds();
}

void ReuseScrollView::keepWithinBounds() {
  if (ui::UIScrollView* view = _draggablePanelInReuseScrollView.get()) view->restrictWithinBounds();
}

void ReuseScrollView::setTailCellPosition() {
  if (!uesMargin || _arCellInScrollList.empty()) return;
  const float m = margin + _fCellHeight / 2;
  if (headCell) headCell->localPosition.y = _arCellInScrollList.front()->localPosition.y + m;
  if (tailCell) tailCell->localPosition.y = _arCellInScrollList.back()->localPosition.y - m;
}

// --- removing an item ---------------------------------------------------------

void ReuseScrollView::removeDataAt(int index) {
  _bCompleteDeleteCell = false;
  const std::optional<int> position = cellPositionOf(index + 1);
  _dataCount = std::max(0, _dataCount - 1);
  if (!position) {
    engine::Log::warning("no row shows item " + std::to_string(index + 1));
    _bCompleteDeleteCell = true;
    return;
  }
  resetValues(*position, index);
}

// The first row's number and place, and the last row's place, are read before
// the removed row leaves the list: when it was the first or the last row,
// the rows around it still say where the list began and ended.
void ReuseScrollView::resetValues(int indexOfCell, int indexOfData) {
  auto& list = _arCellInScrollList;
  const int D = _dataCount;
  const int p = indexOfCell;
  const int i = indexOfData;
  const float h = _fCellHeight;
  const bool atEnd = numberOf(list.back()) == D + 1;
  const int f = numberOf(list.front());
  const float firstY = list.front()->localPosition.y;
  const float lastY = list.back()->localPosition.y;
  engine::Transform* removed = popCell(p);
  if (!removed) return;

  if (static_cast<int>(list.size()) >= D) {
    // Every item has a row.
    world().destroy(&removed->gameObject());
    --_iCurrentLastIndex;
    for (std::size_t pos = static_cast<std::size_t>(p); pos < list.size(); ++pos)
      rename(*list[pos], static_cast<int>(pos) + 1);
    if (i == D) _bCompleteDeleteCell = true;
    slideUpFrom(static_cast<std::size_t>(p));
  } else if (atEnd || i == D) {
    // The list's end is shown: the row comes back above the first.
    list.insert(list.begin(), engine::Ref<engine::Transform>(removed));
    rename(*removed, f - 1);
    setValuesOfCellObjectAt(f - 2, *removed);
    place(*removed, firstY + h);
    --_iCurrentLastIndex;
    for (std::size_t pos = static_cast<std::size_t>(p) + 1; pos < list.size(); ++pos)
      rename(*list[pos], i + 1 + static_cast<int>(pos - p - 1));
    if (i == D) _bCompleteDeleteCell = true;
    slideUpFrom(static_cast<std::size_t>(p) + 1);
  } else {
    // The row comes back below the last with the item after it.
    list.emplace_back(removed);
    setValuesOfCellObjectAt(_iCurrentLastIndex - 1, *removed);
    place(*removed, lastY - h);
    for (std::size_t pos = static_cast<std::size_t>(p); pos < list.size(); ++pos)
      rename(*list[pos], f + static_cast<int>(pos));
    slideUpFrom(static_cast<std::size_t>(p));
  }
  setTailCellPosition();
  // The view is kept within bounds once the rows have slid: held against
  // the rows' places before the slide, a removed first row would pull the
  // list up a row and the next one out of the window.
}

// The rows from `position` on slide up a row; with none to slide the removal
// is complete at once. Where the list's end is shown, the view scrolls back
// along with them, so that the rows above come down instead of the whole
// list jumping once the slide is over.
void ReuseScrollView::slideUpFrom(std::size_t position) {
  if (_bCompleteDeleteCell) {
    // The last item went: nothing slides, the view may show space below the list.
    keepWithinBounds();
    return;
  }
  const glm::vec2 scroll = scrollAfterSliding(position);
  bool slid = false;
  for (std::size_t pos = position; pos < _arCellInScrollList.size(); ++pos) {
    engine::Transform& cell = *_arCellInScrollList[pos];
    moveAnimation(cell, cell.localPosition.y + _fCellHeight);
    slid = true;
  }
  if (!slid) {
    completeDeleteCell();
    return;
  }
  if (scroll != glm::vec2(0)) startCoroutine(slideView(scroll));
}

glm::vec2 ReuseScrollView::scrollAfterSliding(std::size_t position) {
  ui::UIScrollView* view = _draggablePanelInReuseScrollView.get();
  ui::UIPanel* panel = _panelInReuseScrollView.get();
  if (!view || !panel) return glm::vec2(0);
  auto& list = _arCellInScrollList;
  for (std::size_t pos = position; pos < list.size(); ++pos) list[pos]->localPosition.y += _fCellHeight;
  const glm::vec2 before = panel->clipOffset;
  view->restrictWithinBounds();
  // The clip offset runs against the content.
  const glm::vec2 scroll = before - panel->clipOffset;
  view->moveRelative(-scroll);
  for (std::size_t pos = position; pos < list.size(); ++pos) list[pos]->localPosition.y -= _fCellHeight;
  return scroll;
}

engine::Routine ReuseScrollView::slideView(glm::vec2 by) {
  finishViewSlide();
  _viewSlide = by;
  _viewSlid = glm::vec2(0);
  _viewSliding = true;
  for (float elapsed = 0; _viewSliding;) {
    co_yield nullptr;
    if (!_viewSliding) break;
    elapsed += world().time().deltaTime;
    const float t = std::min(1.0f, elapsed / kSlideSeconds);
    const glm::vec2 to = _viewSlide * engine::ease(engine::EaseType::easeOutCubic, t);
    if (ui::UIScrollView* view = _draggablePanelInReuseScrollView.get())
      view->moveRelative(to - _viewSlid);
    _viewSlid = to;
    if (t >= 1) _viewSliding = false;
  }
}

// The rest of the view's scroll at once.
void ReuseScrollView::finishViewSlide() {
  if (!_viewSliding) return;
  if (ui::UIScrollView* view = _draggablePanelInReuseScrollView.get())
    view->moveRelative(_viewSlide - _viewSlid);
  _viewSlid = _viewSlide;
  _viewSliding = false;
}

void ReuseScrollView::moveAnimation(engine::Transform& tr, float y) {
  glm::vec3 to = tr.localPosition;
  to.y = y;
  world().tweens().moveTo(tr.gameObject(), {.to = to,
                                            .time = kSlideSeconds,
                                            .easeType = engine::EaseType::easeOutCubic,
                                            .isLocal = true,
                                            .onComplete = "completeDeleteCell",
                                            .onCompleteTarget = &gameObject()});
}

void ReuseScrollView::completeDeleteCell() {
  _bCompleteDeleteCell = true;
  finishViewSlide();
  // The rows moved up: the window may now show space below the last.
  keepWithinBounds();
}

void ReuseScrollView::finishSlides() {
  if (_bCompleteDeleteCell) return;
  for (const auto& cell : _arCellInScrollList)
    if (cell) world().tweens().complete(cell->gameObject());
  _bCompleteDeleteCell = true;
}

}  // namespace history
