// A clip only masks: inside it, a draw cut by a clip shows the very pixels
// the uncut draw shows, for every kind of draw the software renderer has its
// own path for, also where the frame's edge cuts the draw. Frames drawn again
// in parts (engine::RetainedRenderer) cut every draw to the parts, and must
// come out as the whole frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectF;
using engine::RectI;
using platform::SdlRenderer;

// Draws each entry of a table twice, uncut on one headless renderer and cut by a clip on the
// other, and counts the pixels inside the clip whose colours differ. Both renderers get their own
// texture from the same generated picture and start every frame from the same background, so the
// clip is the one thing that can make the captures differ. The clips have to lie within this frame
// size, because the comparison reads the captured pixels by the clip's own coordinates.
constexpr int kW = 80, kH = 60;

// Gives neighbouring texels different colours, so that a sample taken one texel off changes the
// result. Alpha is 120 on rows 0, 3, 6 and 255 on the others, which mixes blended and opaque rows.
// With w = 12, clearCorners empties six texels at each top corner: x + y < 3 on the left and x - y
// > 8 on the right.
Image texels(int w, int h, bool clearCorners) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
      p[1] = static_cast<std::uint8_t>((x * 5 + y * 53) % 256);
      p[2] = static_cast<std::uint8_t>(90 + x * 3);
      const bool corner = clearCorners && (x + y < 3 || x - y > w - 4);
      p[3] = corner ? 0 : static_cast<std::uint8_t>(y % 3 ? 255 : 120);
    }
  return image;
}

// A null clip means the uncut draw; the texture id must be the one made by the renderer passed
// with it.
struct Draw {
  const char* name;
  std::function<void(SdlRenderer&, engine::TextureId, const RectI*)> draw;
};

TEST(ClipMasks, ACutDrawShowsInsideTheClipWhatTheWholeDrawShows) {
  std::string error;
  auto whole = SdlRenderer::headless(kW, kH, &error);
  auto cut = SdlRenderer::headless(kW, kH, &error);
  ASSERT_TRUE(whole && cut) << error;
  const engine::TextureId tw = whole->createTexture(texels(12, 9, true));
  const engine::TextureId tc = cut->createTexture(texels(12, 9, true));
  const Color tint{1, 0.6f, 0.8f, 0.9f}, plain{1, 1, 1, 1};
  const std::vector<Draw> draws = {
      {"one to one", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.draw(t, {}, {10, 8, 12, 9}, plain, c);
       }},
      {"tinted", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.draw(t, {}, {10, 8, 12, 9}, tint, c);
       }},
      {"scaled", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.draw(t, {}, {5, 4, 50, 37}, tint, c);
       }},
      {"scaled past the left edge", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.draw(t, {}, {-17, 10, 45, 31}, plain, c);
       }},
      {"a part stretched one way", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.draw(t, {4, 0, 2, 9}, {8, 30, 60, 9}, plain, c);
       }},
      {"a part stretched both ways", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.draw(t, {3, 3, 5, 3}, {12, 12, 40, 30}, tint, c);
       }},
      {"turned", [&](SdlRenderer& r, engine::TextureId t, const RectI* c) {
         r.drawRotated(t, {}, {30, 20, 24, 18}, 30, tint, c);
       }},
      {"fills", [&](SdlRenderer& r, engine::TextureId, const RectI* c) {
         r.fill({3.5f, 2, 40, 30}, {0.2f, 0.4f, 0.9f, 0.6f}, c);
         r.fill({20, 15, 50, 40}, {0.9f, 0.1f, 0.1f, 1}, c);
       }},
  };
  // Some pairs do not meet: the one to one draw covers x 10 to 21 and y 8 to 16, so the clip
  // starting at x = 25 must show bare background in both frames.
  const std::vector<RectI> clips = {{0, 0, 20, 60}, {7, 9, 13, 11}, {25, 5, 40, 40}, {0, 30, 80, 3}};
  for (const Draw& d : draws)
    for (const RectI& clip : clips) {
      whole->beginFrame({0.3f, 0.3f, 0.3f, 1});
      d.draw(*whole, tw, nullptr);
      whole->endFrame();
      const Image a = whole->capture();
      cut->beginFrame({0.3f, 0.3f, 0.3f, 1});
      d.draw(*cut, tc, &clip);
      cut->endFrame();
      const Image b = cut->capture();
      int differing = 0;
      // Pixels outside the clip are not compared, nor is the fourth byte, alpha.
      for (int y = clip.y; y < clip.y + clip.h; ++y)
        for (int x = clip.x; x < clip.x + clip.w; ++x)
          if (!std::equal(a.pixel(x, y), a.pixel(x, y) + 3, b.pixel(x, y))) ++differing;
      EXPECT_EQ(differing, 0) << d.name << " cut to " << clip.x << "," << clip.y << " " << clip.w
                              << "x" << clip.h;
    }
}

}  // namespace
