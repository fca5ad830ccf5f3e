/*
 * Collects the children that take a cell, sorts them if asked, then deals out positions with two
 * counters: one along the line, one across lines. Nothing runs it automatically here; it is called
 * directly or by its operation name.
 */
#include "ui/UIGrid.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Operations.h"

namespace ui {

void UIGrid::reposition() {
  std::vector<engine::Transform*> cells;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.isDestroyed() || (hideInactive && !object.activeSelf())) continue;
    cells.push_back(child);
  }
  // The sort is stable, so children with the same name keep their order.
  if (sorted)
    std::stable_sort(cells.begin(), cells.end(), [](engine::Transform* a, engine::Transform* b) {
      return a->gameObject().name() < b->gameObject().name();
    });
  int along = 0, across = 0;
  for (engine::Transform* cell : cells) {
    // Depth is kept; only x and y belong to the grid.
    const float z = cell->localPosition.z;
    if (arrangement == Arrangement::Horizontal)
      cell->localPosition = {cellWidth * along, -cellHeight * across, z};
    else
      cell->localPosition = {cellWidth * across, -cellHeight * along, z};
    // The increment comes first so that it also happens when maxPerLine is 0. With 3 to a line,
    // Horizontal and cells of 200, the fifth child has along 1 and across 1 and lands at (200,
    // -200).
    if (++along >= maxPerLine && maxPerLine > 0) {
      along = 0;
      ++across;
    }
  }
}

void UIGrid::registerOperations(engine::Operations<UIGrid>& ops) {
  ops.add("reposition", &UIGrid::reposition);
}

}  // namespace ui
