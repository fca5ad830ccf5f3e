#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "platform/soft/SoftTexture.h"

namespace platform::soft {

// How SDL's software renderer draws an unturned part of a texture, the
// same pixels as its plain copy but faster: parts that show nothing are
// skipped, a texture of clear and opaque texels is filled run by run, a
// stretched part of one colour is a fill, 1:1 copies are blended by hand
// (SoftBlender), stretched parts are copies of texels made once (Stretch),
// and clipped stretched copies go through a scratch texture so that the
// clip cuts what an unclipped copy shows. With a surface in memory the
// frame's draws are deferred to its end (DeferredFrame), the choice made
// here (defers()).
class SoftDrawer {
 public:
  explicit SoftDrawer(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~SoftDrawer();
  SoftDrawer(const SoftDrawer&) = delete;
  SoftDrawer& operator=(const SoftDrawer&) = delete;

  // The frame's pixels when they can be written by hand; null when not.
  void setSurface(SDL_Surface* surface) { _surface = surface; }
  SDL_Surface* surface() const { return _surface; }
  // Off: every copy goes through SDL as it comes (tests compare the two).
  void setOwnBlits(bool on) { _ownBlits = on; }
  // Whether a frame's draws are kept to be run at its end.
  bool defers() const { return _surface != nullptr && _ownBlits; }

  // The part `source` (in the image's texels, inside `tile`) of `t` into
  // `dest`, tinted; `clip` is the clip SDL has now, null for none.
  void draw(const SoftTexture& t, const Tile& tile, const SDL_Rect& source, const SDL_FRect& dest,
            const engine::Color& color, const SDL_Rect* clip);

  // An opaque fill of pixels inside the surface, by hand: SDL's fill writes
  // past the cache, and the blends that follow read the pixels back from
  // memory.
  void fillPixels(const SDL_Rect& r, std::uint32_t pixel);

 private:
  // The same once what SDL has queued has landed.
  void fillFlushed(const SDL_Rect& r, std::uint32_t pixel);
  bool drawRuns(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                const engine::Color& color, const SDL_Rect* clip);
  bool fillUniform(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                   const engine::Color& color);
  bool blendTinted(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                   const engine::Color& color, const SDL_Rect* clip);
  bool drawRepeated(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                    const engine::Color& color, const SDL_Rect* clip);
  const SoftTexture* stripOf(const SoftTexture& t, const SDL_Rect& source, bool wide);
  bool drawScaled(const SoftTexture& t, const SDL_Rect& source, const SDL_FRect& dest,
                  const engine::Color& color, const SDL_Rect* clip);
  const SoftTexture* scaledLook(const SoftTexture& t, const SDL_Rect& source, int width,
                                int height);
  void drawCut(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& placed,
               const engine::Color& color);

  SDL_Renderer* _renderer;
  SDL_Surface* _surface = nullptr;
  bool _ownBlits = true;
  std::vector<SDL_Rect> _placedRuns;  // reused by each draw of runs
  // For clipped, scaled draws (see drawCut).
  SDL_Texture* _scratch = nullptr;
  int _scratchWidth = 0, _scratchHeight = 0;
};

}  // namespace platform::soft
