/*
 * Replays a recorded frame in two passes over the same indices. The first goes from the last draw
 * to the first and tells _occlusion what each one fills or may touch; the second goes forward and
 * draws what is left. A draw that opaqueFill() reduces to whole pixels of one colour is filled in
 * pieces through the drawer, while the others go to the caller's callback unless hidden.
 */
#include "platform/soft/DeferredFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::soft {
namespace {

SDL_Rect within(const SDL_Rect& box, const DrawCommand& c, const SDL_Surface& surface) {
  SDL_Rect out{0, 0, surface.w, surface.h};
  if (!SDL_IntersectRect(&box, &out, &out)) return SDL_Rect{};
  const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  if (c.clipped && !SDL_IntersectRect(&clip, &out, &out)) return SDL_Rect{};
  return out;
}

// The pixels a draw may touch: its box widened to whole pixels, turned ones
// the circle about their centre, within the clip and the frame.
SDL_Rect reach(const DrawCommand& c, const SDL_Surface& surface) {
  // Too large a box only loses a saving, while too small a one would let a visible draw be
  // dropped, hence the spare pixel on each side: x from 10.2 to 15.2 gives [9, 17).
  float x0 = c.dest.x, y0 = c.dest.y, x1 = c.dest.x + c.dest.w, y1 = c.dest.y + c.dest.h;
  if (c.degrees != 0) {
    const float r = std::hypot(c.dest.w, c.dest.h) / 2;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
  }
  // Clamped before the cast, since a float outside int's range has no defined conversion.
  const auto side = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  SDL_Rect box{side(std::floor(x0)) - 1, side(std::floor(y0)) - 1, 0, 0};
  box.w = side(std::ceil(x1)) + 1 - box.x;
  box.h = side(std::ceil(y1)) + 1 - box.y;
  return within(box, c, surface);
}

}  // namespace

void DeferredFrame::run(SoftDrawer& drawer, const Find& find, const Run& run) {
  const SDL_Surface& surface = *drawer.surface();
  const std::size_t n = _draws.size();
  _occlusion.begin(n);
  // Backwards, so that the occluders known at draw i are the ones drawn after it.
  for (std::size_t i = n; i-- > 0;) {
    const DrawCommand& c = _draws[i];
    SDL_Rect pixels;
    SDL_Color color;
    if (opaqueFill(c, find, surface, pixels, color))
      _occlusion.opaqueFill(i, pixels,
                            std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b);
    else
      _occlusion.reaches(i, reach(c, surface));
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Set for non-fills only; a hidden fill has an empty range of pieces instead.
    if (_occlusion.covered(i)) continue;
    if (!_occlusion.isFill(i)) {
      run(_draws[i]);
      continue;
    }
    for (std::size_t k = _occlusion.first(i); k < _occlusion.last(i); ++k)
      drawer.fillPixels(_occlusion.piece(k), _occlusion.pixel(i));
  }
  _draws.clear();
}

bool DeferredFrame::opaqueFill(const DrawCommand& c, const Find& find, const SDL_Surface& surface,
                               SDL_Rect& pixels, SDL_Color& color) const {
  if (c.degrees != 0) return false;
  // A fractional edge, such as x = 10.5, does not survive the cast and sends the draw down the
  // ordinary path.
  const SDL_Rect box{static_cast<int>(c.dest.x), static_cast<int>(c.dest.y),
                     static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)};
  if (static_cast<float>(box.x) != c.dest.x || static_cast<float>(box.y) != c.dest.y ||
      static_cast<float>(box.w) != c.dest.w || static_cast<float>(box.h) != c.dest.h)
    return false;
  if (c.texture == 0) {
    if (channel(c.color.a) != 255) return false;
    color = SDL_Color{channel(c.color.r), channel(c.color.g), channel(c.color.b), 255};
  } else {
    // As SoftDrawer draws a stretched part of one colour.
    const SoftTexture* t = find(c.texture);
    if (!t || t->tiles.size() != 1) return false;
    const SDL_Rect source = c.sourceIn(t->width, t->height);
    // A 4x4 part needs over 256 pixels: 16x16 is refused, 16x17 passes.
    if (!(c.dest.w * c.dest.h > 16.0f * source.w * source.h)) return false;
    const auto texel = t->uniform(source);
    if (!texel || modulate((*texel)[3], c.color.a) != 255) return false;
    color = SDL_Color{modulate((*texel)[0], c.color.r), modulate((*texel)[1], c.color.g),
                      modulate((*texel)[2], c.color.b), 255};
  }
  pixels = within(box, c, surface);
  return pixels.w > 0 && pixels.h > 0;
}

}  // namespace platform::soft
