/*
 * Checks where the marks of each road are placed, when a road scrolls, and how screen size affects
 * the window, the scroll and the position of a shown or hidden card. Cell positions are worked out
 * from the road backgrounds when the card starts, so a flag that alters them has to be set before
 * the first frame. Scroll tests record a road's home position, add hands and compare the panel's
 * new position and clip offset with it. Tests that need another screen create a Screen before the
 * card and keep it alive while they measure.
 */
#include "CardFixture.h"

#include <optional>

#include "engine/EnumName.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "frame/DefineManager/Ratio.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

using namespace roadtest;

namespace {

using Detail = BaccaratMarkingCard::CARD_DETAIL;

// A screen of the given size for as long as it lives.
class Screen final : public engine::DeviceInfo {
 public:
  // The device info is installed first and the ratio reset after it, so that the ratio is next
  // worked out from this screen. Create it before the card that is to be laid out for it.
  Screen(int width, int height) {
    _screen.width = width;
    _screen.height = height;
    engine::Services::setDeviceInfo(this);
    DefineManager::Ratio::resetForTests();
  }
  // Puts back no device at all rather than an earlier one, so two Screens must not overlap: the
  // end of the inner one would also end the outer one's size.
  ~Screen() override {
    engine::Services::setDeviceInfo(nullptr);
    DefineManager::Ratio::resetForTests();
  }
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return _screen; }

 private:
  engine::ScreenInfo _screen;
};

class LayoutTest : public CardFixture {
 protected:
  struct Scroll {
    // A scroll moves the panel left by the shift and its clip offset right by the same amount, so
    // the window stays where it is while the marks move under it. Both are kept so that a change
    // to one alone fails.
    float x;
    float clip;
    // Exact comparison with no tolerance; the shifts used here are whole or half units, which a
    // float holds exactly.
    bool operator==(const Scroll&) const = default;
    // GoogleTest finds this by its name and argument types and prints the two values on a failure
    // instead of raw bytes.
    friend void PrintTo(const Scroll& s, std::ostream* out) {
      *out << "x " << s.x << ", clip offset " << s.clip;
    }
  };
  static Scroll scrollOf(const BaccaratMarkingCard* card, Detail road) {
    // The road's enumerator doubles as the index of its scroll panel.
    const ui::UIPanel* panel = card->ScrollPanels[static_cast<std::size_t>(road)].get();
    return {panel->transform().localPosition.x, panel->clipOffset.x};
  }
  // Alternating results: one new Original column per hand.
  static std::string columns(int count) {
    std::string out;
    // Even counts end with a Player, so a following Banker opens a new column; after an odd count
    // a Banker would only deepen the last one.
    for (int i = 0; i < count; ++i) out += i % 2 ? "P " : "B ";
    return out;
  }
  // The whole cell of a drawn mark lies inside the clip window of its road.
  static bool inView(const roads::MarkEntry& entry, float cell) {
    const engine::GameObject* mark = entry.gameObject.get();
    // A mark that was never drawn, or one with no clip window above it, counts as not in view.
    if (!mark) return false;
    const std::optional<ui::WorldRect> clip = ui::inheritedClip(*mark);
    if (!clip) return false;
    // Only the horizontal extent is tested. The half cell is given in the mark's own space, and
    // transformPoint brings it to world units, where the clip rectangle is, so callers pass the
    // design cell width on any screen.
    const float left = mark->transform().transformPoint({-cell / 2, 0, 0}).x;
    const float right = mark->transform().transformPoint({cell / 2, 0, 0}).x;
    constexpr float kSlack = 1e-3f;
    return left >= clip->x0 - kSlack && right <= clip->x1 + kSlack;
  }
  // The drawn mark furthest right on a road.
  static const roads::MarkEntry* rightmost(const MarkList& list) {
    // Entries without an object are skipped, and the first of several in one column wins. The
    // result is null for a road with nothing drawn, and otherwise points into the list passed in,
    // so it is valid only while that list is unchanged.
    const roads::MarkEntry* found = nullptr;
    for (const roads::MarkEntry& entry : list)
      if (entry.gameObject && (!found || entry.model.MarkedColumn() > found->model.MarkedColumn()))
        found = &entry;
    return found;
  }
  // The road's only mark, in the column.
  static void placeDerivedMark(BaccaratMarkingCard* card, int column) {
    // The entry has no scene object, which is enough for autoScroll() because the scroll follows
    // the model's column. Replacing the whole list lets a test move the road's end left as well as
    // right.
    roads::MarkEntry entry;
    entry.model = Mark(MarkType::Player, 0, column, 0, column);
    card->derivedRoads[0].marks.assign(1, entry);
  }
};

}  // namespace

TEST_F(LayoutTest, FirstCellsComeFromTheBackgroundsAndCellsStepByTheirSize) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  // The half height 93 less half a 31 cell is 77.5, and the first cell sits 1 unit above that, at
  // 78.5.
  EXPECT_EQ(card->FirstPositionOfOrgCard(), glm::vec3(-405.5f, 78.5f, 0.0f));
  add(card, "B P B 3P");
  ASSERT_EQ(markedCells(card->originalMarksList), "0,0 0,1 0,2 0,3 1,3 2,3");
  // The last Player is in row 2, column 3: x is -405.5 + 3 * 31 = -312.5 and y is 78.5 - 2 * 31 =
  // 16.5.
  EXPECT_EQ(card->originalMarksList[5].gameObject->transform().localPosition,
            glm::vec3(-312.5f, 16.5f, -2.0f));
  // The last two arguments of Mark are the drawn row and column, here 1 and 5: x is -205.75 + 5 *
  // 10.5 = -153.25 and y is 28.75 - 10.5 = 18.25.
  EXPECT_EQ(card->spawnPositionOfMark(Mark(MarkType::Banker, 0, 0, 1, 5),
                                      roads::MarkCardType::ChineseGroup, ChineseGroup::Group2),
            glm::vec3(-153.25f, 18.25f, -2.0f));
  EXPECT_EQ(card->spawnPositionOfMark(Mark(MarkType::Banker, 0, 0, 0, 0),
                                      roads::MarkCardType::ChineseGroup, ChineseGroup::Group3),
            glm::vec3(-205.75f, 28.75f, -2.0f));
  EXPECT_EQ(card->spawnPositionOfMark(Mark(MarkType::Banker, 0, 0, 2, 1),
                                      roads::MarkCardType::SixCard, ChineseGroup::Group3),
            glm::vec3(-174.5f + 43.0f, 109.5f - 86.0f, -2.0f))
      << "the group matters only on a derived road";
}

TEST_F(LayoutTest, AHistoryCardStartsItsRoadsLower) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Expert);
  // Has to be set before the frame below, in which the card starts and fixes its first cells.
  card->_bIsHistory = true;
  frames(1);
  // One and a half cells and 1 unit below the top edge gives 45.5, against 78.5 on an ordinary
  // card. The derived roads follow the same rule with their 10.5 cells.
  EXPECT_EQ(card->FirstPositionOfOrgCard(), glm::vec3(-405.5f, 93.0f - 46.5f - 1.0f, 0.0f));
  EXPECT_EQ(card->spawnPositionOfMark(Mark(MarkType::Banker), roads::MarkCardType::ChineseGroup,
                                      ChineseGroup::Group1),
            glm::vec3(-205.75f, 33.0f - 15.75f - 1.0f, -2.0f));
}

TEST_F(LayoutTest, FirstCellsAreFixedWhenTheCardStarts) {
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  auto* background =
      card->originalMarkingCard->find("CardBackground")->gameObject().getComponent<ui::UIWidget>();
  // Resized after the start and before the first hand; a card that read the background again for
  // each mark would place this one elsewhere.
  background->width = 100;
  background->height = 100;
  add(card, "B");
  EXPECT_EQ(card->originalMarksList[0].gameObject->transform().localPosition,
            glm::vec3(-405.5f, 78.5f, -2.0f));
}

TEST_F(LayoutTest, TheOriginalRoadScrollsOnceItsNewestMarkPassesTheWindow) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  const Scroll home = scrollOf(card, Detail::ORIGINAL);
  EXPECT_EQ(home.clip, 0.0f);
  add(card, columns(26));  // newest in column 25
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), home);
  add(card, "B");  // column 26: a shift of 0 leaves the panel
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), home);
  // The shift is the newest column less 26, times the 31 cell: column 27 gives 31, which leaves
  // columns 1 to 27 in the window.
  const Scroll shifted{home.x - 31.0f, 31.0f};
  add(card, "P");  // column 27
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), shifted);
  add(card, "P");  // the same column: no further shift
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), shifted);
  // The card's own undo scrolls, to where the same hands entered afresh put it.
  card->cancelOneStep();
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), shifted);
  card->cancelOneStep();  // back to column 26: home, as on the way there
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), home);
  card->cancelOneStep();  // column 25
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), home);
}

TEST_F(LayoutTest, DerivedRoadsScrollByTwoColumns) {
  BaccaratMarkingCard* card = paper(DisplayType::Advanced);
  const Scroll home = scrollOf(card, Detail::GROUP1);
  const Scroll otherHome = scrollOf(card, Detail::GROUP2);
  // Derived columns count in pairs of 21 units, and the shift is the pair number less 18. Columns
  // 36 and 37 are pair 18 and give 0; columns 38 and 39 are pair 19 and give 21.
  const Scroll shifted{home.x - 21.0f, 21.0f};
  struct Step {
    int column;
    Scroll expected;
  };
  // Back at column 36 the road is home again, as on the way there.
  for (const Step& step : {Step{36, home}, Step{37, home}, Step{38, shifted}, Step{36, home},
                           Step{39, shifted}, Step{34, home}}) {
    SCOPED_TRACE(step.column);
    placeDerivedMark(card, step.column);
    card->autoScroll();
    EXPECT_EQ(scrollOf(card, Detail::GROUP1), step.expected);
  }
  EXPECT_EQ(scrollOf(card, Detail::GROUP2), otherHome);
  // The last step left the mark in column 34, which is pair 17.
  EXPECT_EQ(card->getLastMarkPositionX(Detail::GROUP1), 17 * 21.0f);
  EXPECT_EQ(card->getLastMarkPositionX(Detail::GROUP2), 0.0f) << "an empty road";
}

TEST_F(LayoutTest, TheSixCardRoadScrollsFromItsTenthColumn) {
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  const Scroll home = scrollOf(card, Detail::SIXCARD);
  // Each column takes six hands in the order they come, whatever their result, so hand 54 ends
  // column 8 and the tie below opens column 9.
  add(card, "27B 27P");  // 54 hands: columns 0 to 8
  EXPECT_EQ(scrollOf(card, Detail::SIXCARD), home);
  add(card, "T");
  EXPECT_EQ(scrollOf(card, Detail::SIXCARD), (Scroll{home.x - 43.0f, 43.0f}));
  EXPECT_EQ(card->getLastMarkPositionX(Detail::SIXCARD), 9 * 43.0f);
}

TEST_F(LayoutTest, TheScrollKeepsADragonsTailInViewWithTheColumnAfterIt) {
  auto cards = papers({DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert});
  // Twenty Banker-Player alternations fill columns 0 to 39; the dragon runs
  // down column 40 and its tail along the bottom row to column 45; the
  // Player opens column 41 at the top.
  add(cards, columns(40) + " 11B P");
  for (BaccaratMarkingCard* card : cards) {
    SCOPED_TRACE(engine::enumName(card->_eDisplayType));
    const MarkList& original = card->originalMarksList;
    ASSERT_EQ(original.size(), 52u);
    const roads::MarkEntry& tailEnd = original[50];
    EXPECT_EQ(markedCells(MarkList{tailEnd}), "5,45");
    EXPECT_EQ(markedCells(MarkList{original.back()}), "0,41");
    EXPECT_TRUE(inView(tailEnd, 31.0f)) << "the tail's last column";
    EXPECT_TRUE(inView(original.back(), 31.0f)) << "the new Player column";
    // Column 45 is 19 past column 26, so the road shifts by 19 columns and the window runs from
    // column 19 to column 45. Up to column 40 the list index equals the column.
    EXPECT_TRUE(inView(original[19], 31.0f)) << "column 19, the first column kept in view";
    EXPECT_FALSE(inView(original[18], 31.0f)) << "column 18 has scrolled out";
    // Every other road keeps its rightmost mark in view as well.
    if (card->_eDisplayType == DisplayType::Basic) continue;
    for (ChineseGroup group : roads::kChineseGroups) {
      const roads::MarkEntry* far = rightmost(card->markListForGroup(group));
      ASSERT_TRUE(far);
      EXPECT_TRUE(inView(*far, 10.5f)) << "derived road " << static_cast<int>(group);
    }
  }
  // The six-card list is a static member shared by the cards, so it is checked once, outside the
  // loop.
  const roads::MarkEntry* sixFar = rightmost(BaccaratMarkingCard::sixCardMarksList);
  ASSERT_TRUE(sixFar);
  EXPECT_TRUE(inView(*sixFar, 43.0f));
}

TEST_F(LayoutTest, TheNewestColumnCountsAnUndrawnTie) {
  settings().setTieMark(false);
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  // Six Bankers fill column 0, so the tie goes on along the bottom row to column 1. The tie mark
  // is switched off, yet its column still counts: 1 * 31.
  add(card, "6B T");
  EXPECT_EQ(card->getLastMarkPositionX(Detail::ORIGINAL), 31.0f) << "the tie's cell (5, 1)";
}

TEST_F(LayoutTest, NothingScrollsBeforeTheCardHasStarted) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Basic);
  const Scroll home = scrollOf(card, Detail::ORIGINAL);
  roads::MarkEntry far;
  // Column 40 is far past the window and would scroll a started card, so an unchanged panel shows
  // that the start is what matters.
  far.model = Mark(MarkType::Banker, 0, 40, 0, 40);
  card->originalMarksList.push_back(far);
  card->autoScroll();
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), home);
  card->originalMarksList.clear();
}

TEST_F(LayoutTest, AWideScreenWidensTheWindowOfAStretchedCard) {
  Screen wide(1920, 640);  // width factor 2, scale 1
  auto cards = papers({DisplayType::Basic, DisplayType::Expert});
  // Cleared before any hand is added; this card keeps the ordinary window of 27 columns, while the
  // other one gets twice as many, columns 0 to 53.
  cards[0]->_bStretchMarkingCard = false;
  const Scroll fixedHome = scrollOf(cards[0], Detail::ORIGINAL);
  const Scroll stretchedHome = scrollOf(cards[1], Detail::ORIGINAL);
  add(cards, columns(28));  // newest in column 27
  EXPECT_EQ(scrollOf(cards[0], Detail::ORIGINAL), (Scroll{fixedHome.x - 31.0f, 31.0f}));
  EXPECT_EQ(scrollOf(cards[1], Detail::ORIGINAL), stretchedHome);
  add(cards, columns(26));  // column 53: a shift of 0
  EXPECT_EQ(scrollOf(cards[1], Detail::ORIGINAL), stretchedHome);
  add(cards, "B");  // column 54: past the widened window
  // Hands 1 to 55 alternate without a break across the three calls, so the newest is in column 54,
  // one past the widened window, and the shift is one cell.
  EXPECT_EQ(scrollOf(cards[1], Detail::ORIGINAL), (Scroll{stretchedHome.x - 31.0f, 31.0f}));
}

// A hidden card moves at least a screen's height up, so no part of it stays
// in view on a tall screen; on the usual ones it moves the constant 1500.
TEST_F(LayoutTest, AHiddenCardLeavesTheScreenWhateverItsHeight) {
  struct Case {
    int width, height;
    float offset;
  };
  // The expected offset is the larger of 1500 and the screen height: 1280 still gives 1500, while
  // 2400 and 8192 take over.
  for (const Case& c : {Case{960, 640, 1500}, Case{1920, 1080, 1500}, Case{800, 1280, 1500},
                        Case{1080, 2400, 2400}, Case{8192, 8192, 8192}}) {
    Screen screen(c.width, c.height);
    BaccaratMarkingCard* card = paper(DisplayType::Expert);
    card->displayMarkingCard(true);
    // The shown height is measured first and subtracted, so the result doesn't depend on how the
    // shown position varies with the screen.
    const float shown = card->transform().localPosition.y;
    card->displayMarkingCard(false);
    EXPECT_FLOAT_EQ(card->transform().localPosition.y - shown, c.offset)
        << c.width << "x" << c.height;
  }
}

TEST_F(LayoutTest, ASmallerScreenScalesTheShownPositionBigMarkAndScroll) {
  Screen small(480, 320);  // scale 0.5
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  card->displayMarkingCard(true);
  EXPECT_EQ(card->transform().localPosition.y, -98.25f);
  card->displayMarkingCard(false);
  // The shown position follows the screen scale, but the 1500 is added in full even at scale 0.5.
  EXPECT_EQ(card->transform().localPosition.y, -98.25f + 1500.0f);

  card->addMarkOnCards(MarkType::Banker, MarkPairType::None, false, false, -1);
  engine::GameObject* holder = card->gameObject().findChild("PanelBigMarker");
  ASSERT_EQ(liveChildren(&holder->transform()).size(), 1u);
  EXPECT_EQ(liveChildren(&holder->transform())[0]->transform().localScale,
            glm::vec3(0.5f, 0.5f, 1.0f));
  frames(31);

  const Scroll home = scrollOf(card, Detail::ORIGINAL);
  // The Banker added above holds column 0, so this Player opens column 1 and the 26 alternating
  // hands fill columns 2 to 27. That is one column past the window, and 31 * 0.5 gives the shift
  // of 15.5.
  add(card, "P " + columns(26));  // newest in column 27
  EXPECT_EQ(scrollOf(card, Detail::ORIGINAL), (Scroll{home.x - 15.5f, 15.5f}));
}

// On a screen wider than 3:2 a road's window holds a fraction of a column
// more than its design count; once a road scrolls, the fraction is left empty
// at the right end, so no column at the left end is cut.
struct ScreenSize {
  int width, height;
  // Lets GoogleTest show a failing parameter as width x height.
  friend void PrintTo(const ScreenSize& s, std::ostream* out) {
    *out << s.width << "x" << s.height;
  }
};
// LayoutTest is already a test fixture, so the parameter comes in through WithParamInterface
// instead of a second fixture base. Its helpers stay available, and the test body runs once for
// each listed screen.
class WholeColumnsTest : public LayoutTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(WholeColumnsTest, AScrolledRoadShowsWholeColumns) {
  Screen screen(GetParam().width, GetParam().height);
  BaccaratMarkingCard* card = paper(DisplayType::Expert);
  // Every drawn mark lies wholly inside its window or wholly outside it.
  auto whole = [](const MarkList& list, float cell) {
    for (const roads::MarkEntry& entry : list) {
      const engine::GameObject* mark = entry.gameObject.get();
      // Entries without an object have nothing that could be cut.
      if (!mark) continue;
      const std::optional<ui::WorldRect> clip = ui::inheritedClip(*mark);
      if (!clip) return testing::AssertionFailure() << "no clip window";
      const float left = mark->transform().transformPoint({-cell / 2, 0, 0}).x;
      const float right = mark->transform().transformPoint({cell / 2, 0, 0}).x;
      constexpr float kSlack = 1e-2f;
      const bool inside = left >= clip->x0 - kSlack && right <= clip->x1 + kSlack;
      // A mark that only touches an edge counts as outside; the slack absorbs rounding, so a
      // neighbour just beyond the window isn't reported as cut.
      const bool outside = right <= clip->x0 + kSlack || left >= clip->x1 - kSlack;
      if (!inside && !outside)
        return testing::AssertionFailure() << "column " << entry.model.MarkedColumn() << " is cut";
    }
    return testing::AssertionSuccess();
  };
  // Checking after every hand covers each shift on the way, not just the final one. Alternating
  // results give the Original road a column per hand, up to column 98, and the derived roads one
  // long run of a single kind.
  for (int hands = 1; hands <= 99; ++hands) {
    add(card, hands % 2 ? "B" : "P");
    ASSERT_TRUE(whole(BaccaratMarkingCard::sixCardMarksList, 43.0f))
        << "six-card road, hand " << hands;
    ASSERT_TRUE(whole(card->originalMarksList, 31.0f)) << "original road, hand " << hands;
    for (ChineseGroup group : roads::kChineseGroups)
      ASSERT_TRUE(whole(card->markListForGroup(group), 10.5f))
          << "derived road " << static_cast<int>(group) << ", hand " << hands;
  }
  // The check above would also pass with every mark outside its window, so the furthest marks of
  // these two roads must be in view at the end.
  EXPECT_TRUE(inView(*rightmost(BaccaratMarkingCard::sixCardMarksList), 43.0f));
  EXPECT_TRUE(inView(*rightmost(card->originalMarksList), 31.0f));
}

// Six of the screens are wider than 3:2 and so can have a fraction of a column left over; 960 x
// 640 is exactly 3:2 and 800 x 1280 is narrower.
INSTANTIATE_TEST_SUITE_P(Screens, WholeColumnsTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1280, 800},
                                           ScreenSize{1366, 768}, ScreenSize{1440, 900},
                                           ScreenSize{1600, 900}, ScreenSize{1920, 1080},
                                           ScreenSize{960, 640}, ScreenSize{800, 1280}));
