#pragma once

#include <cstddef>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

// The parts of a frame to draw again, as a few rectangles inside the frame:
// neighbours that would cost little more drawn as one are joined, so that a
// road's new marks are one area, not one a mark.
class DamageArea {
 public:
  // Forgets every area; the frame is this size.
  void reset(int width, int height);
  // Adds the part of `r` inside the frame.
  void add(const RectI& r);
  // The areas, joined: none overlap.
  const std::vector<RectI>& areas();
  bool empty() const { return _rects.empty(); }
  // The pixels of the areas.
  long long pixels();

 private:
  void join();
  std::vector<RectI> _rects;
  bool _joined = true;
  int _width = 0, _height = 0;
};

// The overlap of two rectangles; empty (w or h <= 0) when they do not meet.
RectI intersection(const RectI& a, const RectI& b);
// The smallest rectangle holding both.
RectI bounds(const RectI& a, const RectI& b);
inline bool isEmpty(const RectI& r) { return r.w <= 0 || r.h <= 0; }
inline long long area(const RectI& r) { return isEmpty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

}  // namespace engine
