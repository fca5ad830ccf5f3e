/*
 * Describes the playing cards and the table's pieces as sprite recipes. Listing paints nothing:
 * each recipe holds a drawing function for a canvas to run later, so the suit, rank or colour it
 * needs is copied into it. A card face is layered, the blank first, then the corner indices, then
 * pips or a court picture, and later fills cover earlier ones. Suits run from 0 to 3 and ranks
 * from 1 (ace) to 13 (king); the switches leave the spade, the king and the ten to their default
 * cases.
 */
#include "art/TableArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace art {

namespace {

using namespace ui::shapes;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using ui::Canvas;
using ui::Shape;
using ui::SpriteRecipe;

constexpr float kPi = std::numbers::pi_v<float>;

const vec4 kCardRed(0.80f, 0.07f, 0.12f, 1);
const vec4 kCardBlack(0.10f, 0.10f, 0.13f, 1);
const vec4 kCardGold(0.86f, 0.64f, 0.16f, 1);
const vec4 kCardWhite(0.995f, 0.995f, 0.985f, 1);

// An ellipse's distance, close to the true one near the edge, which is all
// the coverage estimate needs.
Shape ellipse(vec2 centre, vec2 radii) {
  // Scaling by the smaller radius makes the distance true on the short axis and too small on the
  // long one: for radii 19 x 9.5, a point one unit outside reads 1 at the top but 0.5 at the side,
  // so the side edges come out a little softer.
  const float scale = std::min(radii.x, radii.y);
  return {[=](vec2 p) { return (glm::length((p - centre) / radii) - 1) * scale; }, centre - radii,
          centre + radii};
}

// The shape turned half round about `centre`: the lower half of a card.
Shape turned(Shape shape, vec2 centre) {
  // A sample is turned back to where it lay in the original shape. The half turn also swaps the
  // corners of the bounds, so the new minimum comes from the old maximum. Turning twice about one
  // centre gives the first shape again.
  return {[d = std::move(shape.distance), centre](vec2 p) { return d(2.0f * centre - p); },
          2.0f * centre - shape.max, 2.0f * centre - shape.min};
}

// Folds the parts from left to right into one shape, so that a glyph is filled in one go. The list
// must hold at least one part, since the first is taken without a check.
Shape uniteAll(std::vector<Shape> parts) {
  Shape out = std::move(parts.front());
  for (std::size_t i = 1; i < parts.size(); ++i) out = unite(std::move(out), std::move(parts[i]));
  return out;
}

// --- suits, `size` high and centred

Shape heartPip(vec2 c, float s) {
  // Two discs make the lobes and a triangle the point. The triangle's upper corners, 0.505 out,
  // stay just within the lobes' reach of 0.25 + 0.27 = 0.52, so they do not stick out at the
  // sides.
  return uniteAll(
      {disc(c + vec2(-0.25f, -0.14f) * s, 0.27f * s), disc(c + vec2(0.25f, -0.14f) * s, 0.27f * s),
       polygon(
           {c + vec2(-0.505f, -0.06f) * s, c + vec2(0.505f, -0.06f) * s, c + vec2(0, 0.47f) * s},
           0.02f * s)});
}

Shape diamondPip(vec2 c, float s) {
  return polygon({c + vec2(0, -0.5f) * s, c + vec2(0.37f, 0) * s, c + vec2(0, 0.5f) * s,
                  c + vec2(-0.37f, 0) * s});
}

Shape spadePip(vec2 c, float s) {
  // The heart's build with the point upwards, and a second triangle that widens downwards as the
  // stem.
  return uniteAll(
      {disc(c + vec2(-0.245f, 0.07f) * s, 0.25f * s), disc(c + vec2(0.245f, 0.07f) * s, 0.25f * s),
       polygon({c + vec2(-0.48f, 0.0f) * s, c + vec2(0.48f, 0.0f) * s, c + vec2(0, -0.5f) * s}),
       polygon({c + vec2(0, 0.05f) * s, c + vec2(0.16f, 0.5f) * s, c + vec2(-0.16f, 0.5f) * s})});
}

Shape clubPip(vec2 c, float s) {
  // The three lobes do not quite reach the centre (the top one ends 0.24 - 0.225 = 0.015 short of
  // it), so a small disc fills the hole between them.
  return uniteAll(
      {disc(c + vec2(0, -0.24f) * s, 0.225f * s), disc(c + vec2(-0.255f, 0.1f) * s, 0.225f * s),
       disc(c + vec2(0.255f, 0.1f) * s, 0.225f * s), disc(c, 0.13f * s),
       polygon({c + vec2(0, 0.0f) * s, c + vec2(0.16f, 0.5f) * s, c + vec2(-0.16f, 0.5f) * s})});
}

// Suits in the atlas's order: clubs, hearts, diamonds, spades.
constexpr std::array<char, 4> kSuitLetters = {'c', 'h', 'd', 's'};

// The suit number is the index into kSuitLetters, so these cases, suitColour and the letters must
// keep one order.
Shape pip(int suit, vec2 centre, float size) {
  switch (suit) {
    case 0:
      return clubPip(centre, size);
    case 1:
      return heartPip(centre, size);
    case 2:
      return diamondPip(centre, size);
    default:
      return spadePip(centre, size);
  }
}

vec4 suitColour(int suit) {
  return suit == 1 || suit == 2 ? kCardRed : kCardBlack;
}

// --- rank indices, drawn as strokes on an 8 x 12 grid (11 wide for the 10)

float rankWidth(int rank) {
  // Used for centring only; the strokes in rankStrokes must be laid out to the same width, or the
  // glyph sits off its centre.
  return rank == 10 ? 11.0f : 8.0f;
}

// `o` is the grid's top-left corner, `s` the size of one grid unit and `t` the stroke in sprite
// units, which does not grow with `s`.
std::vector<Shape> rankStrokes(int rank, vec2 o, float s, float t) {
  const auto P = [&](float x, float y) { return o + vec2(x, y) * s; };
  const auto line = [&](float x0, float y0, float x1, float y1) {
    return segment(P(x0, y0), P(x1, y1), t);
  };
  // Angles are in half turns, and as y grows downwards 1 is left and 1.5 the top. The 2 starts at
  // 1 and sweeps 1.2, ending at 0.2 past the right: (4 + 3.4 cos 36°, 3.6 + 3.4 sin 36°) = (6.75,
  // 5.6), just where its diagonal begins.
  const auto curve = [&](float cx, float cy, float r, float from, float sweep) {
    return arc(P(cx, cy), r * s, from * kPi, sweep * kPi, t);
  };
  const auto loop = [&](float cx, float cy, float r) { return ring(P(cx, cy), r * s, t); };
  const auto oval = [&](float x0, float y0, float x1, float y1) {
    const vec2 half(t / 2);
    // Box and radius both grow by half a stroke, which keeps the radius at exactly half the width,
    // so the ends stay round at any stroke.
    return roundedRectOutline(P(x0, y0) - half, P(x1, y1) + half, (x1 - x0) / 2 * s + t / 2, t);
  };
  switch (rank) {
    case 1:
      return {line(0, 12, 4, 0), line(4, 0, 8, 12), line(1.6f, 8, 6.4f, 8)};
    case 2:
      return {curve(4, 3.6f, 3.4f, 1, 1.2f), line(6.75f, 5.6f, 0.2f, 12), line(0.2f, 12, 8, 12)};
    case 3:
      return {curve(4, 3.2f, 3, 1.15f, 1.35f), curve(4, 9, 3, 1.5f, 1.35f)};
    case 4:
      return {line(6, 12, 6, 0), line(6, 0, 0, 8.5f), line(0, 8.5f, 8, 8.5f)};
    case 5:
      return {line(7.5f, 0, 1.2f, 0), line(1.2f, 0, 0.8f, 5.6f), curve(4, 8.3f, 3.7f, 1.2f, 1.65f)};
    case 6:
      // The stem's arc starts at 8.5 - 8 = 0.5, the loop's leftmost point (4 - 3.5), so the two
      // run into each other. The 9 is this figure turned half round on the grid; change both
      // together.
      return {loop(4, 8.4f, 3.5f), curve(8.5f, 8.4f, 8, 1, 0.38f)};
    case 7:
      return {line(0, 0, 8, 0), line(8, 0, 3, 12)};
    case 8:
      return {loop(4, 3.1f, 2.8f), loop(4, 8.9f, 3.1f)};
    case 9:
      return {loop(4, 3.6f, 3.5f), curve(-0.5f, 3.6f, 8, 0, 0.38f)};
    case 10:
      return {line(0.5f, 2, 2.5f, 0), line(2.5f, 0, 2.5f, 12), oval(4.8f, 0, 11, 12)};
    case 11:
      return {line(3.5f, 0, 8, 0), line(6, 0, 6, 8.8f), curve(3.2f, 8.8f, 2.8f, 0, 1)};
    case 12:
      return {oval(0, 0, 8, 12), line(4.8f, 8.6f, 8, 12.6f)};
    default:
      return {line(0.5f, 0, 0.5f, 12), line(7.6f, 0, 0.8f, 7.2f), line(3.0f, 4.9f, 7.8f, 12)};
  }
}

// The rank centred on `centre`, `height` high.
Shape rankGlyph(int rank, vec2 centre, float height, float stroke) {
  // The grid is 12 high, so a height of 10 gives 10 / 12 = 0.83 sprite units a step, and the 10
  // comes out 11 x 0.83 = 9.2 wide. The height is that of the strokes' centre lines; their
  // thickness adds to it.
  const float s = height / 12;
  const vec2 origin = centre - vec2(rankWidth(rank), 12) * s / 2.0f;
  return uniteAll(rankStrokes(rank, origin, s, stroke));
}

// --- pip layouts: columns left, middle, right; rows 0 (top) to 1 (bottom)

struct PipPlace {
  int column;
  float row;
};

std::vector<PipPlace> pipLayout(int rank) {
  const std::vector<PipPlace> six = {{0, 0}, {2, 0}, {0, 0.5f}, {2, 0.5f}, {0, 1}, {2, 1}};
  const std::vector<PipPlace> sides = {{0, 0}, {0, 1.0f / 3}, {0, 2.0f / 3}, {0, 1},
                                       {2, 0}, {2, 1.0f / 3}, {2, 2.0f / 3}, {2, 1}};
  // Takes the base by value, so the shared lists stay as they are.
  auto with = [](std::vector<PipPlace> base, std::initializer_list<PipPlace> more) {
    base.insert(base.end(), more);
    return base;
  };
  switch (rank) {
    case 2:
      return {{1, 0}, {1, 1}};
    case 3:
      return {{1, 0}, {1, 0.5f}, {1, 1}};
    case 4:
      return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    case 5:
      return {{0, 0}, {2, 0}, {1, 0.5f}, {0, 1}, {2, 1}};
    case 6:
      return six;
    case 7:
      // The odd pip goes in the upper half only, so a seven is not the same upside down.
      return with(six, {{1, 0.25f}});
    case 8:
      return with(six, {{1, 0.25f}, {1, 0.75f}});
    case 9:
      return with(sides, {{1, 0.5f}});
    default:
      // The rows 1/6 and 5/6 lie midway between the outer columns' first two and last two rows. An
      // ace and the court cards do not come here.
      return with(sides, {{1, 1.0f / 6}, {1, 5.0f / 6}});
  }
}

// The pivot of the half turns follows the sprite's size, but the pip columns, the pip rows and the
// court panel are fixed numbers laid out around (30, 42), so a new size means moving those too.
constexpr vec2 kCardCentre = kCardSpriteSize / 2.0f;

void drawBlank(Canvas& c) {
  // The grey shape lies under a white one inset 0.8 further, which leaves a thin grey edge all
  // round.
  c.fill(roundedRect(vec2(0.5f), kCardSpriteSize - 0.5f, 5), vec4(0.52f, 0.53f, 0.56f, 1));
  c.fill(roundedRect(vec2(1.3f), kCardSpriteSize - 1.3f, 4.3f), kCardWhite);
}

// The index in the top-left corner and, turned, in the bottom-right one.
void drawIndices(Canvas& c, int suit, int rank) {
  const vec4 colour = suitColour(suit);
  constexpr vec2 kIndexCentre(8, 11);
  Shape index = unite(rankGlyph(rank, kIndexCentre, 10, 1.7f), pip(suit, {8, 22.5f}, 8));
  // This fill has to come first, as the next one moves the index away.
  c.fill(index, colour);
  c.fill(turned(std::move(index), kCardCentre), colour);
}

void drawPips(Canvas& c, int suit, int rank) {
  const vec4 colour = suitColour(suit);
  if (rank == 1) {
    // The ace of spades is drawn larger than the other aces.
    c.fill(pip(suit, kCardCentre, suit == 3 ? 30 : 24), colour);
    return;
  }
  constexpr float kColumns[] = {20.5f, 30, 39.5f};
  constexpr float kTop = 18, kBottom = 66;
  for (const PipPlace& place : pipLayout(rank)) {
    // Rows are fractions of the 48 units between 18 and 66: row 0.25 gives 18 + 12 = 30.
    const vec2 at(kColumns[place.column], kTop + place.row * (kBottom - kTop));
    // Pips below the middle stand on their heads, as on a printed card.
    if (at.y > kCardCentre.y + 0.1f)
      c.fill(turned(pip(suit, 2.0f * kCardCentre - at, 11), kCardCentre), colour);
    else
      c.fill(pip(suit, at, 11), colour);
  }
}

// The crown or cap over a court card's letter: a jack's flat cap, a queen's
// crown with pearls on its points, a king's tall pointed crown.
Shape courtHeadwear(int rank, vec2 c) {
  // All offsets are from `c`. The band drawCourt adds starts 4 below it, so the queen's crown,
  // ending at 4, meets the band and the king's, ending at 5, runs into it.
  if (rank == 11)
    return unite(roundedRect(c + vec2(-7, -3), c + vec2(7, 3), 2.5f),
                 segment(c + vec2(3, -3), c + vec2(9, -8), 1.6f));
  if (rank == 12)
    return uniteAll({polygon({c + vec2(-8, 4), c + vec2(-8, -2), c + vec2(-4, 1), c + vec2(0, -4),
                              c + vec2(4, 1), c + vec2(8, -2), c + vec2(8, 4)}),
                     disc(c + vec2(-8, -3), 1.6f), disc(c + vec2(0, -5), 1.6f),
                     disc(c + vec2(8, -3), 1.6f)});
  return polygon({c + vec2(-9, 5), c + vec2(-9, -5), c + vec2(-4.5f, 0), c + vec2(0, -7),
                  c + vec2(4.5f, 0), c + vec2(9, -5), c + vec2(9, 5)});
}

// Darkens the colour and keeps its alpha.
vec4 shade(vec4 colour) {
  return {colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f, colour.a};
}

void drawCourt(Canvas& c, int suit, int rank) {
  const vec4 colour = suitColour(suit);
  // The panel starts at 14 to leave the left strip to the index, which is centred on 8.
  const vec2 lo(14, 13), hi(46, 71);
  const vec4 wash =
      suit == 1 || suit == 2 ? vec4(0.99f, 0.91f, 0.89f, 1) : vec4(0.9f, 0.92f, 0.97f, 1);
  c.fill(roundedRect(lo, hi, 2.5f), wash);
  c.fill(roundedRectOutline(lo, hi, 2.5f, 1.3f), colour);
  c.fill(roundedRectOutline(lo + 2.5f, hi - 2.5f, 1.5f, 0.8f), kCardGold);
  const vec2 head(30, 25);
  c.fill(courtHeadwear(rank, head), kCardGold);
  c.fill(roundedRectOutline(head + vec2(-9.5f, 4), head + vec2(9.5f, 6.5f), 1, 0.9f),
         shade(colour));
  // The pieces are stacked without touching: the band ends at 31.5, the letter runs from about 34
  // to 56 with its stroke, and the suit from 58 to 67.
  c.fill(rankGlyph(rank, {30, 45}, 19, 3), colour);
  c.fill(pip(suit, {30, 62.5f}, 9), colour);
}

void drawFace(Canvas& c, int suit, int rank) {
  // The blank covers the whole card, so it must be painted before anything else.
  drawBlank(c);
  drawIndices(c, suit, rank);
  if (rank > 10)
    drawCourt(c, suit, rank);
  else
    drawPips(c, suit, rank);
}

void drawBack(Canvas& c) {
  drawBlank(c);
  const vec4 red(0.62f, 0.09f, 0.14f, 1);
  const Shape field = roundedRect(vec2(4), kCardSpriteSize - 4.0f, 3);
  c.fill(field, red);
  // A lattice of light lines, 6 units apart on both diagonals.
  const auto lattice = [](vec2 p) {
    // Gives 3 where `v` is a multiple of 6, falling to 0 midway between, so the larger of the two
    // directions marks the nearer line.
    const auto line = [](float v) { return std::abs(v / 6 - std::floor(v / 6) - 0.5f) * 6; };
    const float d = std::max(line(p.x + p.y), line(p.x - p.y));
    // Only values above 2.2 show, a band 0.8 to each side of a line. On the line itself this is (3
    // - 2.2) x 0.55 = 0.44, the strongest the lattice gets.
    return std::clamp(d - 2.2f, 0.0f, 1.0f) * 0.55f;
  };
  c.fill(field, vec4(1, 0.86f, 0.86f, 1), lattice);
  c.fill(roundedRectOutline(vec2(6.5f), kCardSpriteSize - 6.5f, 2, 1), vec4(1, 0.93f, 0.9f, 1));
  c.fill(diamondPip(kCardCentre, 20), vec4(1, 0.93f, 0.9f, 1));
  // The smaller red diamond leaves the light one as an outline.
  c.fill(diamondPip(kCardCentre, 14), red);
}

std::string cardName(int suit, int rank) {
  std::string name = "card_";
  name += kSuitLetters[static_cast<std::size_t>(suit)];
  // Ranks always take two digits: suit 0 with rank 1 is "card_c01", suit 3 with rank 13 is
  // "card_s13".
  if (rank < 10) name += '0';
  return name + std::to_string(rank);
}

// --- the table

// The chip colours, smallest denomination first.
constexpr std::array<vec3, 8> kChipColours = {{{0.92f, 0.92f, 0.9f},
                                               {0.78f, 0.12f, 0.14f},
                                               {0.12f, 0.55f, 0.25f},
                                               {0.14f, 0.14f, 0.16f},
                                               {0.46f, 0.2f, 0.62f},
                                               {0.9f, 0.72f, 0.12f},
                                               {0.92f, 0.45f, 0.1f},
                                               {0.12f, 0.36f, 0.78f}}};

// A chip seen from the front and above: its top an ellipse, its rim a band
// with light notches; stacked 8 units apart the rims show one under another.
void drawChip(Canvas& c, vec3 colour) {
  const vec4 face(colour, 1);
  const vec4 rim(colour * 0.72f, 1);
  // Only the near-white first chip is long enough as a vector (about 1.58) to get red notches; the
  // gold one, next at about 1.16, keeps light ones.
  const vec4 notch = glm::length(colour) > 1.4f ? vec4(0.75f, 0.2f, 0.2f, 1) : vec4(0.97f);
  // The rim is the top's ellipse moved 8 units down, with a box filling the gap between their
  // widest points.
  c.fill(uniteAll({ellipse({20, 19}, {19, 9.5f}), roundedRect({1, 11}, {39, 19}, 0)}), rim);
  for (float x : {6.0f, 16.0f, 24.0f, 34.0f})
    c.fill(roundedRect({x - 2, 14.5f + std::abs(x - 20) * 0.2f},
                       {x + 2, 24.5f - std::abs(x - 20) * 0.12f}, 0.6f),
           notch);
  // Painted after the notches to trim them: the one at 16 starts at 15.3, but the top reaches down
  // to about 20.3 there.
  c.fill(ellipse({20, 11}, {19, 9.5f}), face);
  for (int i = 0; i < 6; ++i) {
    const float a = i * kPi / 3 + kPi / 6;
    // Halving y matches the top, which is half as high as it is wide, so the six marks follow its
    // edge.
    const vec2 d(std::cos(a), std::sin(a) * 0.5f);
    c.fill(segment(vec2(20, 11) + d * 14.5f, vec2(20, 11) + d * 17.5f, 2.6f, Cap::Butt), notch);
  }
  // Lifts dark colours and hardly touches light ones: 0.12 becomes 0.21, 0.92 becomes 0.91.
  c.fill(ellipse({20, 11}, {11, 5.6f}), vec4(colour * 0.88f + 0.1f, 1));
}

void drawAvatar(Canvas& c) {
  const vec2 centre(32, 32);
  c.fill(disc(centre, 31.5f), vec4(0.85f, 0.86f, 0.88f, 1));
  c.fill(disc(centre, 29.5f), vec4(0.24f, 0.29f, 0.36f, 1));
  const Shape person = unite(disc({32, 25}, 9.5f), ellipse({32, 52}, {18, 14}));
  // The inner subtraction leaves everything between radius 29.5 and 60, and taking that from the
  // person clips the shoulders, which reach down to 66, to the badge. The 60 only has to exceed
  // the person's farthest point.
  c.fill(subtract(person, subtract(disc({32, 32}, 60), disc(centre, 29.5f))),
         vec4(0.78f, 0.82f, 0.87f, 1));
}

void drawDriverGlow(Canvas& c, vec4 colour) {
  const vec2 centre(40, 40);
  // The glow goes under the sharp ring, which ends at 35.75 and leaves about 4 units of the box
  // for it to fade in.
  c.shadow(ring(centre, 34, 4), 4, vec4(vec3(colour), 0.6f));
  c.fill(ring(centre, 34, 3.5f), colour);
}

void addTable(std::vector<SpriteRecipe>& list) {
  const vec3 rail(0.36f, 0.2f, 0.1f);
  list.push_back(
      {"table_felt",
       {96, 96},
       {40, 40, 40, 40},
       [rail](Canvas& c) {
         // Each inset and its radius add up to 40 (8 + 32, 14 + 26), so all the corners share a
         // centre and end at the 40-unit border; the stretched middle holds straight edges only.
         c.fill(roundedRect(vec2(0), vec2(96), 40), vec4(rail, 1));
         c.fill(roundedRectOutline(vec2(2), vec2(94), 38, 1.5f), vec4(0.55f, 0.34f, 0.18f, 1));
         c.fill(roundedRect(vec2(8), vec2(88), 32), vec4(0.1f, 0.43f, 0.27f, 1));
         c.fill(roundedRectOutline(vec2(14), vec2(82), 26, 1.2f), vec4(0.85f, 0.76f, 0.45f, 0.7f));
       },
       rail});
  // White and tinted by the scene: a bet spot's line, the tray's slots, a result disc.
  list.push_back({"table_spot", {48, 48}, {14, 14, 14, 14}, [](Canvas& c) {
                    c.fill(roundedRect(vec2(1), vec2(47), 10), vec4(1, 1, 1, 0.14f));
                    c.fill(roundedRectOutline(vec2(1), vec2(47), 10, 2.5f), vec4(1));
                  }});
  list.push_back({"table_tray_slot", {48, 48}, {14, 14, 14, 14}, [](Canvas& c) {
                    // A translucent black, which darkens whatever lies under the slot.
                    c.fill(roundedRect(vec2(1), vec2(47), 10), vec4(0, 0, 0, 0.35f));
                  }});
  list.push_back(
      {"table_score", {40, 40}, {}, [](Canvas& c) { c.fill(disc(vec2(20), 19.5f), vec4(1)); }});
  // The number in the name is the place in kChipColours, so reordering the colours changes which
  // chip a name shows.
  for (std::size_t i = 0; i < kChipColours.size(); ++i)
    list.push_back(
        {"table_chip_" + std::to_string(i), {40, 30}, {}, [colour = kChipColours[i]](Canvas& c) {
           drawChip(c, colour);
         }});
  list.push_back({"table_avatar", {64, 64}, {}, drawAvatar});
  list.push_back({"Effect_player_slot_red", {80, 80}, {}, [](Canvas& c) {
                    drawDriverGlow(c, vec4(0.93f, 0.16f, 0.14f, 1));
                  }});
  list.push_back({"Effect_player_slot_yellow", {80, 80}, {}, [](Canvas& c) {
                    drawDriverGlow(c, vec4(0.98f, 0.8f, 0.1f, 1));
                  }});
}

}  // namespace

// Adds the 52 faces, suit by suit, then the back and the table's pieces.
void addTableArt(std::vector<SpriteRecipe>& list) {
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      list.push_back({cardName(suit, rank), kCardSpriteSize, {}, [suit, rank](Canvas& c) {
                        // Suit and rank are captured by value because the loop variables are gone
                        // by the time a face is drawn.
                        drawFace(c, suit, rank);
                      }});
  list.push_back({"card_back", kCardSpriteSize, {}, drawBack});
  addTable(list);
}

}  // namespace art
