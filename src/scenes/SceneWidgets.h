#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/Color.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace ui {
class UILabel;
class UISprite;
}  // namespace ui

namespace frame {
class CommonScaleMaker;
}  // namespace frame

// The pieces every scene builder puts together: objects at a local spot,
// sprites and labels on them.
namespace scenes {

engine::GameObject* addObject(engine::World& world, engine::Transform& parent,
                              const std::string& name, glm::vec3 at);

ui::UISprite* addSprite(engine::GameObject& object, std::string_view spriteName, glm::vec2 size,
                        int depth, const engine::Color& color = {1, 1, 1, 1});

// A label whose box is one line high: the font size and `lineGap`.
ui::UILabel* addLabel(engine::GameObject& object, std::string_view text, int width, int fontSize,
                      const engine::Color& color, int depth, int lineGap = 4);

// Makes `root` the root of content laid out on the 960 x 640 design screen:
// a scale maker multiplies the scale the root has now by the screen's ratio.
// The maker's _fUniformRatio is then the pixels one design unit below the
// root measures, for builders that place things by it.
frame::CommonScaleMaker& scaleToScreen(engine::GameObject& root);

}  // namespace scenes
