/*
 * Builds scorecard papers with scenes::buildPaper and checks the resulting object tree against the
 * arithmetic the card uses to place and scroll its marks. The fixture installs an in-memory store
 * and a fresh set of layout factors. A test then builds a card for one or more display levels,
 * sometimes plays hands into it, and reads positions back in the card's own space. The six-card
 * mark list, the services and the layout factors are process-wide, so they are reset around tests
 * and around each screen size. Tests that simulate another screen must install the device first,
 * reset the factors second and build the paper last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/PaperBuilder.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

using roads::BaccaratMarkingCard;
using roads::DisplayType;
using roads::MarkPairType;
using roads::MarkType;

namespace {

// The levels in ascending order of content: the level test below expects one road panel, then
// four, then five.
constexpr DisplayType kLevels[] = {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert};

// An axis-aligned box in card-local units.
struct Box {
  float left, bottom, right, top;
  // The slack widens the outer box on all four sides, so a box that lies exactly on an edge, or
  // past it by a rounding error, still counts as inside.
  bool inside(const Box& outer, float slack = 0.01f) const {
    return left >= outer.left - slack && right <= outer.right + slack &&
           bottom >= outer.bottom - slack && top <= outer.top + slack;
  }
  // Both axes must intersect by more than 0.01, so neighbours sharing an edge do not overlap.
  // Spans 0 to 10 and 10 to 20 fail on 10 < 9.99.
  bool overlaps(const Box& other) const {
    return left < other.right - 0.01f && other.left < right - 0.01f && bottom < other.top - 0.01f &&
           other.bottom < top - 0.01f;
  }
};

// Turns a centre and a full size into edges: centre (0, 0) with size (10, 4) gives left -5, bottom
// -2, right 5 and top 2.
Box around(glm::vec2 centre, glm::vec2 size) {
  return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
          centre.y + size.y / 2};
}

// Owns the store and the world a paper is built in. The store is declared before the world, so the
// world and its cards are destroyed first.
class PaperTest : public ::testing::Test {
 protected:
  // The store has to be installed before SettingManager::instance() is called, so that the manager
  // is first reached in a test with a store in place. The six-card list is static and would
  // otherwise carry marks over from an earlier test.
  PaperTest() {
    engine::Services::setKeyValueStore(&store);
    DefineManager::Ratio::resetForTests();  // the design screen: every factor 1
    BaccaratMarkingCard::sixCardMarksList.clear();
    frame::SettingManager::instance();
  }
  // This body runs before the members are destroyed, so the static lists are emptied and the
  // service lets go of the store while both the world and the store still exist.
  ~PaperTest() override {
    BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setKeyValueStore(nullptr);
  }

  // Builds a paper and runs one frame of a sixtieth of a second, for tests that go on to play
  // hands. Tests that only inspect what the builder wired call buildPaper directly and see the
  // card before any frame.
  BaccaratMarkingCard* started(DisplayType level) {
    BaccaratMarkingCard* card = scenes::buildPaper(world, level);
    world.step(1.0f / 60.0f);
    return card;
  }

  // Plays one hand. The remaining arguments are the same for each call, so the marks in a test
  // differ only by type.
  void add(BaccaratMarkingCard& card, MarkType type) {
    card.addMarkOnCards(type, MarkPairType::None, false, true, -1);
  }

  // Where an object lies in the card's own space.
  static glm::vec2 inCard(const BaccaratMarkingCard& card, const engine::Transform& t) {
    return glm::vec2(card.transform().inverseTransformPoint(t.position()));
  }

  // A road panel's visible window in card space, scrolled as it is now.
  static Box windowOf(const BaccaratMarkingCard& card, const ui::UIPanel& panel) {
    const glm::vec2 panelAt = inCard(card, panel.transform());
    const glm::vec4 clip = panel.clipRange;
    return around(panelAt + glm::vec2(clip.x, clip.y) + panel.clipOffset, {clip.z, clip.w});
  }

  engine::MemoryKeyValueStore store;
  engine::World world;
};

// Lists the roads in the order the card keeps its scroll panels: original, three derived,
// six-card. A road that the level lacks stays in the list as null, so callers must test each
// entry.
std::vector<engine::Transform*> roadTransforms(const BaccaratMarkingCard& card) {
  return {card.originalMarkingCard, card.derivedRoads[0].card, card.derivedRoads[1].card,
          card.derivedRoads[2].card, card.sixMarkingCard};
}

}  // namespace

// The card finds each road's "CardBackground" by name and computes the first
// cell from its size: the first mark of every road lands there.
TEST_F(PaperTest, TheBackgroundsPutEveryRoadsFirstMarkInItsFirstCell) {
  BaccaratMarkingCard* card = started(DisplayType::Expert);
  // Two runs of two hands are enough for the first derived road: its first mark needs a second
  // hand in the second column. With fewer hands its list would be empty and at(0) below would
  // throw.
  for (MarkType t : {MarkType::Banker, MarkType::Banker, MarkType::Player, MarkType::Player})
    add(*card, t);
  // Exact comparison of floats works here and in the table below because the coordinates are whole
  // numbers, halves or quarters, which binary floats hold without rounding.
  EXPECT_EQ(card->FirstPositionOfOrgCard(), glm::vec3(-405.5f, 78.5f, 0));

  struct Case {
    const char* road;
    engine::GameObject* first;
    glm::vec3 expected;
  };
  // The marks sit at z -2, while the first position itself has z 0. The other two derived roads
  // are left out, since they start later than the fourth hand.
  const Case cases[] = {
      {"original", card->originalMarksList.at(0).gameObject, {-405.5f, 78.5f, -2}},
      {"big eye boy", card->derivedRoads[0].marks.at(0).gameObject, {-205.75f, 28.75f, -2}},
      {"six-card", BaccaratMarkingCard::sixCardMarksList.at(0).gameObject, {-174.5f, 109.5f, -2}},
  };
  // The pointer is asserted before it is followed, and a failed assertion ends the whole test, not
  // just this case.
  for (const Case& c : cases) {
    ASSERT_TRUE(c.first) << c.road;
    EXPECT_EQ(c.first->transform().localPosition, c.expected) << c.road;
  }
}

// The visible window of each road starts at the first cell and holds the
// columns the card's scroll rule keeps in view: 27 and 9; on the derived
// roads 38 and two more, because the card scrolls before it draws a hand's
// derived marks.
TEST_F(PaperTest, EachWindowHoldsTheColumnsTheScrollKeepsInView) {
  BaccaratMarkingCard* card = started(DisplayType::Expert);
  struct Case {
    engine::Transform* road;
    float cell;
    int columns;
  };
  // Cell size times columns gives the window width the loop expects: 31 x 27 = 837, 10.5 x 40 =
  // 420 and 43 x 9 = 387.
  const Case cases[] = {{card->originalMarkingCard, 31, 27},
                        {card->derivedRoads[0].card, 10.5f, 40},
                        {card->derivedRoads[1].card, 10.5f, 40},
                        {card->derivedRoads[2].card, 10.5f, 40},
                        {card->sixMarkingCard, 43, 9}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.road);
    engine::Transform* background = c.road->find("CardBackground");
    ASSERT_TRUE(background) << c.road->gameObject().name();
    // The result is the centre of the first cell, so half a cell is taken off or added below to
    // reach the window's edge. A centre at x -405.5 with a cell of 31 puts the left edge at -421.
    const glm::vec3 first = card->repositionByResolution(background, c.cell);
    // The panel is looked up on the road's parent, so the builder must keep each road directly
    // under the object that clips it.
    auto* panel = c.road->parent()->gameObject().getComponent<ui::UIPanel>();
    ASSERT_TRUE(panel) << c.road->gameObject().name();
    EXPECT_TRUE(panel->clipping);
    // The road sits at the panel's origin, so the clip range is in road space.
    EXPECT_EQ(c.road->localPosition, glm::vec3(0));
    // x and y are the centre of the clip, z and w its width and height. The left edge is therefore
    // x - z / 2 and the top edge y + w / 2.
    const glm::vec4 clip = panel->clipRange;
    EXPECT_FLOAT_EQ(clip.x - clip.z / 2, first.x - c.cell / 2) << c.road->gameObject().name();
    EXPECT_FLOAT_EQ(clip.y + clip.w / 2, first.y + c.cell / 2) << c.road->gameObject().name();
    EXPECT_FLOAT_EQ(clip.z, c.columns * c.cell) << c.road->gameObject().name();
    // The height comes from the card's own row limit, so a change to MAX_ROW_NUM must be matched
    // by the panels the builder makes.
    EXPECT_FLOAT_EQ(clip.w, card->MAX_ROW_NUM * c.cell) << c.road->gameObject().name();
  }
}

// A full shoe of alternating hands runs every road past its window: after
// each hand the newest mark of every road must still be in view.
TEST_F(PaperTest, TheNewestMarkOfEveryRoadStaysInViewThroughAFullShoe) {
  BaccaratMarkingCard* card = started(DisplayType::Expert);
  // Cell sizes, mark lists and the card's ScrollPanels share one index in this test, so the three
  // must keep the same road order.
  const float cells[] = {31, 10.5f, 10.5f, 10.5f, 43};
  const std::vector<roads::MarkList*> lists = {&card->originalMarksList, &card->derivedRoads[0].marks,
                                               &card->derivedRoads[1].marks, &card->derivedRoads[2].marks,
                                               &BaccaratMarkingCard::sixCardMarksList};
  // Each change of winner opens a new column on the original road, so 99 alternating hands need
  // far more than its 27 visible columns.
  for (int hand = 0; hand < 99; ++hand) {
    add(*card, hand % 2 ? MarkType::Player : MarkType::Banker);
    for (std::size_t road = 0; road < lists.size(); ++road) {
      // The derived roads have no marks during the first hands, because they compare with earlier
      // columns that do not exist yet.
      if (lists[road]->empty()) continue;
      engine::GameObject* newest = lists[road]->back().gameObject;
      ASSERT_TRUE(newest) << "road " << road << " hand " << hand;
      // Read after the hand was added, so the offset is the scroll position that hand left behind.
      const Box window = windowOf(*card, *card->ScrollPanels[road]);
      // The box is a whole cell around the mark and not the sprite's size, so a mark whose cell is
      // partly cut off by the window fails.
      const Box mark = around(inCard(*card, newest->transform()), glm::vec2(cells[road]));
      EXPECT_TRUE(mark.inside(window)) << "road " << road << " hand " << hand + 1;
    }
  }
  // Keeps the loop above from passing for the wrong reason: a road that stayed empty or short of
  // its window's edge would meet the view check without any scrolling.
  for (std::size_t road = 0; road < lists.size(); ++road)
    EXPECT_GT(card->ScrollPanels[road]->clipOffset.x, 0.0f) << "road " << road << " never scrolled";
}

// No frame is run here, so the references must be complete when buildPaper returns. The three
// cards are built side by side in the same world.
TEST_F(PaperTest, EachLevelFillsTheReferencesItsRoadsNeed) {
  for (DisplayType level : kLevels) {
    SCOPED_TRACE(scenes::paperName(level));
    BaccaratMarkingCard* card = scenes::buildPaper(world, level);
    // Advanced and Expert both carry the derived roads and predictions, while the six-card road
    // and the result counts belong to Expert alone.
    const bool derived = level != DisplayType::Basic;
    const bool expert = level == DisplayType::Expert;
    EXPECT_EQ(card->_eDisplayType, level);
    EXPECT_EQ(card->gameObject().name(), scenes::paperName(level));

    // The panels in CARD_DETAIL order, each holding its road.
    const std::vector<engine::Transform*> roads = roadTransforms(*card);
    // Missing roads are skipped rather than kept as gaps, so an Advanced paper expects four
    // consecutive panels. The card's panel list must be equally dense.
    std::vector<engine::Transform*> expectedPanels;
    for (std::size_t i = 0; i < roads.size(); ++i)
      if (roads[i]) expectedPanels.push_back(roads[i]->parent());
    std::vector<engine::Transform*> panels;
    // An unset panel becomes a null entry, which shows up as a mismatch in the comparison instead
    // of a crash.
    for (auto& panel : card->ScrollPanels) panels.push_back(panel ? &panel->transform() : nullptr);
    EXPECT_EQ(panels, expectedPanels);
    EXPECT_EQ(panels.size(), expert ? 5u : derived ? 4u : 1u);

    EXPECT_TRUE(card->originalMarkingCard);
    EXPECT_TRUE(card->originalTemplate);
    EXPECT_EQ(card->originMarkTemplates.size(), 6u);
    EXPECT_EQ(bool(card->derivedRoads[0].card), derived);
    EXPECT_EQ(bool(card->derivedRoads[1].card), derived);
    EXPECT_EQ(bool(card->derivedRoads[2].card), derived);
    // Covers six lists, the mark and the prediction templates of each derived road. Each holds two
    // templates, or none on a Basic paper.
    for (const auto* templates : {&card->derivedRoads[0].markTemplates, &card->derivedRoads[1].markTemplates,
                                  &card->derivedRoads[2].markTemplates, &card->derivedRoads[0].predictTemplates,
                                  &card->derivedRoads[1].predictTemplates, &card->derivedRoads[2].predictTemplates}) {
      EXPECT_EQ(templates->size(), derived ? 2u : 0u);
      for (const auto& t : *templates) EXPECT_TRUE(t && t->isTemplate());
    }
    // Each side has as many prediction slots as there are derived roads.
    EXPECT_EQ(card->playerPredictionTransforms.size(), derived ? 3u : 0u);
    EXPECT_EQ(card->bankerPredictionTransforms.size(), derived ? 3u : 0u);
    EXPECT_EQ(bool(card->_lbPredictionP), derived);
    EXPECT_EQ(bool(card->_lbPredictionB), derived);

    EXPECT_EQ(bool(card->sixMarkingCard), expert);
    EXPECT_EQ(bool(card->sixMarkTemplate), expert);
    EXPECT_TRUE(card->_goMarkBigTemplate) << "every level shows its big mark";
    EXPECT_EQ(card->resultCountLabels.size(), expert ? 7u : 0u);
    for (const auto& label : card->resultCountLabels) EXPECT_TRUE(label);

    EXPECT_TRUE(card->_colliderBackground);
    EXPECT_TRUE(card->transform().find("PanelBigMarker"));
    for (engine::Transform* road : roads) {
      if (road) {
        EXPECT_TRUE(road->find("CardBackground")) << road->gameObject().name();
      }
    }
  }
}

// Each template's appearance component must reach its own children, in the
// template and in every copy the card makes of it.
TEST_F(PaperTest, TemplateWidgetReferencesPointAtTheirOwnChildren) {
  // The check runs on the template and then on a fresh copy. In a copy, a reference that still
  // pointed at the template's widget would differ from the widget found on the copy's own child,
  // which is the error this comparison catches.
  BaccaratMarkingCard* card = scenes::buildPaper(world, DisplayType::Expert);
  auto check = [](const engine::GameObject& root, const roads::BaccaratMarkSetting& s,
                  bool original) {
    struct Ref {
      const char* child;
      ui::UIWidget* widget;
    };
    // Pairs each child's name with the field that should refer to it. The original and six-card
    // templates use separate fields of the same component, so the flag picks the set to test.
    std::vector<Ref> refs;
    if (original)
      refs = {{"PPair", s._sprOriginalcardPPair},
              {"BPair", s._sprOriginalcardBPair},
              {"Mark", s._sprOriginalcardMark},
              {"Tie", s._sprOriginalcardTie},
              {"FirstTie", s._sprOriginalcardFirstTie},
              {"Natural", s._sprOriginalCardNatural},
              {"WinningNumber", s._lbOriginalWinningNumber}};
    else
      refs = {{"PPair", s._sprSixcardPPair},
              {"BPair", s._sprSixcardBPair},
              {"Mark", s._sprSixcardMark},
              {"MarkType", s._lbSixcardMarkType}};
    for (const Ref& r : refs) {
      // A failed assertion here leaves only the lambda, so the other template and the copy are
      // still checked.
      engine::GameObject* child = root.findChild(r.child);
      ASSERT_TRUE(child) << root.name() << "/" << r.child;
      EXPECT_EQ(r.widget, child->getComponent<ui::UIWidget>()) << root.name() << "/" << r.child;
    }
  };
  for (bool original : {true, false}) {
    const engine::GameObject& t = original ? *card->originalTemplate : *card->sixMarkTemplate;
    const auto* setting = t.getComponent<roads::BaccaratMarkSetting>();
    ASSERT_TRUE(setting) << t.name();
    check(t, *setting, original);
    engine::GameObject* copy = world.instantiate(t);
    check(*copy, *copy->getComponent<roads::BaccaratMarkSetting>(), original);
  }
  for (const char* child : {"PPair", "BPair", "Mark", "MarkType"})
    EXPECT_TRUE(card->_goMarkBigTemplate->findChild(child)) << child;
  // Pins the sprite the template's mark starts with, before a hand has changed it.
  EXPECT_EQ(card->originalTemplate->findChild("Mark")->getComponent<ui::UISprite>()->spriteName,
            "marking_original_mark_loss");
}

// A screen of a given size for the layout to read.
class FixedScreen final : public engine::DeviceInfo {
 public:
  FixedScreen(int w, int h) { _screen.width = w, _screen.height = h; }
  std::string preferredLanguage() const override { return {}; }
  engine::ScreenInfo screen() const override { return _screen; }

 private:
  engine::ScreenInfo _screen;
};

// Everything of a paper sits on the screen above the entry buttons' strip,
// inside the paper, and no two roads, counts or icons cover each other: on
// the design screen, a wide one and a tall one.
TEST_F(PaperTest, APaperFitsTheScreenAboveTheButtonsWithoutOverlaps) {
  for (auto [w, h] : {std::pair{960, 640}, std::pair{1920, 1080}, std::pair{1024, 768}})
    for (DisplayType level : kLevels) {
      SCOPED_TRACE(scenes::paperName(level) + " at " + std::to_string(w) + "x" + std::to_string(h));
      FixedScreen device(w, h);
      engine::Services::setDeviceInfo(&device);
      // The factors must be reset after the device is installed and before ResizeScale is read, or
      // the expectations would use the scale of the previous screen.
      DefineManager::Ratio::resetForTests();
      const float s = DefineManager::Ratio::ResizeScale();
      // Card-local pixels; y below 0 is for the entry buttons.
      const Box screen{-w / 2.0f, 0, w / 2.0f, h / 2.0f - scenes::kCardShownY * s};
      BaccaratMarkingCard* card = scenes::buildPaper(world, level);
      auto* paperSprite = card->_colliderBackground->gameObject().getComponent<ui::UISprite>();
      ASSERT_TRUE(paperSprite);
      const Box paper =
          around(inCard(*card, paperSprite->transform()),
                 glm::vec2(float(paperSprite->width), float(paperSprite->height)) * s);
      EXPECT_TRUE(paper.inside(screen));
      // The touch area is the paper (the sprite's size being whole units).
      EXPECT_NEAR(card->_colliderBackground->size.x * s, paper.right - paper.left, s);
      EXPECT_NEAR(card->_colliderBackground->size.y * s, paper.top - paper.bottom, s);

      // Collects the parts that must stay clear of each other, with a name for the failure
      // message: road windows, result counts, prediction slots and captions.
      std::vector<std::pair<std::string, Box>> parts;
      for (const auto& panel : card->ScrollPanels)
        parts.emplace_back(panel->gameObject().name(), windowOf(*card, *panel));
      // A widget's width and height are unscaled, so they are multiplied by its accumulated scale.
      // This gives card units as long as the card itself is not scaled.
      auto widgetBox = [&](const ui::UIWidget& w) {
        const glm::vec2 scale(w.transform().lossyScale());
        return around(inCard(*card, w.transform()),
                      glm::vec2(float(w.width), float(w.height)) * scale);
      };
      for (const auto& label : card->resultCountLabels)
        parts.emplace_back(label->gameObject().name(), widgetBox(*label));
      for (const auto* slots :
           {&card->playerPredictionTransforms, &card->bankerPredictionTransforms})
        for (const auto& slot : *slots)
          parts.emplace_back(slot->gameObject().name(),
                             around(inCard(*card, *slot), glm::vec2(16 * s)));
      // The captions are unset on a Basic paper and are skipped there.
      for (const auto* caption : {&card->_lbPredictionP, &card->_lbPredictionB})
        if (*caption) parts.emplace_back((*caption)->gameObject().name(), widgetBox(**caption));

      // Starting j at i + 1 compares each pair once; four parts make six comparisons.
      for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].second.inside(paper)) << parts[i].first;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(parts[i].second.overlaps(parts[j].second))
              << parts[i].first << " and " << parts[j].first;
      }
      // Every widget of the paper, frames and captions included, lies on it; the
      // clear backgrounds of the roads only size them, and the grids are cut
      // to their frames.
      for (const ui::UIWidget* w : card->gameObject().getComponentsInChildren<ui::UIWidget>(true)) {
        const std::string& name = w->gameObject().name();
        if (name != "CardBackground" && name != "Grid") {
          EXPECT_TRUE(widgetBox(*w).inside(paper)) << w->gameObject().name();
        }
      }
      // The big mark shows over the paper.
      engine::Transform* marker = card->transform().find("PanelBigMarker");
      ASSERT_TRUE(marker);
      // The marker is also a bare transform, so a square of 120 scaled units stands for the big
      // mark's extent.
      EXPECT_TRUE(around(inCard(*card, *marker), glm::vec2(120 * s)).inside(paper));
      const auto* markerPanel = marker->gameObject().getComponent<ui::UIPanel>();
      ASSERT_TRUE(markerPanel) << "the big mark needs its own panel to draw over the roads";
      for (const auto& panel : card->ScrollPanels) EXPECT_GT(markerPanel->depth, panel->depth);
      // The card is removed, and a frame run, while its screen is still installed. Then the device
      // pointer is dropped before `device` goes out of scope, and the factors are reset last so
      // that this screen's scale does not reach the next pass.
      world.destroy(&card->gameObject());
      world.step(1.0f / 60.0f);
      engine::Services::setDeviceInfo(nullptr);
      DefineManager::Ratio::resetForTests();
    }
}

// Each road's grid reaches past its window, whose last grid line stays
// outside; on screens up to a stretch of 1.5 (2400x1080) the grid is a
// narrower one than the widest, which 21:9 takes.
TEST_F(PaperTest, EveryGridReachesPastItsWindow) {
  // Relative to the 960 x 640 shape, 2400 x 1080 is 2.22 / 1.5 = 1.48 times as wide and 3440 x
  // 1440 is 2.39 / 1.5 = 1.59 times, so the last two rows fall on either side of the 1.5 limit.
  const struct {
    int w, h;
    bool narrower;
  } screens[] = {{960, 640, true}, {1920, 1080, true}, {2400, 1080, true}, {3440, 1440, false}};
  for (auto [w, h, narrower] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    FixedScreen device(w, h);
    engine::Services::setDeviceInfo(&device);
    DefineManager::Ratio::resetForTests();
    BaccaratMarkingCard* card = scenes::buildPaper(world, DisplayType::Expert);
    int grids = 0;
    for (const ui::UISprite* grid :
         card->gameObject().getComponentsInChildren<ui::UISprite>(true)) {
      if (grid->gameObject().name() != "Grid") continue;
      ++grids;
      const auto* window = grid->transform().parent()->gameObject().getComponent<ui::UIPanel>();
      ASSERT_TRUE(window);
      // The grid is centred on its own position, so its left edge is half its width to the left.
      // It must meet the window's left edge, with half a unit of tolerance because sprite widths
      // are whole units.
      const float left = grid->transform().localPosition.x - grid->width / 2.0f;
      EXPECT_NEAR(left, -window->clipRange.z / 2, 0.5f) << grid->spriteName;
      // At least one unit of excess pushes the closing line out of view: an 837-unit window needs
      // a grid of 838 or more.
      EXPECT_GE(static_cast<float>(grid->width), window->clipRange.z + 1) << grid->spriteName;
      // A digit after the common prefix marks one of the narrower grids; the widest one has a name
      // that fails this test.
      EXPECT_EQ(grid->spriteName.starts_with("marking_grid_") &&
                    grid->spriteName.find_first_of("0123456789") != std::string::npos,
                narrower)
          << grid->spriteName;
    }
    // The checks sit inside a loop filtered by name, so without this count a paper with no grids
    // would pass.
    EXPECT_EQ(grids, 5);  // the Original road, three derived ones and the six-card road
    world.destroy(&card->gameObject());
    world.step(1.0f / 60.0f);
    engine::Services::setDeviceInfo(nullptr);
    DefineManager::Ratio::resetForTests();
  }
}

TEST_F(PaperTest, PredictionCaptionsTakeTheSchemesColoursFromTheStart) {
  for (int scheme : {0, 1}) {
    // The scheme is set before the paper is built and no frame follows, so the captions must get
    // their colours during the build itself.
    frame::SettingManager::instance()->setMarkingColor(
        static_cast<frame::SETTING_SCORECARD_PLAYERCOLOR>(scheme));
    BaccaratMarkingCard* card = scenes::buildPaper(world, DisplayType::Advanced);
    // The same number is cast to the setting's enum and to the colour enum, so the two must keep
    // the same numeric order.
    const auto pb = static_cast<roads::PBColorSetting>(scheme);
    EXPECT_EQ(card->_lbPredictionP->color, roads::playerColor(pb)) << scheme;
    EXPECT_EQ(card->_lbPredictionB->color, roads::bankerColor(pb)) << scheme;
  }
}

TEST_F(PaperTest, ThePapersAreBuiltInOrderUnderOneRoot) {
  scenes::buildPapers(world);
  engine::GameObject* root = world.find("/2D Marking Card");
  ASSERT_TRUE(root);
  ASSERT_EQ(root->transform().childCount(), 3);
  // Gives -1 for a null transform or an object without a card, so a misplaced paper is reported as
  // a wrong level instead of ending in a null access.
  auto levelOf = [](engine::Transform* t) {
    auto* card = t ? t->gameObject().getComponent<BaccaratMarkingCard>() : nullptr;
    return card ? int(card->_eDisplayType) : -1;
  };
  EXPECT_EQ(levelOf(root->transform().child(0)), int(DisplayType::Basic));
  EXPECT_EQ(levelOf(root->transform().child(1)), int(DisplayType::Advanced));
  // The Expert card sits one level deeper than the other two, inside a window root, so it is
  // searched for by name below the third child.
  engine::Transform* expertRoot = root->transform().child(2);
  EXPECT_EQ(expertRoot->gameObject().name(), "Window root (Expert)");
  EXPECT_EQ(levelOf(expertRoot->find("2D Marking Card (Expert)")), int(DisplayType::Expert));
  // Counts across the world, so a stray fourth card outside the expected places would fail here.
  EXPECT_EQ(world.findObjectsOfType<BaccaratMarkingCard>().size(), 3u);
}
