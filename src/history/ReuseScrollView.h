#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "ui/UIGrid.h"
#include "ui/UIPanel.h"
#include "ui/UIScrollView.h"

namespace history {

// A list of any length shown through at most numberOfShowingCell rows: when
// a drag ends, rows that left the window at one end are moved to the other
// end and refilled, so a thousand items never need more than twenty rows.
//
// Rows are copies of the row template, children of the grid, one cell
// height apart, the first at the grid's origin. Every row is named with the
// decimal 1-based number of the item it shows, and the rows show
// consecutive items in display order: subclasses find the item of a tapped
// row by its name.
//
// The scroll view must not keep the content within its bounds while
// dragging (restrictWithinPanel off): a single drag may then run past the
// live rows, and the end of the drag brings in as many rows as it ran past
// before the view is put back within bounds.
class ReuseScrollView : public engine::ComponentOf<ReuseScrollView> {
 public:
  static constexpr float kSlideSeconds = 0.3f;

  // --- set on the template
  engine::Ref<ui::UIGrid> _gridInReuseScrollView;
  engine::Ref<ui::UIScrollView> _draggablePanelInReuseScrollView;
  engine::Ref<ui::UIPanel> _panelInReuseScrollView;
  engine::Ref<engine::GameObject> cellTemplate;  // inactive; copied for each row
  int numberOfShowingCell = 20;
  int ScrollSensitive = 4;
  // Spacers kept just above the first row and just below the last (children
  // of the grid), when uesMargin is on.
  bool uesMargin = false;
  float margin = 0;
  engine::Ref<engine::Transform> headCell;
  engine::Ref<engine::Transform> tailCell;

  // --- the list
  void initReuseScrollView(int dataCount);
  // Fills a row with the item at `index` (0-based).
  virtual void setValuesOfCellObjectAt(int index, engine::Transform& cell);
  // After the rows are made when every item fits, and after every drag.
  virtual void arriveAtEndOfScroll() {}
  virtual void createCell();
  void scroll(bool isUpScroll);
  // Moves a row from one end of the list to the other and fills it with the
  // item at `index`; nullptr when there is no row.
  engine::Transform* reuseCell(int index, bool isUpScroll);
  // Takes the row at list position `index` out of the list.
  engine::Transform* popCell(int index);
  void onDragFinished();
  // Removes the item at `index` (0-based) from the rows, sliding the rows
  // below it up.
  void removeDataAt(int index);
  void resetValues(int indexOfCell, int indexOfData);
  void moveAnimation(engine::Transform& tr, float y);
  void completeDeleteCell();
  // Ends the slides of a removal now, so rows are placed from where they rest.
  void finishSlides();
  void setTailCellPosition();

  float CellHeight() const { return _fCellHeight; }
  int DataCount() const { return _dataCount; }
  void setDataCount(int count) { _dataCount = count; }
  int currentLastIndex() const { return _iCurrentLastIndex; }
  bool deleteComplete() const { return _bCompleteDeleteCell; }
  // The live rows, in display order.
  const std::vector<engine::Ref<engine::Transform>>& cells() const { return _arCellInScrollList; }
  // The list position of the row named `number`; nullopt when none is.
  std::optional<int> cellPositionOf(int number) const;
  // Destroys every live row.
  void clearCells();

  static void registerOperations(engine::Operations<ReuseScrollView>& ops);

 protected:
  std::vector<engine::Ref<engine::Transform>> _arCellInScrollList;
  int _iCurrentLastIndex = 0;
  float _fCellHeight = 0;
  bool _bCompleteDeleteCell = true;

 private:
  void scrollLater();
  void scrollEarlier();
  void slideUpFrom(std::size_t position);
  // How far the view must scroll to stay within its bounds once the rows
  // from `position` have slid up a row.
  glm::vec2 scrollAfterSliding(std::size_t position);
  // Scrolls the view by `by` along with the rows' slide.
  engine::Routine slideView(glm::vec2 by);
  void finishViewSlide();
  void keepWithinBounds();
  static void place(engine::Transform& cell, float y);
  static void rename(engine::Transform& cell, int number);

  int _dataCount = 0;
  // The view's scroll that goes with the rows' slide, and how much of it is done.
  glm::vec2 _viewSlide{0}, _viewSlid{0};
  bool _viewSliding = false;
};

// A scene object's name read as a whole decimal number; nullopt otherwise.
std::optional<int> numberNamed(const engine::GameObject* object);

}  // namespace history
