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

// Positions are local, z 0; a label's box is one line high: the font size and `lineGap`.
engine::GameObject* addObject(engine::World& world, engine::Transform& parent,
                              const std::string& name, glm::vec2 at);

ui::UISprite* addSprite(engine::GameObject& object, std::string_view spriteName, glm::vec2 size,
                        int depth, const engine::Color& color = {1, 1, 1, 1});

ui::UILabel* addLabel(engine::GameObject& object, std::string_view text, float width, int fontSize,
                      const engine::Color& color, int depth, int lineGap = 4);

// The same on a new child object of `parent` at `at`.
ui::UISprite* addSprite(engine::World& world, engine::Transform& parent, const std::string& name,
                        std::string_view spriteName, glm::vec2 at, glm::vec2 size, int depth,
                        const engine::Color& color = {1, 1, 1, 1});

ui::UILabel* addLabel(engine::World& world, engine::Transform& parent, const std::string& name,
                      std::string_view text, glm::vec2 at, float width, int fontSize,
                      const engine::Color& color, int depth, int lineGap = 4);

// Makes `root` the root of content laid out on the 960 x 640 design screen:
// a scale maker multiplies the scale the root has now by the screen's ratio.
// The maker's _fUniformRatio is then the pixels one design unit below the
// root measures, for builders that place things by it.
frame::CommonScaleMaker& scaleToScreen(engine::GameObject& root);

}  // namespace scenes
