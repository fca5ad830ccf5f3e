#pragma once

#include "engine/GameObject.h"

namespace CommonLogic {

class InstantiateHelper {
 public:
  // A copy of the template below parent (a root object when parent is null),
  // placed at the parent's origin: local position 0, no rotation, scale 1.
  static engine::GameObject* instantiateAsChildOf(engine::GameObject* parent,
                                                  const engine::GameObject& templateObject);
};

}  // namespace CommonLogic
