/*
 * Makes SDL streaming textures with ARGB texels written into them, and releases them together with
 * the looks derived from them. Both ways of making one lock the new texture, fill it at SDL's
 * pitch and, where its rows are packed, keep the locked pointer for later reads. Such texels live
 * in the tile's memory, so nothing may read them once the tiles are destroyed.
 */
#include "platform/soft/SoftTexture.h"

#include <cstring>
#include <utility>

#include "platform/soft/ArgbImage.h"

namespace platform::soft {
namespace {

// The software renderer's texture is a surface whose pixels stay put and
// keep what is written into them: texels are written straight into it and
// read back from there, not kept twice.
SDL_Texture* streamed(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

}  // namespace

// Tiles hold bare SDL pointers that no destructor here frees, so each look destroys its own before
// the vector drops it. A strip's look is null where the part turned out not to repeat.
void SoftTexture::destroyTiles() {
  for (const Tile& tile : tiles) SDL_DestroyTexture(tile.texture);
  tiles.clear();
  for (const Scaled& s : scaled)
    if (s.look) s.look->destroyTiles();
  scaled.clear();
  for (const Strip& strip : strips)
    if (strip.look) strip.look->destroyTiles();
  strips.clear();
}

bool SoftTexture::convertInto(SDL_Renderer* renderer, const engine::Image& image) {
  SDL_Texture* texture = streamed(renderer, image.width, image.height);
  if (!texture) return false;
  tiles.push_back({texture, SDL_Rect{0, 0, image.width, image.height}});
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    destroyTiles();
    return false;
  }
  toArgb(image, pixels, pitch);
  SDL_UnlockTexture(texture);
  if (pitch == image.width * 4) {
    texels = static_cast<const std::uint32_t*>(pixels);
  } else {
    ownTexels.resize(static_cast<std::size_t>(image.width) * image.height);
    toArgb(image, ownTexels.data(), image.width * 4);
  }
  return true;
}

std::unique_ptr<SoftTexture> SoftTexture::made(SDL_Renderer* renderer,
                                               std::vector<std::uint32_t>&& argb, int width,
                                               int height) {
  SDL_Texture* texture = streamed(renderer, width, height);
  if (!texture) return nullptr;
  auto made = std::make_unique<SoftTexture>();
  made->tiles.push_back({texture, SDL_Rect{0, 0, width, height}});
  made->width = width;
  made->height = height;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    made->destroyTiles();
    return nullptr;
  }
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // The pitch may be wider than a row: at width 5 and pitch 32, row 2 starts at byte 64 of the
  // texture but at texel 10 of argb.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch,
                argb.data() + static_cast<std::size_t>(y) * width, row);
  SDL_UnlockTexture(texture);
  if (static_cast<std::size_t>(pitch) == row) {
    made->texels = static_cast<const std::uint32_t*>(pixels);
  } else {
    // Moved first, so that texels points at storage this texture owns.
    made->ownTexels = std::move(argb);
    made->texels = made->ownTexels.data();
  }
  return made;
}

}  // namespace platform::soft
