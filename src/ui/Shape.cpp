/*
 * Builds flat shapes as signed distance functions, negative inside, zero on the edge and positive
 * outside, each paired with a box that bounds its inside. The primitives work out their constants
 * once, then capture them by value, so a shape stays valid after its arguments are gone. The
 * combining functions take over their operands' distance functions and merge the two results for
 * each point.
 */
#include "ui/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ui {

namespace shapes {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The box is shrunk by radius, measured, then grown back, which rounds the corners. With half (10,
// 5) and radius 2, a point (11, 7) from the centre gives q = (3, 4), so 5 - 2 = 3. At the centre q
// = (-8, -3), so the min term yields -3 and the result is -5.
float roundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length falls back to the distance to a, avoiding a division by zero.
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

Shape disc(glm::vec2 centre, float radius) {
  return {[=](glm::vec2 p) { return glm::length(p - centre) - radius; }, centre - radius,
          centre + radius};
}

Shape ring(glm::vec2 centre, float radius, float thickness) {
  const float half = thickness / 2;
  return {[=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
          centre - (radius + half), centre + (radius + half)};
}

Shape segment(glm::vec2 a, glm::vec2 b, float thickness, Cap cap) {
  const float half = thickness / 2;
  const glm::vec2 lo = glm::min(a, b) - half;
  const glm::vec2 hi = glm::max(a, b) + half;
  if (cap == Cap::Round) {
    return {[=](glm::vec2 p) { return segmentDistance(p, a, b) - half; }, lo, hi};
  }
  // A butt-capped stroke is a box along the segment.
  const glm::vec2 centre = (a + b) / 2.0f;
  const float length = glm::length(b - a);
  const glm::vec2 along = length > 0 ? (b - a) / length : glm::vec2(1, 0);
  return {[=](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            // The point in the segment's own frame: distance along it, then across it.
            const glm::vec2 local(glm::dot(d, along), along.x * d.y - along.y * d.x);
            return roundedBoxDistance(local, glm::vec2(0), glm::vec2(length / 2, half), 0);
          },
          lo, hi};
}

Shape arc(glm::vec2 centre, float radius, float from, float sweep, float thickness) {
  const float half = thickness / 2;
  const glm::vec2 start = centre + radius * glm::vec2(std::cos(from), std::sin(from));
  const glm::vec2 end = centre + radius * glm::vec2(std::cos(from + sweep), std::sin(from + sweep));
  return {[=](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            float t = std::atan2(d.y, d.x) - from;
            // Wraps t into one turn from the start angle, so arcs crossing atan2's jump at pi
            // work. From 3pi/2, a point at angle 0 goes from -3pi/2 to pi/2.
            t -= 2 * kPi * std::floor(t / (2 * kPi));
            if (t <= sweep) return std::abs(glm::length(d) - radius) - half;
            // Beyond the sweep the nearer end point counts, which gives round caps.
            return std::min(glm::length(p - start), glm::length(p - end)) - half;
          },
          centre - (radius + half), centre + (radius + half)};
}

Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 centre = (min + max) / 2.0f;
  const glm::vec2 half = (max - min) / 2.0f;
  // A radius above half the shorter side is cut to it: 8 on a 20 by 10 box becomes 5.
  const float r = std::min({radius, half.x, half.y});
  return {[=](glm::vec2 p) { return roundedBoxDistance(p, centre, half, r); }, min, max};
}

Shape roundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, float thickness) {
  const Shape outer = roundedRect(min, max, radius);
  const float half = thickness / 2;
  // The stroke lies wholly within the rectangle, so the bounds stay. For thickness 4, depths 0 and
  // 4 both give 0, and depth 2 gives -2.
  return {[=, d = outer.distance](glm::vec2 p) { return std::abs(d(p) + half) - half; }, min, max};
}

// Needs at least one point, and neighbouring points must differ, as each edge's squared length is
// a divisor. Either winding works.
Shape polygon(std::vector<glm::vec2> points, float rounding) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (glm::vec2 v : points) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return {[points = std::move(points), rounding](glm::vec2 p) {
            // Distance to the nearest edge, signed by the crossing count.
            const std::size_t n = points.size();
            float best = glm::dot(p - points[0], p - points[0]);
            bool inside = false;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
              const glm::vec2 e = points[j] - points[i];
              const glm::vec2 w = p - points[i];
              const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
              // Kept squared, so one root at the end is enough.
              best = std::min(best, glm::dot(b, b));
              // One comparison includes equality and the other does not, so a vertex level with p
              // is not counted twice.
              const bool c0 = p.y >= points[i].y;
              const bool c1 = p.y < points[j].y;
              const bool c2 = e.x * w.y > e.y * w.x;
              if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) inside = !inside;
            }
            return (inside ? -1.0f : 1.0f) * std::sqrt(best) - rounding;
          },
          lo - rounding, hi + rounding};
}

Shape unite(Shape a, Shape b) {
  return {[da = std::move(a.distance), db = std::move(b.distance)](glm::vec2 p) {
            return std::min(da(p), db(p));
          },
          glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Shape subtract(Shape from, Shape hole) {
  return {[da = std::move(from.distance), db = std::move(hole.distance)](glm::vec2 p) {
            // Negating the hole's distance swaps its inside and outside; cutting never enlarges,
            // so from's bounds still hold.
            return std::max(da(p), -db(p));
          },
          from.min, from.max};
}

}  // namespace shapes

}  // namespace ui
