#pragma once

#include "engine/Component.h"

namespace ui {

// Stacks its active children downwards, each as tall as its own widget
// (the first UIWidget on the child), with `padding` between rows; the first
// row's top sits at the table's origin.
class UITable : public engine::ComponentOf<UITable> {
 public:
  float padding = 0;
  bool hideInactive = true;

  void reposition();

  static void registerOperations(engine::Operations<UITable>& ops);
};

}  // namespace ui
