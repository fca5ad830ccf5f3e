/*
 * Copies a template into a world and resets the copy's local transform.
 */
#include "frame/CommonLogic/InstantiateHelper.h"

#include "engine/World.h"

namespace CommonLogic {

engine::GameObject* InstantiateHelper::instantiateAsChildOf(
    engine::GameObject* parent, const engine::GameObject& templateObject) {
  engine::World& world = parent ? parent->world() : templateObject.world();
  engine::GameObject* made =
      world.instantiate(templateObject, parent ? &parent->transform() : nullptr);
  engine::Transform& transform = made->transform();
  // The copy's hooks already ran inside instantiate, so any local position, rotation or scale they
  // set is overwritten here.
  transform.localPosition = glm::vec3(0.0f);
  transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  transform.localScale = glm::vec3(1.0f);
  return made;
}

}  // namespace CommonLogic
