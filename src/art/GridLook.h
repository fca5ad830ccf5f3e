#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The three roads' grids and the widths the atlas holds them at. The papers
// pick a width here by the window they show it in, and the art draws every
// width, so both read this one table. Header only: the scenes that pick a
// width need none of the drawing.

namespace art {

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
inline std::vector<GridSprite> gridSprites(const GridLook& look) {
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

// The narrowest with at least `columns`, or the widest.
inline GridSprite gridSprite(const GridLook& look, int columns) {
  std::vector<GridSprite> widths = gridSprites(look);
  for (GridSprite& width : widths)
    if (width.columns >= columns) return std::move(width);
  return std::move(widths.back());
}

}  // namespace art
