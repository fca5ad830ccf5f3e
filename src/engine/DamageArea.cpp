#include "engine/DamageArea.h"

#include <algorithm>

namespace engine {

namespace {

// Two areas are drawn as one when that draws at most this many pixels more:
// each area is a pass over the frame's draws, and a pass costs about as
// much as this many pixels.
constexpr long long kJoinSlack = 64 * 64;
// Past this many areas the frame is one area: passes would cost more.
constexpr std::size_t kMaxAreas = 24;

}  // namespace

RectI intersection(const RectI& a, const RectI& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

RectI bounds(const RectI& a, const RectI& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void DamageArea::reset(int width, int height) {
  _rects.clear();
  _joined = true;
  _width = width;
  _height = height;
}

void DamageArea::add(const RectI& r) {
  const RectI inside = intersection(r, {0, 0, _width, _height});
  if (isEmpty(inside)) return;
  _rects.push_back(inside);
  _joined = false;
}

const std::vector<RectI>& DamageArea::areas() {
  join();
  return _rects;
}

long long DamageArea::pixels() {
  join();
  long long total = 0;
  for (const RectI& r : _rects) total += area(r);
  return total;
}

void DamageArea::join() {
  if (_joined) return;
  _joined = true;
  // Overlapping areas always join, so none overlap at the end.
  for (bool joinedAny = true; joinedAny;) {
    joinedAny = false;
    for (std::size_t i = 0; i < _rects.size(); ++i)
      for (std::size_t j = i + 1; j < _rects.size(); ++j) {
        const RectI both = bounds(_rects[i], _rects[j]);
        const bool overlap = !isEmpty(intersection(_rects[i], _rects[j]));
        if (!overlap && area(both) > area(_rects[i]) + area(_rects[j]) + kJoinSlack) continue;
        _rects[i] = both;
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(j));
        joinedAny = true;
        --j;
      }
  }
  if (_rects.size() > kMaxAreas) {
    RectI all = _rects.front();
    for (const RectI& r : _rects) all = bounds(all, r);
    _rects.assign(1, all);
  }
}

}  // namespace engine
