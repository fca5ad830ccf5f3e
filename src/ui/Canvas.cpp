#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <system_error>
#include <thread>
#include <utility>

namespace ui {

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

}  // namespace ui
