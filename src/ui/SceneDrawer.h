#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/TextRenderer.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace ui {

class SpriteAtlas;
class UIWidget;

// Draws the widgets of a World through a Renderer. The design screen is
// 960 x 640 units, origin at the screen's centre and y up; a unit is
// atlas.scale() pixels, so sprites drawn 1:1 meet their texels exactly.
// Textures are made on first use and freed with the drawer.
class SceneDrawer {
 public:
  // The renderer, atlas and text renderer must outlive the drawer. Without a
  // text renderer labels are not drawn.
  SceneDrawer(engine::Renderer& renderer, const SpriteAtlas& atlas,
              engine::TextRenderer* text = nullptr);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Issues the draws of one frame; the caller begins and ends the frame.
  void draw(engine::World& world);

 private:
  struct Item {
    const UIWidget* widget;
    int layer;
    int panelDepth;
    int depth;
    std::optional<engine::RectI> clip;
  };
  struct TextTexture {
    std::shared_ptr<const engine::Image> image;
    engine::TextureId texture = 0;
    bool used = false;
  };

  void collect(engine::GameObject& object, int panelDepth, const std::optional<engine::RectI>& clip,
               std::vector<Item>& out) const;
  std::optional<engine::RectI> panelClip(engine::GameObject& object) const;
  void drawItem(const Item& item);
  engine::TextureId spriteTexture(const std::string& name);
  engine::TextureId textTexture(const std::shared_ptr<const engine::Image>& image);

  engine::Renderer& _renderer;
  const SpriteAtlas& _atlas;
  engine::TextRenderer* _text;
  float _scale;
  std::map<std::string, engine::TextureId, std::less<>> _sprites;  // 0: could not be made
  std::set<std::string, std::less<>> _unknown;                     // logged once each
  std::map<const engine::Image*, TextTexture> _texts;
};

}  // namespace ui
