#include "art/MainMenuArt.h"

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

}  // namespace

void addMainMenuArt(std::vector<SpriteRecipe>& list) {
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

}  // namespace art
