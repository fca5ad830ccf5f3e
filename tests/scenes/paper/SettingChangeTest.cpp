/*
 * Changes settings under cards that already hold hands, and checks what is redrawn and what is
 * left alone. The larger tests keep a picture of a full Expert card, edit a copy so that it has
 * just the expected changes, and compare that with a new picture, so a change elsewhere in the
 * picture fails too. Where a setting is then switched back, the first picture must return. Short
 * shoes cover the folding of ties and the ready-made marks of a compact card.
 */
#include <functional>

#include "CardFixture.h"
#include "frame/DefineManager/RoadColors.h"
#include "ui/UIWidget.h"

using namespace roadtest;
using frame::SETTING_SCORECARD_PLAYERCOLOR;

namespace {

// A full shoe on an Expert card: 99 hands opening with a tie, with ties,
// pairs, naturals, winning numbers and wins throughout.
class SettingChangeTest : public CardFixture {
 protected:
  void SetUp() override {
    card = paper(DisplayType::Expert);
    // The seed is fixed, so the tests work on the same shoe.
    std::mt19937 random(99);
    Hand first = randomHand(random);
    // Only the result is overwritten. A tie in front gives slash mode its special case, a tie with
    // no mark before it.
    first.type = MarkType::Tie;
    shoe.push_back(first);
    while (shoe.size() < 99) shoe.push_back(randomHand(random));
    for (const Hand& hand : shoe) add(card, hand);
    // The look under the starting settings, which the tests measure their changes against.
    first_ = picture(*card);
  }

  // Runs a frame before taking the picture, so that it shows the card after the change has been
  // through one.
  Picture now() {
    frames(1);
    return picture(*card);
  }

  // Every widget of the named children of the Original (and six-card) marks.
  static void forWidgets(std::vector<MarkLook>& road, std::initializer_list<const char*> names,
                         const std::function<void(WidgetLook&)>& change) {
    // Edits the picture, not the scene. Widgets are matched by object name; those with other names
    // keep what they had.
    for (MarkLook& mark : road)
      for (WidgetLook& widget : mark.widgets)
        for (const char* name : names)
          if (widget.object == name) change(widget);
  }
  // The else matters: two separate tests would turn a red widget blue and straight back to red.
  // Other colours, such as the green of a tie, stay.
  static void swapRedAndBlue(WidgetLook& w) {
    if (w.color == roads::kColorRed)
      w.color = roads::kColorBlue;
    else if (w.color == roads::kColorBlue)
      w.color = roads::kColorRed;
  }

  BaccaratMarkingCard* card = nullptr;
  std::vector<Hand> shoe;
  Picture first_;
};

}  // namespace

TEST_F(SettingChangeTest, TheColourSchemeRecoloursResultsAndPairsOnly) {
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  EXPECT_EQ(card->PBColor(), roads::PBColorSetting::PRed_BBlue);
  Picture expected = first_;
  forWidgets(expected.original, {"Mark", "BPair", "PPair"}, swapRedAndBlue);
  forWidgets(expected.six, {"Mark", "BPair", "PPair"}, swapRedAndBlue);
  // The two captions trade places in the picture as well, as their colours follow the scheme.
  std::swap(expected.captionP, expected.captionB);
  EXPECT_EQ(difference(expected, now()), "") << "derived roads and icons stay as they were";
  // A Player mark now red, its Banker-pair dot blue.
  for (std::size_t i = 0; i < shoe.size(); ++i) {
    // Looks up the first Player in the scene itself, as a check that does not rest on the edited
    // picture; one is enough.
    if (shoe[i].type != MarkType::Player) continue;
    const engine::GameObject* mark = card->originalMarksList[i].gameObject.get();
    EXPECT_EQ(sprite(mark, "Mark")->color, roads::kColorRed);
    EXPECT_EQ(sprite(mark, "BPair")->color, roads::kColorBlue);
    EXPECT_EQ(sprite(BaccaratMarkingCard::sixCardMarksList[i].gameObject.get(), "Mark")->color,
              roads::kColorRed);
    break;
  }

  // This is the scheme the card started with, so nothing may differ from the first picture.
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_BLACK);
  EXPECT_EQ(difference(first_, now()), "");
}

TEST_F(SettingChangeTest, PairMarksOffHideTheOriginalDotsOnly) {
  settings().setPairMark(false);
  Picture expected = first_;
  forWidgets(expected.original, {"BPair", "PPair"}, [](WidgetLook& w) { w.visible = false; });
  EXPECT_EQ(difference(expected, now()), "") << "the six-card dots stay";
  // Counts the dots visible in the six-card road, since "they stay" would prove nothing in a shoe
  // without pairs.
  int sixDots = 0;
  for (const MarkLook& mark : first_.six)
    for (const WidgetLook& w : mark.widgets)
      sixDots += (w.object == "BPair" || w.object == "PPair") && w.visible;
  EXPECT_GT(sixDots, 0) << "the shoe has pairs";

  settings().setPairMark(true);
  EXPECT_EQ(difference(first_, now()), "") << "every hand with pairs shows them again";
}

TEST_F(SettingChangeTest, WinningNumbersOffHideEveryNumberLabel) {
  settings().setWinningNumber(false);
  Picture expected = first_;
  // The empty labels of hands without a number are hidden too, so the edit covers each label by
  // name.
  forWidgets(expected.original, {"WinningNumber"}, [](WidgetLook& w) { w.visible = false; });
  EXPECT_EQ(difference(expected, now()), "");
  settings().setWinningNumber(true);
  EXPECT_EQ(difference(first_, now()), "");
}

TEST_F(SettingChangeTest, SlashModeRebuildsTheOriginalRoadAroundTheResults) {
  // The same results without their ties, on a card of their own.
  BaccaratMarkingCard* results = paper(DisplayType::Basic);
  // Maps the results to their places in the shoe: for T B T P it holds 1 and 3, so result k is
  // road entry decided[k].
  std::vector<std::size_t> decided;
  for (std::size_t i = 0; i < shoe.size(); ++i)
    if (shoe[i].type != MarkType::Tie) {
      decided.push_back(i);
      add(results, shoe[i]);
    }

  settings().setTieMark(false);
  EXPECT_FALSE(card->IsTieEnabled());
  const MarkList& road = card->originalMarksList;
  ASSERT_EQ(road.size(), shoe.size());
  for (std::size_t i = 0; i < shoe.size(); ++i) {
    SCOPED_TRACE(i);
    const Mark& m = road[i].model;
    EXPECT_EQ(m.TypeOfMark(), shoe[i].type);
    EXPECT_EQ(m.WinningNumber(), shoe[i].number);
    EXPECT_EQ(m.DidUserWin(), shoe[i].win);
    const bool tie = shoe[i].type == MarkType::Tie;
    // Only the opening tie has an object. The loop leaves ties out of the slash check below, and
    // the opening one is examined after it.
    EXPECT_EQ(static_cast<bool>(road[i].gameObject), !tie || i == 0);
    if (tie || !road[i].gameObject) continue;
    const bool slash = i + 1 < shoe.size() && shoe[i + 1].type == MarkType::Tie;
    EXPECT_EQ(sprite(road[i].gameObject.get(), "Tie")->visible(), slash);
  }
  const engine::GameObject* firstTie = road[0].gameObject.get();
  ASSERT_TRUE(firstTie);
  EXPECT_TRUE(sprite(firstTie, "FirstTie")->visible());
  EXPECT_FALSE(sprite(firstTie, "Mark")->visible());
  // Without their own cells, the ties leave the results where a road without ties has them.
  for (std::size_t k = 0; k < decided.size(); ++k) {
    // The same hand on both cards: once among the ties of the full shoe, once on the road that
    // never had them.
    const Mark& m = road[decided[k]].model;
    const Mark& r = results->originalMarksList[k].model;
    ASSERT_EQ(std::make_pair(m.MarkedRow(), m.MarkedColumn()),
              std::make_pair(r.MarkedRow(), r.MarkedColumn()))
        << "result " << k;
    EXPECT_EQ(road[decided[k]].gameObject->transform().localPosition,
              results->originalMarksList[k].gameObject->transform().localPosition);
  }
  EXPECT_EQ(card->didUserWin, shoe.back().win) << "left at the last record's flag";
  // Only the Original road is rebuilt.
  Picture slashes = now();
  // Puts back the two parts that may change, the Original road and the first count of live
  // objects, which falls as ties lose their marks. What remains must equal the first picture.
  EXPECT_EQ(difference(first_,
                       [&] {
                         Picture p = slashes;
                         p.original = first_.original;
                         p.liveObjects[0] = first_.liveObjects[0];
                         return p;
                       }()),
            "");

  settings().setTieMark(true);
  EXPECT_EQ(difference(first_, now()), "");
}

TEST_F(SettingChangeTest, AFirstTieKeepsOnlyItsSlashThroughARecolouring) {
  settings().setTieMark(false);
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  settings().setPairMark(false);
  // Showing the dots again is the step that matters most, as it must pass over a mark on which
  // nothing but FirstTie may be seen.
  settings().setPairMark(true);
  const engine::GameObject* firstTie = card->originalMarksList[0].gameObject.get();
  ASSERT_TRUE(firstTie);
  EXPECT_TRUE(sprite(firstTie, "FirstTie")->visible());
  for (const char* hidden : {"Mark", "Tie", "PPair", "BPair"})
    EXPECT_FALSE(sprite(firstTie, hidden)->visible()) << hidden;
  EXPECT_FALSE(label(firstTie, "WinningNumber")->visible());
}

TEST_F(SettingChangeTest, ADisabledCardKeepsItsLookUntilTheNextChangeReachesIt) {
  card->setEnabled(false);
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  settings().setPairMark(false);
  // Disabled, the card takes in neither change.
  EXPECT_EQ(difference(first_, now()), "");
  card->setEnabled(true);
  EXPECT_EQ(difference(first_, now()), "") << "enabling reads nothing";
  EXPECT_EQ(card->PBColor(), roads::PBColorSetting::PBlue_BRed);

  settings().setWinningNumber(true);  // unchanged, but announced
  // Only the winning-number setting was written, yet the card now catches up with both changes it
  // missed: the colours and the pair marks.
  Picture expected = first_;
  forWidgets(expected.original, {"Mark", "BPair", "PPair"}, swapRedAndBlue);
  forWidgets(expected.six, {"Mark", "BPair", "PPair"}, swapRedAndBlue);
  forWidgets(expected.original, {"BPair", "PPair"}, [](WidgetLook& w) { w.visible = false; });
  std::swap(expected.captionP, expected.captionB);
  EXPECT_EQ(difference(expected, now()), "");
}

TEST_F(SettingChangeTest, ABigMarkInFlightKeepsItsColours) {
  // No frame runs between this hand and the change of colour, so the big mark is still on its way.
  // The -1 stands for no winning number.
  card->addMarkOnCards(MarkType::Player, MarkPairType::None, false, false, -1);
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  const auto big = liveChildren(&card->gameObject().findChild("PanelBigMarker")->transform());
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(sprite(big[0], "Mark")->color, roads::kColorBlue);
  // After these frames the hand has its mark on the road, made with the scheme now in force and
  // not with the one it set out in.
  frames(31);
  EXPECT_EQ(sprite(card->originalMarksList.back().gameObject.get(), "Mark")->color,
            roads::kColorRed)
      << "it lands in the new colours";
}

TEST_F(SettingChangeTest, SelectingAnotherLevelHidesAShownCard) {
  BaccaratMarkingCard* advanced = paper(DisplayType::Advanced);
  advanced->displayMarkingCard(true);
  settings().setScoreboardType(frame::SCOREBOARD_TYPE::EXPERT);
  EXPECT_FALSE(advanced->isMarkingCardDisplaying());
  // A hidden card sits 1500 units above its shown place at -196.5.
  EXPECT_EQ(advanced->transform().localPosition.y, -196.5f + 1500.0f);
  EXPECT_FALSE(card->isMarkingCardDisplaying()) << "showing the selected card is not its job";
  card->displayMarkingCard(true);
  // Announcing the card's own level again must not hide it.
  settings().setScoreboardType(frame::SCOREBOARD_TYPE::EXPERT);
  EXPECT_TRUE(card->isMarkingCardDisplaying());
}

namespace {
class FewHandsSettingChangeTest : public CardFixture {};
}  // namespace

TEST_F(FewHandsSettingChangeTest, SlashModeFoldsTiesIntoTheMarkBeforeThemAndBack) {
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  add(card, "B T T P");
  EXPECT_EQ(markedCells(card->originalMarksList), "0,0 1,0 2,0 0,1");
  const Picture own = picture(*card);
  settings().setTieMark(false);
  // Both ties now note 1,0, the next cell of the Banker run, without taking it. The Player stays
  // at 0,1, as it opens a column either way.
  EXPECT_EQ(markedCells(card->originalMarksList), "0,0 1,0 1,0 0,1");
  EXPECT_EQ(drawnFlags(card->originalMarksList), "D--D");
  EXPECT_TRUE(sprite(card->originalMarksList[0].gameObject.get(), "Tie")->visible());
  EXPECT_FALSE(sprite(card->originalMarksList[3].gameObject.get(), "Tie")->visible());
  settings().setTieMark(true);
  frames(1);
  EXPECT_EQ(difference(own, picture(*card)), "");
}

TEST_F(FewHandsSettingChangeTest, ACompactCardRedrawsWithTheOtherReadyMadeMarks) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Basic);
  card->_bIsTableDetail = true;
  frames(1);
  add(card, "P Bw T");
  // Compact marks are copies of templates, so new colours mean other copies, which the names
  // reveal.
  settings().setMarkingColor(SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  const int expected[] = {1, 3, 2};  // the red mark, the blue mark in its win look, the tie
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(card->originalMarksList[i].gameObject->name(),
              card->originMarkTemplates[static_cast<std::size_t>(expected[i])]->name() + "(Clone)")
        << i;
}
