#include "ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "art/ControlArt.h"
#include "art/GameArt.h"
#include "art/GridLook.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/MarkTemplates.h"
#include "scenes/PaperBuilder.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIWidget.h"

using glm::vec2;
using ui::Canvas;
using ui::Sprite;
using ui::SpriteAtlas;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const SpriteAtlas& atlasAt(float scale) {
  // Drawing the atlas is the slow part; every test shares one per scale.
  static std::map<float, SpriteAtlas> atlases;
  auto it = atlases.find(scale);
  if (it == atlases.end()) it = atlases.emplace(scale, art::gameAtlas(scale)).first;
  return it->second;
}

const Sprite& spriteAt(float scale, const std::string& name) {
  const Sprite* sprite = atlasAt(scale).find(name);
  if (!sprite) throw std::runtime_error("no sprite " + name);
  return *sprite;
}

int alphaAt(const engine::Image& image, int x, int y) {
  return image.alpha(x, y);
}

double coverage(const engine::Image& image) {
  double sum = 0;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i] / 255.0;
  return sum;
}

int partlyCovered(const engine::Image& image) {
  int count = 0;
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    count += image.rgba[i] > 0 && image.rgba[i] < 255;
  return count;
}

glm::vec2 windowSize(const scenes::RoadGeometry& road) {
  const glm::vec4 window = scenes::roadWindow(road);
  return {window.z, window.w};
}

glm::vec2 gridSize(const scenes::RoadGeometry& road, int columns) {
  return {road.cell * static_cast<float>(columns), road.cell * static_cast<float>(road.rows)};
}

const art::GridLook& look(std::string_view name) {
  for (const art::GridLook& g : art::kGridLooks)
    if (g.name == name) return g;
  throw std::invalid_argument(std::string(name));
}

// Every sprite the app asks for; a zero size is the atlas's own choice, the
// others are the size the scene draws them at.
struct Expected {
  std::string name;
  vec2 size;
};
std::vector<Expected> expectedSprites() {
  const float mark = scenes::kOriginalMarkSize;
  const float derived = scenes::kDerivedMarkSize;
  const float six = scenes::kSixCardMarkSize;
  const float big = scenes::kBigMarkSize;
  std::vector<Expected> list = {
      {"marking_original_mark_loss", vec2(mark)},
      {"marking_original_mark_win", vec2(mark)},
      {"marking_original_pair_dot", vec2(8)},
      {"marking_original_tie_slash", vec2(29)},
      {"marking_original_first_tie", vec2(29)},
      {"marking_original_natural", vec2(8)},
      {"marking_bigeye_ring", vec2(derived)},
      {"marking_small_disc", vec2(derived)},
      {"marking_cockroach_slash", vec2(derived)},
      {"marking_six_mark", vec2(six)},
      {"marking_pair_dot", vec2(10)},
      {"marking_big_mark", vec2(big)},
      {"marking_grid_original", gridSize(scenes::kOriginalRoad, 64)},
      {"marking_grid_derived", gridSize(scenes::kDerivedRoad, 96)},
      {"marking_grid_six", gridSize(scenes::kSixCardRoad, 22)},
      // Narrower grids, for windows widened by up to 1, 1.2 and 1.5, whole units wide.
      {"marking_grid_original_28", gridSize(scenes::kOriginalRoad, 28)},
      {"marking_grid_original_34", gridSize(scenes::kOriginalRoad, 34)},
      {"marking_grid_original_42", gridSize(scenes::kOriginalRoad, 42)},
      {"marking_grid_derived_42", gridSize(scenes::kDerivedRoad, 42)},
      {"marking_grid_derived_50", gridSize(scenes::kDerivedRoad, 50)},
      {"marking_grid_derived_62", gridSize(scenes::kDerivedRoad, 62)},
      {"marking_grid_six_10", gridSize(scenes::kSixCardRoad, 10)},
      {"marking_grid_six_12", gridSize(scenes::kSixCardRoad, 12)},
      {"marking_grid_six_15", gridSize(scenes::kSixCardRoad, 15)},
      {"marking_prediction_slot", vec2(24)},
  };
  for (const char* name : {"marking_paper_background", "marking_road_background",
                           "marking_road_frame", "marking_panel_frame", "button_banker",
                           "button_player", "button_tie", "toggle_on", "toggle_off", "popup_panel",
                           "popup_backdrop", "banner_frame", "settings_button", "spinner"})
    list.push_back({name, vec2(0)});
  for (const char* name : {"icon_undo", "icon_new", "icon_history", "icon_settings", "icon_share",
                           "icon_sound_on", "icon_sound_off", "icon_close"})
    list.push_back({name, vec2(32)});
  // The popups and the settings sub-menu.
  for (const char* name : {"popup_button", "popup_input", "settings_button_green",
                           "settings_button_gray", "settings_type_marker"})
    list.push_back({name, vec2(0)});
  for (const char* name :
       {"button_colorchange_player_icon", "button_colorchange_banker_icon", "button_sound_on_icon",
        "button_sound_off_icon", "icon_back", "icon_forward", "icon_help", "icon_mail"})
    list.push_back({name, vec2(32)});
  // The scoreboard screen's entry controls and its banners.
  for (const char* name :
       {"button_result", "button_key", "button_bpair", "button_bpair_off", "button_ppair",
        "button_ppair_off", "button_natural", "button_natural_off", "button_win", "button_win_off"})
    list.push_back({name, vec2(0)});
  list.push_back({"button_banker_pair", vec2(20)});
  list.push_back({"button_player_pair", vec2(20)});
  list.push_back({"icon_check", vec2(32)});
  list.push_back({"icon_check_off", vec2(32)});
  list.push_back({"icon_menu", vec2(32)});
  // The main menu and the saved-shoe list's delete keys.
  list.push_back({"button_add_icon", vec2(42)});
  list.push_back({"button_x_red", vec2(64)});
  list.push_back({"button_round", vec2(42)});
  list.push_back({"button_delete", vec2(32)});
  for (const char* name : {"icon_graph", "icon_list", "icon_pairs"})
    list.push_back({name, vec2(32)});
  for (const char* name : {"game_banner_en01", "game_banner_en02", "game_banner_en03",
                           "game_banner_cn01", "game_banner_cn02", "game_banner_cn03"})
    list.push_back({name, vec2(320, 60)});
  // The table: the card faces and back, the felt, spots, chips and avatars.
  for (const char* suit : {"c", "h", "d", "s"})
    for (int rank = 1; rank <= 13; ++rank)
      list.push_back({std::string("card_") + suit + (rank < 10 ? "0" : "") + std::to_string(rank),
                      vec2(60, 84)});
  list.push_back({"card_back", vec2(60, 84)});
  for (const char* name : {"table_felt", "table_spot", "table_tray_slot", "table_score"})
    list.push_back({name, vec2(0)});
  for (int i = 0; i < 8; ++i) list.push_back({"table_chip_" + std::to_string(i), vec2(40, 30)});
  list.push_back({"table_avatar", vec2(64)});
  list.push_back({"Effect_player_slot_red", vec2(80)});
  list.push_back({"Effect_player_slot_yellow", vec2(80)});
  return list;
}

constexpr float kScales[] = {1.0f, 2.0f, 1.5f};

}  // namespace

// ---------------------------------------------------------------------------
// The rasteriser

// Coverage summed over the pixels is the shape's area: wrong scale, a half-pixel
// shift, a double-counted overlap or a winding that flips inside and out all
// show up here.
TEST(CanvasTest, CoverageAddsUpToTheShapesArea) {
  using namespace ui::shapes;
  const glm::vec4 white(1);
  const std::vector<vec2> square = {{3, 3}, {13, 3}, {13, 13}, {3, 13}};
  const std::vector<vec2> squareReversed(square.rbegin(), square.rend());
  const struct Case {
    const char* what;
    std::function<void(Canvas&)> draw;
    double area;
  } cases[] = {
      {"disc",
       [&](Canvas& c) {
         c.fill(disc({8, 8}, 5), white);
       },
       25 * kPi},
      {"ring",
       [&](Canvas& c) {
         c.fill(ring({8, 8}, 5, 2), white);
       },
       (36 - 16) * kPi},
      {"square", [&](Canvas& c) { c.fill(polygon(square), white); }, 100},
      {"square, other winding", [&](Canvas& c) { c.fill(polygon(squareReversed), white); }, 100},
      {"triangle",
       [&](Canvas& c) {
         c.fill(polygon({{2, 2}, {14, 2}, {2, 14}}), white);
       },
       72},
      {"rounded polygon",
       [&](Canvas& c) {
         c.fill(polygon({{5, 5}, {11, 5}, {11, 11}, {5, 11}}, 1), white);
       },
       36 + 24 + kPi},
      {"butt segment",
       [&](Canvas& c) {
         c.fill(segment({3, 8}, {13, 8}, 2, Cap::Butt), white);
       },
       20},
      {"diagonal butt segment",
       [&](Canvas& c) {
         c.fill(segment({4, 4}, {12, 12}, 2, Cap::Butt), white);
       },
       2 * 8 * std::numbers::sqrt2},
      {"round segment",
       [&](Canvas& c) {
         c.fill(segment({3, 8}, {13, 8}, 2), white);
       },
       20 + kPi},
      {"half arc",
       [&](Canvas& c) {
         c.fill(arc({8, 8}, 5, 0, kPi, 2), white);
       },
       (36 - 16) * kPi / 2 + kPi},
      {"rounded rect",
       [&](Canvas& c) {
         c.fill(roundedRect({3, 3}, {13, 13}, 3), white);
       },
       100 - (36 - 9 * kPi)},
      {"rounded outline",
       [&](Canvas& c) {
         c.fill(roundedRectOutline({2, 2}, {14, 14}, 3, 1), white);
       },
       (144 - (36 - 9 * kPi)) - (100 - (16 - 4 * kPi))},
      {"overlapping union",
       [&](Canvas& c) {
         c.fill(unite(roundedRect({2, 2}, {10, 10}, 0), roundedRect({6, 6}, {14, 14}, 0)), white);
       },
       112},
      {"subtraction",
       [&](Canvas& c) {
         c.fill(subtract(polygon(square), disc({8, 8}, 3)), white);
       },
       100 - 9 * kPi},
      {"erase",
       [&](Canvas& c) {
         c.fill(polygon(square), white);
         c.erase(disc({8, 8}, 3));
       },
       100 - 9 * kPi},
      {"half-transparent twice",
       [&](Canvas& c) {
         c.fill(polygon(square), glm::vec4(1, 1, 1, 0.5f));
         c.fill(polygon(square), glm::vec4(1, 1, 1, 0.5f));
       },
       75},
  };
  for (float scale : {1.0f, 4.0f}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + " at scale " + std::to_string(scale));
      Canvas canvas({16, 16}, scale);
      k.draw(canvas);
      const double area = coverage(canvas.image()) / (scale * scale);
      // Coverage from the distance at a pixel's centre is exact along straight
      // edges and close on curves; at one pixel a unit the corners cost most.
      EXPECT_NEAR(area, k.area, k.area * (scale > 1 ? 0.01 : 0.03));
    }
  }
}

// The edge of a white shape over nothing stays white: the image is straight
// alpha, not premultiplied, and untouched pixels carry the matte colour.
TEST(CanvasTest, TheImageIsStraightAlphaWithAMatteUnderTheClearPixels) {
  Canvas canvas({4, 4}, 1);
  canvas.fill(ui::shapes::roundedRect({0, 0}, {2, 4}, 0), glm::vec4(1, 0, 0, 0.5f));
  const engine::Image image = canvas.image(glm::vec3(0, 1, 0));
  const std::uint8_t* painted = image.pixel(0, 0);
  EXPECT_EQ((std::array<int, 4>{painted[0], painted[1], painted[2], painted[3]}),
            (std::array<int, 4>{255, 0, 0, 128}));
  const std::uint8_t* clear = image.pixel(3, 3);
  EXPECT_EQ((std::array<int, 4>{clear[0], clear[1], clear[2], clear[3]}),
            (std::array<int, 4>{0, 255, 0, 0}));
}

// A canvas of opaque whole-pixel rectangles writes its image without blending;
// the bytes must be those that blending the same rectangles gives, whatever
// the scale, the overlaps, and a blend drawn over them afterwards.
TEST(CanvasTest, OpaqueRectanglesGiveTheSameBytesAsBlendedOnes) {
  struct Rect {
    vec2 min, max;
    glm::vec4 color;
  };
  const std::vector<Rect> grid = {{{0, 0}, {1, 20}, {0.8f, 0.8f, 0.8f, 1}},
                                  {{9.5f, 0}, {10.5f, 20}, {0.8f, 0.8f, 0.8f, 1}},
                                  {{0, 9.5f}, {31, 10.5f}, {0.2f, 0.4f, 0.6f, 1}},
                                  {{30, 0}, {31, 20}, {1.2f, -0.1f, 0.5f, 1}}};
  const struct {
    const char* name;
    float scale;
    glm::vec3 matte;
    bool blendAfter;
  } cases[] = {{"design scale", 1, glm::vec3(1), false},
               {"odd scale", 1.6875f, glm::vec3(1), false},
               {"coloured matte", 2.3f, {0.1f, 0.5f, 0.9f}, false},
               {"a blend drawn after the rectangles", 1.5f, glm::vec3(1), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas opaque({31, 20}, c.scale), blended({31, 20}, c.scale);
    // A clear fill makes a canvas blend from the start and changes no pixel.
    blended.fill(ui::shapes::disc({5, 5}, 3), glm::vec4(0));
    for (Canvas* canvas : {&opaque, &blended}) {
      for (const Rect& r : grid) canvas->fillSnapped(r.min, r.max, r.color);
      if (c.blendAfter) canvas->fillSnapped({5, 5}, {20, 15}, {1, 0, 0, 0.5f});
    }
    EXPECT_EQ(opaque.image(c.matte).rgba, blended.image(c.matte).rgba);
  }
}

TEST(CanvasTest, PixelSizeIsTheDesignSizeTimesTheScaleRounded) {
  const Canvas canvas({10.5f, 3}, 1.5f);
  EXPECT_EQ(canvas.width(), 16);  // 15.75
  EXPECT_EQ(canvas.height(), 5);  // 4.5 rounds up
}

// ---------------------------------------------------------------------------
// The atlas

TEST(SpriteAtlasTest, EverySpriteIsDrawnAtItsDesignSizeTimesTheScale) {
  std::vector<std::string> expectedNames;
  for (const Expected& e : expectedSprites()) expectedNames.push_back(e.name);
  std::sort(expectedNames.begin(), expectedNames.end());
  for (float scale : kScales) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const SpriteAtlas& atlas = atlasAt(scale);
    EXPECT_EQ(atlas.names(), expectedNames);
    for (const Expected& e : expectedSprites()) {
      SCOPED_TRACE(e.name);
      const Sprite* sprite = atlas.find(e.name);
      ASSERT_TRUE(sprite);
      if (e.size != vec2(0)) {
        EXPECT_EQ(sprite->size, e.size);
      }
      const engine::Image& image = sprite->image;
      // A narrower grid is as wide as a 1:1 copy of its size is placed.
      const bool cut = e.name.starts_with("marking_grid_") &&
                       e.name.find_first_of("0123456789") != std::string::npos;
      EXPECT_EQ(image.width, cut ? static_cast<long>(sprite->size.x * scale)
                                 : std::lround(sprite->size.x * scale));
      EXPECT_EQ(image.height, std::lround(sprite->size.y * scale));
      ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
      EXPECT_GT(coverage(image), 0) << "nothing drawn";
    }
  }
  EXPECT_EQ(atlasAt(1).find("marking_nonexistent"), nullptr);
}

// Start-up pays only for the sprites a frame asks for: nothing is drawn until
// it is found, and a found sprite is drawn once and stays where it is.
TEST(SpriteAtlasTest, DrawsEachSpriteOnlyWhenFirstFound) {
  SpriteAtlas atlas = art::gameAtlas(1.5f);
  EXPECT_FALSE(atlas.names().empty());
  EXPECT_EQ(atlas.drawnCount(), 0u);
  EXPECT_EQ(atlas.find("no_such_sprite"), nullptr);
  EXPECT_EQ(atlas.drawnCount(), 0u);

  const Sprite* ring = atlas.find("marking_bigeye_ring");
  ASSERT_TRUE(ring);
  EXPECT_EQ(atlas.drawnCount(), 1u);
  EXPECT_EQ(atlas.find("marking_bigeye_ring"), ring);
  EXPECT_EQ(atlas.drawnCount(), 1u);
  // The same pixels as a sprite drawn among all the others.
  EXPECT_EQ(ring->image.rgba, spriteAt(1.5f, "marking_bigeye_ring").image.rgba);

  // Moving the atlas keeps what it has drawn where it is.
  SpriteAtlas moved = std::move(atlas);
  EXPECT_EQ(moved.find("marking_bigeye_ring"), ring);
  EXPECT_EQ(moved.drawnCount(), 1u);
}

// Threads that ask for the same new sprite at once all get the one drawing.
TEST(SpriteAtlasTest, ASpriteFoundByManyThreadsAtOnceIsDrawnOnce) {
  SpriteAtlas atlas = art::gameAtlas(2.0f);
  std::vector<const Sprite*> found(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i)
    threads.emplace_back([&, i] { found[i] = atlas.find("popup_panel"); });
  for (std::thread& t : threads) t.join();
  ASSERT_TRUE(found[0]);
  for (const Sprite* s : found) EXPECT_EQ(s, found[0]);
  EXPECT_EQ(atlas.drawnCount(), 1u);
  EXPECT_EQ(found[0]->image.rgba, spriteAt(2.0f, "popup_panel").image.rgba);
}

// A first frame's sprites handed to the workers: each is drawn once, by a
// worker or by the finder that gets there first, with the same pixels.
TEST(SpriteAtlasTest, PreparedSpritesAreDrawnOnceWithTheSamePixels) {
  const std::vector<std::string> names = {"popup_panel",    "marking_grid_original",
                                          "no_such_sprite", "button_result",
                                          "popup_panel",    "game_banner_en01"};
  {
    SpriteAtlas atlas = art::gameAtlas(1.5f);
    atlas.prepare(names);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      const Sprite* sprite = atlas.find(name);
      if (name == "no_such_sprite") {
        EXPECT_EQ(sprite, nullptr);
        continue;
      }
      ASSERT_TRUE(sprite);
      EXPECT_EQ(sprite->image.rgba, spriteAt(1.5f, name).image.rgba);
    }
    EXPECT_EQ(atlas.drawnCount(), 4u);
    // Asking again finds them drawn: nothing more to start.
    atlas.prepare(names);
    EXPECT_EQ(atlas.drawnCount(), 4u);
  }
  // An atlas going away while its workers draw waits for them.
  for (int i = 0; i < 3; ++i) {
    SpriteAtlas atlas = art::gameAtlas(2.0f);
    atlas.prepare(names);
  }
}

TEST(SpriteAtlasTest, RejectsAScaleThatDrawsNothing) {
  EXPECT_THROW(art::gameAtlas(0), std::invalid_argument);
  EXPECT_THROW(art::gameAtlas(-1), std::invalid_argument);
  EXPECT_THROW(art::gameAtlas(std::nanf("")), std::invalid_argument);
}

// Each sprite name a built paper (and its mark templates) refers to is drawn.
TEST(SpriteAtlasTest, EverySpriteThePapersUseExists) {
  engine::MemoryKeyValueStore store;
  engine::Services::setKeyValueStore(&store);
  DefineManager::Ratio::resetForTests();
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  std::set<std::string> used;
  {
    engine::World world;
    frame::SettingManager::instance();
    for (roads::DisplayType level :
         {roads::DisplayType::Basic, roads::DisplayType::Advanced, roads::DisplayType::Expert}) {
      roads::BaccaratMarkingCard* card = scenes::buildPaper(world, level);
      const engine::GameObject& templates =
          card->originalTemplate->transform().parent()->gameObject();
      const engine::GameObject* roots[] = {&card->gameObject(), &templates};
      for (const engine::GameObject* root : roots)
        for (const ui::UISprite* s : root->getComponentsInChildren<ui::UISprite>(true))
          used.insert(s->spriteName);
    }
  }
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  table::BaccaratTableManager::SettingHasChanged.clear();
  engine::Services::setKeyValueStore(nullptr);

  EXPECT_GT(used.size(), 10u);
  for (const std::string& name : used) EXPECT_TRUE(atlasAt(1).find(name)) << name;
}

// A ring is clear at its centre and solid on its stroke, and the stroke is as
// thick in pixels as its design thickness times the scale.
TEST(SpriteAtlasTest, RingsAreHollowWithAStrokeThatScales) {
  const struct {
    const char* name;
    float thickness;
  } rings[] = {{"marking_original_mark_loss", 3.5f}, {"marking_bigeye_ring", 1.5f}};
  for (float scale : kScales) {
    for (const auto& ring : rings) {
      SCOPED_TRACE(std::string(ring.name) + " at scale " + std::to_string(scale));
      const engine::Image& image = spriteAt(scale, ring.name).image;
      const int cx = image.width / 2, cy = image.height / 2;
      EXPECT_EQ(alphaAt(image, cx, cy), 0);
      EXPECT_EQ(alphaAt(image, 0, 0), 0);
      // Along the row through the centre: clear, then the stroke, then clear.
      double stroke = 0;
      int solid = 0;
      for (int x = cx; x < image.width; ++x) {
        stroke += alphaAt(image, x, cy) / 255.0;
        solid += alphaAt(image, x, cy) == 255;
      }
      EXPECT_NEAR(stroke, ring.thickness * scale, 0.6);
      EXPECT_GE(solid, 1);
    }
  }
}

// Discs are solid at the centre, clear in the corners, and their edge is a
// band about one pixel wide: anti-aliased, but not blurred.
TEST(SpriteAtlasTest, DiscsAreSolidWithAOnePixelSoftEdge) {
  for (float scale : kScales) {
    for (const char* name :
         {"marking_small_disc", "marking_six_mark", "marking_pair_dot", "marking_original_pair_dot",
          "marking_original_mark_win", "marking_big_mark"}) {
      SCOPED_TRACE(std::string(name) + " at scale " + std::to_string(scale));
      const engine::Image& image = spriteAt(scale, name).image;
      EXPECT_EQ(alphaAt(image, image.width / 2, image.height / 2), 255);
      EXPECT_EQ(alphaAt(image, 0, 0), 0);
      EXPECT_EQ(alphaAt(image, image.width - 1, image.height - 1), 0);
      const double radius = std::sqrt(coverage(image) / kPi);
      EXPECT_GT(radius, image.width * 0.4);
      const double rim = 2 * kPi * radius;
      EXPECT_GT(partlyCovered(image), 0.5 * rim);
      EXPECT_LT(partlyCovered(image), 1.6 * rim);
    }
  }
}

TEST(SpriteAtlasTest, TheRingsEdgesAreSoftToo) {
  for (float scale : kScales) {
    const engine::Image& image = spriteAt(scale, "marking_original_mark_loss").image;
    // Outer and inner edge, each about one pixel wide.
    const double edges = 2 * kPi * (13 + 9.5) * scale;
    EXPECT_GT(partlyCovered(image), 0.5 * edges) << scale;
    EXPECT_LT(partlyCovered(image), 1.6 * edges) << scale;
  }
}

// Slashes run from the bottom-left corner to the top-right one (image rows go
// down), the way a tie is struck through a cell.
TEST(SpriteAtlasTest, SlashesRiseFromBottomLeftToTopRight) {
  for (float scale : kScales) {
    for (const char* name :
         {"marking_original_tie_slash", "marking_original_first_tie", "marking_cockroach_slash"}) {
      SCOPED_TRACE(std::string(name) + " at scale " + std::to_string(scale));
      const engine::Image& image = spriteAt(scale, name).image;
      const auto at = [&](float fx, float fy) {
        return alphaAt(image, static_cast<int>(fx * image.width),
                       static_cast<int>(fy * image.height));
      };
      EXPECT_GT(at(0.3f, 0.7f), 200);  // on the line near the bottom-left
      EXPECT_GT(at(0.7f, 0.3f), 200);  // and near the top-right
      EXPECT_EQ(at(0.15f, 0.15f), 0);  // the other diagonal's corners are clear
      EXPECT_EQ(at(0.85f, 0.85f), 0);
    }
  }
}

// Stretching keeps the border strips and repeats the middle, so the middle
// must not change along the direction it is stretched in; a border smaller
// than the corner's curve (or a shadow's fall) would smear it along the edge.
TEST(SpriteAtlasTest, NineSliceBordersHoldTheCornersAndLeaveAnEvenMiddle) {
  const char* const stretchable[] = {"marking_paper_background",
                                     "marking_road_background",
                                     "marking_road_frame",
                                     "marking_panel_frame",
                                     "marking_prediction_slot",
                                     "button_banker",
                                     "button_player",
                                     "button_tie",
                                     "settings_button",
                                     "banner_frame",
                                     "popup_panel",
                                     "popup_button",
                                     "popup_input",
                                     "settings_button_green",
                                     "settings_button_gray",
                                     "settings_type_marker",
                                     "button_result",
                                     "button_key",
                                     "button_bpair",
                                     "button_bpair_off",
                                     "button_ppair",
                                     "button_ppair_off",
                                     "button_natural",
                                     "button_natural_off",
                                     "button_win",
                                     "button_win_off"};
  for (float scale : kScales) {
    for (const char* name : stretchable) {
      SCOPED_TRACE(std::string(name) + " at scale " + std::to_string(scale));
      const Sprite& sprite = spriteAt(scale, name);
      ASSERT_TRUE(sprite.stretchable());
      const ui::SpriteBorder& b = sprite.border;
      EXPECT_GE(std::min({b.left, b.top, b.right, b.bottom}), 0);
      ASSERT_LT(b.left + b.right, sprite.size.x);
      ASSERT_LT(b.top + b.bottom, sprite.size.y);

      const engine::Image& image = sprite.image;
      const float ppu = image.width / sprite.size.x;
      const int left = static_cast<int>(std::ceil(b.left * ppu));
      const int right = image.width - static_cast<int>(std::ceil(b.right * ppu));
      const int top = static_cast<int>(std::ceil(b.top * ppu));
      const int bottom = image.height - static_cast<int>(std::ceil(b.bottom * ppu));
      ASSERT_LT(left, right);
      ASSERT_LT(top, bottom);
      const auto same = [&](int x0, int y0, int x1, int y1) {
        const std::uint8_t* p = image.pixel(x0, y0);
        const std::uint8_t* q = image.pixel(x1, y1);
        for (int i = 0; i < 4; ++i)
          if (std::abs(p[i] - q[i]) > 1) return false;
        return true;
      };
      int uneven = 0;
      for (int y = 0; y < image.height; ++y)
        for (int x = left + 1; x < right; ++x) uneven += !same(left, y, x, y);
      for (int x = 0; x < image.width; ++x)
        for (int y = top + 1; y < bottom; ++y) uneven += !same(x, top, x, y);
      EXPECT_EQ(uneven, 0);
    }
  }
}

// A widget's colour multiplies the sprite, so tinted sprites are grey, and the
// white ones stay white right out to their soft edges (no dark fringe).
// The cards, chips, felt, avatar and driver glows show their colours as they are.
static bool isColouredTableSprite(const std::string& name) {
  return name.starts_with("card_") || name.starts_with("table_chip_") || name == "table_felt" ||
         name == "table_avatar" || name.starts_with("Effect_player_slot_");
}

TEST(SpriteAtlasTest, TintedSpritesAreGreyAndWhiteShapesStayWhiteToTheEdge) {
  // The on/off button and the colour icons show their colours as they are.
  const std::set<std::string> coloured = {
      "marking_paper_background", "settings_button_green", "button_colorchange_player_icon",
      "button_colorchange_banker_icon",
      // The toggles and pair indicators of the scoreboard screen, and its banners.
      "button_bpair", "button_bpair_off", "button_ppair", "button_ppair_off", "button_natural",
      "button_natural_off", "button_win", "button_win_off", "button_banker_pair",
      "button_player_pair", "game_banner_en01", "game_banner_en02", "game_banner_en03",
      "game_banner_cn01", "game_banner_cn02", "game_banner_cn03",
      // The main menu's badges and the delete key.
      "button_add_icon", "button_x_red", "button_delete"};
  const std::set<std::string> white = {"button_round",
                                       "icon_graph",
                                       "icon_list",
                                       "icon_pairs",
                                       "marking_original_mark_loss",
                                       "marking_original_pair_dot",
                                       "marking_original_tie_slash",
                                       "marking_original_first_tie",
                                       "marking_original_natural",
                                       "marking_bigeye_ring",
                                       "marking_small_disc",
                                       "marking_cockroach_slash",
                                       "marking_six_mark",
                                       "marking_pair_dot",
                                       "icon_undo",
                                       "icon_new",
                                       "icon_history",
                                       "icon_settings",
                                       "icon_share",
                                       "icon_sound_on",
                                       "icon_sound_off",
                                       "icon_close",
                                       "icon_back",
                                       "icon_forward",
                                       "icon_help",
                                       "icon_mail",
                                       "icon_check",
                                       "icon_check_off",
                                       "icon_menu",
                                       "button_sound_on_icon",
                                       "button_sound_off_icon",
                                       "popup_button",
                                       "spinner",
                                       "toggle_on",
                                       "toggle_off",
                                       "popup_backdrop"};
  for (float scale : {1.0f, 2.0f}) {
    for (const std::string& name : atlasAt(scale).names()) {
      if (coloured.count(name) || isColouredTableSprite(name)) continue;
      SCOPED_TRACE(name + " at scale " + std::to_string(scale));
      const engine::Image& image = spriteAt(scale, name).image;
      int notGrey = 0, notWhite = 0;
      for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const std::uint8_t* p = &image.rgba[i];
        notGrey += p[0] != p[1] || p[1] != p[2];
        notWhite += p[0] != 255;
      }
      EXPECT_EQ(notGrey, 0);
      if (white.count(name)) {
        EXPECT_EQ(notWhite, 0);
      }
    }
  }
}

// A narrower grid is the widest one cut short: every texel left of its last
// column's right edge is the same, at any scale, so a window it reaches past
// shows the same pixels; and a paper is given the narrowest that does.
TEST(SpriteAtlasTest, NarrowerGridsAreTheWidestCutShort) {
  for (const art::GridLook& look : art::kGridLooks)
    for (const art::GridSprite& narrow : art::gridSprites(look)) {
      if (narrow.columns == look.columns) continue;
      for (float scale : {1.0f, 1.5f, 1.6875f, 2.0f}) {
        SCOPED_TRACE(narrow.name + " at scale " + std::to_string(scale));
        const engine::Image& cut = spriteAt(scale, narrow.name).image;
        const engine::Image& whole = spriteAt(scale, look.name).image;
        ASSERT_EQ(cut.height, whole.height);
        ASSERT_LT(cut.width, whole.width);
        const int same = static_cast<int>((narrow.columns - 1) * look.cell * scale);
        int wrong = 0;
        for (int y = 0; y < cut.height; ++y)
          for (int x = 0; x < same; ++x)
            wrong += std::memcmp(cut.pixel(x, y), whole.pixel(x, y), 4) != 0;
        EXPECT_EQ(wrong, 0);
      }
    }
  const art::GridLook& original = look("marking_grid_original");
  const struct {
    int columns;
    const char* name;
  } picks[] = {{28, "marking_grid_original_28"},
               {29, "marking_grid_original_34"},
               {34, "marking_grid_original_34"},
               {43, "marking_grid_original"},
               {90, "marking_grid_original"}};
  for (const auto& pick : picks)
    EXPECT_EQ(art::gridSprite(original, pick.columns).name, pick.name) << pick.columns;
}

// A grid has a line on every cell edge of its road, at the cell spacing, each
// line sharp (whole pixels, no soft sides) and as wide as the others at any scale.
TEST(SpriteAtlasTest, GridsDrawALineOnEveryCellEdgeOfTheirRoad) {
  const struct {
    const char* name;
    scenes::RoadGeometry road;
  } grids[] = {{"marking_grid_original", scenes::kOriginalRoad},
               {"marking_grid_derived", scenes::kDerivedRoad},
               {"marking_grid_six", scenes::kSixCardRoad}};
  for (const auto& grid : grids) {
    const auto look = std::find_if(std::begin(art::kGridLooks), std::end(art::kGridLooks),
                                   [&](const art::GridLook& g) { return g.name == grid.name; });
    ASSERT_NE(look, std::end(art::kGridLooks));
    EXPECT_EQ(look->cell, grid.road.cell);
    // Enough columns for the window widened on a 32:9 screen.
    EXPECT_GE(look->columns, grid.road.columns * (32.0 / 9) / 1.5);
    EXPECT_EQ(look->rows, grid.road.rows);
  }
  for (float scale : kScales) {
    for (const auto& grid : grids) {
      SCOPED_TRACE(std::string(grid.name) + " at scale " + std::to_string(scale));
      const Sprite& sprite = spriteAt(scale, grid.name);
      const engine::Image& image = sprite.image;
      // A size that rounds stretches the drawing a hair to fill its pixels.
      const glm::dvec2 ppu(image.width / sprite.size.x, image.height / sprite.size.y);
      EXPECT_EQ(partlyCovered(image), 0);
      // Along the middle of the first row of cells, and down the middle of the
      // first column: each line is centred on its cell edge, to the pixel.
      struct Line {
        int start, width;
      };
      const auto linesAlong = [&](int count, auto alpha) {
        std::vector<Line> lines;
        for (int i = 0; i < count; ++i) {
          if (alpha(i) == 0) continue;
          if (i == 0 || alpha(i - 1) == 0) lines.push_back({i, 0});
          ++lines.back().width;
        }
        return lines;
      };
      const int mid = static_cast<int>(grid.road.cell * scale / 2);
      const std::vector<Line> columns =
          linesAlong(image.width, [&](int x) { return alphaAt(image, x, mid); });
      const std::vector<Line> rows =
          linesAlong(image.height, [&](int y) { return alphaAt(image, mid, y); });
      ASSERT_EQ(columns.size(), static_cast<std::size_t>(look(grid.name).columns + 1));
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(grid.road.rows + 1));
      const int width = std::max(1, static_cast<int>(std::lround(scale)));
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0 && i + 1 < columns.size()) {
          EXPECT_NEAR(columns[i].start + width / 2.0, i * grid.road.cell * ppu.x, 0.51)
              << "column line " << i;
        }
        EXPECT_EQ(columns[i].width, width) << "column line " << i;
      }
      for (std::size_t j = 0; j < rows.size(); ++j) {
        if (j > 0 && j + 1 < rows.size()) {
          EXPECT_NEAR(rows[j].start + width / 2.0, j * grid.road.cell * ppu.y, 0.51)
              << "row line " << j;
        }
        EXPECT_EQ(rows[j].width, width) << "row line " << j;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Contact sheets for a look by eye: SPRITE_SHEET_DIR=/tmp/sheets ./test_ui
// --gtest_filter='*ContactSheet*' writes sprites_<scale>.png (each sprite white
// on grey) and paper_<scale>.png (a paper put together the way the scene does).

namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// A PNG with its image data in stored (uncompressed) deflate blocks.
void writePng(const std::string& path, const engine::Image& image) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    const std::uint8_t* row = image.pixel(0, y);
    raw.insert(raw.end(), row, row + image.width * 4);
  }
  std::vector<std::uint8_t> zlib = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib.push_back(at + n == raw.size() ? 1 : 0);
    zlib.push_back(n & 0xFF);
    zlib.push_back(n >> 8);
    zlib.push_back(~n & 0xFF);
    zlib.push_back((~n >> 8) & 0xFF);
    zlib.insert(zlib.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
    if (n == 0) break;
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  const auto be32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
  };
  be32(zlib, (b << 16) | a);

  std::ofstream out(path, std::ios::binary);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.write(reinterpret_cast<const char*>(signature), sizeof signature);
  const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    std::vector<std::uint8_t> head;
    be32(head, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> tail;
    be32(tail, crc32(body.data(), body.size()));
    for (const auto* part : {&head, &body, &tail})
      out.write(reinterpret_cast<const char*>(part->data()),
                static_cast<std::streamsize>(part->size()));
  };
  std::vector<std::uint8_t> header;
  be32(header, static_cast<std::uint32_t>(image.width));
  be32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk("IHDR", header);
  chunk("IDAT", zlib);
  chunk("IEND", {});
}

// The source pixel a stretched nine-slice sprite shows at `at` of `length`.
int sliceSource(int at, int length, int source, int lo, int hi) {
  if (at < lo) return at;
  if (at >= length - hi) return source - (length - at);
  const int middle = std::max(1, source - lo - hi);
  return lo + (at - lo) * middle / std::max(1, length - lo - hi);
}

// Draws a sprite tinted at a centre and size in design units, as a renderer
// would: nine-slice when it has a border, nearest-pixel stretch otherwise.
void blit(engine::Image& sheet, const Sprite& sprite, vec2 centre, vec2 size, glm::vec4 tint,
          float scale) {
  const int w = static_cast<int>(std::lround(size.x * scale));
  const int h = static_cast<int>(std::lround(size.y * scale));
  const int x0 = static_cast<int>(std::lround(centre.x * scale)) - w / 2;
  const int y0 = static_cast<int>(std::lround(centre.y * scale)) - h / 2;
  const engine::Image& src = sprite.image;
  const float ppu = src.width / sprite.size.x;
  const int l = static_cast<int>(std::lround(sprite.border.left * ppu));
  const int r = static_cast<int>(std::lround(sprite.border.right * ppu));
  const int t = static_cast<int>(std::lround(sprite.border.top * ppu));
  const int b = static_cast<int>(std::lround(sprite.border.bottom * ppu));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = sprite.stretchable() ? sliceSource(x, w, src.width, l, r) : x * src.width / w;
      const int sy =
          sprite.stretchable() ? sliceSource(y, h, src.height, t, b) : y * src.height / h;
      const int dx = x0 + x, dy = y0 + y;
      if (dx < 0 || dy < 0 || dx >= sheet.width || dy >= sheet.height) continue;
      const std::uint8_t* s = src.pixel(sx, sy);
      std::uint8_t* d = sheet.pixel(dx, dy);
      const float alpha = s[3] / 255.0f * tint.a;
      for (int i = 0; i < 3; ++i)
        d[i] = static_cast<std::uint8_t>(std::lround(s[i] * tint[i] * alpha + d[i] * (1 - alpha)));
      d[3] = 255;
    }
  }
}

glm::vec4 tintOf(engine::Color c) {
  return {c.r, c.g, c.b, c.a};
}

engine::Image spriteSheet(const SpriteAtlas& atlas) {
  constexpr int kWidth = 900, kPad = 10;
  const float s = atlas.scale();
  // Shelves, left to right; grids get whole rows.
  struct Place {
    const Sprite* sprite;
    vec2 centre;
  };
  std::vector<Place> places;
  float x = kPad, y = kPad, shelf = 0;
  for (const std::string& name : atlas.names()) {
    const Sprite* sprite = atlas.find(name);
    const vec2 size = glm::max(sprite->size, vec2(4));
    if (x + size.x + kPad > kWidth) {
      x = kPad;
      y += shelf + kPad;
      shelf = 0;
    }
    places.push_back({sprite, vec2(x, y) + sprite->size / 2.0f});
    x += size.x + kPad;
    shelf = std::max(shelf, size.y);
  }
  engine::Image sheet(static_cast<int>(kWidth * s), static_cast<int>((y + shelf + kPad) * s));
  sheet.fill(96, 96, 96, 255);
  for (const Place& p : places) blit(sheet, *p.sprite, p.centre, p.sprite->size, glm::vec4(1), s);
  return sheet;
}

// A paper like the Expert one: the Original road with marks of every kind, a
// derived road, the six-card road, a prediction slot, then the controls.
engine::Image paperSheet(const SpriteAtlas& atlas) {
  const float s = atlas.scale();
  engine::Image sheet(static_cast<int>(960 * s), static_cast<int>(640 * s));
  sheet.fill(40, 44, 52, 255);
  const auto put = [&](const char* name, vec2 centre, vec2 size, glm::vec4 tint = glm::vec4(1)) {
    const Sprite& sprite = *atlas.find(name);
    if (std::string_view(name).starts_with("marking_grid_")) {
      // A grid is cut to its window from the left, as the paper's panels do.
      Sprite cut = sprite;
      cut.size = size;
      cut.image = engine::Image(static_cast<int>(std::lround(size.x * s)), sprite.image.height);
      for (int y = 0; y < cut.image.height; ++y)
        for (int x = 0; x < cut.image.width; ++x)
          std::copy_n(sprite.image.pixel(x, y), 4, cut.image.pixel(x, y));
      blit(sheet, cut, centre, size, tint, s);
      return;
    }
    blit(sheet, sprite, centre, size, tint, s);
  };
  const glm::vec4 red = tintOf(roads::kColorRed), blue = tintOf(roads::kColorBlue),
                  green = tintOf(roads::kColorGreen), orange = tintOf(roads::kColorOrange);
  put("marking_paper_background", {480, 250}, {952, 478});

  // The Original road.
  const vec2 window = windowSize(scenes::kOriginalRoad);
  const vec2 road(440, 125);
  put("marking_road_frame", road, window + vec2(6));
  put("marking_grid_original", road, window);
  const vec2 firstCell = road - window / 2.0f + vec2(15.5f);
  const auto cell = [&](int column, int row) { return firstCell + vec2(column, row) * 31.0f; };
  for (int i = 0; i < 27; ++i) {
    const int column = i, row = i % 6;
    const bool banker = (i / 2) % 2 == 0;
    const glm::vec4 tint = banker ? red : blue;
    put(i % 5 == 3 ? "marking_original_mark_win" : "marking_original_mark_loss", cell(column, row),
        vec2(27), tint);
    if (i % 4 == 1) put("marking_original_tie_slash", cell(column, row), vec2(29), green);
    if (i % 6 == 2)
      put("marking_original_pair_dot", cell(column, row) + vec2(-10, -10), vec2(8), red);
    if (i % 6 == 2)
      put("marking_original_pair_dot", cell(column, row) + vec2(10, 10), vec2(8), blue);
    if (i % 7 == 5)
      put("marking_original_natural", cell(column, row) + vec2(10, -10), vec2(8), orange);
  }
  put("marking_original_first_tie", cell(0, 5), vec2(29), green);

  // A derived road with each of its three looks.
  const vec2 derivedWindow = windowSize(scenes::kDerivedRoad);
  const vec2 derived(640, 290);
  put("marking_road_frame", derived, derivedWindow + vec2(6));
  put("marking_grid_derived", derived, derivedWindow);
  const char* looks[] = {"marking_bigeye_ring", "marking_small_disc", "marking_cockroach_slash"};
  const vec2 firstDerived = derived - derivedWindow / 2.0f + vec2(5.25f);
  for (int i = 0; i < 40; ++i) {
    put(looks[i / 14], firstDerived + vec2(i, i % 6) * 10.5f, vec2(9), i % 3 ? red : blue);
  }
  for (int i = 0; i < 3; ++i) {
    put("marking_prediction_slot", {640 + (i - 1) * 40.0f, 360}, vec2(24));
    put(looks[i], {640 + (i - 1) * 40.0f, 360}, vec2(16), red);
  }

  // The six-card road.
  const vec2 sixWindow = windowSize(scenes::kSixCardRoad);
  const vec2 six(210, 390);
  put("marking_road_frame", six, sixWindow + vec2(6));
  put("marking_grid_six", six, sixWindow);
  const vec2 firstSix = six - sixWindow / 2.0f + vec2(21.5f);
  for (int i = 0; i < 20; ++i) {
    const vec2 at = firstSix + vec2(i / 6, i % 6) * 43.0f;
    put("marking_six_mark", at, vec2(39), i % 3 == 2 ? green : (i % 2 ? red : blue));
    if (i % 4 == 1) put("marking_pair_dot", at + vec2(-14, -14), vec2(10), red);
  }
  put("marking_big_mark", {560, 430}, vec2(120), red);
  put("marking_pair_dot", vec2(560 - 43, 430 - 43), vec2(28), blue);
  put("marking_panel_frame", {840, 420}, {105, 223});

  // Controls along the bottom.
  put("button_player", {90, 600}, {150, 56}, blue);
  put("button_tie", {250, 600}, {150, 56}, green);
  put("button_banker", {410, 600}, {150, 56}, red);
  put("toggle_on", {520, 600}, {52, 32}, tintOf(roads::kColorGreen));
  put("toggle_off", {580, 600}, {52, 32}, glm::vec4(0.8f, 0.8f, 0.8f, 1));
  put("settings_button", {680, 600}, {110, 40}, glm::vec4(0.9f, 0.9f, 0.95f, 1));
  put("popup_backdrop", {850, 600}, {200, 70}, glm::vec4(0, 0, 0, 0.5f));
  put("banner_frame", {850, 600}, {170, 44}, orange);
  const char* icons[] = {"icon_undo",      "icon_new",   "icon_history",
                         "icon_settings",  "icon_share", "icon_sound_on",
                         "icon_sound_off", "icon_close", "spinner"};
  for (int i = 0; i < 9; ++i) put(icons[i], {560 + i * 40.0f, 540}, vec2(32));
  put("popup_panel", {820, 280}, vec2(200, 160) + 2 * art::kPopupShadowMargin);
  for (int i = 0; i < 4; ++i)
    put(icons[i], {760 + i * 40.0f, 280}, vec2(32), glm::vec4(0.2f, 0.2f, 0.25f, 1));
  return sheet;
}

}  // namespace

TEST(SpriteAtlasTest, ContactSheet) {
  const char* dir = std::getenv("SPRITE_SHEET_DIR");
  if (!dir) {
    GTEST_SKIP() << "set SPRITE_SHEET_DIR to write the contact sheets";
  }
  for (float scale : {1.0f, 2.0f}) {
    const std::string suffix = std::to_string(static_cast<int>(scale)) + ".png";
    writePng(std::string(dir) + "/sprites_" + suffix, spriteSheet(atlasAt(scale)));
    writePng(std::string(dir) + "/paper_" + suffix, paperSheet(atlasAt(scale)));
  }
}
