// The SDL renderer, drawn headless into memory: where fills and textures
// land, how tint, alpha and clipping change them, and that a window draws the
// same frame.

#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/ScopedEnv.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectF;
using engine::RectI;
using platform::SdlRenderer;
using Rgb = std::array<int, 3>;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

Rgb at(const Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2]};
}

// Within a step or two of rounding: SDL blends in integers.
::testing::AssertionResult near(const Rgb& actual, const Rgb& expected, int tolerance = 2) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
             << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
  return ::testing::AssertionSuccess();
}

Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Image image(w, h);
  image.fill(r, g, b, a);
  return image;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    renderer = SdlRenderer::headless(64, 48, &error);
    ASSERT_NE(renderer, nullptr) << error;
  }

  Image frame(const std::function<void(SdlRenderer&)>& draw, const Color& clear = kBlack) {
    renderer->beginFrame(clear);
    draw(*renderer);
    renderer->endFrame();
    return renderer->capture();
  }

  // A frame drawn twice, through SDL's blits and through the renderer's own,
  // over `under` stretched across the frame: the pixels that differ between
  // the two, and those the own frame shows over `background`.
  std::pair<int, int> ownAgainstSdl(engine::TextureId under, const Image& background,
                                    const std::function<void(SdlRenderer&)>& draw) {
    Image drawn[2];
    for (const bool own : {false, true}) {
      renderer->setOwnBlits(own);
      drawn[own] = frame([&](SdlRenderer& r) {
        r.draw(under, {}, {0, 0, 64, 48}, kWhite, nullptr);
        draw(r);
      });
    }
    int wrong = 0, shown = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        wrong += at(drawn[0], x, y) != at(drawn[1], x, y);
        shown += at(drawn[1], x, y) != at(background, x, y);
      }
    return {wrong, shown};
  }

  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, CaptureIsTheWholeOpaqueFrame) {
  EXPECT_EQ(renderer->width(), 64);
  EXPECT_EQ(renderer->height(), 48);
  const Image image = frame(
      [](SdlRenderer& r) {
        r.fill({0, 0, 16, 16}, {1, 1, 1, 0.25f}, nullptr);
      },
      Color{0.2f, 0.4f, 0.6f, 0});
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  ASSERT_EQ(image.rgba.size(), 64u * 48 * 4);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(image.alpha(x, y), 255) << x << "," << y;
  // The clear colour's alpha is ignored: the frame is opaque.
  EXPECT_TRUE(near(at(image, 40, 40), {51, 102, 153}));
}

TEST_F(SdlRendererTest, FillAndTintedTextureLandOnTheirPixels) {
  const engine::TextureId texture = renderer->createTexture(solid(8, 8, 200, 100, 50, 255));
  ASSERT_NE(texture, 0);
  const Image image = frame([&](SdlRenderer& r) {
    r.fill({4, 4, 10, 10}, {1, 0, 0, 1}, nullptr);
    r.draw(texture, {}, {30, 20, 8, 8}, {0.5f, 1, 1, 1}, nullptr);
  });
  EXPECT_TRUE(near(at(image, 4, 4), {255, 0, 0}));
  EXPECT_TRUE(near(at(image, 13, 13), {255, 0, 0}));
  EXPECT_TRUE(near(at(image, 14, 14), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 3, 4), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 30, 20), {100, 100, 50}));
  EXPECT_TRUE(near(at(image, 37, 27), {100, 100, 50}));
  EXPECT_TRUE(near(at(image, 38, 27), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 29, 20), {0, 0, 0}));
}

// Every texel keeps its own colour, whatever the row's length and the
// image's size: rows are converted several texels at a time and the rest one
// by one, a big image in bands on several threads.
TEST_F(SdlRendererTest, EveryTexelKeepsItsColourWhateverTheSize) {
  const std::pair<int, int> sizes[] = {{1, 2}, {3, 2}, {4, 2}, {7, 2}, {9, 2}, {13, 2}, {700, 400}};
  const auto colour = [](int x, int y) {
    return Rgb{(10 + 17 * x + y) % 256, (200 + 13 * x + 40 * y) % 256,
               (90 + 11 * x + 50 * y) % 256};
  };
  for (const auto& [width, height] : sizes) {
    Image texels(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Rgb c = colour(x, y);
        std::uint8_t* p = texels.pixel(x, y);
        for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(c[i]);
        p[3] = 255;
      }
    const engine::TextureId texture = renderer->createTexture(texels);
    int wrong = 0;
    // Seen a frame's worth at a time.
    for (int y0 = 0; y0 < height; y0 += 48)
      for (int x0 = 0; x0 < width; x0 += 64) {
        const int w = std::min(64, width - x0), h = std::min(48, height - y0);
        const Image image = frame([&](SdlRenderer& r) {
          r.draw(texture,
                 {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                  static_cast<float>(h)},
                 {0, 0, static_cast<float>(w), static_cast<float>(h)}, kWhite, nullptr);
        });
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) wrong += at(image, x, y) != colour(x0 + x, y0 + y);
      }
    EXPECT_EQ(wrong, 0) << "in an image of " << width << "x" << height;
  }
}

TEST_F(SdlRendererTest, SourceRectanglePicksTexels) {
  // Left half red, right half blue.
  Image atlas(16, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = atlas.pixel(x, y);
      p[0] = x < 8 ? 255 : 0;
      p[2] = x < 8 ? 0 : 255;
      p[3] = 255;
    }
  const engine::TextureId texture = renderer->createTexture(atlas);
  const Image image = frame([&](SdlRenderer& r) {
    r.draw(texture, {8, 0, 8, 8}, {0, 0, 8, 8}, kWhite, nullptr);
    r.draw(texture, {}, {20, 0, 16, 8}, kWhite, nullptr);
  });
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(near(at(image, x, 4), {0, 0, 255})) << x;
  EXPECT_TRUE(near(at(image, 20, 4), {255, 0, 0}));
  EXPECT_TRUE(near(at(image, 35, 4), {0, 0, 255}));
}

TEST_F(SdlRendererTest, ScaledTextureIsFilteredLinearly) {
  // A black and a white texel stretched over 32 pixels: nearest sampling
  // would leave only the two, linear gives a ramp between them.
  Image pair(2, 1);
  pair.fill(0, 0, 0, 255);
  pair.pixel(1, 0)[0] = pair.pixel(1, 0)[1] = pair.pixel(1, 0)[2] = 255;
  const engine::TextureId texture = renderer->createTexture(pair);
  const Image image = frame([&](SdlRenderer& r) {
    r.draw(texture, {}, {0, 0, 32, 4}, kWhite, nullptr);
  });
  EXPECT_TRUE(near(at(image, 0, 2), {0, 0, 0}, 40));
  EXPECT_TRUE(near(at(image, 31, 2), {255, 255, 255}, 40));
  const int middle = at(image, 16, 2)[0];
  EXPECT_GT(middle, 60);
  EXPECT_LT(middle, 195);
}

struct BlendCase {
  const char* name;
  Image texture;  // empty: a fill instead
  Color color;    // the fill's colour, or the texture's tint
  Rgb expected;   // over white
};

TEST_F(SdlRendererTest, AlphaBlendsOverWhatIsThere) {
  const BlendCase cases[] = {
      {"half-alpha fill", {}, {0, 0, 0, 0.5f}, {128, 128, 128}},
      {"half-alpha texels", solid(4, 4, 0, 0, 0, 128), kWhite, {127, 127, 127}},
      {"half-alpha tint", solid(4, 4, 0, 0, 255, 255), {1, 1, 1, 0.5f}, {128, 128, 255}},
      {"alpha multiplies", solid(4, 4, 0, 0, 0, 128), {1, 1, 1, 0.5f}, {191, 191, 191}},
      {"transparent texels keep their colour out",
       solid(4, 4, 255, 0, 0, 0),
       kWhite,
       {255, 255, 255}},
  };
  for (const BlendCase& c : cases) {
    const engine::TextureId texture = c.texture.empty() ? 0 : renderer->createTexture(c.texture);
    const Image image = frame(
        [&](SdlRenderer& r) {
          if (texture)
            r.draw(texture, {}, {10, 10, 4, 4}, c.color, nullptr);
          else
            r.fill({10, 10, 4, 4}, c.color, nullptr);
        },
        kWhite);
    EXPECT_TRUE(near(at(image, 11, 11), c.expected, 3)) << c.name;
    renderer->destroyTexture(texture);
  }
}

TEST_F(SdlRendererTest, ClipHidesWhatLiesOutside) {
  const engine::TextureId texture = renderer->createTexture(solid(4, 4, 0, 255, 0, 255));
  const RectI clip{10, 10, 5, 5};
  const RectI empty{10, 10, 0, 5};
  const Image image = frame([&](SdlRenderer& r) {
    r.fill({0, 0, 64, 24}, {1, 0, 0, 1}, &clip);
    r.draw(texture, {}, {12, 12, 40, 30}, kWhite, &clip);
    r.fill({0, 40, 64, 8}, {0, 0, 1, 1}, &empty);
    // No clip after a clipped draw: the whole frame again.
    r.fill({60, 0, 4, 4}, {1, 1, 1, 1}, nullptr);
  });
  EXPECT_TRUE(near(at(image, 10, 10), {255, 0, 0}));
  EXPECT_TRUE(near(at(image, 14, 11), {255, 0, 0}));
  EXPECT_TRUE(near(at(image, 12, 12), {0, 255, 0})) << "a sliver of a magnified texel";
  EXPECT_TRUE(near(at(image, 14, 14), {0, 255, 0}));
  EXPECT_TRUE(near(at(image, 9, 10), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 15, 10), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 20, 20), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 12, 44), {0, 0, 0}));
  EXPECT_TRUE(near(at(image, 62, 2), {255, 255, 255}));
}

// Clipping only hides: inside the clip every pixel is what the unclipped
// frame has there, whatever the scale, and texels do not shift.
TEST_F(SdlRendererTest, ClippedDrawsMatchUnclippedOnesInsideTheClip) {
  Image checker(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = checker.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(60 * x);
      p[1] = static_cast<std::uint8_t>(120 * y);
      p[2] = (x + y) % 2 ? 255 : 0;
      p[3] = (x + y) % 3 ? 255 : 160;
    }
  const engine::TextureId texture = renderer->createTexture(checker);
  auto scene = [&](const RectI* clip) {
    return frame(
        [&](SdlRenderer& r) {
          r.draw(texture, {}, {3, 2, 40, 30}, {1, 0.8f, 1, 0.9f}, clip);  // magnified
          r.draw(texture, {}, {30, 25, 26, 17}, kWhite, clip);            // second cut draw
          r.draw(texture, {1, 1, 2, 2}, {44, 4, 16, 16}, kWhite, clip);
          r.draw(texture, {}, {50, 30, 2, 2}, kWhite, clip);  // minified
        },
        Color{0.3f, 0.3f, 0.3f, 1});
  };
  const Image whole = scene(nullptr);
  const RectI clips[] = {{10, 10, 5, 5}, {0, 0, 20, 48},     {21, 7, 30, 31},
                         {0, 0, 64, 48}, {-5, -5, 200, 200}, {60, 45, 40, 40}};
  for (const RectI& clip : clips) {
    const Image cut = scene(&clip);
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const bool inside =
            x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
        if (!near(at(cut, x, y), inside ? at(whole, x, y) : Rgb{77, 77, 77}, 0)) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "clip " << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h;
  }
}

TEST_F(SdlRendererTest, EachFrameStartsFromItsClearColour) {
  frame([](SdlRenderer& r) { r.fill({0, 0, 64, 48}, {1, 0, 0, 1}, nullptr); });
  const Image image = frame([](SdlRenderer&) {}, Color{0, 0, 1, 1});
  EXPECT_TRUE(near(at(image, 32, 24), {0, 0, 255}));
}

TEST_F(SdlRendererTest, BadTexturesAndDestroyedOnesDrawNothing) {
  Image shortData(4, 4);
  shortData.rgba.pop_back();
  EXPECT_EQ(renderer->createTexture(Image{}), 0);
  EXPECT_EQ(renderer->createTexture(shortData), 0);
  EXPECT_EQ(renderer->textureCount(), 0);

  const engine::TextureId first = renderer->createTexture(solid(2, 2, 255, 255, 255, 255));
  renderer->destroyTexture(first);
  const engine::TextureId second = renderer->createTexture(solid(2, 2, 255, 0, 0, 255));
  EXPECT_NE(first, second) << "a stale id must not reach a newer texture";
  const Image image = frame([&](SdlRenderer& r) {
    r.draw(first, {}, {0, 0, 8, 8}, kWhite, nullptr);
    r.draw(12345, {}, {0, 0, 8, 8}, kWhite, nullptr);
  });
  EXPECT_TRUE(near(at(image, 4, 4), {0, 0, 0}));
  renderer->destroyTexture(second);
  renderer->destroyTexture(second);
  EXPECT_EQ(renderer->textureCount(), 0);
}

// A grid of opaque lines on clear texels is drawn 1:1 as fills of its lines:
// every pixel as the blended copy gives it (an alpha of 0.999 is SDL's 255
// and keeps the copy), whole or clipped, wherever it lands; and so is one
// with a translucent texel on a line, which has to be blended.
TEST_F(SdlRendererTest, AGridDrawnAsItsLinesIsTheCopyPixelForPixel) {
  Image grid(80, 60);
  grid.fill(0, 0, 0, 0);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      std::uint8_t* p = grid.pixel(x, y);
      const bool line = x % 7 == 0 || y % 9 == 0 || (x > 50 && y > 40);
      if (!line) continue;
      p[0] = x < 30 ? 200 : 90;  // two colours, one run ending where the other starts
      p[1] = 120;
      p[2] = static_cast<std::uint8_t>(y > 20 ? 40 : 250);
      p[3] = 255;
    }
  Image blended = grid;
  blended.pixel(14, 43)[3] = 128;  // in a row like the ones above it
  const engine::TextureId textures[] = {renderer->createTexture(grid),
                                        renderer->createTexture(blended)};
  const RectI clips[] = {{0, 0, 64, 48}, {10, 5, 23, 17}, {40, 30, 30, 30}};
  for (const engine::TextureId texture : textures)
    for (const RectI& clip : clips)
      for (const RectF& dest :
           {RectF{2, 3, 80, 60}, RectF{-20, 20, 80, 60}, RectF{2.6f, 3.4f, 80.7f, 60.2f}}) {
        const Color reference{1, 1, 1, 0.999f};
        const Image fills = frame([&](SdlRenderer& r) { r.draw(texture, {}, dest, kWhite, &clip); },
                                  {0.2f, 0, 0, 1});
        const Image copy = frame(
            [&](SdlRenderer& r) { r.draw(texture, {}, dest, reference, &clip); }, {0.2f, 0, 0, 1});
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
          for (int x = 0; x < 64; ++x)
            if (at(fills, x, y) != at(copy, x, y)) ++wrong;
        EXPECT_EQ(wrong, 0) << "at " << dest.x << "," << dest.y << " clip " << clip.x << ","
                            << clip.y;
      }
}

// Whether a part needs blending, or shows at all, is decided per part: an
// opaque part is copied, a part of clear texels left out. A lone translucent
// texel in an opaque part still blends, a lone opaque one among clear texels
// still shows, over more parts than are looked at one by one and again once
// a table of the whole texture answers.
TEST_F(SdlRendererTest, EachPartOfATextureBlendsOrShowsAsItsTexelsAsk) {
  Image texels(48, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      std::uint8_t* p = texels.pixel(x, y);
      const std::array<std::uint8_t, 4> texel =
          x < 16   ? std::array<std::uint8_t, 4>{200, 100, 50, 255}
          : x < 32 ? std::array<std::uint8_t, 4>{0, 0, 0, 0}
                   : std::array<std::uint8_t, 4>{240, 240, 240, 128};
      std::copy(texel.begin(), texel.end(), p);
    }
  texels.pixel(9, 13)[3] = 128;
  const std::uint8_t lone[4] = {30, 220, 90, 255};
  std::copy(lone, lone + 4, texels.pixel(27, 2));
  const engine::TextureId texture = renderer->createTexture(texels);
  std::vector<RectI> parts;
  for (int y : {0, 8})
    for (int w : {4, 8})
      for (int x = 0; x + w <= 48; x += 4) parts.push_back({x, y, w, 8});
  ASSERT_GT(parts.size(), 40u);
  for (int pass = 0; pass < 2; ++pass)
    for (const RectI& part : parts) {
      const RectF area{static_cast<float>(part.x), static_cast<float>(part.y),
                       static_cast<float>(part.w), static_cast<float>(part.h)};
      const Image drawn =
          frame([&](SdlRenderer& r) { r.draw(texture, area, area, kWhite, nullptr); });
      for (int y = part.y; y < part.y + part.h; ++y)
        for (int x = part.x; x < part.x + part.w; ++x) {
          const std::uint8_t* t = texels.pixel(x, y);
          const Rgb over{t[0] * t[3] / 255, t[1] * t[3] / 255, t[2] * t[3] / 255};  // on black
          EXPECT_TRUE(near(at(drawn, x, y), over))
              << "texel " << x << "," << y << " of part " << part.x << "," << part.y << " "
              << part.w << " wide, pass " << pass;
        }
    }
}

// Copies drawn by hand give SDL's own pixels: random texels of every alpha,
// tinted in colour and alpha or untinted, over a background that varies,
// whole, cut by a clip or by the frame's edges, and from a part of the
// texture; stretched one way, texels that do not change that way (a frame's
// edges) and ones that do.
TEST_F(SdlRendererTest, HandDrawnCopiesAreSdlsPixelForPixel) {
  Image texels(20, 16), background(64, 48), edge(6, 10), side(10, 6), everyAlpha(32, 16);
  std::uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 24; };
  for (std::size_t i = 0; i < texels.rgba.size(); ++i) texels.rgba[i] = next();
  for (int y = 0; y < 16; ++y)  // rows of clear and opaque texels too
    for (int x = 0; x < 20; ++x)
      if (y % 5 == 0) texels.pixel(x, y)[3] = x < 10 ? 0 : 255;
  for (std::size_t i = 0; i < everyAlpha.rgba.size(); ++i)
    everyAlpha.rgba[i] = i % 4 == 3 ? static_cast<std::uint8_t>(i / 4 + 7) : next();
  for (int x = 0; x < 32; ++x) {  // short and long runs of clear and opaque texels in rows
    if (x >= 10 && x < 14) everyAlpha.pixel(x, 3)[3] = 0;
    if (x >= 5 && x < 25) everyAlpha.pixel(x, 4)[3] = 255;
    if (x >= 8 && x < 12) everyAlpha.pixel(x, 5)[3] = 255;
  }
  for (std::size_t i = 0; i < background.rgba.size(); ++i)
    background.rgba[i] = i % 4 == 3 ? 255 : next();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 6; ++x)
      for (int i = 0; i < 4; ++i) {
        edge.pixel(x, y)[i] = static_cast<std::uint8_t>(y * 29 + i * 61);
        side.pixel(y, x)[i] = static_cast<std::uint8_t>(y * 23 + i * 67);
      }
  const engine::TextureId textures[] = {
      renderer->createTexture(texels), renderer->createTexture(edge), renderer->createTexture(side),
      renderer->createTexture(everyAlpha)};
  const engine::TextureId under = renderer->createTexture(background);
  // A texture keeps its own texels: hand copies reading the image would differ.
  for (Image* image : {&texels, &edge, &side, &everyAlpha})
    std::fill(image->rgba.begin(), image->rgba.end(), 0);
  struct Case {
    int texture;
    Color tint;
    RectF source, dest;
    bool clipped;
  };
  const RectI clip{7, 5, 30, 20};
  const Case cases[] = {
      {0, {1, 0, 0, 1}, {}, {3, 4, 20, 16}, false},
      {0, {0, 0.6f, 1, 1}, {}, {30, 20, 20, 16}, true},
      {0, {1, 1, 1, 0.5f}, {}, {-5, -3, 20, 16}, false},
      {0, {0.2f, 0.4f, 0.9f, 0.3f}, {}, {54, 40, 20, 16}, false},
      {0, {1, 0.67f, 0.06f, 1}, {4, 3, 9, 7}, {10, 8, 9, 7}, true},
      {0, {0, 0, 1, 0.01f}, {}, {20, 10, 20, 16}, false},
      {0, kWhite, {}, {3, 4, 45, 16}, false},
      {1, kWhite, {}, {3, 4, 37, 10}, false},
      {1, {1, 0, 0, 0.7f}, {1, 2, 3, 5}, {-9, 20, 40, 5}, true},
      {1, kWhite, {}, {-600, 30, 650, 10}, false},
      {2, kWhite, {}, {12, -4, 10, 33}, true},
      {2, {0.3f, 1, 1, 1}, {}, {50, 30, 10, 25}, false},
      {0, kWhite, {}, {3, 4, 20, 16}, false},
      {0, kWhite, {4, 3, 9, 7}, {30, 20, 9, 7}, true},
      {3, kWhite, {}, {5, 7, 32, 16}, false},
      {3, kWhite, {}, {20, 14, 32, 16}, true},
      {3, kWhite, {}, {-11, 38, 32, 16}, false},
      {3, kWhite, {6, 2, 17, 11}, {40, -3, 17, 11}, false},
      {2, kWhite, {}, {7, 9, 10, 6}, false},
      {2, {1, 0.5f, 0.2f, 0.8f}, {}, {40, 30, 10, 6}, false},
  };
  for (const Case& c : cases) {
    const auto [wrong, shown] = ownAgainstSdl(under, background, [&](SdlRenderer& r) {
      r.draw(textures[c.texture], c.source, c.dest, c.tint, c.clipped ? &clip : nullptr);
    });
    EXPECT_EQ(wrong, 0) << "tint " << c.tint.r << " " << c.tint.g << " " << c.tint.b << " "
                        << c.tint.a << " at " << c.dest.x << "," << c.dest.y;
    EXPECT_GT(shown, 0) << "nothing was drawn at " << c.dest.x << "," << c.dest.y;
  }
}

// Stretched copies, whose resampled texels the renderer keeps, give SDL's
// own pixels: shrunk and enlarged, tinted or not, translucent, inside a clip,
// drawn again at the same size and at another, a frame after the first.
TEST_F(SdlRendererTest, KeptStretchedCopiesAreSdlsPixelForPixel) {
  Image texels(18, 14), background(64, 48);
  std::uint32_t seed = 777;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 24; };
  for (std::size_t i = 0; i < texels.rgba.size(); ++i) texels.rgba[i] = next();
  for (std::size_t i = 0; i < background.rgba.size(); ++i)
    background.rgba[i] = i % 4 == 3 ? 255 : next();
  const engine::TextureId texture = renderer->createTexture(texels);
  const engine::TextureId opaque = renderer->createTexture(solid(3, 2, 10, 200, 90, 255));
  const engine::TextureId under = renderer->createTexture(background);
  struct Case {
    engine::TextureId texture;
    Color tint;
    RectF source, dest;
  };
  const RectI clip{4, 4, 56, 40};
  const Case cases[] = {
      {texture, kWhite, {}, {5, 6, 31, 23}},
      {texture, kWhite, {}, {5, 6, 31, 23}},  // drawn again: the kept texels
      {texture, {1, 0.3f, 0.1f, 1}, {}, {5, 6, 31, 23}},
      {texture, {0.2f, 0.9f, 1, 0.6f}, {2, 3, 9, 7}, {10.6f, 8.2f, 40.9f, 30.5f}},
      {texture, kWhite, {}, {20, 12, 11, 9}},  // shrunk
      {texture, {1, 1, 1, 0.4f}, {}, {6, 7, 50, 12}},
      {opaque, kWhite, {}, {8, 9, 13, 11}},
  };
  for (const Case& c : cases) {
    const auto [wrong, shown] = ownAgainstSdl(under, background, [&](SdlRenderer& r) {
      r.draw(c.texture, c.source, c.dest, c.tint, &clip);
    });
    EXPECT_EQ(wrong, 0) << "tint " << c.tint.r << " " << c.tint.g << " " << c.tint.b << " "
                        << c.tint.a << " at " << c.dest.x << "," << c.dest.y << " " << c.dest.w
                        << "x" << c.dest.h;
    EXPECT_GT(shown, 0) << "nothing was drawn at " << c.dest.x << "," << c.dest.y;
  }
}

// What later opaque fills cover is left out of a frame, and the frame is the
// one SDL draws when every draw lands as it comes: fills over fills, draws
// under them wholly or in part, fills clipped, a stretched texel that is a
// fill, translucent fills that hide nothing, a texture destroyed before the
// frame ends.
TEST(SdlRendererHeadless, DrawsCoveredByLaterFillsLeaveTheFrameAsItWas) {
  Image dots(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = dots.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 30), p[1] = static_cast<std::uint8_t>(y * 30);
      p[2] = 90, p[3] = static_cast<std::uint8_t>((x + y) * 15);
    }
  const RectI clip{5, 4, 55, 40};
  Image drawn[2];
  for (const bool own : {false, true}) {
    // Each in a frame of its own: nothing of the other shows through.
    std::string error;
    auto renderer = SdlRenderer::headless(64, 48, &error);
    ASSERT_NE(renderer, nullptr) << error;
    renderer->setOwnBlits(own);
    const engine::TextureId sprite = renderer->createTexture(dots);
    const engine::TextureId plain = renderer->createTexture(solid(2, 2, 200, 100, 50, 255));
    const engine::TextureId gone = renderer->createTexture(dots);
    renderer->beginFrame({0.1f, 0.2f, 0.3f, 1});
    renderer->fill({2, 2, 60, 44}, {0.9f, 0.9f, 0.8f, 1}, nullptr);
    renderer->draw(sprite, {}, {10, 10, 8, 8}, kWhite, nullptr);  // under a later fill
    renderer->draw(sprite, {}, {26, 20, 8, 8}, kWhite, nullptr);  // partly under one
    renderer->draw(gone, {}, {2, 38, 8, 8}, {1, 0, 0, 1}, nullptr);
    renderer->fill({0, 0, 30, 24}, {0, 0.5f, 0, 0.5f}, nullptr);  // hides nothing
    renderer->draw(plain, {}, {8, 8, 40, 30}, kWhite, nullptr);   // a stretched texel
    renderer->fill({20, 16, 40, 40}, {0.2f, 0.2f, 0.9f, 1}, &clip);
    renderer->draw(sprite, {}, {24, 24, 8, 8}, {1, 1, 1, 0.5f}, nullptr);
    renderer->destroyTexture(gone);
    renderer->endFrame();
    drawn[own] = renderer->capture();
    renderer->destroyTexture(sprite);
    renderer->destroyTexture(plain);
  }
  int wrong = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) wrong += at(drawn[0], x, y) != at(drawn[1], x, y);
  EXPECT_EQ(wrong, 0);
  EXPECT_NE(at(drawn[1], 5, 41), at(drawn[1], 12, 41)) << "the destroyed texture's draw";
}

// A picture wider than a texture may be is kept in tiles and drawn whole:
// at 8K the far corner shows its last texels, and a minified draw spans the
// seam.
TEST(SdlRendererHeadless, APictureWiderThanATextureDrawsWholeAt8K) {
  std::string error;
  auto renderer = SdlRenderer::headless(8192, 8192, &error);
  ASSERT_NE(renderer, nullptr) << error;
  Image wide = solid(17000, 4, 0, 255, 0, 255);
  for (int y = 0; y < 4; ++y) {
    std::uint8_t* p = wide.pixel(16999, y);
    p[0] = 0, p[1] = 0, p[2] = 255;
  }
  const engine::TextureId texture = renderer->createTexture(wide);
  ASSERT_NE(texture, 0);
  renderer->beginFrame(kBlack);
  renderer->draw(texture, {}, {8192 - 17000, 8188, 17000, 4}, kWhite, nullptr);
  renderer->draw(texture, {}, {0, 0, 8192, 4}, kWhite, nullptr);
  renderer->endFrame();
  const Image image = renderer->capture();
  EXPECT_TRUE(near(at(image, 8191, 8191), {0, 0, 255})) << "the far corner";
  EXPECT_TRUE(near(at(image, 8190, 8191), {0, 255, 0}));
  EXPECT_TRUE(near(at(image, 0, 8188), {0, 255, 0}));
  for (int x : {0, 4000, 7900, 8100}) EXPECT_TRUE(near(at(image, x, 1), {0, 255, 0})) << x;
}

TEST(SdlRendererHeadless, RefusesUnusableSizes) {
  for (const auto& [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
    std::string error;
    EXPECT_EQ(SdlRenderer::headless(w, h, &error), nullptr) << w << "x" << h;
    EXPECT_FALSE(error.empty());
  }
}

// The window's frame is the headless one: same drawing code, and capture()
// still has the frame after it was presented.
TEST(SdlRendererWindow, CapturesTheSameFrameAsHeadless) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  auto window = platform::SdlWindow::open("renderer test", 64, 48, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  auto onWindow = SdlRenderer::forWindow(*window, &error);
  ASSERT_NE(onWindow, nullptr) << error;
  if (onWindow->width() != 64 || onWindow->height() != 48)
    GTEST_SKIP() << "window output is " << onWindow->width() << "x" << onWindow->height();
  auto inMemory = SdlRenderer::headless(64, 48, &error);
  ASSERT_NE(inMemory, nullptr) << error;

  const RectI clip{0, 0, 40, 30};
  auto draw = [&](SdlRenderer& r) {
    const engine::TextureId t = r.createTexture(solid(6, 6, 250, 200, 10, 200));
    r.beginFrame({0.9f, 0.9f, 0.85f, 1});
    r.fill({5, 5, 50, 10}, {0.1f, 0.3f, 0.9f, 0.75f}, nullptr);
    r.draw(t, {}, {30, 20, 20, 20}, {1, 0.5f, 1, 0.8f}, &clip);
    r.endFrame();
    return r.capture();
  };
  const Image fromWindow = draw(*onWindow);
  const Image fromMemory = draw(*inMemory);
  ASSERT_EQ(fromWindow.width, 64);
  ASSERT_EQ(fromWindow.height, 48);
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (!near(at(fromWindow, x, y), at(fromMemory, x, y))) ++differing;
  EXPECT_EQ(differing, 0);
  EXPECT_FALSE(near(at(fromWindow, 35, 25), {230, 230, 217}, 10)) << "the texture was drawn";
}

// Without a GPU the window's frame is drawn in its surface as a headless one
// is, pixel for pixel, and so again in the surface SDL makes after a resize.
TEST(SdlRendererWindow, ASoftwareWindowDrawsInItsSurfaceBeforeAndAfterAResize) {
  testing_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  std::string error;
  auto window = platform::SdlWindow::open("renderer test", 64, 48, &error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  auto onWindow = SdlRenderer::forWindow(*window, &error);
  ASSERT_NE(onWindow, nullptr) << error;

  Image texels(12, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x)
      for (int i = 0; i < 4; ++i)
        texels.pixel(x, y)[i] = static_cast<std::uint8_t>((x * 37 + y * 53 + i * 71) % 256);
  const auto draw = [&](SdlRenderer& r, engine::TextureId t, int w, int h) {
    const RectI clip{3, 2, w / 2, h / 2};
    r.beginFrame({0.9f, 0.9f, 0.85f, 1});
    r.fill({5, 5, 50, 10}, {0.1f, 0.3f, 0.9f, 0.75f}, nullptr);
    r.fill({static_cast<float>(w) - 20, 0, 20, static_cast<float>(h)}, {0.2f, 0.5f, 0.1f, 1},
           nullptr);
    r.draw(t, {}, {9, 7, 12, 10}, {1, 0.5f, 1, 0.8f}, nullptr);
    r.draw(t, {2, 1, 6, 6}, {20, 12, 30, 25}, kWhite, &clip);
    r.drawRotated(t, {}, {30, 20, 12, 10}, 30, {0.7f, 1, 0.4f, 1}, nullptr);
    r.endFrame();
    return r.capture();
  };
  const engine::TextureId onWindowTexture = onWindow->createTexture(texels);
  for (const auto& [w, h] : {std::pair{64, 48}, std::pair{80, 61}}) {
    if (w != 64) {
      SDL_SetWindowSize(window->sdlWindow(), w, h);
      engine::Input input;
      window->pumpEvents(input);
    }
    if (w == 64 && (onWindow->width() != w || onWindow->height() != h))
      GTEST_SKIP() << "window output is " << onWindow->width() << "x" << onWindow->height();
    ASSERT_EQ(onWindow->width(), w);
    ASSERT_EQ(onWindow->height(), h);
    EXPECT_TRUE(onWindow->drawsInMemory()) << w << "x" << h;
    auto inMemory = SdlRenderer::headless(w, h, &error);
    ASSERT_NE(inMemory, nullptr) << error;
    const Image fromWindow = draw(*onWindow, onWindowTexture, w, h);
    const Image fromMemory = draw(*inMemory, inMemory->createTexture(texels), w, h);
    ASSERT_EQ(fromWindow.width, w);
    ASSERT_EQ(fromWindow.height, h);
    EXPECT_EQ(fromWindow.rgba, fromMemory.rgba) << w << "x" << h;
  }
}

}  // namespace
