// The scoreboard's own paper on the real renderer, headless: marks land in
// pixels where the card's layout puts them, in the colour scheme's colours,
// at the design size and at full HD; a road scrolled on hides its oldest
// column outside the window; a hidden mark draws nothing; undone hands leave
// the screen as a start with the hands left would draw it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppProcess.h"

#include "art/GameArt.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/SettingManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPngWriter.h"
#include "platform/sdl/SdlRenderer.h"
#include "roads/BaccaratMarkSetting.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/ScoreboardScene.h"
#include "table/BaccaratTableManager.h"
#include "ui/SceneDrawer.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIRoot.h"

namespace {

using roads::BaccaratMarkingCard;
using roads::MarkCardType;
using roads::MarkType;
using frame::SETTING_SCORECARD_PLAYERCOLOR;

// The tests build the scoreboard scene in a World, enter hands on its Expert card, render one
// frame with the headless renderer and compare sampled colours with positions worked out by the
// card's own layout. PaperPixels holds the store, device and world that its helpers share. Its
// paper() has to run before frame(), because it sets the screen size and resets the scale from
// which frame() builds its atlas. UndoPixels shares none of this: it runs the app as a separate
// process, twice for a test, and compares the two screenshots.
struct Screen {
  int w, h;
};

class PaperPixels : public ::testing::TestWithParam<std::tuple<Screen, SETTING_SCORECARD_PLAYERCOLOR>> {
 protected:
  // The services are handed pointers to this fixture's members, so TearDown has to withdraw them.
  // The six-card list is static and shared by every card, so hands from an earlier test would
  // otherwise be counted in this one.
  void SetUp() override {
    engine::Services::setKeyValueStore(&store);
    engine::Services::setDeviceInfo(&device);
    BaccaratMarkingCard::sixCardMarksList.clear();
  }
  void TearDown() override {
    // An empty scene replaces the scoreboard while the store and device are still installed, so
    // its objects go before the services do. Left to the world's destructor, they would go only
    // after TearDown.
    world.loadScene([](engine::World&) {});
    BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  // The scoreboard scene on a screen of this size, its Expert paper shown
  // with these hands entered.
  BaccaratMarkingCard* paper(Screen screen, SETTING_SCORECARD_PLAYERCOLOR scheme,
                             const std::vector<MarkType>& hands) {
    // The safe area equals the whole screen, so no inset shifts the layout. The size is installed
    // before Ratio and UIRoot are reset and the scene is built, so nothing kept from an earlier
    // screen size is used.
    engine::ScreenInfo info;
    info.width = info.safeWidth = screen.w;
    info.height = info.safeHeight = screen.h;
    device.setScreen(info);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    // The scheme goes through the settings before the scene is loaded, so the scene is built with
    // it in force. This needs the store that SetUp installed.
    frame::SettingManager::instance()->setMarkingColor(scheme);
    world.loadScene(scenes::buildScoreboardScene);
    world.step(1 / 60.0f);
    BaccaratMarkingCard* expert = nullptr;
    // The scene may hold several cards, told apart by display type. Null is returned when none is
    // the Expert one, so callers assert on the result before using it.
    for (auto* card : world.findObjectsOfType<BaccaratMarkingCard>())
      if (card->_eDisplayType == roads::DisplayType::Expert) expert = card;
    if (!expert) return nullptr;
    expert->displayMarkingCard(true);
    for (MarkType hand : hands)
      expert->addMarkOnCards(hand, roads::MarkPairType::None, false, true, -1);
    // One more frame runs after the hands, so work the scene leaves to its update is done before
    // anything is drawn.
    world.step(1 / 60.0f);
    return expert;
  }

  engine::Image frame(Screen screen) {
    std::string error;
    // A missing renderer is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The empty image returned then is what the caller's check on empty()
    // catches.
    auto renderer = platform::SdlRenderer::headless(screen.w, screen.h, &error);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    // The sprites are made at the scale of the current screen, which is right only after paper()
    // has set that screen.
    ui::SpriteAtlas atlas = art::gameAtlas(DefineManager::Ratio::ResizeScale());
    ui::SceneDrawer drawer(*renderer, atlas);
    renderer->beginFrame({0, 0, 0, 1});
    drawer.draw(world);
    renderer->endFrame();
    return renderer->capture();
  }

  // A road cell's centre in screen pixels, through the scene's camera.
  glm::vec2 pixelOf(const engine::Transform& road, glm::vec3 local, Screen screen) {
    // The camera shows world y from -1 to 1 over the screen's height, and both axes use half the
    // height as their unit, so cells stay square at any aspect. Pixel y grows downwards, hence the
    // minus. On 960 x 640, world (0.5, 0.25) becomes x = 480 + 160 = 640 and y = 320 - 80 = 240.
    const glm::vec3 p = road.transformPoint(local);
    return {screen.w / 2.0f + p.x * screen.h / 2.0f, screen.h / 2.0f - p.y * screen.h / 2.0f};
  }

  // Members are destroyed in reverse order, so the world, declared last, goes before the store and
  // the device.
  engine::MemoryKeyValueStore store;
  platform::SdlDeviceInfo device;
  engine::World world;
};

using Rgb = std::array<int, 3>;

// Coordinates are cut to whole pixels, not rounded: x = 12.9 reads column 12. Alpha is left out.
Rgb rgbAt(const engine::Image& image, glm::vec2 p) {
  const std::uint8_t* px = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  return {px[0], px[1], px[2]};
}

// The tolerance bounds the sum of the three channel differences, not each one. Differences of 10,
// 15 and 15 add up to 40 and still match; 10, 15 and 16 do not.
bool near(Rgb a, const engine::Color& c, int tolerance = 40) {
  const Rgb b{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= tolerance;
}

// How many pixels of a horizontal line through `centre`, `radius` either
// side, have the colour.
int countAlong(const engine::Image& image, glm::vec2 centre, float radius, const engine::Color& c) {
  // Each match adds one, as the bool converts to 0 or 1. The radius is cut to a whole number and
  // both ends are included, so a radius of 14 samples 29 pixels.
  int n = 0;
  for (int dx = -static_cast<int>(radius); dx <= static_cast<int>(radius); ++dx)
    n += near(rgbAt(image, centre + glm::vec2(dx, 0)), c);
  return n;
}

// This translates the stored setting into the type resultColor() takes. Every value other than RED
// gives the blue Player.
roads::PBColorSetting schemeOf(SETTING_SCORECARD_PLAYERCOLOR color) {
  return color == SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED
             ? roads::PBColorSetting::PRed_BBlue
             : roads::PBColorSetting::PBlue_BRed;
}

TEST_P(PaperPixels, MarksLandWhereTheLayoutPutsThemInTheSchemesColours) {
  const auto [screen, scheme] = GetParam();
  BaccaratMarkingCard* card =
      paper(screen, scheme, {MarkType::Banker, MarkType::Player, MarkType::Player});
  ASSERT_TRUE(card);
  const engine::Image image = frame(screen);
  ASSERT_FALSE(image.empty());
  // Offsets below are written in design pixels and multiplied by this scale, so the same numbers
  // serve both screen sizes.
  const float s = DefineManager::Ratio::ResizeScale();

  // The Original road: a hollow ring for each hand, Banker at (0, 0), the
  // two Players down column 1.
  ASSERT_EQ(card->originalMarksList.size(), 3u);
  // The indices point into the list of hands passed to paper(), and the types must agree with it.
  // Hand 2 lies one column across and one row down from hand 0, so an error in either spacing
  // shows.
  const struct {
    std::size_t index;
    MarkType type;
  } rings[] = {{0, MarkType::Banker}, {2, MarkType::Player}};
  for (const auto& ring : rings) {
    const roads::MarkEntry& entry = card->originalMarksList[ring.index];
    const glm::vec3 local = card->spawnPositionOfMark(entry.model, MarkCardType::Original,
                                                       roads::ChineseGroup::Group1);
    const glm::vec2 p = pixelOf(*card->originalMarkingCard, local, screen);
    const engine::Color color = roads::resultColor(ring.type, schemeOf(scheme));
    SCOPED_TRACE(testing::Message() << "ring " << ring.index << " at " << p.x << "," << p.y);
    // A line through the centre crosses a ring once on each side, so at least two pixels must
    // match. The next check tells a ring from a filled disc, which would also pass this one.
    EXPECT_GE(countAlong(image, p, 14 * s, color), 2) << "the ring's two sides";
    EXPECT_FALSE(near(rgbAt(image, p), color)) << "hollow in the middle";
    // A row is 31 design pixels high, so this looks 62 of them below the ring, where no hand was
    // entered. It fails if the colour comes from something larger than the mark.
    EXPECT_EQ(countAlong(image, p + glm::vec2(0, 31 * s * 2), 14 * s, color), 0)
        << "two rows below: nothing";
  }

  // The six-card road: a filled disc per hand, down the first column.
  ASSERT_EQ(BaccaratMarkingCard::sixCardMarksList.size(), 3u);
  const roads::MarkEntry& six = BaccaratMarkingCard::sixCardMarksList[0];
  const glm::vec3 local =
      card->spawnPositionOfMark(six.model, MarkCardType::SixCard, roads::ChineseGroup::Group1);
  const glm::vec2 p = pixelOf(*card->sixMarkingCard, local, screen);
  // The sample lies 12 design pixels below the centre, so the disc has to reach at least that far
  // down in the Banker's colour.
  EXPECT_TRUE(near(rgbAt(image, p + glm::vec2(0, 12 * s)),
                   roads::resultColor(MarkType::Banker, schemeOf(scheme))))
      << "disc at " << p.x << "," << p.y;
}

// Two sizes times two schemes give four runs of the test.
INSTANTIATE_TEST_SUITE_P(
    ScreensAndSchemes, PaperPixels,
    testing::Combine(testing::Values(Screen{960, 640}, Screen{1920, 1080}),
                     testing::Values(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK,
                                     SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED)),
    [](const auto& info) {
      // Test names must be unique and may hold only letters, digits and underscores, so the parts
      // are joined as in "960x640_PlayerRed".
      const Screen screen = std::get<0>(info.param);
      return std::to_string(screen.w) + "x" + std::to_string(screen.h) +
             (std::get<1>(info.param) == SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED
                  ? "_PlayerRed"
                  : "_PlayerBlue");
    });

// A separate class lets TEST_F use the fixture's helpers without parameters. GetParam() must not
// be called from these tests, as no parameter is set.
class PaperClipping : public PaperPixels {};

TEST_F(PaperClipping, AScrolledRoadHidesItsOldestColumnAndAHiddenMarkDrawsNothing) {
  const Screen screen{960, 640};
  const auto scheme = SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK;
  // 30 columns of one hand each: the Original window shows 27.
  std::vector<MarkType> hands;
  // A change of winner starts a new column, so alternating hands give one column each and a hand's
  // index is also its column. Even ones are Banker and odd ones Player: column 0 is Banker, column
  // 29 Player. With 27 shown, columns 0 to 2 are out.
  for (int i = 0; i < 30; ++i) hands.push_back(i % 2 ? MarkType::Player : MarkType::Banker);
  BaccaratMarkingCard* card = paper(screen, scheme, hands);
  ASSERT_TRUE(card);

  // The position is worked out from the card's layout, not from what is drawn, so it can also be
  // asked for a mark that has scrolled out.
  auto ringAt = [&](std::size_t i) {
    const roads::MarkEntry& e = card->originalMarksList[i];
    return pixelOf(*card->originalMarkingCard,
                   card->spawnPositionOfMark(e.model, MarkCardType::Original,
                                             roads::ChineseGroup::Group1),
                   screen);
  };
  const engine::Color banker = roads::resultColor(MarkType::Banker, schemeOf(scheme));
  const engine::Color player = roads::resultColor(MarkType::Player, schemeOf(scheme));
  {
    const engine::Image image = frame(screen);
    EXPECT_EQ(countAlong(image, ringAt(0), 14, banker), 0) << "column 0 is scrolled out";
    EXPECT_GE(countAlong(image, ringAt(29), 14, player), 2) << "the newest column shows";
  }
  roads::MarkEntry& newest = card->originalMarksList[29];
  ASSERT_TRUE(newest.gameObject);
  // Only the sprite is switched off; the entry stays in the list, so ringAt(29) still gives the
  // place to look. The world is not stepped before the next frame, so nothing else changes in
  // between.
  newest.gameObject->findChild("Mark")->getComponent<ui::UISprite>()->setVisible(false);
  const engine::Image image = frame(screen);
  EXPECT_EQ(countAlong(image, ringAt(29), 14, player), 0) << "the hidden ring is gone";
}

// Undos on a shoe longer than the roads' windows scroll every road back: ten
// undos after 60 hands draw the screen a start with the first 50 draws, pixel
// for pixel, whichever level is shown and at any size.
struct UndoCase {
  // The level is pasted into the play script as a tap's target, so it must match the button's
  // object name and hold no semicolon.
  Screen screen;
  const char* level;  // the Graph drawer's key for it
};

class UndoPixels : public ::testing::TestWithParam<UndoCase> {
 protected:
  // The process id keeps test processes running side by side apart. Ids are reused, so a directory
  // left by an earlier run is emptied first.
  UndoPixels()
      : dir(std::filesystem::temp_directory_path() /
            ("scoreboard-undo-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~UndoPixels() override { std::filesystem::remove_all(dir); }

  // The screen after the hands, the level chosen, then the steps.
  std::optional<engine::Image> shot(const std::string& name, int hands, const std::string& steps) {
    const UndoCase c = GetParam();
    std::string words;
    // The hands depend only on their index: four give "Bb P Bb P ". A shorter shoe is therefore
    // the exact beginning of a longer one, which the comparison of 60 less 10 with 50 relies on.
    for (int i = 0; i < hands; ++i) words += i % 2 ? "P " : "Bb ";
    const std::filesystem::path png = dir / (name + ".png");
    // The steps are appended straight after "settle", so a non-empty string has to begin with a
    // semicolon. Each shot has its own data directory, so neither run starts from what the other
    // stored.
    const apptest::AppResult run = apptest::runApp(
        "--headless --size " + std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h) +
        " --hands \"" + words + "\" --play \"tap 4.Graph; settle; tap " + c.level +
        "; settle" + steps + "\" --screenshot '" + png.string() + "' --data-dir '" +
        (dir / name).string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::string error;
    auto image = platform::SdlPngWriter().readPng(png.string(), &error);
    EXPECT_TRUE(image) << error;
    return image;
  }

  std::filesystem::path dir;
};

TEST_P(UndoPixels, TenUndosDrawWhatAStartWithTheHandsLeftDraws) {
  std::string undos;
  // Settling after each undo lets it finish before the next one is tapped.
  for (int i = 0; i < 10; ++i) undos += "; undo; settle";
  const auto undone = shot("undone", 60, undos);
  const auto fresh = shot("fresh", 50, "");
  ASSERT_TRUE(undone && fresh);
  // Both images are read at the same coordinates below, so their sizes have to agree first.
  ASSERT_EQ(undone->width, fresh->width);
  ASSERT_EQ(undone->height, fresh->height);
  // Only the three colour bytes are compared. The counter is raised only when a pixel differs, and
  // its old value is 0 just once, so the first differing pixel, row by row, is the one reported.
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < fresh->height; ++y)
    for (int x = 0; x < fresh->width; ++x)
      if (!std::equal(undone->pixel(x, y), undone->pixel(x, y) + 3, fresh->pixel(x, y)) &&
          differing++ == 0) {
        firstX = x;
        firstY = y;
      }
  EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndScreens, UndoPixels,
    testing::Values(UndoCase{{960, 640}, "3.Expert Button"},
                    UndoCase{{1920, 1080}, "3.Expert Button"},
                    UndoCase{{960, 640}, "2.Advanced Button"},
                    UndoCase{{1920, 1080}, "2.Advanced Button"}),
    [](const auto& info) {
      return std::to_string(info.param.screen.w) + "x" + std::to_string(info.param.screen.h) +
             (std::string(info.param.level).find("Expert") != std::string::npos ? "_Expert"
                                                                                : "_Advanced");
    });

}  // namespace
