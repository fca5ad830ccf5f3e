// The paper drawn through a RetainedRenderer, which draws again only where
// the draws changed, equals a whole frame drawn afresh, pixel for pixel,
// after each change that touches it: a hand in flight and landing, an undo,
// hands that scroll the roads and undos that scroll them back, setting
// changes, a resized window. Each change must have taken the cut path (only
// some areas drawn), or the comparison would prove nothing.

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/GameArt.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/RetainedRenderer.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "scoreboard/DriveMarkingCard.h"
#include "table/BaccaratTableManager.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIRoot.h"

namespace {

using engine::RetainedRenderer;
using roads::BaccaratMarkingCard;
using roads::MarkPairType;
using roads::MarkType;

constexpr engine::Color kFelt{0.08f, 0.27f, 0.18f, 1};

class RetainedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::Services::setKeyValueStore(&store);
    engine::Services::setDeviceInfo(&device);
    BaccaratMarkingCard::sixCardMarksList.clear();
    engine::ScreenInfo info;
    info.width = info.safeWidth = 960;
    info.height = info.safeHeight = 640;
    device.setScreen(info);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    text.setLanguage("en-US");
    world.loadScene(scenes::buildScoreboardScene);
    world.step(1 / 60.0f);
    for (auto* card : world.findObjectsOfType<BaccaratMarkingCard>())
      if (card->_eDisplayType == roads::DisplayType::Expert) expert = card;
    ASSERT_TRUE(expert);
    expert->displayMarkingCard(true);
    screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
    ASSERT_TRUE(screen);
    atlas = std::make_unique<ui::SpriteAtlas>(art::gameAtlas(DefineManager::Ratio::ResizeScale()));
  }
  void TearDown() override {
    kept.reset();
    whole.reset();
    world.loadScene([](engine::World&) {});
    BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  // A renderer with the drawer that draws the world on it.
  struct View {
    std::unique_ptr<engine::Renderer> out;
    std::unique_ptr<RetainedRenderer> retained;  // none: every frame whole
    std::unique_ptr<ui::SceneDrawer> drawer;
    engine::Renderer& renderer() { return retained ? *retained : *out; }
  };
  std::unique_ptr<View> viewOn(std::unique_ptr<engine::Renderer> out, bool retained) {
    auto view = std::make_unique<View>();
    view->out = std::move(out);
    if (retained) view->retained = std::make_unique<RetainedRenderer>(*view->out);
    view->drawer = std::make_unique<ui::SceneDrawer>(view->renderer(), *atlas, &text);
    return view;
  }
  static void draw(View& view, engine::World& world) {
    view.renderer().beginFrame(kFelt);
    view.drawer->draw(world);
    view.renderer().endFrame();
  }
  void useHeadless(int w, int h) {
    std::string error;
    auto out = platform::SdlRenderer::headless(w, h, &error);
    ASSERT_TRUE(out) << error;
    kept = viewOn(std::move(out), true);
  }

  // One frame of the world, drawn kept; then the same world drawn whole at
  // the same size must give the same pixels.
  // What the kept frame must have drawn: whole, some areas, or not whole
  // (some areas or nothing: a big mark holding still).
  enum class Expect { Whole, Areas, Cut };
  void frameMatches(const std::string& when, Expect expected) {
    world.step(1 / 60.0f, [&] { draw(*kept, world); });
    const engine::Image cut = kept->renderer().capture();
    ASSERT_FALSE(cut.empty()) << when;
    if (!whole || whole->out->width() != cut.width || whole->out->height() != cut.height) {
      std::string error;
      auto out = platform::SdlRenderer::headless(cut.width, cut.height, &error);
      ASSERT_TRUE(out) << error;
      whole = viewOn(std::move(out), false);
    }
    draw(*whole, world);
    const engine::Image fresh = whole->out->capture();
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < fresh.height; ++y)
      for (int x = 0; x < fresh.width; ++x)
        if (!std::equal(cut.pixel(x, y), cut.pixel(x, y) + 3, fresh.pixel(x, y)) &&
            differing++ == 0)
          firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << when << ": first at (" << firstX << ", " << firstY << ")";
    const RetainedRenderer::Drawn drawn = kept->retained->lastDrawn();
    if (expected == Expect::Cut)
      EXPECT_NE(drawn, RetainedRenderer::Drawn::Whole) << when;
    else
      EXPECT_EQ(drawn, expected == Expect::Whole ? RetainedRenderer::Drawn::Whole
                                                 : RetainedRenderer::Drawn::Areas)
          << when;
    ++framesCompared;
  }

  // A hand with its big mark, every frame of its flight compared.
  void handInFlight(MarkType type, const std::string& when) {
    expert->addMarkOnCards(type, MarkPairType::BankerPair, false, false, -1);
    for (int i = 0; i < 600 && expert->handsInFlight() > 0; ++i)
      frameMatches(when + " (frame " + std::to_string(i) + ")", Expect::Cut);
    frameMatches(when + " landed", Expect::Cut);
  }
  void handsAtOnce(int count) {
    for (int i = 0; i < count; ++i)
      expert->addMarkOnCards(i % 3 ? MarkType::Player : MarkType::Banker, MarkPairType::None,
                             i % 5 == 0, true, -1);
  }

  engine::MemoryKeyValueStore store;
  platform::SdlDeviceInfo device;
  platform::SdlTextRenderer text;
  engine::World world;
  BaccaratMarkingCard* expert = nullptr;
  scoreboard::DriveMarkingCard* screen = nullptr;
  std::unique_ptr<ui::SpriteAtlas> atlas;
  std::unique_ptr<View> kept, whole;
  int framesCompared = 0;
};

TEST_F(RetainedFrame, HandsUndosScrollsAndSettingsDrawWhatAWholeFrameDraws) {
  useHeadless(960, 640);
  handsAtOnce(20);
  frameMatches("the first frame", Expect::Whole);
  frameMatches("nothing changed", Expect::Cut);
  EXPECT_EQ(kept->retained->lastDrawn(), RetainedRenderer::Drawn::Nothing);
  handInFlight(MarkType::Player, "a hand");
  expert->cancelOneStep();
  frameMatches("an undo", Expect::Areas);
  // Past the roads' windows each new column scrolls them on; undos scroll back.
  for (int i = 0; i < 40; ++i) {
    handsAtOnce(1);
    frameMatches("hand " + std::to_string(21 + i), Expect::Areas);
  }
  handInFlight(MarkType::Banker, "a hand on a scrolled paper");
  for (int i = 0; i < 12; ++i) {
    expert->cancelOneStep();
    frameMatches("undo " + std::to_string(i), Expect::Areas);
  }
  screen->switchColor();
  frameMatches("the colours swapped", Expect::Areas);
  for (int i = 0; i < 3; ++i) frameMatches("after the colours swapped", Expect::Cut);
  screen->clickTieSwitch();
  frameMatches("ties switched", Expect::Areas);
  for (int i = 0; i < 3; ++i) frameMatches("after ties switched", Expect::Cut);
  EXPECT_GT(framesCompared, 60);
}

// A window without a GPU keeps its frame in the window's surface; a new size
// makes a new surface, which is drawn whole, and then cut again.
TEST_F(RetainedFrame, AResizedWindowIsDrawnWholeThenCutAgain) {
  std::string error;
  auto window = platform::SdlWindow::open("retained frame", 960, 640, &error);
  ASSERT_TRUE(window) << error;
  auto out = platform::SdlRenderer::forWindow(*window, &error);
  ASSERT_TRUE(out) << error;
  if (!out->drawsInMemory()) GTEST_SKIP() << "the window draws on a GPU";
  kept = viewOn(std::move(out), true);
  handsAtOnce(30);
  frameMatches("the first frame", Expect::Whole);
  handInFlight(MarkType::Banker, "a hand");
  SDL_SetWindowSize(window->sdlWindow(), 800, 560);
  SDL_PumpEvents();
  frameMatches("the new size", Expect::Whole);
  handInFlight(MarkType::Player, "a hand at the new size");
  expert->cancelOneStep();
  frameMatches("an undo at the new size", Expect::Areas);
  kept.reset();  // before the window
}

}  // namespace
