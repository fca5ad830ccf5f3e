#include "art/ControlArt.h"

#include <cmath>
#include <functional>
#include <string>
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

}  // namespace

void addControlArt(std::vector<SpriteRecipe>& list) {
  const auto add = [&list](std::string name, vec2 size, SpriteBorder border,
                           std::function<void(Canvas&)> draw, glm::vec3 matte = glm::vec3(1)) {
    list.push_back({std::move(name), size, border, std::move(draw), matte});
  };
  const SpriteBorder none{};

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
}

}  // namespace art
