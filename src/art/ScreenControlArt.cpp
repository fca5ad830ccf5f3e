#include "art/ScreenControlArt.h"

#include <algorithm>
#include <functional>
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

}  // namespace

void addScreenControlArt(std::vector<SpriteRecipe>& list) {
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

}  // namespace art
