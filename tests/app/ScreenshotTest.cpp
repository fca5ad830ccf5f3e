// The scene drawer on the real renderer, headless: where widgets land in
// pixels, what clipping and hiding leave out, that stretched frames keep
// their corners; and the app's --screenshot run end to end.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "art/GameArt.h"
#include "engine/World.h"
#include "platform/sdl/SdlPngWriter.h"
#include "platform/sdl/SdlRenderer.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

// Alpha is dropped, so a result compares directly with the opaque colour constants. The
// coordinates are image pixels, with row 0 at the top.
Rgb at(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2]};
}

// Builds the atlas for a scale on first use and keeps it until the process ends, so tests at the
// same scale share one. References handed out earlier stay valid, because a std::map doesn't move
// its elements when another is added.
const ui::SpriteAtlas& atlasAt(float scale) {
  static std::map<float, ui::SpriteAtlas> atlases;
  auto it = atlases.find(scale);
  if (it == atlases.end()) it = atlases.emplace(scale, art::gameAtlas(scale)).first;
  return it->second;
}

// A test calls make() before frame(), since the renderer is null until then. World position (0, 0)
// falls in the middle of the picture, with y pointing up.
class Pixels : public ::testing::Test {
 protected:
  // Calling it again replaces the renderer, which is how a looping test changes the picture size.
  void make(int w, int h) {
    std::string error;
    renderer = platform::SdlRenderer::headless(w, h, &error);
    ASSERT_NE(renderer, nullptr) << error;
  }
  // The position is relative to the parent when one is given. Position and size are in world
  // units, which the scale later turns into pixels. The sprite is returned so that a test can
  // alter it before drawing.
  ui::UISprite* redBox(glm::vec2 at, int w, int h, engine::Transform* parent = nullptr) {
    engine::GameObject* o = world.createObject("Box", parent);
    o->transform().localPosition = glm::vec3(at, 0);
    auto* s = o->addComponent<ui::UISprite>();
    s->spriteName = "popup_backdrop";  // plain white
    // Tinting white gives exactly kRed, so the tests can compare for equality.
    s->color = {1, 0, 0, 1};
    s->width = w;
    s->height = h;
    return s;
  }
  // Draws the world as it stands, without stepping it. The new drawer on each call carries nothing
  // over from an earlier frame or scale.
  engine::Image frame(float scale) {
    ui::SceneDrawer drawer(*renderer, atlasAt(scale));
    renderer->beginFrame({0, 0, 0, 1});
    drawer.draw(world);
    renderer->endFrame();
    return renderer->capture();
  }

  engine::World world;
  std::unique_ptr<platform::SdlRenderer> renderer;
};

TEST_F(Pixels, ASpriteLandsWhereItsWorldPositionMaps) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 parentAt, at;
  };
  for (const Case& c : {Case{320, 200, 1, {0, 0}, {40, 30}}, Case{320, 200, 2, {10, -20}, {-30, 0}},
                        Case{300, 300, 1.5f, {-50, 50}, {0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at scale " << c.scale);
    // Starts from an empty scene, so boxes don't pile up from case to case.
    world.loadScene([](engine::World&) {});
    make(c.w, c.h);
    engine::GameObject* parent = world.createObject("Parent");
    parent->transform().localPosition = glm::vec3(c.parentAt, 0);
    redBox(c.at, 10, 10, &parent->transform());
    const engine::Image image = frame(c.scale);
    const glm::vec2 p = c.parentAt + c.at;
    // The second case has p = (-20, -20) at scale 2, so x = 160 - 40 = 120 and y = 100 + 40 = 140.
    // Y is subtracted because image rows count downwards.
    const int x = static_cast<int>(c.w / 2 + p.x * c.scale);
    const int y = static_cast<int>(c.h / 2 - p.y * c.scale);
    // Half the 10-unit box in pixels, cut to a whole number: 7 for 7.5 at scale 1.5. The probes
    // below therefore keep a pixel or so away from the edges, where rounding could go either way.
    const int half = static_cast<int>(5 * c.scale);
    EXPECT_EQ(at(image, x, y), kRed);
    EXPECT_EQ(at(image, x - half + 1, y - half + 1), kRed);
    EXPECT_EQ(at(image, x + half - 2, y + half - 2), kRed);
    EXPECT_EQ(at(image, x - half - 2, y), kBlack);
    EXPECT_EQ(at(image, x + half + 1, y), kBlack);
    EXPECT_EQ(at(image, x, y - half - 2), kBlack);
    EXPECT_EQ(at(image, x, y + half + 1), kBlack);
  }
}

TEST_F(Pixels, ClippingPanelsCutTheirSprites) {
  make(200, 100);
  engine::GameObject* o = world.createObject("Panel");
  auto* panel = o->addComponent<ui::UIPanel>();
  panel->clipping = true;
  panel->clipRange = {0, 0, 40, 40};          // x 80..120
  // Both boxes hang under the panel's own transform, which places them inside its clipping.
  redBox({-40, 0}, 20, 20, &o->transform());  // outside: x 50..70
  redBox({20, 0}, 20, 20, &o->transform());   // straddles the right edge: x 110..130
  const engine::Image image = frame(1);
  EXPECT_EQ(at(image, 60, 50), kBlack);
  // The last two probes both lie within the second box; only the panel's edge at 120 separates
  // them.
  EXPECT_EQ(at(image, 115, 50), kRed);
  EXPECT_EQ(at(image, 125, 50), kBlack);
}

TEST_F(Pixels, HiddenAndJustDestroyedSpritesDrawNothing) {
  make(100, 100);
  redBox({0, 0}, 40, 40)->setVisible(false);
  // frame() doesn't step the world, so this object is still awaiting removal when the drawer meets
  // it.
  world.destroy(&redBox({0, 0}, 40, 40)->gameObject());  // gone at the frame's end
  const engine::Image image = frame(1);
  // Either box would cover 30..70 both ways, so a grid of every fifth pixel can't miss it.
  for (int y = 0; y < 100; y += 5)
    for (int x = 0; x < 100; x += 5) ASSERT_EQ(at(image, x, y), kBlack) << x << "," << y;
}

// A spinner turns: a bar 40 wide and 10 high, turned a quarter, stands up.
TEST_F(Pixels, ATurnedSpriteIsDrawnTurned) {
  make(100, 100);
  ui::UISprite* bar = redBox({0, 0}, 40, 10);
  bar->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  const engine::Image image = frame(1);
  EXPECT_EQ(at(image, 50, 50), kRed);
  // Lying flat, the bar would cover x 30..70 and y 45..55, leaving this pixel black and the next
  // one red. The centre is red either way and only proves that something was drawn.
  EXPECT_EQ(at(image, 50, 35), kRed) << "15 above the centre: on the standing bar";
  EXPECT_EQ(at(image, 35, 50), kBlack) << "15 left of it: off the bar, which no longer lies";
}

TEST_F(Pixels, AStretchedFrameKeepsItsCornerTexels) {
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    world.loadScene([](engine::World&) {});
    make(400, 300);
    auto* frameSprite = redBox({0, 0}, 150, 100);
    frameSprite->spriteName = "marking_panel_frame";
    // A white tint leaves the texels their own colours.
    frameSprite->color = {1, 1, 1, 1};
    const engine::Image image = frame(scale);
    const ui::Sprite& look = *atlasAt(scale).find("marking_panel_frame");
    // Converts the border from the sprite's units to texels, rounded to the nearest. For example,
    // a border of 10 on a sprite 40 wide with an image 80 texels wide gives 20.
    const int corner = static_cast<int>(look.border.left * look.image.width / look.size.x + 0.5f);
    // At scale 2 the 150 by 100 frame covers x 50..350 and y 50..250, still inside the picture.
    const int x0 = static_cast<int>(200 - 75 * scale);
    const int y0 = static_cast<int>(150 - 50 * scale);
    const int x1 = static_cast<int>(200 + 75 * scale);
    const int y1 = static_cast<int>(150 + 50 * scale);
    const int iw = look.image.width;
    const int ih = look.image.height;
    // Every corner texel, composited over black, one pixel for one texel.
    for (int v = 0; v < corner; ++v)
      for (int u = 0; u < corner; ++u)
        for (auto [sx, sy, dx, dy] : {std::array{u, v, x0 + u, y0 + v},
                                      std::array{iw - 1 - u, ih - 1 - v, x1 - 1 - u, y1 - 1 - v}}) {
          // Each step takes a texel counted from the top left corner and its counterpart counted
          // back from the bottom right.
          const std::uint8_t* t = look.image.pixel(sx, sy);
          // Over black only the texel's share remains: 200 at alpha 128 gives 100. The tolerance
          // of 3 below absorbs rounding in the blend.
          const Rgb expected{t[0] * t[3] / 255, t[1] * t[3] / 255, t[2] * t[3] / 255};
          const Rgb actual = at(image, dx, dy);
          for (int i = 0; i < 3; ++i)
            ASSERT_NEAR(actual[i], expected[i], 3) << "texel " << sx << "," << sy;
        }
  }
}

// --- the app --------------------------------------------------------------------

int runApp(const std::string& args, std::string* output) {
  // The shell splits the arguments, so callers quote their paths. Error output is merged in, which
  // lets tests search it for messages.
  FILE* pipe = popen((std::string("'") + SCOREBOARD_BIN + "' " + args + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output->append(buffer, n);
  const int raw = pclose(pipe);
  // An app ended by a signal gives -1, as a failed popen does, and no exit status can equal that.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The process id and test name keep runs side by side out of each other's directories.
class Screenshot : public ::testing::Test {
 protected:
  Screenshot()
      : dir(fs::temp_directory_path() /
            ("scoreboard-shot-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Screenshot() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(Screenshot, AHeadlessRunWithHandsWritesAPictureOfThePaper) {
  const fs::path png = dir / "F.png";
  std::string output;
  const int status = runApp("--headless --hands \"B P P Bb T Pn\" --screenshot '" + png.string() +
                                "' --data-dir '" + (dir / "D").string() + "'",
                            &output);
  ASSERT_EQ(status, 0) << output;
  std::string error;
  auto image = platform::SdlPngWriter().readPng(png.string(), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 960);
  EXPECT_EQ(image->height, 640);
  // Every fourth pixel both ways is sampled; a blank or nearly flat picture would yield too few
  // colours.
  std::set<std::array<int, 3>> colours;
  for (int y = 0; y < image->height; y += 4)
    for (int x = 0; x < image->width; x += 4) colours.insert(at(*image, x, y));
  EXPECT_GT(colours.size(), 8u);
}

TEST_F(Screenshot, AScreenshotThatCannotBeWrittenFails) {
  std::string output;
  // The directory "missing" is never created, so the picture has nowhere to go.
  const int status = runApp("--headless --screenshot '" + (dir / "missing" / "F.png").string() +
                                "' --data-dir '" + (dir / "D").string() + "'",
                            &output);
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("screenshot"), std::string::npos) << output;
}

// A hand's big mark shows for about half a second over the paper: a shot
// taken mid-flight shows it, the settled shot after the same script does not.
TEST_F(Screenshot, AScreenshotNowCatchesTheBigMarkInFlight) {
  std::string error;
  auto shoot = [&](const std::string& name, const std::string& extra) {
    // Each shot has its own data directory, so the second run can't start with the hand the first
    // one played.
    const fs::path png = dir / name;
    std::string output;
    const int status = runApp("--headless --play \"B; wait 12\" --screenshot '" + png.string() +
                                  "' " + extra + " --data-dir '" + (dir / name).string() + ".d'",
                              &output);
    // ASSERT_EQ would not compile here, as it returns nothing while the lambda returns an image.
    EXPECT_EQ(status, 0) << output;
    return platform::SdlPngWriter().readPng(png.string(), &error);
  };
  auto inFlight = shoot("now.png", "--screenshot-now");
  auto settled = shoot("settled.png", "");
  ASSERT_TRUE(inFlight && settled) << error;
  long differing = 0;
  for (int y = 0; y < inFlight->height; ++y)
    for (int x = 0; x < inFlight->width; ++x)
      differing += at(*inFlight, x, y) != at(*settled, x, y);
  // The big mark covers thousands of pixels; a stray difference would not.
  EXPECT_GT(differing, 2000);
}

}  // namespace
