/*
 * Cuts later opaque fills out of earlier draws. The caller starts with begin(), then reports each
 * draw once from the last to the first, because _occluders must hold later draws only. Afterwards
 * each fill owns a range of _pieces.
 */
#include "platform/soft/Occlusion.h"

namespace platform::soft {

namespace {

// Opaque fills that hide what lies under them, from this many pixels, and
// how finely a fill is cut around them.
constexpr int kMinOccluder = 1024;
constexpr std::size_t kMaxPieces = 32;

}  // namespace

void Occlusion::begin(std::size_t draws) {
  _covered.assign(draws, false);
  _fills.assign(draws, Fill{});
  _occluders.clear();
  _pieces.clear();
}

void Occlusion::opaqueFill(std::size_t i, const SDL_Rect& pixels, std::uint32_t pixel) {
  _fills[i] = Fill{true, pixel, _pieces.size(), 0};
  // Cut before the fill joins _occluders, or it would hide itself; wholly hidden, it gets an empty
  // range.
  uncovered(pixels);
  _fills[i].end = _pieces.size();
  if (pixels.w * pixels.h >= kMinOccluder) _occluders.push_back(pixels);
}

void Occlusion::reaches(std::size_t i, const SDL_Rect& box) {
  // One occluder must hold the whole box; two that hide it only together leave it drawn.
  for (const SDL_Rect& o : _occluders)
    if (box.x >= o.x && box.y >= o.y && box.x + box.w <= o.x + o.w && box.y + box.h <= o.y + o.h) {
      _covered[i] = true;
      return;
    }
}

void Occlusion::uncovered(const SDL_Rect& r) {
  _open.assign(1, r);
  for (const SDL_Rect& o : _occluders) {
    // Stopping early leaves the frame the same, as the later fills paint over what was not cut.
    if (_open.empty() || _open.size() > kMaxPieces) break;
    _next.clear();
    for (const SDL_Rect& p : _open) {
      SDL_Rect both;
      if (!SDL_IntersectRect(&p, &o, &both)) {
        _next.push_back(p);
        continue;
      }
      const int px1 = p.x + p.w, py1 = p.y + p.h, bx1 = both.x + both.w, by1 = both.y + both.h;
      // Above and below take the full width, left and right only the overlap's height, so no pixel
      // is in two pieces: 100x100 less 40x50 at (20, 30) leaves 3000 + 2000 + 1000 + 2000 pixels.
      const SDL_Rect around[4] = {{p.x, p.y, p.w, both.y - p.y},
                                  {p.x, by1, p.w, py1 - by1},
                                  {p.x, both.y, both.x - p.x, both.h},
                                  {bx1, both.y, px1 - bx1, both.h}};
      for (const SDL_Rect& a : around)
        if (a.w > 0 && a.h > 0) _next.push_back(a);
    }
    _open.swap(_next);
  }
  _pieces.insert(_pieces.end(), _open.begin(), _open.end());
}

}  // namespace platform::soft
