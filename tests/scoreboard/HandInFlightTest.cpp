// A tapped hand on the scoreboard: the shown paper, whatever its level,
// carries the hand as its big mark until it lands; a type that is no
// result reaches neither the papers nor the shoe.

#include "ScreenFixture.h"
#include "engine/EnumName.h"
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
