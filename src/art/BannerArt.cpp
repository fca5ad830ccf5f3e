#include "art/BannerArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "art/ArtKit.h"

namespace art {

namespace {

using namespace ui::shapes;
using glm::vec2;
using glm::vec4;
using ui::Canvas;
using ui::Shape;
using ui::SpriteBorder;
using ui::SpriteRecipe;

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

}  // namespace

void addBannerArt(std::vector<SpriteRecipe>& list) {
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

}  // namespace art
