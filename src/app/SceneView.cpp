/*
 * Builds the drawing chain for one scene, from the renderer through the retained renderer and the
 * atlas to the scene drawer, and runs frames through it. Both public ways to get a view build the
 * same chain and differ in who owns the renderer at its base. capture reads back what the last
 * draw left.
 */
#include "app/SceneView.h"

#include "art/GameArt.h"
#include "engine/Color.h"
#include "engine/World.h"
#include "ui/DesignScreen.h"
#include "platform/sdl/SdlRenderer.h"

namespace app {

namespace {

// The felt the papers and the table lie on.
constexpr engine::Color kTableColor{0.08f, 0.27f, 0.18f, 1};

}  // namespace

SceneView::SceneView(engine::Renderer& renderer, engine::TextRenderer* labels)
    : _renderer(renderer),
      _atlas(art::gameAtlas(ui::DesignScreen::current().fitScale())),
      _drawer(_renderer, _atlas, labels, ui::SceneDrawer::SoleUser{}) {}

// Members are initialized in declaration order, so _owned already holds the renderer when
// _renderer binds to *_owned; the parameter is empty by then.
SceneView::SceneView(std::unique_ptr<engine::Renderer> owned, engine::TextRenderer* labels)
    : _owned(std::move(owned)),
      _renderer(*_owned),
      _atlas(art::gameAtlas(ui::DesignScreen::current().fitScale())),
      _drawer(_renderer, _atlas, labels, ui::SceneDrawer::SoleUser{}) {}

SceneView::~SceneView() = default;

std::unique_ptr<SceneView> SceneView::headless(int width, int height,
                                               engine::TextRenderer* labels, std::string* error) {
  std::unique_ptr<engine::Renderer> renderer =
      platform::SdlRenderer::headless(width, height, error);
  if (!renderer) return nullptr;
  // std::make_unique could not reach this private constructor.
  return std::unique_ptr<SceneView>(new SceneView(std::move(renderer), labels));
}

void SceneView::draw(engine::World& world) {
  _renderer.beginFrame(kTableColor);
  _drawer.draw(world);
  _renderer.endFrame();
}

engine::Image SceneView::capture() {
  return _renderer.capture();
}

}  // namespace app
