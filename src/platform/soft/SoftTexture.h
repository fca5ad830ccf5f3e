#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Image.h"
#include "platform/soft/SoftBlender.h"
#include "platform/soft/Texels.h"

namespace platform::soft {

// A part of a texture's image in one SDL texture: one for most, several for
// an image larger than the renderer's textures may be.
struct Tile {
  SDL_Texture* texture = nullptr;
  SDL_Rect area;  // in the image's texels
};

// A texture as the renderer keeps it: its tiles, which every renderer draws,
// and, on the software renderer only, its texels (Texels' questions) and what
// the software path makes of them once to draw them faster.
struct SoftTexture : Texels {
  std::vector<Tile> tiles;
  mutable std::unique_ptr<SoftBlender> blender;  // made when first blended by hand
  // Parts stretched one way whose texels do not change that way, repeated in
  // a texture of their own (none: the part is not one of them).
  struct Strip {
    SDL_Rect source;
    bool wide;
    std::unique_ptr<SoftTexture> look;
  };
  mutable std::vector<Strip> strips;
  // Parts drawn stretched, resampled once: SDL resamples a stretched copy
  // into a surface it makes for every draw, then copies that 1:1.
  struct Scaled {
    SDL_Rect source;
    int width, height;
    std::unique_ptr<SoftTexture> look;
  };
  mutable std::vector<Scaled> scaled;
  mutable std::size_t nextScaled = 0;

  // The tiles, and those of the strips and stretched parts made of them.
  void destroyTiles();

  // One tile of the software renderer with the image converted into it;
  // false when SDL refuses.
  bool convertInto(SDL_Renderer* renderer, const engine::Image& image);

  // A texture of texels made here (ARGB, `width` a row), of one tile, its
  // texels at hand; null when SDL refuses.
  static std::unique_ptr<SoftTexture> made(SDL_Renderer* renderer, std::vector<std::uint32_t>&& argb,
                                           int width, int height);
};

}  // namespace platform::soft
