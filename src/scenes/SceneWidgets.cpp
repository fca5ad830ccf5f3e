#include "scenes/SceneWidgets.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/UIWidget.h"

namespace scenes {

engine::GameObject* addObject(engine::World& world, engine::Transform& parent,
                              const std::string& name, glm::vec3 at) {
  engine::GameObject* object = world.createObject(name, &parent);
  object->transform().localPosition = at;
  return object;
}

ui::UISprite* addSprite(engine::GameObject& object, std::string_view spriteName, glm::vec2 size,
                        int depth, const engine::Color& color) {
  auto* sprite = object.addComponent<ui::UISprite>();
  sprite->spriteName = spriteName;
  sprite->width = static_cast<int>(std::lround(size.x));
  sprite->height = static_cast<int>(std::lround(size.y));
  sprite->depth = depth;
  sprite->color = color;
  return sprite;
}

ui::UILabel* addLabel(engine::GameObject& object, std::string_view text, int width, int fontSize,
                      const engine::Color& color, int depth, int lineGap) {
  auto* label = object.addComponent<ui::UILabel>();
  label->text = text;
  label->width = width;
  label->height = fontSize + lineGap;
  label->fontSize = fontSize;
  label->color = color;
  label->depth = depth;
  return label;
}

}  // namespace scenes
