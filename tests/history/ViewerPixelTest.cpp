// The viewer's title and memo as the real renderer and fonts draw them in
// the scoreboard scene: a title of forty wide characters stays inside its
// field, and the memo starts on its caption's line just beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "art/GameArt.h"
#include "engine/Camera.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "table/BaccaratTableManager.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIInput.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace {

// Shared by the reported screen and the renderer, so boxes computed from the scene can be compared
// directly with pixels in the image.
constexpr int kW = 960, kH = 640;

// A pixel box, right and bottom exclusive.
struct Box {
  int x0, y0, x1, y1;
};

// Loads the real scoreboard scene without a window. Tests set a field's text, render one frame and
// look for dark pixels inside boxes computed from the widgets.
class ViewerPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services and the reset statics come before loadScene, so the scene is built for this
    // screen size and language.
    engine::Services::setKeyValueStore(&store);
    engine::ScreenInfo info;
    info.width = info.safeWidth = kW;
    info.height = info.safeHeight = kH;
    device.setScreen(info);
    device.forceLanguage("en");
    engine::Services::setDeviceInfo(&device);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    world.loadScene(scenes::buildScoreboardScene);
    world.step(1 / 60.0f);
    // The viewer's half in place of the live one, as the list switches them.
    engine::GameObject* menu = world.find("2D Marking Card");
    menu->sendMessage("enableCameraMarkingUI", false);
    menu->sendMessage("enableCameraHistoryUI", true);
  }
  void TearDown() override {
    // Swapping in an empty scene destroys the old objects while the store and device are still
    // registered; only then are the static lists and services cleared.
    world.loadScene([](engine::World&) {});
    roads::BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  void show(const char* field, const std::string& value) {
    auto* input = world.find(field)->getComponent<ui::UIInput>();
    // Both texts are set alike and the label is refreshed by hand, because no world step runs
    // between this and the drawing.
    input->value = input->defaultText = value;
    input->updateLabel();
  }

  engine::Image frame() {
    std::string error;
    auto renderer = platform::SdlRenderer::headless(kW, kH, &error);
    EXPECT_TRUE(renderer) << error;
    // An ASSERT cannot be used in a function that returns a value, so failure yields an empty
    // image, which the callers check for.
    if (!renderer) return {};
    ui::SpriteAtlas atlas = art::gameAtlas(DefineManager::Ratio::ResizeScale());
    ui::SceneDrawer drawer(*renderer, atlas, &text);
    renderer->beginFrame({0.1f, 0.35f, 0.2f, 1});  // felt green: no ink
    drawer.draw(world);
    renderer->endFrame();
    return renderer->capture();
  }

  // The pixels a widget covers, through the viewer's camera.
  Box boxOf(const char* path) {
    engine::GameObject* object = world.find(path);
    const auto* widget = object->getComponent<ui::UIWidget>();
    const auto* camera = world.find("LoadHistoryUI/Camera")->getComponent<engine::Camera>();
    const float ppu = camera->pixelsPerUnit(kH);
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 at = object->transform().position();
    const glm::vec3 scale = object->transform().lossyScale();
    // The camera's position maps to the centre of the image, and y is flipped because pixel rows
    // count downwards. Half the scaled widget size on either side then gives the box, cut to whole
    // pixels.
    const float cx = kW / 2.0f + (at.x - eye.x) * ppu, cy = kH / 2.0f - (at.y - eye.y) * ppu;
    const float hw = widget->width * scale.x * ppu / 2, hh = widget->height * scale.y * ppu / 2;
    return {static_cast<int>(cx - hw), static_cast<int>(cy - hh), static_cast<int>(cx + hw),
            static_cast<int>(cy + hh)};
  }

  // The smallest box around the dark text pixels inside `within`.
  static std::optional<Box> ink(const engine::Image& image, Box within) {
    std::optional<Box> found;
    // Clamped to the image, so a box reaching past its edge cannot read outside the pixels.
    for (int y = std::max(0, within.y0); y < std::min(image.height, within.y1); ++y)
      for (int x = std::max(0, within.x0); x < std::min(image.width, within.x1); ++x) {
        const std::uint8_t* p = image.pixel(x, y);
        // Light means a channel average above 160, a sum over 480. The cleared background, about
        // 26, 89, 51, is dark enough to pass this test and is dropped by the next one, as its
        // green exceeds red by more than 20.
        if (p[0] + p[1] + p[2] > 3 * 160) continue;  // the white frame, the felt's light text
        if (p[1] > p[0] + 20) continue;               // the green felt
        // The first dark pixel starts a box of one pixel, which the later ones widen. With no dark
        // pixel at all the result stays empty, which callers must check.
        if (!found) found = Box{x, y, x + 1, y + 1};
        found->x0 = std::min(found->x0, x);
        found->y0 = std::min(found->y0, y);
        found->x1 = std::max(found->x1, x + 1);
        found->y1 = std::max(found->y1, y + 1);
      }
    return found;
  }

  // Declared ahead of the world, so the store, device and text renderer are destroyed after it.
  engine::MemoryKeyValueStore store;
  platform::SdlDeviceInfo device;
  platform::SdlTextRenderer text;
  engine::World world;
};

TEST_F(ViewerPixels, FortyWideCharactersStayInsideTheTitleField) {
  ASSERT_TRUE(text.available()) << text.error();
  // One Latin and one Chinese sample, the latter taking three bytes per character in UTF-8: 40
  // characters but 120 bytes.
  for (const std::string& wide : {std::string(40, 'W'), [] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "莊";
         return s;
       }()}) {
    show("Input Title", wide);
    const engine::Image image = frame();
    ASSERT_FALSE(image.empty());
    const Box field = boxOf("Input Title");
    // As far as the date's end: white on the felt, it is no ink.
    const Box date = boxOf("Label Date");
    // The search reaches beyond the field on purpose; limited to the field, it could never see a
    // title that runs over. The 4 pixels in the check below keep the text clear of the field's
    // edge.
    const std::optional<Box> title = ink(image, {field.x0, field.y0, date.x1, field.y1});
    ASSERT_TRUE(title) << "the title is drawn";
    EXPECT_LT(title->x1, field.x1 - 4) << "the title runs out of its field into the date";
  }
}

TEST_F(ViewerPixels, TheMemoStartsOnItsCaptionsLineJustBesideIt) {
  ASSERT_TRUE(text.available()) << text.error();
  show("Input Memo", "Banker streak");
  const engine::Image image = frame();
  ASSERT_FALSE(image.empty());
  const Box caption = boxOf("Input Memo/Caption");
  const Box field = boxOf("Input Memo");
  // The small insets keep the field's border out of the search. The caption's right edge divides
  // the two searches, so ink is credited to the caption on its left and to the memo on its right.
  const std::optional<Box> captionInk = ink(image, {field.x0 + 4, field.y0 + 2, caption.x1, field.y1 - 2});
  const std::optional<Box> memoInk = ink(image, {caption.x1, field.y0 + 2, field.x1 - 4, field.y1 - 2});
  ASSERT_TRUE(captionInk && memoInk);
  EXPECT_LE(memoInk->x0 - captionInk->x1, 16) << "the memo is indented far from its caption";
  // Bottom edges are compared because the memo's letters have no descenders, so its ink ends at
  // the baseline.
  EXPECT_LE(std::abs(memoInk->y1 - captionInk->y1), 3) << "on the caption's line";
}

TEST_F(ViewerPixels, EmojiInTheMemoAreDrawnInColour) {
  ASSERT_TRUE(text.available()) << text.error();
  // Colour emoji depend on a font installed on the machine, so without one the test is skipped and
  // not failed.
  if (!text.colourFontFile()) GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
  show("Input Memo", "Lucky \U0001F600\U0001F600");
  const engine::Image image = frame();
  ASSERT_FALSE(image.empty());
  const Box field = boxOf("Input Memo");
  int yellow = 0;
  for (int y = field.y0; y < field.y1; ++y)
    for (int x = field.x0; x < field.x1; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      // Adds 1 for each pixel strong in red and green but weak in blue. 255, 200, 50 counts; white
      // fails on blue and dark ink on red.
      yellow += p[0] > 200 && p[1] > 140 && p[2] < 90;
    }
  EXPECT_GT(yellow, 100) << "two smiling faces, not boxes in the ink's colour";
}

}  // namespace
