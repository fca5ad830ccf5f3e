#include "ui/SpriteAtlas.h"
#include "ui/SpriteAtlasCards.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace ui {

// ---------------------------------------------------------------------------
// Shapes

namespace shapes {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float roundedBoxDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
  const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(radius));
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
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
            t -= 2 * kPi * std::floor(t / (2 * kPi));
            if (t <= sweep) return std::abs(glm::length(d) - radius) - half;
            return std::min(glm::length(p - start), glm::length(p - end)) - half;
          },
          centre - (radius + half), centre + (radius + half)};
}

Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius) {
  const glm::vec2 centre = (min + max) / 2.0f;
  const glm::vec2 half = (max - min) / 2.0f;
  const float r = std::min({radius, half.x, half.y});
  return {[=](glm::vec2 p) { return roundedBoxDistance(p, centre, half, r); }, min, max};
}

Shape roundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, float thickness) {
  const Shape outer = roundedRect(min, max, radius);
  const float half = thickness / 2;
  return {[=, d = outer.distance](glm::vec2 p) { return std::abs(d(p) + half) - half; }, min, max};
}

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
              best = std::min(best, glm::dot(b, b));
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
            return std::max(da(p), -db(p));
          },
          from.min, from.max};
}

}  // namespace shapes

// ---------------------------------------------------------------------------
// Canvas

namespace {

// Below this many pixels a job is quicker done than handed out.
constexpr std::size_t kPixelsPerBand = 1 << 16;

// Runs body(from, to) over the rows [0, rows) of a job of `pixels` pixels, in
// bands on a few threads when the job is big (full-screen grids at large
// scales); each band writes only its own rows.
void forRowBands(int rows, std::size_t pixels, const std::function<void(int, int)>& body) {
  if (pixels < kPixelsPerBand) {
    body(0, rows);
    return;
  }
  // Asking reads a file of /sys: once.
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const int bands = static_cast<int>(std::min(
      {pixels / kPixelsPerBand + 1, cores, std::size_t{8}, static_cast<std::size_t>(rows)}));
  if (bands <= 1) {
    body(0, rows);
    return;
  }
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(bands) - 1);
  for (int band = 1; band < bands; ++band) {
    const int from = rows * band / bands, to = rows * (band + 1) / bands;
    try {
      workers.emplace_back([&body, from, to] { body(from, to); });
    } catch (const std::system_error&) {
      body(from, to);  // no thread to be had: this one does the band
    }
  }
  body(0, rows / bands);
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

Canvas::Canvas(glm::vec2 size, float scale, int widthLimit)
    : width_(std::max(1, static_cast<int>(std::lround(size.x * scale)))),
      height_(std::max(1, static_cast<int>(std::lround(size.y * scale)))),
      pixelsPerUnit_(width_ / size.x, height_ / size.y) {
  width_ = std::clamp(widthLimit, 1, width_);
}

void Canvas::blending() {
  if (premultiplied_) return;
  // Left uninitialised by new[] and cleared in bands: a big canvas is
  // megabytes that one thread would fault in alone.
  premultiplied_.reset(new glm::vec4[pixels()]);
  forRowBands(height_, pixels(), [this](int from, int to) {
    std::fill(premultiplied_.get() + static_cast<std::size_t>(from) * width_,
              premultiplied_.get() + static_cast<std::size_t>(to) * width_, glm::vec4(0));
  });
  for (const OpaqueRect& r : opaque_) blendRect(r.x0, r.y0, r.x1, r.y1, r.color);
  opaque_.clear();
}

void Canvas::paint(const Shape& shape, const std::function<float(glm::vec2, float)>& coverage,
                   glm::vec4 color, bool erase) {
  // One pixel of slack for the anti-aliased fringe.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * pixelsPerUnit_.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y * pixelsPerUnit_.y)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.max.x * pixelsPerUnit_.x)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.max.y * pixelsPerUnit_.y)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  blending();
  const glm::vec3 rgb = glm::vec3(color) * color.a;
  const std::size_t area = static_cast<std::size_t>(x1 - x0) * (y1 - y0);
  forRowBands(y1 - y0, area, [&](int from, int to) {
    for (int y = y0 + from; y < y0 + to; ++y) {
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 p((x + 0.5f) / pixelsPerUnit_.x, (y + 0.5f) / pixelsPerUnit_.y);
        const float c = coverage(p, shape.distance(p));
        if (c <= 0) continue;
        glm::vec4& dst = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
        if (erase) {
          dst *= 1 - c;
        } else {
          dst = glm::vec4(rgb * c, color.a * c) + dst * (1 - color.a * c);
        }
      }
    }
  });
}

float Canvas::edgeCoverage(const Shape& shape, glm::vec2 p, float distance) const {
  // A pixel is a square, so an edge sweeps across it over the width of the
  // square's shadow on the edge's normal: one pixel when the edge runs along
  // the grid, up to 1.41 on the diagonal. A ramp that wide keeps slanted edges
  // as heavy as straight ones.
  const glm::vec2 pixels = pixelsPerUnit_;
  const float d = distance * (pixels.x + pixels.y) / 2;
  if (d >= 0.75f) return 0;
  if (d <= -0.75f) return 1;
  // A short step, so that it does not cross the crease along a stroke's middle.
  const glm::vec2 step = 0.01f / pixels;
  const glm::vec2 gradient(shape.distance(p + glm::vec2(step.x, 0)) - distance,
                           shape.distance(p + glm::vec2(0, step.y)) - distance);
  const float length = glm::length(gradient);
  const float footprint = length > 1e-6f
                              ? std::clamp((std::abs(gradient.x) + std::abs(gradient.y)) / length,
                                           1.0f, std::numbers::sqrt2_v<float>)
                              : 1.0f;
  return std::clamp(0.5f - d / footprint, 0.0f, 1.0f);
}

void Canvas::fill(const Shape& shape, glm::vec4 color) {
  paint(
      shape, [&](glm::vec2 p, float d) { return edgeCoverage(shape, p, d); }, color, false);
}

void Canvas::fill(const Shape& shape, glm::vec4 color,
                  const std::function<float(glm::vec2)>& opacity) {
  paint(
      shape,
      [&](glm::vec2 p, float d) {
        return edgeCoverage(shape, p, d) * std::clamp(opacity(p), 0.0f, 1.0f);
      },
      color, false);
}

void Canvas::shadow(const Shape& shape, float blur, glm::vec4 color) {
  Shape grown = shape;
  grown.min -= blur;
  grown.max += blur;
  paint(
      grown,
      [blur](glm::vec2, float d) {
        const float t = std::clamp((blur - d) / (2 * blur), 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
      },
      color, false);
}

void Canvas::erase(const Shape& shape) {
  paint(
      shape, [&](glm::vec2 p, float d) { return edgeCoverage(shape, p, d); }, glm::vec4(0), true);
}

glm::vec2 Canvas::snap(glm::vec2 at, float thickness) const {
  const glm::vec2 half = thickness * pixelsPerUnit_ / 2.0f;
  const glm::vec2 edge = glm::round(at * pixelsPerUnit_ - half);
  return (edge + half) / pixelsPerUnit_;
}

void Canvas::fillSnapped(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  // The width is rounded once and the centre placed after it, so that equal
  // rectangles stay equal wherever they fall on the pixel grid.
  const auto snap = [](float lo, float hi, float ppu, int limit) {
    const int width = std::clamp(static_cast<int>(std::lround((hi - lo) * ppu)), 1, limit);
    const int start = static_cast<int>(std::lround((lo + hi) / 2 * ppu - width / 2.0f));
    const int a = std::clamp(start, 0, limit - width);
    return std::pair{a, a + width};
  };
  const auto [x0, x1] = snap(min.x, max.x, pixelsPerUnit_.x, width_);
  const auto [y0, y1] = snap(min.y, max.y, pixelsPerUnit_.y, height_);
  if (!premultiplied_ && color.a == 1) {
    opaque_.push_back({x0, y0, x1, y1, color});
    return;
  }
  blending();
  blendRect(x0, y0, x1, y1, color);
}

void Canvas::blendRect(int x0, int y0, int x1, int y1, glm::vec4 color) {
  const glm::vec4 src(glm::vec3(color) * color.a, color.a);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      glm::vec4& dst = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
      dst = src + dst * (1 - color.a);
    }
  }
}

engine::Image Canvas::image(glm::vec3 matte) const {
  // The conversion touches every pixel of every sprite at start-up, so it
  // rounds inline (half away from zero, as std::lround does) and gives the
  // clear pixels, most of a grid, the matte's bytes at once.
  const auto byte = [](float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255;
    const int whole = static_cast<int>(x);
    return static_cast<std::uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
  };
  const std::uint8_t clear[4] = {byte(matte.r), byte(matte.g), byte(matte.b), 0};
  engine::Image out(width_, height_);
  if (!premultiplied_) {
    // An opaque rectangle replaces what is under it, premultiplied or not.
    std::uint8_t* bytes = out.rgba.data();
    for (std::size_t i = 0; i < pixels(); ++i) std::memcpy(bytes + i * 4, clear, 4);
    for (const OpaqueRect& r : opaque_) {
      const std::uint8_t px[4] = {byte(r.color.r), byte(r.color.g), byte(r.color.b), 255};
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) std::copy(px, px + 4, out.pixel(x, y));
    }
    return out;
  }
  forRowBands(height_, pixels(), [&](int from, int to) {
    const std::size_t end = static_cast<std::size_t>(to) * width_;
    for (std::size_t i = static_cast<std::size_t>(from) * width_; i < end; ++i) {
      const glm::vec4 p = premultiplied_[i];
      std::uint8_t* px = &out.rgba[i * 4];
      const std::uint8_t a = byte(p.a);
      if (a == 0) {
        std::copy(clear, clear + 4, px);
        continue;
      }
      const glm::vec3 rgb = glm::vec3(p) / p.a;
      px[0] = byte(rgb.r);
      px[1] = byte(rgb.g);
      px[2] = byte(rgb.b);
      px[3] = a;
    }
  });
  return out;
}

// ---------------------------------------------------------------------------
// The sprites

namespace {

using namespace shapes;
using glm::vec2;
using glm::vec4;

constexpr float kPi = std::numbers::pi_v<float>;

vec4 grey(float value, float alpha = 1) {
  return {value, value, value, alpha};
}
const vec4 kWhite = grey(1);

// Round marks keep half a unit clear of their box so that a filtered edge
// never meets the texture's border.
constexpr float kMarkInset = 0.5f;
// Icons share one stroke so that they sit together as a set.
constexpr float kIconStroke = 3.0f;

struct Recipe {
  std::string name;
  vec2 size;
  SpriteBorder border;
  std::function<void(Canvas&)> draw;
  glm::vec3 matte{1};
  float cut = 0;  // > 0: only this many units from the left are kept, drawn as at `size`
};

vec2 centreOf(vec2 size) {
  return size / 2.0f;
}

void drawRing(Canvas& c, vec2 size, float thickness) {
  const float outer = size.x / 2 - kMarkInset;
  c.fill(ring(centreOf(size), outer - thickness / 2, thickness), kWhite);
}

void drawDisc(Canvas& c, vec2 size) {
  c.fill(disc(centreOf(size), size.x / 2 - kMarkInset), kWhite);
}

// A disc with a darker rim: tinted, a token with an edge.
void drawRimmedDisc(Canvas& c, vec2 size, float rim, float rimShade) {
  const float outer = size.x / 2 - kMarkInset;
  c.fill(disc(centreOf(size), outer), grey(rimShade));
  c.fill(disc(centreOf(size), outer - rim), kWhite);
}

// From the bottom-left corner to the top-right one, the ends clear of the box.
void drawSlash(Canvas& c, vec2 size, float thickness) {
  const float inset = thickness / 2 + 1;
  c.fill(segment({inset, size.y - inset}, {size.x - inset, inset}, thickness), kWhite);
}

Shape star(vec2 centre, float outer, float inner, float rounding) {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -kPi / 2 + i * kPi / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(centre + r * vec2(std::cos(angle), std::sin(angle)));
  }
  return polygon(std::move(points), rounding);
}

// A white face over a darker lip along its bottom: a key that stands up.
void drawButton(Canvas& c, vec2 size, float radius, float lip) {
  c.fill(roundedRect({0, 0}, size, radius), grey(0.72f));
  c.fill(roundedRect({0, 0}, {size.x, size.y - lip}, radius), kWhite);
}

// A white face with a thin grey edge, so it reads on a white background too.
void drawFrame(Canvas& c, vec2 size, float radius, float stroke, float shade) {
  c.fill(roundedRect({0, 0}, size, radius), kWhite);
  c.fill(roundedRectOutline({0, 0}, size, radius, stroke), grey(shade));
}

void drawGrid(Canvas& c, const GridLook& grid, int columns) {
  const vec4 line = grey(0.8f);
  const float width = grid.cell * columns;
  const float height = grid.cell * grid.rows;
  // One unit lines centred on the cell edges; the outer ones are pushed inside.
  for (int i = 0; i <= columns; ++i) {
    const float x = std::clamp(i * grid.cell - 0.5f, 0.0f, width - 1);
    c.fillSnapped({x, 0}, {x + 1, height}, line);
  }
  for (int j = 0; j <= grid.rows; ++j) {
    const float y = std::clamp(j * grid.cell - 0.5f, 0.0f, height - 1);
    c.fillSnapped({0, y}, {width, y + 1}, line);
  }
}

Shape gear(vec2 centre) {
  constexpr int kTeeth = 8;
  Shape shape = disc(centre, 10.0f);
  for (int i = 0; i < kTeeth; ++i) {
    const float angle = i * 2 * kPi / kTeeth;
    const vec2 along(std::cos(angle), std::sin(angle));
    const vec2 across(-along.y, along.x);
    // A tooth narrowing outwards, its corners softened.
    shape = unite(
        std::move(shape),
        polygon({centre + along * 8.0f - across * 3.2f, centre + along * 13.5f - across * 2.0f,
                 centre + along * 13.5f + across * 2.0f, centre + along * 8.0f + across * 3.2f},
                0.8f));
  }
  return subtract(std::move(shape), disc(centre, 4.5f));
}

Shape speaker() {
  return polygon({{5, 12.5f}, {9.5f, 12.5f}, {15, 7.5f}, {15, 24.5f}, {9.5f, 19.5f}, {5, 19.5f}},
                 1.0f);
}

// --- The scoreboard screen's entry controls and banners ----------------------

vec4 shade(vec4 colour, float factor) {
  return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// 0 above `from`, 1 below `to`, a straight ramp between (y grows downwards).
std::function<float(vec2)> rampDown(float from, float to) {
  return [=](vec2 p) { return std::clamp((p.y - from) / (to - from), 0.0f, 1.0f); };
}

// A big key a widget tints: lit along its top, shaded along its bottom over a
// darker lip. The shading stays inside the borders, so the stretched middle
// is even.
constexpr vec2 kResultFace{48, 48};
constexpr SpriteBorder kResultBorder{18, 18, 18, 21};
void drawResultFace(Canvas& c) {
  const Shape face = roundedRect({0, 0}, {48, 44}, 16);
  c.fill(roundedRect({0, 0}, kResultFace, 16), grey(0.55f));
  c.fill(face, kWhite);
  c.fill(face, grey(0.92f), rampDown(0, 18));
  c.fill(face, grey(0.8f), rampDown(27, 44));
}

// The toggles come in their colours: on, a filled key; off, a light key with
// an outline in the colour. The colour of the caption is the widget's.
constexpr vec2 kToggleFace{40, 36};
constexpr SpriteBorder kToggleBorder{14, 14, 14, 16};
void drawToggleOn(Canvas& c, vec4 colour) {
  c.fill(roundedRect({0, 0}, kToggleFace, 12), shade(colour, 0.7f));
  c.fill(roundedRect({0, 0}, {40, 33}, 12), colour);
}
void drawToggleOff(Canvas& c, vec4 colour) {
  c.fill(roundedRect({0, 0}, kToggleFace, 12), grey(0.74f));
  c.fill(roundedRect({0, 0}, {40, 33}, 12), colour);
  c.fill(roundedRect({2.5f, 2.5f}, {37.5f, 30.5f}, 9.5f), vec4(0.99f, 0.99f, 0.985f, 1));
}

// A dot in the side's colour with a white rim, so that it shows on a key of
// the same colour too.
constexpr vec2 kPairDot{20, 20};
void drawPairDot(Canvas& c, vec4 colour) {
  c.fill(disc({10, 10}, 9.5f), kWhite);
  c.fill(disc({10, 10}, 6.8f), colour);
}

Shape heart(vec2 centre, float size) {
  const float r = 0.29f * size;
  Shape shape = unite(disc(centre + vec2(-0.25f, -0.12f) * size, r),
                      disc(centre + vec2(0.25f, -0.12f) * size, r));
  return unite(std::move(shape),
               polygon({centre + vec2(-0.52f, -0.02f) * size, centre + vec2(0.52f, -0.02f) * size,
                        centre + vec2(0, 0.5f) * size}));
}

Shape spade(vec2 centre, float size) {
  const float r = 0.27f * size;
  Shape shape = unite(disc(centre + vec2(-0.24f, 0.1f) * size, r),
                      disc(centre + vec2(0.24f, 0.1f) * size, r));
  shape = unite(std::move(shape),
                polygon({centre + vec2(-0.5f, 0.06f) * size, centre + vec2(0.5f, 0.06f) * size,
                         centre + vec2(0, -0.5f) * size}));
  return unite(std::move(shape),
               polygon({centre + vec2(0, 0.1f) * size, centre + vec2(0.17f, 0.5f) * size,
                        centre + vec2(-0.17f, 0.5f) * size}));
}

// A playing card turned by `angle`, a big pip in its middle; an edged one
// stands out on a card below it.
void drawCard(Canvas& c, vec2 centre, float angle, bool red, bool edged) {
  const vec2 half(11, 15.5f);
  const vec2 along(std::cos(angle), std::sin(angle));
  const vec2 across(-along.y, along.x);
  const auto corner = [&](float x, float y, float inset) {
    return centre + along * (x * (half.x - inset)) + across * (y * (half.y - inset));
  };
  const auto card = [&](float inset, float rounding) {
    return polygon(
        {corner(-1, -1, inset), corner(1, -1, inset), corner(1, 1, inset), corner(-1, 1, inset)},
        rounding);
  };
  if (edged) c.fill(card(2.4f, 2.4f), vec4(0, 0, 0, 0.25f));  // parts it from a card below
  c.fill(card(3, 2.2f), kWhite);
  if (red)
    c.fill(heart(centre, 13), vec4(0.84f, 0.08f, 0.12f, 1));
  else
    c.fill(spade(centre, 13), vec4(0.1f, 0.1f, 0.12f, 1));
}

// A casino chip: a disc with notches round its rim and an inner ring.
void drawChip(Canvas& c, vec2 centre, vec4 colour) {
  constexpr float kRadius = 11;
  c.fill(disc(centre, kRadius), colour);
  for (int i = 0; i < 6; ++i) {
    const float angle = i * kPi / 3 + kPi / 6;
    const vec2 d(std::cos(angle), std::sin(angle));
    c.fill(segment(centre + d * (kRadius - 3.2f), centre + d * (kRadius - 0.8f), 3.2f, Cap::Butt),
           grey(1, 0.92f));
  }
  c.fill(ring(centre, 6.6f, 1.3f), grey(1, 0.85f));
  c.fill(disc(centre, 5.2f), shade(colour, 0.85f));
}

// A small big road on a white card: rings of the sides' colours in columns.
void drawRoadChart(Canvas& c, vec2 min, const char* columns) {
  constexpr float kCell = 10;
  constexpr int kColumns = 7, kRows = 4;
  const vec2 grid = min + vec2(3);
  c.fill(roundedRect(min, min + vec2(kCell * kColumns + 6, kCell * kRows + 6), 5), grey(0.98f));
  for (int i = 0; i <= kColumns; ++i)
    c.fillSnapped(grid + vec2(i * kCell - 0.3f, 0), grid + vec2(i * kCell + 0.3f, kCell * kRows),
                  grey(0.82f));
  for (int j = 0; j <= kRows; ++j)
    c.fillSnapped(grid + vec2(0, j * kCell - 0.3f), grid + vec2(kCell * kColumns, j * kCell + 0.3f),
                  grey(0.82f));
  const vec4 red(0.86f, 0.1f, 0.12f, 1), blue(0.1f, 0.28f, 0.86f, 1);
  // "B3": three Banker wins down the column.
  for (int col = 0; col < kColumns && columns[2 * col] != 0; ++col) {
    const bool banker = columns[2 * col] == 'B';
    const int count = std::min(kRows, columns[2 * col + 1] - '0');
    for (int row = 0; row < count; ++row)
      c.fill(ring(grid + vec2((col + 0.5f) * kCell, (row + 0.5f) * kCell), 3.3f, 1.4f),
             banker ? red : blue);
  }
}

struct BannerLook {
  const char* name;
  vec4 from, to;  // the gradient, from the left edge to the right one
  vec4 chip;
  bool cards, chips, chart;
  bool frame;  // a gold line round the inside
  const char* road;
};

constexpr vec2 kBannerSize{320, 60};
void drawBannerBackground(Canvas& c, vec4 from, vec4 to) {
  // Whole-pixel columns and rows are cheap to fill: the gradient runs along
  // the columns, the sheen down the rows of the top half, and the rounded
  // corners are cut out afterwards.
  const vec2 unit = kBannerSize / vec2(c.width(), c.height());
  for (int x = 0; x < c.width(); ++x) {
    const float t = (x + 0.5f) / static_cast<float>(c.width());
    c.fillSnapped({x * unit.x, 0}, {(x + 1) * unit.x, kBannerSize.y}, from + (to - from) * t);
  }
  const int sheenRows = c.height() / 2;
  for (int y = 0; y < sheenRows; ++y)
    c.fillSnapped({0, y * unit.y}, {kBannerSize.x, (y + 1) * unit.y},
                  grey(1, 0.14f * (1 - y / static_cast<float>(sheenRows))));
  c.fill(disc({40, 30}, 26), kWhite,
         [](vec2 p) { return 0.16f * (1 - glm::length(p - vec2(40, 30)) / 26); });
  constexpr float kRadius = 10;
  const Shape rounded = roundedRect({0, 0}, kBannerSize, kRadius);
  for (vec2 corner : {vec2(0, 0), vec2(kBannerSize.x - kRadius, 0),
                      vec2(0, kBannerSize.y - kRadius), kBannerSize - kRadius})
    c.erase(subtract(roundedRect(corner, corner + kRadius, 0), rounded));
}

// A banner picture: a gradient with a soft sheen, playing cards or chips on
// the left, a road chart on the right and room between for the caption
// that the screen lays over it (the atlas draws no text).
void drawBanner(Canvas& c, const BannerLook& look) {
  drawBannerBackground(c, look.from, look.to);
  if (look.frame) {
    const vec4 gold(0.98f, 0.8f, 0.32f, 1);
    c.fillSnapped({12, 3}, {308, 3.8f}, gold);
    c.fillSnapped({12, 56.2f}, {308, 57}, gold);
    c.fillSnapped({3, 12}, {3.8f, 48}, gold);
    c.fillSnapped({316.2f, 12}, {317, 48}, gold);
  }
  if (look.cards) {
    drawCard(c, {27, 31}, -0.26f, false, false);
    drawCard(c, {45, 29}, 0.14f, true, true);
  }
  if (look.chips) {
    const float x = look.cards ? 66 : 24;
    drawChip(c, {x, 38}, look.chip);
    drawChip(c, {x + (look.cards ? 0 : 22), look.cards ? 22.0f : 38.0f}, shade(look.chip, 0.8f));
    if (!look.cards) drawChip(c, {x + 11, 20}, look.chip);
  }
  if (look.chart) drawRoadChart(c, {238, 8}, look.road);
}

void addScreenControls(std::vector<Recipe>& list) {
  list.push_back({"button_result", kResultFace, kResultBorder, drawResultFace});
  // A light key for the screen's other controls.
  list.push_back({"button_key", {48, 48}, {16, 16, 16, 19}, [](Canvas& c) {
                    drawButton(c, {48, 48}, 14, 4);
                  }});
  struct Toggle {
    const char* on;
    const char* off;
    vec4 fill, outline;
  };
  const Toggle toggles[] = {
      {"button_bpair", "button_bpair_off", {0.86f, 0.13f, 0.15f, 1}, {0.9f, 0.1f, 0.1f, 1}},
      {"button_ppair", "button_ppair_off", {0.12f, 0.32f, 0.85f, 1}, {0.1f, 0.25f, 0.95f, 1}},
      {"button_natural", "button_natural_off", {0.86f, 0.57f, 0, 1}, {0.98f, 0.75f, 0, 1}},
      {"button_win", "button_win_off", {0.45f, 0.06f, 0.62f, 1}, {0.41f, 0, 0.59f, 1}},
  };
  for (const Toggle& t : toggles) {
    list.push_back({t.on, kToggleFace, kToggleBorder,
                    [fill = t.fill](Canvas& c) { drawToggleOn(c, fill); }, glm::vec3(t.fill)});
    list.push_back({t.off, kToggleFace, kToggleBorder,
                    [outline = t.outline](Canvas& c) { drawToggleOff(c, outline); },
                    glm::vec3(t.outline)});
  }
  list.push_back({"button_banker_pair", kPairDot, {}, [](Canvas& c) {
                    drawPairDot(c, {0.9f, 0.08f, 0.1f, 1});
                  }});
  list.push_back({"button_player_pair", kPairDot, {}, [](Canvas& c) {
                    drawPairDot(c, {0.08f, 0.26f, 0.92f, 1});
                  }});
  list.push_back(
      {"icon_check", {32, 32}, {}, [](Canvas& c) {
         Shape box = roundedRectOutline({4, 4}, {28, 28}, 5, 2.5f);
         box = unite(std::move(box), segment({9.5f, 16.5f}, {14, 21}, kIconStroke));
         c.fill(unite(std::move(box), segment({14, 21}, {22.5f, 11}, kIconStroke)), kWhite);
       }});
  // The same box with no tick: a switch that is off.
  list.push_back({"icon_check_off", {32, 32}, {}, [](Canvas& c) {
                    c.fill(roundedRectOutline({4, 4}, {28, 28}, 5, 2.5f), kWhite);
                  }});
  list.push_back({"icon_menu", {32, 32}, {}, [](Canvas& c) {
                    Shape bars = segment({7, 9}, {25, 9}, kIconStroke);
                    bars = unite(std::move(bars), segment({7, 16}, {25, 16}, kIconStroke));
                    c.fill(unite(std::move(bars), segment({7, 23}, {25, 23}, kIconStroke)), kWhite);
                  }});
}

// --- The main menu -------------------------------------------------------------

// Round badges drawn in their colours with a white mark: the main menu's
// Open key (its close look while a saved shoe shows) and the saved-shoe
// list's delete keys.
const vec4 kBadgeSlate(0.20f, 0.23f, 0.28f, 1);
const vec4 kBadgeRed(0.86f, 0.15f, 0.15f, 1);

void drawBadge(Canvas& c, float size, float radius, vec4 colour, Shape mark) {
  c.fill(disc(vec2(size / 2), radius), colour);
  c.fill(mark, kWhite);
}

// A plus, minus or cross of `reach` each way from the badge's centre; level
// and upright strokes fall on pixel edges.
Shape plus(Canvas& c, float size, float reach, float stroke) {
  const vec2 o = c.snap(vec2(size / 2), stroke);
  return unite(segment(o - vec2(reach, 0), o + vec2(reach, 0), stroke),
               segment(o - vec2(0, reach), o + vec2(0, reach), stroke));
}

void addMainMenu(std::vector<Recipe>& list) {
  const auto add = [&list](const char* name, float size, std::function<void(Canvas&)> draw,
                           glm::vec3 matte = glm::vec3(1)) {
    list.push_back({name, vec2(size), {}, std::move(draw), matte});
  };
  add(
      "button_add_icon", 42,
      [](Canvas& c) { drawBadge(c, 42, 20, kBadgeSlate, plus(c, 42, 8.5f, 3.5f)); },
      glm::vec3(kBadgeSlate));
  // Shown at 64 where the other badge is 42: the disc is kept a little
  // smaller than its box, so that it does not crowd the key's caption.
  add(
      "button_x_red", 64,
      [](Canvas& c) {
        const vec2 o(32);
        constexpr float kReach = 9;
        Shape cross = unite(segment(o - vec2(kReach), o + vec2(kReach), 4.5f),
                            segment(o + vec2(kReach, -kReach), o + vec2(-kReach, kReach), 4.5f));
        drawBadge(c, 64, 26, kBadgeRed, std::move(cross));
      },
      glm::vec3(kBadgeRed));
  add(
      "button_delete", 32,
      [](Canvas& c) {
        const vec2 o = c.snap(vec2(16), 3.0f);
        drawBadge(c, 32, 13.5f, kBadgeRed, segment(o - vec2(6, 0), o + vec2(6, 0), 3.0f));
      },
      glm::vec3(kBadgeRed));
  // A plain disc a widget tints, under a white icon.
  add("button_round", 42, [](Canvas& c) { c.fill(disc(vec2(21), 20), kWhite); });
  add("icon_graph", 32, [](Canvas& c) {
    // Three bars rising to the right on a base line.
    const float base = c.snap({0, 25.5f}, 2.0f).y;
    Shape chart = segment({5, base}, {27, base}, 2.0f, Cap::Butt);
    const float tops[] = {17, 11, 6};
    for (int i = 0; i < 3; ++i) {
      const float x = c.snap({9.5f + 6.5f * static_cast<float>(i), 0}, 4.0f).x;
      chart = unite(std::move(chart), segment({x, base - 3.5f}, {x, tops[i]}, 4.0f));
    }
    c.fill(chart, kWhite);
  });
  add("icon_list", 32, [](Canvas& c) {
    // Three lines, each with a dot before it.
    const auto row = [&c](float y) {
      const float at = c.snap({0, y}, kIconStroke).y;
      return unite(disc({7.5f, at}, 2.2f), segment({13, at}, {26, at}, kIconStroke));
    };
    Shape rows = row(9);
    for (float y : {16.0f, 23.0f}) rows = unite(std::move(rows), row(y));
    c.fill(rows, kWhite);
  });
  add("icon_pairs", 32, [](Canvas& c) {
    // A hand's ring with the two pair dots on its corners, as the roads draw them.
    Shape mark = ring({16, 16}, 9, 2.5f);
    mark = unite(std::move(mark), disc({7, 7}, 3.5f));
    mark = unite(std::move(mark), disc({25, 25}, 3.5f));
    c.fill(mark, kWhite);
  });
}

void addBanners(std::vector<Recipe>& list) {
  const vec4 gold(0.96f, 0.74f, 0.2f, 1), orange(0.95f, 0.45f, 0.1f, 1);
  const BannerLook looks[] = {
      {"game_banner_en01",
       {0.06f, 0.14f, 0.42f, 1},
       {0.1f, 0.42f, 0.78f, 1},
       orange,
       true,
       false,
       true,
       false,
       "B3P2B1P4B2P1B2"},
      {"game_banner_en02",
       {0.24f, 0.06f, 0.4f, 1},
       {0.52f, 0.2f, 0.72f, 1},
       gold,
       false,
       true,
       true,
       false,
       "P2B2P1B3P1B4P2"},
      {"game_banner_en03",
       {0.08f, 0.1f, 0.18f, 1},
       {0.18f, 0.34f, 0.6f, 1},
       orange,
       true,
       true,
       true,
       false,
       "B1P1B2P3B1P2B3"},
      {"game_banner_cn01",
       {0.62f, 0.03f, 0.05f, 1},
       {0.86f, 0.14f, 0.1f, 1},
       gold,
       true,
       false,
       true,
       true,
       "B3P2B1P4B2P1B2"},
      {"game_banner_cn02",
       {0.5f, 0.02f, 0.04f, 1},
       {0.8f, 0.1f, 0.08f, 1},
       gold,
       false,
       true,
       true,
       true,
       "P2B2P1B3P1B4P2"},
      {"game_banner_cn03",
       {0.72f, 0.08f, 0.06f, 1},
       {0.42f, 0.02f, 0.04f, 1},
       gold,
       true,
       true,
       true,
       true,
       "B1P1B2P3B1P2B3"},
  };
  for (const BannerLook& look : looks)
    list.push_back({look.name,
                    kBannerSize,
                    {},
                    [look](Canvas& c) { drawBanner(c, look); },
                    glm::vec3(look.from)});
}

std::vector<Recipe> recipes() {
  std::vector<Recipe> list;
  const auto add = [&list](std::string name, vec2 size, SpriteBorder border,
                           std::function<void(Canvas&)> draw, glm::vec3 matte = glm::vec3(1)) {
    list.push_back({std::move(name), size, border, std::move(draw), matte});
  };
  const SpriteBorder none{};

  // The Original road: a hollow ring for a hand, a solid one for a hand the
  // user won (its winning number is then written white on it).
  add("marking_original_mark_loss", {27, 27}, none, [](Canvas& c) { drawRing(c, {27, 27}, 3.5f); });
  add("marking_original_mark_win", {27, 27}, none, [](Canvas& c) {
    drawRimmedDisc(c, {27, 27}, 3.5f, 0.8f);
  });
  add("marking_original_pair_dot", {8, 8}, none, [](Canvas& c) { drawDisc(c, {8, 8}); });
  add("marking_original_tie_slash", {29, 29}, none, [](Canvas& c) { drawSlash(c, {29, 29}, 3); });
  add("marking_original_first_tie", {29, 29}, none, [](Canvas& c) { drawSlash(c, {29, 29}, 3); });
  add("marking_original_natural", {8, 8}, none, [](Canvas& c) {
    c.fill(star({4, 4.3f}, 3.9f, 1.7f, 0.2f), kWhite);
  });

  // The derived roads, as players draw them: big eye boy hollow, small road
  // solid, cockroach slashed.
  add("marking_bigeye_ring", {9, 9}, none, [](Canvas& c) { drawRing(c, {9, 9}, 1.5f); });
  add("marking_small_disc", {9, 9}, none, [](Canvas& c) { drawDisc(c, {9, 9}); });
  add("marking_cockroach_slash", {9, 9}, none, [](Canvas& c) { drawSlash(c, {9, 9}, 2); });

  add("marking_six_mark", {39, 39}, none, [](Canvas& c) { drawDisc(c, {39, 39}); });
  add("marking_pair_dot", {10, 10}, none, [](Canvas& c) { drawDisc(c, {10, 10}); });
  add("marking_big_mark", {120, 120}, none, [](Canvas& c) {
    drawRimmedDisc(c, {120, 120}, 5, 0.82f);
  });

  // The paper and its roads.
  const glm::vec3 paper(0.984f, 0.973f, 0.945f);
  add(
      "marking_paper_background", {32, 32}, {12, 12, 12, 12},
      [paper](Canvas& c) {
        c.fill(roundedRect({0, 0}, {32, 32}, 10), vec4(paper, 1));
        c.fill(roundedRectOutline({0, 0}, {32, 32}, 10, 1), vec4(0.85f, 0.82f, 0.76f, 1));
      },
      paper);
  add("marking_road_background", {16, 16}, {5, 5, 5, 5}, [](Canvas& c) {
    c.fill(roundedRect({0, 0}, {16, 16}, 3), kWhite);
  });
  add("marking_road_frame", {16, 16}, {6, 6, 6, 6}, [](Canvas& c) {
    drawFrame(c, {16, 16}, 4, 1, 0.62f);
  });
  add("marking_panel_frame", {20, 20}, {8, 8, 8, 8}, [](Canvas& c) {
    drawFrame(c, {20, 20}, 6, 1, 0.62f);
  });
  // A narrower grid is the widest cut short, texel for texel.
  for (const GridLook& grid : kGridLooks)
    for (const GridSprite& width : gridSprites(grid))
      list.push_back({width.name, {grid.cell * grid.columns, grid.cell * grid.rows}, none,
                      [&grid](Canvas& c) { drawGrid(c, grid, grid.columns); }, glm::vec3(1),
                      width.columns < grid.columns ? grid.cell * width.columns : 0});
  add("marking_prediction_slot", {24, 24}, {6, 6, 6, 6}, [](Canvas& c) {
    c.fill(roundedRectOutline({0, 0}, {24, 24}, 4, 1), grey(0.7f));
  });

  // Controls.
  for (const char* name : {"button_banker", "button_player", "button_tie"}) {
    add(name, {48, 48}, {12, 12, 12, 15}, [](Canvas& c) { drawButton(c, {48, 48}, 10, 3); });
  }
  add("toggle_on", {52, 32}, none, [](Canvas& c) {
    // A filled track with the knob cut out of it at the right.
    c.fill(roundedRect({1, 3}, {51, 29}, 13), kWhite);
    c.erase(disc({38, 16}, 10));
  });
  add("toggle_off", {52, 32}, none, [](Canvas& c) {
    c.fill(roundedRectOutline({1, 3}, {51, 29}, 13, 2), kWhite);
    c.fill(disc({14, 16}, 8), kWhite);
  });
  add("settings_button", {32, 32}, {10, 10, 10, 10}, [](Canvas& c) {
    drawFrame(c, {32, 32}, 8, 1, 0.8f);
  });
  add("banner_frame", {40, 40}, {12, 12, 12, 12}, [](Canvas& c) {
    c.fill(roundedRect({0, 0}, {40, 40}, 10), kWhite);
    c.fill(roundedRectOutline({3, 3}, {37, 37}, 7, 1.5f), grey(0.7f));
  });

  // --- Popups, the settings popup and the settings sub-menu -----------------
  // A plain rounded key a widget tints: alert buttons, rows, segment tracks.
  add("popup_button", {48, 48}, {16, 16, 16, 16}, [](Canvas& c) {
    c.fill(roundedRect({0, 0}, {48, 48}, 14), kWhite);
  });
  add("popup_input", {32, 32}, {10, 10, 10, 10}, [](Canvas& c) {
    drawFrame(c, {32, 32}, 8, 1.5f, 0.75f);
  });
  // The on/off buttons come in their colours: the popup swaps the sprite.
  add("settings_button_green", {96, 48}, {18, 18, 18, 18}, [](Canvas& c) {
    c.fill(roundedRect({0, 0}, {96, 48}, 16), vec4(0.16f, 0.64f, 0.39f, 1));
  });
  add("settings_button_gray", {96, 48}, {18, 18, 18, 18}, [](Canvas& c) {
    c.fill(roundedRect({0, 0}, {96, 48}, 16), grey(0.76f));
  });
  // The selected segment: a white key lifted off its track by a soft shadow.
  add("settings_type_marker", {48, 48}, {16, 16, 16, 16}, [](Canvas& c) {
    c.shadow(roundedRect({4, 5}, {44, 45}, 10), 3, vec4(0, 0, 0, 0.25f));
    c.fill(roundedRect({4, 4}, {44, 44}, 10), kWhite);
  });
  // Two halves, each in its side's colour: Banker on the left and Player on
  // the right, as the keys stand (the "player" icon is the Player-blue scheme).
  {
    const vec4 red(0.86f, 0.15f, 0.15f, 1), blue(0.13f, 0.33f, 0.86f, 1);
    const auto halves = [](Canvas& c, vec4 left, vec4 right) {
      const Shape face = disc({16, 16}, 13);
      c.fill(subtract(face, polygon({{15.25f, 0}, {32, 0}, {32, 32}, {15.25f, 32}})), left);
      c.fill(subtract(face, polygon({{0, 0}, {16.75f, 0}, {16.75f, 32}, {0, 32}})), right);
    };
    add("button_colorchange_player_icon", {32, 32}, none, [=](Canvas& c) { halves(c, red, blue); });
    add("button_colorchange_banker_icon", {32, 32}, none, [=](Canvas& c) { halves(c, blue, red); });
  }
  add("button_sound_on_icon", {32, 32}, none, [](Canvas& c) {
    Shape sound = speaker();
    sound = unite(std::move(sound), arc({15, 16}, 5.5f, -kPi / 4, kPi / 2, kIconStroke));
    sound = unite(std::move(sound), arc({15, 16}, 10.5f, -kPi / 4, kPi / 2, kIconStroke));
    c.fill(sound, kWhite);
  });
  add("button_sound_off_icon", {32, 32}, none, [](Canvas& c) {
    Shape sound = speaker();
    sound = unite(std::move(sound), segment({20.5f, 12.5f}, {27.5f, 19.5f}, kIconStroke));
    sound = unite(std::move(sound), segment({27.5f, 12.5f}, {20.5f, 19.5f}, kIconStroke));
    c.fill(sound, kWhite);
  });
  add("icon_back", {32, 32}, none, [](Canvas& c) {
    c.fill(unite(segment({19.5f, 8}, {11.5f, 16}, kIconStroke),
                 segment({11.5f, 16}, {19.5f, 24}, kIconStroke)),
           kWhite);
  });
  add("icon_forward", {32, 32}, none, [](Canvas& c) {
    c.fill(unite(segment({12.5f, 8}, {20.5f, 16}, kIconStroke),
                 segment({20.5f, 16}, {12.5f, 24}, kIconStroke)),
           kWhite);
  });
  add("icon_help", {32, 32}, none, [](Canvas& c) {
    // A question mark in a ring: the hook from the left round to the bottom.
    Shape mark = ring({16, 16}, 13, 2.5f);
    mark = unite(std::move(mark), arc({16, 13}, 4.5f, kPi, 1.5f * kPi, 2.5f));
    mark = unite(std::move(mark), segment({16, 17.5f}, {16, 19.5f}, 2.5f));
    mark = unite(std::move(mark), disc({16, 23.5f}, 1.6f));
    c.fill(mark, kWhite);
  });
  add("icon_mail", {32, 32}, none, [](Canvas& c) {
    Shape envelope = roundedRectOutline({3.5f, 7}, {28.5f, 25}, 3, 2.5f);
    envelope = unite(std::move(envelope), segment({5.5f, 9}, {16, 17}, 2.5f));
    envelope = unite(std::move(envelope), segment({16, 17}, {26.5f, 9}, 2.5f));
    c.fill(envelope, kWhite);
  });
  // --- end of the popups' block ----------------------------------------------

  // Popups: the panel's face sits kPopupShadowMargin inside its box, the
  // shadow falling a little below it.
  {
    // The straight stretch of the shadow starts a corner in from the face's
    // corners, and its drop further down on top.
    constexpr float kBox = 80, kRadius = 14, kDrop = 4, kCorner = kPopupShadowMargin + kRadius;
    add("popup_panel", {kBox, kBox}, {kCorner, kCorner + kDrop, kCorner, kCorner}, [](Canvas& c) {
      const vec2 lo(kPopupShadowMargin), hi(kBox - kPopupShadowMargin);
      c.shadow(roundedRect(lo + vec2(0, kDrop), hi + vec2(0, kDrop), kRadius), 10,
               vec4(0, 0, 0, 0.35f));
      c.fill(roundedRect(lo, hi, kRadius), kWhite);
    });
  }
  add("popup_backdrop", {1, 1}, none, [](Canvas& c) { c.fillSnapped({0, 0}, {1, 1}, kWhite); });

  // Icons: white strokes and shapes on a 32-unit square.
  add("icon_close", {32, 32}, none, [](Canvas& c) {
    c.fill(unite(segment({8.5f, 8.5f}, {23.5f, 23.5f}, kIconStroke),
                 segment({23.5f, 8.5f}, {8.5f, 23.5f}, kIconStroke)),
           kWhite);
  });
  add("icon_new", {32, 32}, none, [](Canvas& c) {
    const vec2 o = c.snap({16, 16}, kIconStroke);
    c.fill(unite(segment(o - vec2(0, 9), o + vec2(0, 9), kIconStroke),
                 segment(o - vec2(9, 0), o + vec2(9, 0), kIconStroke)),
           kWhite);
  });
  add("icon_undo", {32, 32}, none, [](Canvas& c) {
    // Back along the top, round the right and home along the bottom.
    const float top = c.snap({0, 11}, kIconStroke).y;
    const float bottom = c.snap({0, 24}, kIconStroke).y;
    const float turn = (bottom - top) / 2;
    Shape path = segment({8, top}, {18.5f, top}, kIconStroke);
    path = unite(std::move(path), arc({18.5f, top + turn}, turn, -kPi / 2, kPi, kIconStroke));
    path = unite(std::move(path), segment({18.5f, bottom}, {12, bottom}, kIconStroke));
    path = unite(std::move(path), segment({8, top}, {12.5f, top - 4.5f}, kIconStroke));
    path = unite(std::move(path), segment({8, top}, {12.5f, top + 4.5f}, kIconStroke));
    c.fill(path, kWhite);
  });
  add("icon_history", {32, 32}, none, [](Canvas& c) {
    // Centred so that the upright hand's sides fall on pixel edges.
    const vec2 o = c.snap({16, 16}, kIconStroke);
    Shape clock = ring(o, 11.5f, kIconStroke);
    clock = unite(std::move(clock), segment(o, o + vec2(0, -6.5f), kIconStroke));
    clock = unite(std::move(clock), segment(o, o + vec2(4.5f, 3), kIconStroke));
    c.fill(clock, kWhite);
  });
  add("icon_settings", {32, 32}, none, [](Canvas& c) { c.fill(gear({16, 16}), kWhite); });
  add("icon_share", {32, 32}, none, [](Canvas& c) {
    const vec2 top(22.5f, 8.5f), left(9.5f, 16), bottom(22.5f, 23.5f);
    Shape share = unite(segment(left, top, 2.5f), segment(left, bottom, 2.5f));
    for (vec2 node : {top, left, bottom}) share = unite(std::move(share), disc(node, 4));
    c.fill(share, kWhite);
  });
  add("icon_sound_on", {32, 32}, none, [](Canvas& c) {
    Shape sound = speaker();
    sound = unite(std::move(sound), arc({15, 16}, 5.5f, -kPi / 4, kPi / 2, kIconStroke));
    sound = unite(std::move(sound), arc({15, 16}, 10.5f, -kPi / 4, kPi / 2, kIconStroke));
    c.fill(sound, kWhite);
  });
  add("icon_sound_off", {32, 32}, none, [](Canvas& c) {
    Shape sound = speaker();
    sound = unite(std::move(sound), segment({20.5f, 12.5f}, {27.5f, 19.5f}, kIconStroke));
    sound = unite(std::move(sound), segment({27.5f, 12.5f}, {20.5f, 19.5f}, kIconStroke));
    c.fill(sound, kWhite);
  });
  add("spinner", {32, 32}, none, [](Canvas& c) {
    // Three quarters of a ring that fades towards its tail.
    constexpr float kFrom = -kPi / 2, kSweep = 1.5f * kPi;
    c.fill(arc({16, 16}, 12.5f, kFrom, kSweep, 3.5f), kWhite, [](vec2 p) {
      float t = std::atan2(p.y - 16, p.x - 16) - kFrom;
      t -= 2 * kPi * std::floor(t / (2 * kPi));
      if (t > kSweep) t = t > (kSweep + 2 * kPi) / 2 ? 0 : kSweep;
      return 0.15f + 0.85f * t / kSweep;
    });
  });
  addScreenControls(list);
  addMainMenu(list);
  addBanners(list);
  return list;
}

}  // namespace

struct SpriteAtlas::Entry {
  Entry(vec2 size, SpriteBorder border, std::function<void(Canvas&)> draw, glm::vec3 matte,
        float cut)
      : size(size), border(border), draw(std::move(draw)), matte(matte), cut(cut) {}

  vec2 size;
  SpriteBorder border;
  std::function<void(Canvas&)> draw;
  glm::vec3 matte;
  float cut;
  mutable std::once_flag drawn;
  mutable Sprite sprite;
  mutable std::atomic<bool> ready{false};

  const Sprite& get(float scale) const {
    std::call_once(drawn, [&] {
      // A cut sprite keeps the pixels the whole one has where it is drawn 1:1
      // (placed on whole pixels, its width truncated).
      Canvas canvas(size, scale,
                    cut > 0 ? static_cast<int>(cut * scale) : std::numeric_limits<int>::max());
      draw(canvas);
      sprite = Sprite{canvas.image(matte), cut > 0 ? vec2(cut, size.y) : size, border};
      ready.store(true, std::memory_order_release);
    });
    return sprite;
  }
};

struct SpriteAtlas::Workers {
  std::mutex mutex;
  std::vector<std::thread> threads;

  ~Workers() { join(); }
  void join() {
    const std::lock_guard lock(mutex);
    for (std::thread& t : threads) t.join();
    threads.clear();
  }
};

SpriteAtlas::SpriteAtlas(float scale) : scale_(scale), workers_(std::make_unique<Workers>()) {
  if (!(scale > 0) || !std::isfinite(scale)) {
    throw std::invalid_argument("SpriteAtlas: the scale must be positive");
  }
  // The first recipe of a name wins, as it always has.
  for (Recipe& recipe : recipes())
    entries_.try_emplace(
        recipe.name,
        std::make_unique<Entry>(recipe.size, recipe.border, std::move(recipe.draw), recipe.matte,
                                recipe.cut));
  for (TableSpriteRecipe& recipe : tableSpriteRecipes())
    entries_.try_emplace(std::move(recipe.name),
                         std::make_unique<Entry>(recipe.size, recipe.border,
                                                 std::move(recipe.draw), recipe.matte, 0.0f));
}

SpriteAtlas::~SpriteAtlas() {
  if (workers_) workers_->join();
}
// The workers find through `this`: they are done before the entries move.
SpriteAtlas::SpriteAtlas(SpriteAtlas&& other) noexcept : scale_(other.scale_) {
  if (other.workers_) other.workers_->join();
  entries_ = std::move(other.entries_);
  workers_ = std::move(other.workers_);
}

SpriteAtlas& SpriteAtlas::operator=(SpriteAtlas&& other) noexcept {
  if (this == &other) return *this;
  if (workers_) workers_->join();
  if (other.workers_) other.workers_->join();
  scale_ = other.scale_;
  entries_ = std::move(other.entries_);
  workers_ = std::move(other.workers_);
  return *this;
}

std::vector<GridSprite> gridSprites(const GridLook& look) {
  std::vector<GridSprite> out;
  for (const float stretch : kGridStretches) {
    int columns = static_cast<int>(std::ceil(look.shown * stretch - 1e-3f)) + 1;
    // Whole units wide, as a widget is.
    while (look.cell * columns != std::floor(look.cell * columns)) ++columns;
    if (columns >= look.columns) break;
    if (out.empty() || out.back().columns < columns)
      out.push_back({std::string(look.name) + "_" + std::to_string(columns), columns});
  }
  out.push_back({look.name, look.columns});
  return out;
}

GridSprite gridSprite(const GridLook& look, int columns) {
  std::vector<GridSprite> widths = gridSprites(look);
  for (GridSprite& width : widths)
    if (width.columns >= columns) return std::move(width);
  return std::move(widths.back());
}

const Sprite* SpriteAtlas::find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second->get(scale_);
}

void SpriteAtlas::releasePixels(std::string_view name) {
  const auto it = entries_.find(name);
  if (it == entries_.end() || !it->second->ready.load(std::memory_order_acquire)) return;
  std::vector<std::uint8_t>().swap(it->second->sprite.image.rgba);
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

void SpriteAtlas::prepare(std::vector<std::string> names) const {
  std::erase_if(names, [this](const std::string& name) {
    const auto it = entries_.find(name);
    return it == entries_.end() || it->second->ready.load(std::memory_order_acquire);
  });
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.size() < 2 || !workers_) return;  // one is as quickly drawn where it is needed
  struct Job {
    std::vector<std::string> names;
    std::atomic<std::size_t> next{0};
  };
  auto job = std::make_shared<Job>();
  job->names = std::move(names);
  static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t count =
      std::min({job->names.size() / 2, cores > 1 ? cores - 1 : 1, std::size_t{4}});
  const std::lock_guard lock(workers_->mutex);
  // Those of an earlier call are done with their sprites by now, or nearly.
  for (std::thread& t : workers_->threads) t.join();
  workers_->threads.clear();
  for (std::size_t i = 0; i < count; ++i) {
    try {
      workers_->threads.emplace_back([this, job] {
        for (std::size_t at; (at = job->next.fetch_add(1)) < job->names.size();) {
          try {
            find(job->names[at]);
          } catch (const std::exception&) {
            // Left undrawn: the thread that needs it draws it and sees the error.
          }
        }
      });
    } catch (const std::system_error&) {
      break;  // no thread to be had: the sprites are drawn when found
    }
  }
}

std::size_t SpriteAtlas::drawnCount() const {
  std::size_t count = 0;
  for (const auto& [name, entry] : entries_)
    count += entry->ready.load(std::memory_order_acquire) ? 1 : 0;
  return count;
}

}  // namespace ui
