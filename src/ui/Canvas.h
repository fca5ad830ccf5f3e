#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"
#include "ui/Shape.h"

namespace ui {

// A small rasteriser: shapes in design units drawn into pixels at a scale,
// anti-aliased by each pixel's coverage estimated from its centre's distance
// to the edge. Composites in premultiplied float and hands back straight alpha.
class Canvas {
 public:
  // A canvas of `size` design units drawn at `scale` pixels a unit; the pixel
  // size is rounded, and the shapes are stretched to fill it exactly.
  // `widthLimit` keeps only that many pixels from the left, drawn as in the
  // whole canvas.
  Canvas(glm::vec2 size, float scale, int widthLimit = std::numeric_limits<int>::max());

  int width() const { return width_; }
  int height() const { return height_; }

  // Colours are straight RGBA, 0-1. `opacity` (0-1 at a point) fades the fill.
  void fill(const Shape& shape, glm::vec4 color);
  void fill(const Shape& shape, glm::vec4 color, const std::function<float(glm::vec2)>& opacity);
  // The shape blurred over `blur` units either side of its edge.
  void shadow(const Shape& shape, float blur, glm::vec4 color);
  // Clears what the shape covers, anti-aliased like a fill.
  void erase(const Shape& shape);
  // An axis-aligned rectangle snapped to whole pixels, at least one pixel each
  // way: hairlines that stay sharp at any scale.
  void fillSnapped(glm::vec2 min, glm::vec2 max, glm::vec4 color);
  // Moves a point of a stroke `thickness` units wide so that the stroke's
  // sides fall on pixel edges, for upright and level strokes that stay sharp.
  glm::vec2 snap(glm::vec2 at, float thickness) const;

  // Pixels left fully transparent take the matte's colour, so that filtering a
  // sprite never pulls a dark fringe into its edges.
  engine::Image image(glm::vec3 matte = glm::vec3(1)) const;

 private:
  void paint(const Shape& shape, const std::function<float(glm::vec2, float)>& coverage,
             glm::vec4 color, bool erase);
  float edgeCoverage(const Shape& shape, glm::vec2 p, float distance) const;
  std::size_t pixels() const { return static_cast<std::size_t>(width_) * height_; }
  // The float buffer, made on the first draw that blends, with the opaque
  // rectangles drawn before it laid in.
  void blending();
  void blendRect(int x0, int y0, int x1, int y1, glm::vec4 color);

  struct OpaqueRect {
    int x0, y0, x1, y1;
    glm::vec4 color;
  };

  int width_;
  int height_;
  glm::vec2 pixelsPerUnit_;
  // A canvas of nothing but opaque whole-pixel rectangles (a road's grid,
  // megabytes at full-screen scales) never needs the float buffer: its
  // image is written from the rectangles, with the very same bytes.
  std::vector<OpaqueRect> opaque_;
  std::unique_ptr<glm::vec4[]> premultiplied_;
};

}  // namespace ui
