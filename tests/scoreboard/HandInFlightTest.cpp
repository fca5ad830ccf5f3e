// A tapped hand on the scoreboard: the shown paper, whatever its level,
// carries the hand as its big mark until it lands; a type that is no
// result reaches neither the papers nor the shoe.

#include <tuple>

#include "ScreenFixture.h"
#include "engine/EnumName.h"
#include "frame/DefineManager/RoadColors.h"
#include "history/VaroHistoryManager.h"

using namespace screentest;
using roads::DisplayType;
using roads::MarkType;

namespace {

class HandInFlightTest : public ScreenFixture {
 protected:
  std::size_t bigMarks(DisplayType level) const {
    engine::GameObject* holder = paper(level).gameObject().findChild("PanelBigMarker");
    if (!holder) return 0;
    std::size_t n = 0;
    for (engine::Transform* child : holder->transform().children())
      n += !child->gameObject().isDestroyed();
    return n;
  }
};

TEST_F(HandInFlightTest, TheShownPaperOfEveryLevelCarriesTheTapAsItsBigMark) {
  const DisplayType levels[] = {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert};
  for (DisplayType level : levels) {
    SCOPED_TRACE(engine::enumName(level));
    store = {};  // a start carries the last shoe on; each level begins a shoe of its own
    start();
    for (DisplayType other : levels) paper(other).displayMarkingCard(other == level);
    hand("B");
    frames(15);
    EXPECT_EQ(bigMarks(level), 1u) << "half-way through its flight";
    EXPECT_EQ(originalResults(level), "");
    settle();
    EXPECT_EQ(bigMarks(level), 0u);
    EXPECT_EQ(originalResults(level), "B");
  }
}

// A hand given while the one before is still in flight: the earlier one
// lands at once and its big mark goes, so only the new hand's shows, in its
// own colour and with its own letter.
TEST_F(HandInFlightTest, ANewBigMarkReplacesTheOneInFlight) {
  const struct {
    const char* second;
    MarkType type;
  } cases[] = {{"P", MarkType::Player}, {"T", MarkType::Tie}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    store = {};  // a shoe of its own, not the last case's carried on
    start();
    roads::BaccaratMarkingCard& expert = paper(DisplayType::Expert);
    hand("B");
    frames(10);
    hand(c.second);
    frames(2);
    ASSERT_EQ(bigMarks(DisplayType::Expert), 1u) << "one big mark, not two stacked";
    EXPECT_EQ(originalResults(DisplayType::Expert), "B") << "the first hand has landed";
    engine::GameObject* holder = expert.gameObject().findChild("PanelBigMarker");
    engine::GameObject* big = nullptr;
    for (engine::Transform* child : holder->transform().children())
      if (!child->gameObject().isDestroyed()) big = &child->gameObject();
    ASSERT_NE(big, nullptr);
    const auto* disc = big->findChild("Mark")->getComponent<ui::UISprite>();
    const auto* letter = big->findChild("MarkType")->getComponent<ui::UILabel>();
    const engine::Color want = roads::resultColor(c.type, expert.PBColor());
    EXPECT_EQ(std::tie(disc->color.r, disc->color.g, disc->color.b),
              std::tie(want.r, want.g, want.b));
    EXPECT_EQ(letter->text, c.second);
    settle();
    EXPECT_EQ(bigMarks(DisplayType::Expert), 0u);
    EXPECT_EQ(originalResults(DisplayType::Expert), std::string("B ") + c.second);
    EXPECT_EQ(screen()._cHistoryManager->resultCount(), 2);
  }
}

TEST_F(HandInFlightTest, ATypeThatIsNoResultIsNeitherDrawnNorStored) {
  start();
  hand("P");
  settle();
  for (int type : {3, -10, -30, 7}) {
    SCOPED_TRACE(type);
    screen().setMark(static_cast<MarkType>(type), true, true, true, true);
    settle();
    frames(31);
    EXPECT_EQ(screen()._cHistoryManager->resultCount(), 1);
    EXPECT_EQ(allPapers(), "P | P | P");
  }
}

}  // namespace
