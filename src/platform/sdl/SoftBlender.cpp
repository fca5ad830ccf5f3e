/*
 * Draws rectangles of one ARGB image, multiplied by a tint, into 32-bit surface pixels on the CPU.
 * For each tint asked for, a copy of the whole image is made once, premultiplied and cut into runs
 * of opaque and translucent texels, and kept in a small store. A draw clips its rectangle, fetches
 * that copy and walks the runs row by row: transparent texels cost nothing, opaque runs are
 * copied, and the rest are blended.
 */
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

// `argb` must hold width * height texels, row after row, since later steps index it without
// checks.
SoftBlender::SoftBlender(int width, int height, const std::vector<std::uint32_t>& argb)
    : _width(width), _height(height), _argb(argb) {}

// Row y owns the spans from rowStart[y] up to rowStart[y + 1]. Alphas 0, 255, 255, 90, 0 give {1,
// 3, opaque} and {3, 4, translucent}.
void SoftBlender::findSpans(Tinted& t) const {
  t.rowStart.reserve(static_cast<std::size_t>(_height) + 1);
  for (int y = 0; y < _height; ++y) {
    t.rowStart.push_back(t.spans.size());
    const std::uint32_t* row = &t.texels[static_cast<std::size_t>(y) * _width];
    for (int x = 0; x < _width;) {
      const std::uint32_t alpha = row[x] >> 24;
      if (alpha == 0) {
        ++x;
        continue;
      }
      const bool opaque = alpha == 255;
      int end = x + 1;
      while (end < _width && row[end] >> 24 != 0 && (row[end] >> 24 == 255) == opaque) ++end;
      t.spans.push_back({x, end, opaque});
      x = end;
    }
  }
  // Closes the last row, so that reading rowStart[y + 1] works there too.
  t.rowStart.push_back(t.spans.size());
}

// Use the reference before the next call, which may overwrite that slot.
const SoftBlender::Tinted& SoftBlender::tinted(const std::array<Uint8, 4>& tint) {
  const std::uint32_t key = pack(tint);
  for (const Tinted& t : _tints)
    if (t.tint == key) return t;
  Tinted made{key, std::vector<std::uint32_t>(_argb.size()), {}, {}};
  for (std::size_t i = 0; i < _argb.size(); ++i) {
    const std::uint32_t texel = _argb[i];
    std::uint32_t a = texel >> 24, r = (texel >> 16) & 0xff, g = (texel >> 8) & 0xff,
                  b = texel & 0xff;
    r = r * tint[0] / 255;
    g = g * tint[1] / 255;
    b = b * tint[2] / 255;
    a = a * tint[3] / 255;
    // Premultiplied here so that blending only adds: red 255 at alpha 128 under tint alpha 128
    // becomes alpha 64, red 64.
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    made.texels[i] = a << 24 | r << 16 | g << 8 | b;
  }
  // Must come before the alpha is stripped below, or opaque texels would count as transparent.
  findSpans(made);
  // Opaque texels are written as they are, without their alpha, as SDL
  // writes them.
  for (std::uint32_t& texel : made.texels)
    if (texel >> 24 == 255) texel &= 0xffffff;
  if (_tints.size() < kMaxTints) {
    _tints.push_back(std::move(made));
    return _tints.back();
  }
  // When full, slots are replaced in turn, however recently they were used.
  Tinted& slot = _tints[_nextTint];
  _nextTint = (_nextTint + 1) % kMaxTints;
  slot = std::move(made);
  return slot;
}

// False means the source rectangle is empty or leaves the image, and nothing was drawn; fully
// clipped is still true. `clip` must lie inside `target`, as nothing else bounds the writes.
bool SoftBlender::blendTinted(const SDL_Rect& source, int x, int y,
                              const std::array<Uint8, 4>& tint, SDL_Surface* target,
                              const SDL_Rect& clip) {
  if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
      source.x + source.w > _width || source.y + source.h > _height)
    return false;
  const SDL_Rect placed{x, y, source.w, source.h};
  SDL_Rect visible;
  if (!SDL_IntersectRect(&placed, &clip, &visible)) return true;
  const Tinted& look = tinted(tint);
  // Texel column of screen column `visible.x`, and the texels' window.
  const int shiftX = source.x - x;
  // With source.x 10 and x 100, screen column 105 is texel 15.
  const int from = visible.x + shiftX, to = visible.x + visible.w + shiftX;
  for (int row = 0; row < visible.h; ++row) {
    const int ty = visible.y + row + source.y - y;
    const std::uint32_t* in = &look.texels[static_cast<std::size_t>(ty) * _width];
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                 static_cast<std::ptrdiff_t>(visible.y + row) *
                                                     target->pitch);
    for (std::size_t s = look.rowStart[ty]; s < look.rowStart[ty + 1]; ++s) {
      const Span& span = look.spans[s];
      // Spans cover the image's full row, so they are cut to the visible columns.
      const int x0 = std::max(span.x0, from), x1 = std::min(span.x1, to);
      if (x0 >= x1) continue;
      if (span.opaque) {
        std::copy(in + x0, in + x1, out + (x0 - shiftX));
        continue;
      }
      for (int tx = x0; tx < x1; ++tx) {
        const std::uint32_t texel = in[tx];
        // No channel can pass 255 and carry into its neighbour: the texel's is at most its alpha,
        // the pixel's share at most `keep`.
        const std::uint32_t keep = 255 - (texel >> 24);
        std::uint32_t& pixel = out[tx - shiftX];
        const std::uint32_t r = ((texel >> 16) & 0xff) + keep * ((pixel >> 16) & 0xff) / 255;
        const std::uint32_t g = ((texel >> 8) & 0xff) + keep * ((pixel >> 8) & 0xff) / 255;
        const std::uint32_t b = (texel & 0xff) + keep * (pixel & 0xff) / 255;
        pixel = r << 16 | g << 8 | b;
      }
    }
  }
  return true;
}

}  // namespace platform
