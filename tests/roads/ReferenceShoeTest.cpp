// Random shoes, with undos mixed in, on a scoreboard of three papers, each
// step checked against a reference computed here from the rules of the big
// road and its three derived roads.
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "CardFixture.h"
#include "ui/UIWidget.h"

using namespace roadtest;

namespace {

struct Cell {
  int row = 0, column = 0;
  bool operator==(const Cell&) const = default;
};

std::string text(const std::vector<Cell>& cells) {
  std::string out;
  for (const Cell& c : cells) {
    if (!out.empty()) out += ' ';
    out += std::to_string(c.row) + "," + std::to_string(c.column);
  }
  return out;
}

// What the rules say a shoe looks like.
struct Reference {
  std::vector<Cell> original;        // logical cell of every hand, ties included
  std::array<std::string, 3> kinds;  // derived roads, "R" repeat, "X" break
  std::array<std::vector<Cell>, 3> derived;
  std::array<std::string, 3> next;  // "<next Player>/<next Banker>", "" before the road starts
};

// The big road as columns of decided hands: a column per run of one side.
struct BigRoad {
  std::vector<int> depth;
  MarkType side = MarkType::None;
  int last() const { return static_cast<int>(depth.size()) - 1; }
  bool has(int column, int row) const {
    return column >= 0 && row >= 0 && depth[static_cast<std::size_t>(column)] > row;
  }

  // The derived mark of road n for a next hand of `next`, from the columns
  // before it: a hand in row r > 0 of column c looks at column c - n. A cell
  // there in row r, or none in rows r - 1 and r alike, repeats; a column
  // that ends exactly above row r breaks. A hand that opens a column repeats
  // when the two columns before it, c - 1 and c - 1 - n, are equally deep.
  bool repeats(MarkType next, int n) const {
    if (next == side) {
      const int c = last();
      const int r = depth.back();
      const bool cell = has(c - n, r), cellAbove = has(c - n, r - 1);
      return cell || !cellAbove;
    }
    const int c = last() + 1;
    return depth[static_cast<std::size_t>(c - 1)] == depth[static_cast<std::size_t>(c - 1 - n)];
  }
  // A road n has started once the big road reached column n.
  bool started(int n) const { return last() >= n; }

  void add(MarkType type) {
    if (type == side) {
      ++depth.back();
    } else {
      depth.push_back(1);
      side = type;
    }
  }
};

Reference referenceOf(const std::vector<Hand>& hands, bool tieMode) {
  Reference ref;
  BigRoad road;
  std::array<MarkType, 3> lastKind{MarkType::None, MarkType::None, MarkType::None};
  int previousRow = -1;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const MarkType type = hands[i].type;
    Cell cell;
    if (road.depth.empty()) {
      // Before the first result: ties in their own rows, or all in the first cell.
      cell = {tieMode ? static_cast<int>(i) : 0, 0};
    } else if (type == MarkType::Tie || type == road.side) {
      cell = {previousRow + 1, road.last()};
    } else {
      cell = {0, road.last() + 1};
    }
    if (type != MarkType::Tie) {
      for (int n = 1; n <= 3; ++n) {
        if (!road.started(n)) continue;
        const std::size_t g = static_cast<std::size_t>(n - 1);
        const MarkType kind = road.repeats(type, n) ? MarkType::Player : MarkType::Banker;
        std::vector<Cell>& derived = ref.derived[g];
        if (derived.empty()) {
          derived.push_back({0, 0});
        } else if (kind == lastKind[g]) {
          derived.push_back({derived.back().row + 1, derived.back().column});
        } else {
          derived.push_back({0, derived.back().column + 1});
        }
        lastKind[g] = kind;
        ref.kinds[g] +=
            std::string(ref.kinds[g].empty() ? "" : " ") + (kind == MarkType::Player ? "R" : "X");
      }
      road.add(type);
    }
    ref.original.push_back(cell);
    previousRow = cell.row;
  }
  for (int n = 1; n <= 3; ++n)
    if (road.started(n))
      ref.next[static_cast<std::size_t>(n - 1)] =
          std::string(road.repeats(MarkType::Player, n) ? "R" : "X") + "/" +
          (road.repeats(MarkType::Banker, n) ? "R" : "X");
  return ref;
}

// The reference against the documented derived-road cases.
TEST(ReferenceRoads, AgreeWithTheKnownCases) {
  const Reference a = referenceOf(parseHands("B B P"), true);
  EXPECT_EQ(a.kinds[0], "");
  EXPECT_EQ(a.next[0], "R/X");
  const Reference b = referenceOf(parseHands("B B B P P B"), true);
  EXPECT_EQ(b.kinds[0], "R X");
  EXPECT_EQ(text(b.derived[0]), "0,0 0,1");
  EXPECT_EQ(b.next[2], "");
  const Reference c = referenceOf(parseHands("B P B P B P B P"), true);
  EXPECT_EQ(c.kinds[2], "R R R R");
  EXPECT_EQ(c.next[1], "X/R");
  EXPECT_EQ(text(referenceOf(parseHands("T T B T P"), true).original), "0,0 1,0 2,0 3,0 0,1");
  EXPECT_EQ(text(referenceOf(parseHands("T T B T P"), false).original), "0,0 0,0 0,0 1,0 0,1");
}

// The marked cells follow from the placement rules in ways that need no
// second implementation: cells stay inside the rows, no two marks share a
// cell, each mark of a column sits below or right of the one before it, and
// each column starts in row 0 right after the top row of the column before.
void checkPlacement(const MarkList& list, bool tieMode, int rows, const char* road) {
  std::set<std::pair<int, int>> taken;
  std::map<int, int> rightmostTop;  // actual column -> rightmost marked column in row 0
  // The mark each new one is placed from: the last one, or in slash mode the last result.
  const roads::MarkEntry* previous = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Mark& m = list[i].model;
    const bool occupies = tieMode || m.TypeOfMark() != MarkType::Tie;
    ASSERT_TRUE(m.MarkedRow() >= 0 && m.MarkedRow() < rows) << road << " entry " << i;
    if (!previous) {
      // The first mark, and in slash mode every hand until the first result.
      ASSERT_EQ(m.MarkedRow() * 1000 + m.MarkedColumn(), 0) << road << " entry " << i;
    } else if (m.ActualColumn() != previous->model.ActualColumn()) {
      ASSERT_EQ(m.MarkedRow(), 0) << road << " entry " << i << ": a column starts at the top";
      ASSERT_EQ(m.MarkedColumn(), rightmostTop.at(previous->model.ActualColumn()) + 1)
          << road << " entry " << i << ": one right of the previous column's top row";
    } else {
      const int dr = m.MarkedRow() - previous->model.MarkedRow();
      const int dc = m.MarkedColumn() - previous->model.MarkedColumn();
      ASSERT_TRUE((dr == 1 && dc == 0) || (dr == 0 && dc == 1))
          << road << " entry " << i << " moved by (" << dr << ", " << dc << ")";
    }
    if (!occupies) continue;
    ASSERT_TRUE(taken.insert({m.MarkedRow(), m.MarkedColumn()}).second)
        << road << " entry " << i << ": cell " << m.MarkedRow() << "," << m.MarkedColumn()
        << " taken twice";
    if (m.MarkedRow() == 0) {
      auto [it, fresh] = rightmostTop.emplace(m.ActualColumn(), m.MarkedColumn());
      if (!fresh) it->second = std::max(it->second, m.MarkedColumn());
    }
    previous = &list[i];
  }
}

class ReferenceShoeTest : public CardFixture {
 protected:
  void checkCard(const BaccaratMarkingCard& card, const std::vector<Hand>& hands,
                 const Reference& ref, bool tieMode) {
    const DisplayType level = card._eDisplayType;
    SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)));
    const MarkList& original = card.originalMarksList;
    ASSERT_EQ(original.size(), hands.size());
    std::vector<Cell> actual;
    for (std::size_t i = 0; i < hands.size(); ++i) {
      const Mark& m = original[i].model;
      const Hand& h = hands[i];
      ASSERT_EQ(m.TypeOfMark(), h.type) << i;
      ASSERT_EQ(m.TypeOfPair(), h.pair) << i;
      ASSERT_EQ(m.IsNatural(), h.natural) << i;
      ASSERT_EQ(m.DidUserWin(), h.win) << i;
      ASSERT_EQ(m.WinningNumber(), h.number) << i;
      actual.push_back({m.ActualRow(), m.ActualColumn()});
      const bool tie = h.type == MarkType::Tie;
      const engine::GameObject* drawn = original[i].gameObject.get();
      ASSERT_EQ(drawn != nullptr, tieMode || !tie || i == 0) << i;
      if (!drawn) continue;
      const glm::vec3 first = card.FirstPositionOfOrgCard();
      ASSERT_EQ(drawn->transform().localPosition, glm::vec3(first.x + 31.0f * m.MarkedColumn(),
                                                            first.y - 31.0f * m.MarkedRow(), -2.0f))
          << i;
      if (!tieMode) {
        const bool slash = !tie && i + 1 < hands.size() && hands[i + 1].type == MarkType::Tie;
        ASSERT_EQ(sprite(drawn, "Tie")->visible(), slash) << i;
        ASSERT_EQ(sprite(drawn, "FirstTie")->visible(), tie) << i;
      }
    }
    ASSERT_EQ(text(actual), text(ref.original));
    checkPlacement(original, tieMode, card.MAX_ROW_NUM, "original");
    if (HasFatalFailure()) return;

    if (level != DisplayType::Basic) {
      for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE("group " + std::to_string(g + 1));
        const ChineseGroup group = roads::kChineseGroups[g];
        const MarkList& list = card.markListForGroup(group);
        ASSERT_EQ(derivedKinds(list), ref.kinds[g]);
        ASSERT_EQ(actualCells(list), text(ref.derived[g]));
        for (const auto& entry : list) {
          ASSERT_TRUE(entry.gameObject && entry.gameObject->activeSelf());
          ASSERT_EQ(
              entry.gameObject->transform().localPosition,
              card.spawnPositionOfMark(entry.model, roads::MarkCardType::ChineseGroup, group));
        }
        checkPlacement(list, true, card.MAX_ROW_NUM, "group");
        if (HasFatalFailure()) return;
        const std::string p = predicted(card, group, MarkType::Player);
        const std::string b = predicted(card, group, MarkType::Banker);
        ASSERT_EQ(p.empty() && b.empty() ? "" : p + "/" + b, ref.next[g]);
        ASSERT_EQ(shownIcon(card, group, MarkType::Player), p);
        ASSERT_EQ(shownIcon(card, group, MarkType::Banker), b);
      }
    }

    if (level == DisplayType::Expert) {
      const MarkList& six = BaccaratMarkingCard::sixCardMarksList;
      ASSERT_EQ(six.size(), hands.size());
      std::vector<int> counts(7, 0);
      for (std::size_t i = 0; i < hands.size(); ++i) {
        const Mark& m = six[i].model;
        const int n = static_cast<int>(i);
        ASSERT_EQ(m.TypeOfMark(), hands[i].type);
        ASSERT_EQ(m.TypeOfPair(), hands[i].pair);
        ASSERT_EQ(m.MarkedRow(), n % 6);
        ASSERT_EQ(m.MarkedColumn(), n / 6);
        ASSERT_TRUE(six[i].gameObject);
        const Hand& h = hands[i];
        ++counts[static_cast<std::size_t>(h.type)];
        ++counts[6];
        if (h.pair == MarkPairType::PlayerPair || h.pair == MarkPairType::Both) ++counts[4];
        if (h.pair == MarkPairType::BankerPair || h.pair == MarkPairType::Both) ++counts[5];
        if (h.natural) ++counts[3];
      }
      ASSERT_EQ(card._resultCounts, counts);
      for (std::size_t i = 0; i < 7; ++i)
        ASSERT_EQ(card.resultCountLabels[i]->text, std::to_string(counts[i]));
    }
  }
};

int shoesToPlay() {
  // More shoes for a longer soak: ROADS_REFERENCE_SHOES=5000.
  if (const char* value = std::getenv("ROADS_REFERENCE_SHOES"))
    return std::max(1, std::atoi(value));
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  return 40;  // checked builds run some thirty times slower
#else
  return 300;
#endif
}

}  // namespace

TEST_F(ReferenceShoeTest, RandomShoesWithUndosMatchTheRules) {
  auto cards = papers({DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert});
  // How marks look is taken from the Expert card alone: the others draw theirs the same way.
  auto snapshot = [](const BaccaratMarkingCard* card) {
    return picture(*card, card->_eDisplayType == DisplayType::Expert);
  };
  std::vector<Picture> empty;
  for (auto* card : cards) empty.push_back(snapshot(card));
  std::mt19937 random(20240611);
  const int shoes = shoesToPlay();
  for (int shoe = 0; shoe < shoes; ++shoe) {
    const bool tieMode = shoe % 2 == 0;
    settings().setTieMark(tieMode);
    const int length = std::uniform_int_distribution<int>(1, 99)(random);
    // The steps of the shoe, one in ten an undo, drawn up front so that the
    // cards are pictured only before the hands that get undone.
    std::vector<bool> undoStep, undoneLater;
    for (std::vector<std::size_t> added; static_cast<int>(added.size()) < length;) {
      const bool undo = !added.empty() && std::uniform_int_distribution<int>(0, 9)(random) == 0;
      undoStep.push_back(undo);
      undoneLater.push_back(false);
      if (undo) {
        undoneLater[added.back()] = true;
        added.pop_back();
      } else {
        added.push_back(undoStep.size() - 1);
      }
    }
    std::vector<Hand> hands;
    std::vector<std::vector<Picture>> before;  // the cards before each hand, if it gets undone
    for (std::size_t step = 0; step < undoStep.size(); ++step) {
      std::ostringstream where;
      where << "shoe " << shoe << " step " << step << " after " << hands.size() << " hands";
      SCOPED_TRACE(where.str());
      if (undoStep[step]) {
        // Expert last: it shortens the shared record of the hands.
        for (auto* card : cards) card->cancelOneStep();
        hands.pop_back();
        for (std::size_t i = 0; i < cards.size(); ++i) {
          const std::string diff = difference(before.back()[i], snapshot(cards[i]));
          ASSERT_EQ(diff, "") << "card " << i << " after undoing " << hands.size() + 1 << " hands";
        }
        before.pop_back();
      } else {
        std::vector<Picture> now;
        if (undoneLater[step])
          for (auto* card : cards) now.push_back(snapshot(card));
        before.push_back(std::move(now));
        const Hand hand = randomHand(random);
        hands.push_back(hand);
        for (auto* card : cards) add(card, hand);
      }
      const Reference ref = referenceOf(hands, tieMode);
      for (auto* card : cards) {
        checkCard(*card, hands, ref, tieMode);
        if (HasFatalFailure()) return;
      }
      world.step(kFrame);
    }
    for (auto* card : cards) card->clearMarkingCard();
    world.step(kFrame);
    for (std::size_t i = 0; i < cards.size(); ++i)
      ASSERT_EQ(difference(empty[i], snapshot(cards[i])), "") << "cleared after shoe " << shoe;
  }
}
