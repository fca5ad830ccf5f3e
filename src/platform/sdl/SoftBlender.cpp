#include "platform/sdl/SoftBlender.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kMaxTints = 8;

std::uint32_t pack(const std::array<Uint8, 4>& tint) {
  return std::uint32_t{tint[3]} << 24 | std::uint32_t{tint[0]} << 16 | std::uint32_t{tint[1]} << 8 |
         tint[2];
}

}  // namespace

SoftBlender::SoftBlender(int width, int height, const std::vector<std::uint32_t>& argb)
    : _width(width), _height(height), _argb(argb) {
  _rowStart.reserve(static_cast<std::size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    _rowStart.push_back(_spans.size());
    const std::uint32_t* row = &_argb[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width;) {
      if (row[x] >> 24 == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end < width && row[end] >> 24 != 0) ++end;
      _spans.push_back({x, end});
      x = end;
    }
  }
  _rowStart.push_back(_spans.size());
}

const std::vector<std::uint32_t>& SoftBlender::tinted(const std::array<Uint8, 4>& tint) {
  const std::uint32_t key = pack(tint);
  for (const Tinted& t : _tints)
    if (t.tint == key) return t.texels;
  Tinted made{key, std::vector<std::uint32_t>(_argb.size())};
  for (std::size_t i = 0; i < _argb.size(); ++i) {
    const std::uint32_t texel = _argb[i];
    std::uint32_t a = texel >> 24, r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff,
                  b = texel & 0xff;
    r = r * tint[0] / 255;
    g = g * tint[1] / 255;
    b = b * tint[2] / 255;
    a = a * tint[3] / 255;
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    made.texels[i] = a << 24 | r << 16 | g << 8 | b;
  }
  if (_tints.size() < kMaxTints) {
    _tints.push_back(std::move(made));
    return _tints.back().texels;
  }
  Tinted& slot = _tints[_nextTint];
  _nextTint = (_nextTint + 1) % kMaxTints;
  slot = std::move(made);
  return slot.texels;
}

bool SoftBlender::blendTinted(const SDL_Rect& source, int x, int y,
                              const std::array<Uint8, 4>& tint, SDL_Surface* target,
                              const SDL_Rect& clip) {
  if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
      source.x + source.w > _width || source.y + source.h > _height)
    return false;
  const SDL_Rect placed{x, y, source.w, source.h};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&placed, &clip, &visible)) return true;
  const std::vector<std::uint32_t>& texels = tinted(tint);
  // Texel column of screen column `visible.x`, and the texels' window.
  const int shiftX = source.x - x;
  const int from = visible.x + shiftX, to = visible.x + visible.w + shiftX;
  for (int row = 0; row < visible.h; ++row) {
    const int ty = visible.y + row + source.y - y;
    const std::uint32_t* in = &texels[static_cast<std::size_t>(ty) * _width];
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(visible.y + row) *
                                                     target->pitch);
    for (std::size_t s = _rowStart[ty]; s < _rowStart[ty + 1]; ++s) {
      const int x0 = std::max(_spans[s].x0, from), x1 = std::min(_spans[s].x1, to);
      for (int tx = x0; tx < x1; ++tx) {
        const std::uint32_t texel = in[tx];
        const std::uint32_t a = texel >> 24;
        std::uint32_t& pixel = out[tx - shiftX];
        if (a == 255) {
          pixel = texel & 0xffffff;
        } else if (a != 0) {
          const std::uint32_t keep = 255 - a;
          const std::uint32_t r = ((texel >> 16) & 0xff) + keep * ((pixel >> 16) & 0xff) / 255;
          const std::uint32_t g = ((texel >> 8) & 0xff) + keep * ((pixel >> 8) & 0xff) / 255;
          const std::uint32_t b = (texel & 0xff) + keep * (pixel & 0xff) / 255;
          pixel = r << 16 | g << 8 | b;
        }
      }
    }
  }
  return true;
}

}  // namespace platform
