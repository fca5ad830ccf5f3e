#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"

namespace ui {

// A shape for the canvas: a signed distance in design units (negative inside)
// and a box in design units that holds every point where it is negative.
struct Shape {
  std::function<float(glm::vec2)> distance;
  glm::vec2 min{0};
  glm::vec2 max{0};
};

// Shapes in design units, y down (the image's top-left corner is 0, 0). Strokes
// are centred on their path; angles are in radians and grow clockwise on screen.
namespace shapes {
enum class Cap { Round, Butt };
Shape disc(glm::vec2 centre, float radius);
Shape ring(glm::vec2 centre, float radius, float thickness);
Shape segment(glm::vec2 a, glm::vec2 b, float thickness, Cap cap = Cap::Round);
Shape arc(glm::vec2 centre, float radius, float from, float sweep, float thickness);  // round caps
Shape roundedRect(glm::vec2 min, glm::vec2 max, float radius);
// The stroke lies inside the rectangle: its outer edge is the rectangle's edge.
Shape roundedRectOutline(glm::vec2 min, glm::vec2 max, float radius, float thickness);
// Any simple polygon, either winding; `rounding` grows it by that much with round corners.
Shape polygon(std::vector<glm::vec2> points, float rounding = 0);
Shape unite(Shape a, Shape b);
Shape subtract(Shape from, Shape hole);
}  // namespace shapes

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

// A nine-slice border in design units: the strips that keep their size when the
// sprite is stretched (in the image, border * image.width / size.x pixels, and
// the same with heights). All zero: the sprite stretches as a whole.
struct SpriteBorder {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct Sprite {
  engine::Image image;  // one image per sprite, size * scale pixels, rounded
  glm::vec2 size{0};    // design units
  SpriteBorder border;

  bool stretchable() const {
    return border.left > 0 || border.top > 0 || border.right > 0 || border.bottom > 0;
  }
};

// The grid sprites are whole grids: cells of `cell` units, `columns` x `rows`
// of them, a one-unit line (whole pixels) centred on every cell edge, the
// outer ones pushed just inside. They hold more columns than a window shows
// on the design screen (`shown`: 27, 40 and 9), for windows widened on wide
// screens (up to 32:9), and are cut to the window.
struct GridLook {
  const char* name;
  float cell;
  int shown;
  int columns;
  int rows;
};
inline constexpr GridLook kGridLooks[] = {
    {"marking_grid_original", 31.0f, 27, 64, 6},
    {"marking_grid_derived", 10.5f, 40, 96, 6},
    {"marking_grid_six", 43.0f, 9, 22, 6},
};

// Each grid is also held narrower, for windows widened by up to these
// stretches: ceil(shown x stretch) columns, and one more so that the grid's
// last edge stays outside the window. A paper takes the narrowest that is
// wide enough, so that start-up draws, converts and holds no texels that no
// window shows; its columns are the widest one's, so the window's pixels are
// the same.
inline constexpr float kGridStretches[] = {1.0f, 1.2f, 1.5f};
struct GridSprite {
  std::string name;  // the widest under the look's own name, others "<name>_<columns>"
  int columns;
};
// Every width of a grid, narrowest first.
std::vector<GridSprite> gridSprites(const GridLook& look);
// The narrowest with at least `columns`, or the widest.
GridSprite gridSprite(const GridLook& look, int columns);

// "popup_panel" draws its face this far inside its box, the rest being shadow;
// size the widget by the face plus twice this.
inline constexpr float kPopupShadowMargin = 16;

// Every sprite of the app at the screen's scale (1 is the 960 x 640 design
// screen), one image each. A sprite is drawn the first time it is found, so
// start-up pays only for what the first frame shows; a found sprite stays
// put for the atlas's lifetime. Shapes a widget tints are white or grey; the
// paper background is coloured as it is. find() may be called from several
// threads at once.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(float scale);
  ~SpriteAtlas();
  SpriteAtlas(SpriteAtlas&&) noexcept;
  SpriteAtlas& operator=(SpriteAtlas&&) noexcept;

  float scale() const { return scale_; }
  const Sprite* find(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  // How many sprites have been drawn so far.
  std::size_t drawnCount() const;
  // Starts drawing these sprites on a few worker threads and returns at once;
  // find() of one of them takes it when drawn, or draws it itself if no
  // worker has got to it yet. Unknown and drawn names are skipped. For a
  // first frame, whose sprites are all new.
  void prepare(std::vector<std::string> names) const;
  // Lets go of a drawn sprite's texels, for an atlas whose one user has
  // copied them where it draws from (a texture it keeps): the sprite keeps
  // its size, border and its image's width and height, with no texels, so
  // that the atlas is not held twice. A sprite not drawn yet, or an unknown
  // name, is left as it is.
  void releasePixels(std::string_view name);

 private:
  struct Entry;
  struct Workers;
  float scale_;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
  std::unique_ptr<Workers> workers_;  // joined before the entries go
};

}  // namespace ui
