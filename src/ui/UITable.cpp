/*
 * Walks the direct children in order with a running top edge, and places each shown child's centre
 * half its scaled height below that edge.
 */
#include "ui/UITable.h"

#include "engine/GameObject.h"
#include "engine/Operations.h"
#include "ui/UIWidget.h"

namespace ui {

void UITable::reposition() {
  float top = 0;
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& object = child->gameObject();
    if (object.isDestroyed() || (hideInactive && !object.activeSelf())) continue;
    const UIWidget* widget = object.getComponent<UIWidget>();
    const float height = widget ? static_cast<float>(widget->height) * child->localScale.y : 0;
    child->localPosition = {child->localPosition.x, top - height / 2, child->localPosition.z};
    // With padding 4, heights 20 and 10 put the centres at -10 and -29.
    top -= height + padding;
  }
}

void UITable::registerOperations(engine::Operations<UITable>& ops) {
  ops.add("reposition", &UITable::reposition);
}

}  // namespace ui
