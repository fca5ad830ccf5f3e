#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/RetainedRenderer.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"

namespace engine {
class TextRenderer;
class World;
}  // namespace engine

namespace app {

// Draws a world's scene through a renderer, on the felt the papers lie on:
// the atlas is drawn at the screen factor the scene was laid out with (the
// one current when the view is made), the labels with the text renderer the
// layouts measured them with. The window's view draws on the window's
// renderer; a headless view owns a renderer of its own that draws into
// memory, for screenshots and for reading the screen back. Either way a
// frame draws only what changed since the last (engine::RetainedRenderer).
class SceneView {
 public:
  // Draws on `renderer`, which must outlive the view. Without `labels`
  // (null) labels are not drawn; otherwise they must outlive the view too.
  SceneView(engine::Renderer& renderer, engine::TextRenderer* labels);
  // A view drawing into memory at this size; null (and `error` says why)
  // when no such renderer can be had.
  static std::unique_ptr<SceneView> headless(int width, int height, engine::TextRenderer* labels,
                                             std::string* error);
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  // One whole frame: the felt, then the scene.
  void draw(engine::World& world);
  // The pixels of the frame last drawn.
  engine::Image capture();
  // The screen factor the atlas is drawn at.
  float scale() const { return _atlas.scale(); }

 private:
  SceneView(std::unique_ptr<engine::Renderer> owned, engine::TextRenderer* labels);

  std::unique_ptr<engine::Renderer> _owned;  // a headless view's; goes last
  engine::RetainedRenderer _renderer;         // over the owned one or the given one
  ui::SpriteAtlas _atlas;
  ui::SceneDrawer _drawer;  // its textures go before the renderer
};

}  // namespace app
