// One set of drawing cases run on every backend of engine::Renderer: the
// software renderer in memory, a window without a GPU (SDL's dummy video
// driver) and a window drawn on a GPU (the display in DISPLAY, OpenGL through
// Mesa under Xvfb; skipped when there is none). Each backend must give the
// in-memory frame within a few steps a channel (GPUs blend and filter with
// their own rounding), and every frame must show the case's marks; the
// exact-pixel comparisons stay in SdlRendererTest and the paper's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ScopedEnv.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectF;
using engine::RectI;
using platform::SdlRenderer;

constexpr int kW = 64, kH = 48;
// A channel may differ by this much from the in-memory frame (Mesa's
// OpenGL under Xvfb differs by 6 at most, in a stretched copy).
constexpr int kTolerance = 8;

enum class Backend { Memory, SoftwareWindow, GpuWindow };

std::string nameOf(Backend b) {
  return b == Backend::Memory ? "Memory" : b == Backend::SoftwareWindow ? "SoftwareWindow" : "GpuWindow";
}

// A backend's renderer with whatever it draws in.
struct Target {
  std::unique_ptr<testing_support::ScopedEnv> driver;
  std::unique_ptr<platform::SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;
  std::string skip;  // why there is none
  ~Target() {
    renderer.reset();  // before the window
    window.reset();
  }
};

std::unique_ptr<Target> open(Backend backend) {
  auto t = std::make_unique<Target>();
  std::string error;
  if (backend == Backend::Memory) {
    t->renderer = SdlRenderer::headless(kW, kH, &error);
    if (!t->renderer) t->skip = error;
    return t;
  }
  if (backend == Backend::GpuWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      t->skip = "no display";
      return t;
    }
    t->driver = std::make_unique<testing_support::ScopedEnv>("SDL_VIDEODRIVER", "x11");
  } else {
    t->driver = std::make_unique<testing_support::ScopedEnv>("SDL_VIDEODRIVER", "dummy");
  }
  t->window = platform::SdlWindow::open("renderer contract", kW, kH, &error);
  if (t->window) t->renderer = SdlRenderer::forWindow(*t->window, &error);
  if (!t->renderer) {
    t->skip = "no window: " + error;
  } else if (t->renderer->width() != kW || t->renderer->height() != kH) {
    t->skip = "the window's output is another size";
  } else if ((backend == Backend::GpuWindow) == t->renderer->drawsInMemory()) {
    t->skip = backend == Backend::GpuWindow ? "the window has no GPU" : "the window has a GPU";
  }
  if (!t->skip.empty()) t->renderer.reset();
  return t;
}

Image gradient(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(40 + x * 200 / w);
      p[1] = static_cast<std::uint8_t>(30 + y * 200 / h);
      p[2] = 120;
      p[3] = static_cast<std::uint8_t>(x < w / 2 ? 255 : 140);
    }
  return image;
}

// A point the case must have drawn there, and the colour, within a few steps.
struct Probe {
  int x, y;
  std::array<int, 3> rgb;
};

struct Case {
  const char* name;
  std::function<void(engine::Renderer&, engine::TextureId)> draw;
  std::vector<Probe> probes;
  bool kept = false;  // drawn over the frame before it with beginFrameOver
};

const Color kClear{0.9f, 0.9f, 0.85f, 1};  // (230, 230, 217)

std::vector<Case> cases() {
  return {
      {"Clear", [](engine::Renderer&, engine::TextureId) {}, {{5, 5, {230, 230, 217}}}},
      {"OpaqueAndTranslucentFills",
       [](engine::Renderer& r, engine::TextureId) {
         r.fill({4, 4, 20, 10}, {1, 0, 0, 1}, nullptr);
         r.fill({10, 8, 20, 20}, {0, 0, 1, 0.5f}, nullptr);
       },
       {{6, 6, {255, 0, 0}}, {20, 20, {115, 115, 236}}, {15, 10, {128, 0, 128}}}},
      {"TextureOneToOneTintedAndClipped",
       [](engine::Renderer& r, engine::TextureId t) {
         r.draw(t, {}, {2, 2, 16, 12}, {1, 1, 1, 1}, nullptr);
         const RectI clip{30, 0, 10, 48};
         r.draw(t, {}, {26, 20, 16, 12}, {1, 0.5f, 1, 1}, &clip);
       },
       {{3, 3, {52, 46, 120}}, {28, 25, {230, 230, 217}}, {31, 21, {102, 23, 120}}}},
      {"TextureScaledAndPartOfIt",
       [](engine::Renderer& r, engine::TextureId t) {
         r.draw(t, {}, {4, 4, 32, 24}, {1, 1, 1, 1}, nullptr);
         r.draw(t, {0, 0, 4, 4}, {40, 30, 16, 16}, {1, 1, 1, 1}, nullptr);
       },
       {{5, 5, {40, 30, 120}}, {48, 38, {60, 57, 120}}, {60, 5, {230, 230, 217}}}},
      {"TextureTurned",
       [](engine::Renderer& r, engine::TextureId t) {
         r.drawRotated(t, {}, {20, 14, 16, 12}, 90, {1, 1, 1, 1}, nullptr);
       },
       {{2, 2, {230, 230, 217}}, {28, 20, {-1, -1, -1}}}},
      {"AFrameDrawnOverTheLast",
       [](engine::Renderer& r, engine::TextureId) {
         const RectI clip{40, 0, 24, 48};
         r.fill({0, 0, 64, 48}, {0, 0.5f, 0, 1}, &clip);
       },
       {{6, 6, {255, 0, 0}}, {50, 30, {0, 128, 0}}},
       /*kept*/ true},
  };
}

class RendererContract : public ::testing::TestWithParam<Backend> {};

Image run(SdlRenderer& r, const Case& c, const Case& before) {
  const engine::TextureId t = r.createTexture(gradient(16, 12));
  EXPECT_NE(t, 0);
  if (c.kept) {
    r.beginFrame(kClear);
    before.draw(r, t);
    r.endFrame();
    EXPECT_TRUE(r.beginFrameOver()) << "the frame was kept";
  } else {
    r.beginFrame(kClear);
  }
  c.draw(r, t);
  r.endFrame();
  Image image = r.capture();
  r.destroyTexture(t);
  return image;
}

TEST_P(RendererContract, EveryCaseDrawsAsInMemory) {
  auto target = open(GetParam());
  if (!target->renderer) GTEST_SKIP() << target->skip;
  auto memory = open(Backend::Memory);
  ASSERT_TRUE(memory->renderer) << memory->skip;
  const std::vector<Case> all = cases();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Case& c = all[i];
    const Case& before = all[1];  // the fills, for a case drawn over a frame
    const Image got = run(*target->renderer, c, before);
    const Image want = run(*memory->renderer, c, before);
    ASSERT_EQ(got.width, kW) << c.name;
    ASSERT_EQ(got.height, kH) << c.name;
    int off = 0, worst = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        for (int k = 0; k < 3; ++k) {
          const int gap = std::abs(got.pixel(x, y)[k] - want.pixel(x, y)[k]);
          worst = std::max(worst, gap);
          if (gap > kTolerance) {
            ++off;
            break;
          }
        }
    EXPECT_EQ(off, 0)
        << c.name << ": pixels off by more than " << kTolerance << " (worst " << worst << ")";
    for (const Probe& p : c.probes) {
      const std::uint8_t* px = got.pixel(p.x, p.y);
      if (p.rgb[0] < 0) {  // anything but the clear colour
        EXPECT_FALSE(std::abs(px[0] - 230) <= kTolerance && std::abs(px[1] - 230) <= kTolerance &&
                     std::abs(px[2] - 217) <= kTolerance)
            << c.name << " drew nothing at (" << p.x << ", " << p.y << ")";
        continue;
      }
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(px[k], p.rgb[k], 6)
            << c.name << " at (" << p.x << ", " << p.y << ") channel " << k << ": " << int(px[k]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, RendererContract,
                         ::testing::Values(Backend::Memory, Backend::SoftwareWindow,
                                           Backend::GpuWindow),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
