#include "art/MarkArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtKit.h"
#include "art/GridLook.h"

namespace art {

namespace {

using namespace ui::shapes;
using glm::vec2;
using glm::vec4;
using ui::Canvas;
using ui::Shape;
using ui::SpriteBorder;
using ui::SpriteRecipe;

// Round marks keep half a unit clear of their box so that a filtered edge
// never meets the texture's border.
constexpr float kMarkInset = 0.5f;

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

}  // namespace

void addMarkArt(std::vector<SpriteRecipe>& list) {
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
}

}  // namespace art
