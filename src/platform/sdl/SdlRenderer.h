#pragma once

#include <memory>
#include <string>

#include "engine/Renderer.h"

namespace platform {

class SdlWindow;

// engine::Renderer over an SDL_Renderer: the window's, or a software one
// drawing into a surface in memory (no display, no video subsystem). Both
// run the same drawing code, so a headless frame is the window's frame.
// Here: textures (in tiles past the renderer's largest), clips, copies,
// fills, the GPU's target texture and reading frames back. On the software
// renderer, unturned copies go to its own path in platform/soft (SoftDrawer,
// which also decides whether a frame's draws wait for its end, run then by
// DeferredFrame).
class SdlRenderer final : public engine::Renderer {
 public:
  // nullptr with `error` filled when the size is unusable or SDL refuses.
  static std::unique_ptr<SdlRenderer> headless(int width, int height, std::string* error);
  // Draws through the window's renderer; must be destroyed before the window.
  static std::unique_ptr<SdlRenderer> forWindow(SdlWindow& window, std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int width() const override;
  int height() const override;
  engine::TextureId createTexture(const engine::Image& image) override;
  void destroyTexture(engine::TextureId id) override;
  void beginFrame(const engine::Color& clear) override;
  // In memory the surface keeps the frame; a GPU window's frames are drawn
  // into a target texture of the window's size (w * h * 4 bytes) that keeps it.
  bool beginFrameOver() override;
  void draw(engine::TextureId texture, const engine::RectF& source, const engine::RectF& dest,
            const engine::Color& tint, const engine::RectI* clip) override;
  void drawRotated(engine::TextureId texture, const engine::RectF& source,
                   const engine::RectF& dest, float degrees, const engine::Color& tint,
                   const engine::RectI* clip) override;
  void fill(const engine::RectF& dest, const engine::Color& color,
            const engine::RectI* clip) override;
  void endFrame() override;
  engine::Image capture() override;

  // Headless, a frame's draws run at its end, some by hand, pixel for pixel
  // as SDL's own blits, and what a later opaque fill covers is left out;
  // off, each goes through SDL as it comes (tests compare the two).
  void setOwnBlits(bool on);

  // Whether frames are drawn into pixels in memory (headless, or a window
  // without a GPU) where our own cuts apply.
  bool drawsInMemory() const;

  // Live textures (leak checks).
  int textureCount() const;

 private:
  struct Impl;
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
