/*
 * Builds packed ARGB buffers for stretched parts, by repeating one row or column of texels or by
 * SDL's linear stretch.
 */
#include "platform/soft/Stretch.h"

#include <SDL_surface.h>

#include <cstddef>

namespace platform::soft {

std::vector<std::uint32_t> repeatedStrip(const Texels& t, const SDL_Rect& source, bool wide,
                                         int length) {
  const int across = wide ? source.h : source.w;
  // A null texture or a part outside it fails repeats too, so the loops read in bounds. A wide
  // 10x6 part at length 512 gives 512x6, row y filled with the texel at (source.x, source.y + y).
  if (across > length || !t.repeats(source, wide)) return {};
  const int sw = wide ? length : source.w, sh = wide ? source.h : length;
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(sw) * sh);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x)
      argb[static_cast<std::size_t>(y) * sw + x] =
          t.texel(source.x + (wide ? 0 : x), source.y + (wide ? y : 0));
  return argb;
}

std::vector<std::uint32_t> resampled(const Texels& t, const SDL_Rect& source, int width,
                                     int height) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
  // Both surfaces borrow their pixels: the stretch writes straight into argb, and freeing them
  // leaves it and t.texels in place.
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(t.texels), t.width, t.height,
                                         32, t.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
  const bool done = from && to && SDL_SoftStretchLinear(from, &source, to, nullptr) == 0;
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  if (!done) argb.clear();
  return argb;
}

}  // namespace platform::soft
