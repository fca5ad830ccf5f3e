/*
 * Checks the three derived roads of a marking card: the marks each one gets, the cells they land
 * in, and what it predicts for a next Player or Banker hand. Each test builds a card through the
 * fixture, enters hands as text with add(), then reads the card's mark lists, predictions and
 * scene objects. A drawn mark is an object that was already cloned, hidden, for the prediction, so
 * the test that follows one takes its pointer before adding the hand that reveals it.
 */
#include "CardFixture.h"
#include "roads/RoadCases.h"

using namespace roadtest;

namespace {

constexpr ChineseGroup kG1 = ChineseGroup::Group1;
constexpr ChineseGroup kG2 = ChineseGroup::Group2;
constexpr ChineseGroup kG3 = ChineseGroup::Group3;

class DerivedRoadTest : public CardFixture {};

}  // namespace

TEST_F(DerivedRoadTest, EachGroupComparesColumnsItsNumberApart) {
  for (const DerivedCase& c : kDerivedCases) {
    SCOPED_TRACE(c.hands);
    BaccaratMarkingCard* card = paper(DisplayType::Advanced);
    add(card, c.hands);
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE("group " + std::to_string(g + 1));
      const ChineseGroup group = roads::kChineseGroups[g];
      const MarkList& list = card->markListForGroup(group);
      EXPECT_EQ(derivedKinds(list), c.kinds[static_cast<std::size_t>(g)]);
      EXPECT_EQ(markedCells(list), c.cells[static_cast<std::size_t>(g)]);
      const std::string p = predicted(*card, group, MarkType::Player);
      const std::string b = predicted(*card, group, MarkType::Banker);
      // The table holds an empty string for a group that predicts nothing, and otherwise the two
      // results joined as Player/Banker.
      EXPECT_EQ(p.empty() && b.empty() ? "" : p + "/" + b,
                c.predictions[static_cast<std::size_t>(g)]);
      EXPECT_EQ(shownIcon(*card, group, MarkType::Player), p);
      EXPECT_EQ(shownIcon(*card, group, MarkType::Banker), b);
      // The Player text alone decides this check: a group is expected to draw prediction marks
      // exactly when that text is not empty.
      EXPECT_EQ(card->shouldDrawGroupMark(group), !p.empty());
    }
    // Every case counts columns from an empty card, so the used one is destroyed and a frame run
    // before the next is built.
    world.destroy(&card->gameObject());
    frames(1);
  }
}

TEST_F(DerivedRoadTest, TheMarkDrawnIsThePreparedOneAndTheOtherIsDiscarded) {
  BaccaratMarkingCard* card = paper(DisplayType::Advanced);
  add(card, "B P");
  const auto& forPlayer = card->_arPrediction[0].at(BaccaratMarkingCard::kPredictionKeyGroup1);
  const auto& forBanker = card->_arPrediction[1].at(BaccaratMarkingCard::kPredictionKeyGroup1);
  // Raw pointers are taken now because the next hand refills both prediction entries, and the
  // references above would then lead to the new objects.
  engine::GameObject* prepared = forBanker.gameObject.get();
  engine::GameObject* discarded = forPlayer.gameObject.get();
  ASSERT_TRUE(prepared && discarded);
  EXPECT_FALSE(prepared->activeSelf()) << "hidden until its hand comes";
  EXPECT_FALSE(discarded->activeSelf());
  EXPECT_EQ(forPlayer.predictGameObject.get(), card->derivedRoads[0].predictTemplates[1].get())
      << "a next Player deepens column 1 past column 0: break";
  // A next Banker opens column 2, so group 1 compares columns 1 and 0. Both hold one mark, and
  // equal depth takes the template at index 0; the break above takes index 1.
  EXPECT_EQ(forBanker.predictGameObject.get(), card->derivedRoads[0].predictTemplates[0].get());
  EXPECT_EQ(prepared->name(), card->derivedRoads[0].markTemplates[0]->name() + "(Clone)");
  EXPECT_EQ(discarded->name(), card->derivedRoads[0].markTemplates[1]->name() + "(Clone)");

  add(card, "B");
  ASSERT_EQ(card->derivedRoads[0].marks.size(), 1u);
  EXPECT_EQ(card->derivedRoads[0].marks[0].gameObject.get(), prepared);
  EXPECT_TRUE(prepared->activeSelf());
  // Read before frames(1), while the discarded object has only just been marked as destroyed.
  EXPECT_TRUE(discarded->isDestroyed());
  EXPECT_EQ(prepared->transform().localPosition,
            card->spawnPositionOfMark(card->derivedRoads[0].marks[0].model,
                                      roads::MarkCardType::ChineseGroup, kG1));
  // Group 1 keeps its new mark and two hidden predictions; group 2 just its predictions.
  frames(1);
  EXPECT_EQ(liveChildren(card->derivedRoads[0].card.get()).size(), 1u + 1u + 2u)
      << "background, the mark, two prepared marks";
  // Group 2 has no mark after three hands, but both next hands give it one: Banker deepens column
  // 2, which has column 0 two to its left, and Player opens column 3.
  EXPECT_EQ(liveChildren(card->derivedRoads[1].card.get()).size(), 1u + 2u);
  // Group 3 needs a column more than group 2, so it has neither mark nor prediction, just its
  // background.
  EXPECT_EQ(liveChildren(card->derivedRoads[2].card.get()).size(), 1u);
}

TEST_F(DerivedRoadTest, EachGroupDrawsOnItsOwnRoadWithItsOwnTemplates) {
  BaccaratMarkingCard* card = paper(DisplayType::Advanced);
  // Five alternating hands are the fewest that reach all the groups: group 1 marks from the third
  // hand, group 2 from the fourth and group 3 from the fifth. Every comparison is of equal
  // columns, so each list starts with the template at index 0.
  add(card, "B P B P B");
  const std::vector<engine::Ref<engine::GameObject>>* templates[] = {
      &card->derivedRoads[0].markTemplates, &card->derivedRoads[1].markTemplates,
      &card->derivedRoads[2].markTemplates};
  for (int g = 0; g < 3; ++g) {
    const ChineseGroup group = roads::kChineseGroups[g];
    const MarkList& list = card->markListForGroup(group);
    ASSERT_FALSE(list.empty()) << g;
    const engine::GameObject* mark = list.front().gameObject.get();
    EXPECT_EQ(&mark->transform().parent()->gameObject(),
              &card->chineseGroupCard(group)->gameObject());
    EXPECT_EQ(mark->name(), (*templates[g])[0]->name() + "(Clone)");
  }
  // Cell (0, 0) of each derived road, from its 420 x 66 background and 10.5 cells.
  EXPECT_EQ(card->derivedRoads[1].marks[0].gameObject->transform().localPosition,
            glm::vec3(-205.75f, 28.75f, -2.0f));
  // Group 1 has three marks of one kind, which stack in column 0, so the last is in row 2, two
  // cells below the first.
  EXPECT_EQ(card->derivedRoads[0].marks[2].gameObject->transform().localPosition,
            glm::vec3(-205.75f, 28.75f - 2 * 10.5f, -2.0f));
}

TEST_F(DerivedRoadTest, ATieChangesNoDerivedRoadPredictionOrIcon) {
  BaccaratMarkingCard* card = paper(DisplayType::Advanced);
  add(card, "B B P B P P");
  const Picture before = picture(*card);
  add(card, "T Tpb T");
  Picture after = picture(*card);
  // The Original road does take the ties.
  after.original = before.original;
  // Index 0 counts the Original road's objects, which grow with the ties; copying both values back
  // leaves the comparison to everything else.
  after.liveObjects[0] = before.liveObjects[0];
  EXPECT_EQ(difference(before, after), "");
}

TEST_F(DerivedRoadTest, TheColumnLimitAppliesToTheDerivedRoadsToo) {
  BaccaratMarkingCard* card = unstartedPaper(DisplayType::Advanced);
  // Set before the first frame, so the card already has the limit when it starts.
  card->MAX_ROW_NUM = 4;
  frames(1);
  add(card, "B P B P B P B");
  // Hands 3 to 7 give five marks of one kind: four fill rows 0 to 3, and the fifth turns right
  // along row 3 into column 1.
  EXPECT_EQ(markedCells(card->derivedRoads[0].marks), "0,0 1,0 2,0 3,0 3,1");
}

TEST_F(DerivedRoadTest, ABasicCardHasNoDerivedRoads) {
  BaccaratMarkingCard* card = paper(DisplayType::Basic);
  add(card, "B P B P B P");
  for (ChineseGroup group : roads::kChineseGroups) {
    EXPECT_TRUE(card->markListForGroup(group).empty());
    EXPECT_EQ(predicted(*card, group, MarkType::Player), "");
  }
}

TEST_F(DerivedRoadTest, CaptionsFollowTheColourScheme) {
  BaccaratMarkingCard* card = paper(DisplayType::Advanced);
  EXPECT_EQ(card->_lbPredictionP->color, roads::kColorBlue);
  EXPECT_EQ(card->_lbPredictionB->color, roads::kColorRed);
  // No frame runs after this call, so the captions have to change colour within the setting change
  // itself.
  settings().setMarkingColor(frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  EXPECT_EQ(card->_lbPredictionP->color, roads::kColorRed);
  EXPECT_EQ(card->_lbPredictionB->color, roads::kColorBlue);
}
