#pragma once

#include "engine/Component.h"

namespace ui {

// Lays its active children out on a grid, one cell apart: left to right
// then down (Horizontal), or top to bottom then right (Vertical), starting
// at its own origin, maxPerLine to a line (0: one line). Children keep
// their order, or are sorted by name when `sorted`.
class UIGrid : public engine::ComponentOf<UIGrid> {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Vertical;
  float cellWidth = 200;
  float cellHeight = 200;
  int maxPerLine = 0;
  bool sorted = false;
  bool hideInactive = true;  // inactive children take no cell

  void reposition();

  static void registerOperations(engine::Operations<UIGrid>& ops);
};

}  // namespace ui
