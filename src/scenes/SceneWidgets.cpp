/*
 * Creates the objects, sprites and labels that the builders lay out. The overloads that take a
 * world make a child through addObject and pass it to the overload for an existing object, so the
 * component fields are set in one place. scaleToScreen is separate: it is applied to the root of a
 * layout, whose children can then be placed in design units.
 */
#include "scenes/SceneWidgets.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "ui/DesignScreen.h"
#include "ui/UIWidget.h"

namespace scenes {

// The z is set to 0, so flat content is ordered by widget depth and not by position.
engine::GameObject* addObject(engine::World& world, engine::Transform& parent,
                              const std::string& name, glm::vec2 at) {
  engine::GameObject* object = world.createObject(name, &parent);
  object->transform().localPosition = glm::vec3(at, 0);
  return object;
}

ui::UISprite* addSprite(engine::GameObject& object, std::string_view spriteName, glm::vec2 size,
                        int depth, const engine::Color& color) {
  auto* sprite = object.addComponent<ui::UISprite>();
  sprite->spriteName = spriteName;
  // Widget sizes are whole numbers; a sprite's is rounded to the nearest, so 10.5 becomes 11.
  sprite->width = static_cast<int>(std::lround(size.x));
  sprite->height = static_cast<int>(std::lround(size.y));
  sprite->depth = depth;
  sprite->color = color;
  return sprite;
}

ui::UILabel* addLabel(engine::GameObject& object, std::string_view text, float width, int fontSize,
                      const engine::Color& color, int depth, int lineGap) {
  auto* label = object.addComponent<ui::UILabel>();
  label->text = text;
  // Unlike a sprite's, this width is cut down, so 214.9 gives 214. The height fits one line: size
  // 22 with a gap of 8 makes 30.
  label->width = static_cast<int>(width);
  label->height = fontSize + lineGap;
  label->fontSize = fontSize;
  label->color = color;
  label->depth = depth;
  return label;
}

ui::UISprite* addSprite(engine::World& world, engine::Transform& parent, const std::string& name,
                        std::string_view spriteName, glm::vec2 at, glm::vec2 size, int depth,
                        const engine::Color& color) {
  return addSprite(*addObject(world, parent, name, at), spriteName, size, depth, color);
}

ui::UILabel* addLabel(engine::World& world, engine::Transform& parent, const std::string& name,
                      std::string_view text, glm::vec2 at, float width, int fontSize,
                      const engine::Color& color, int depth, int lineGap) {
  return addLabel(*addObject(world, parent, name, at), text, width, fontSize, color, depth,
                  lineGap);
}

// The root's own scale must be set before this call, because the ratio multiplies whatever scale
// is there.
frame::CommonScaleMaker& scaleToScreen(engine::GameObject& root) {
  auto* maker = root.addComponent<frame::CommonScaleMaker>(ui::DesignScreen::kWidth,
                                                           ui::DesignScreen::kHeight);
  // Also on templates, which run no hooks; their copies apply it afresh.
  maker->apply();
  return *maker;
}

}  // namespace scenes
