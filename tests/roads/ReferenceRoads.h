#pragma once

// The big road and its three derived roads computed here a second way, from
// columns of decided hands, to check the placement rules against; and the
// properties every placed road has whatever the hands.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "roads/RoadWords.h"

namespace roadtest {

struct Cell {
  int row = 0, column = 0;
  bool operator==(const Cell&) const = default;
};

inline std::string text(const std::vector<Cell>& cells) {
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

inline Reference referenceOf(const std::vector<Hand>& hands, bool tieMode) {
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

// The marked cells follow from the placement rules in ways that need no
// second implementation: cells stay inside the rows, no two marks share a
// cell, each mark of a column sits below or right of the one before it, and
// each column starts in row 0 right after the top row of the column before.
template <class List>
void checkPlacement(const List& list, bool tieMode, int rows, const char* road) {
  std::set<std::pair<int, int>> taken;
  std::map<int, int> rightmostTop;  // actual column -> rightmost marked column in row 0
  // The mark each new one is placed from: the last one, or in slash mode the last result.
  const Mark* previous = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Mark& m = roads::markOf(list[i]);
    const bool occupies = tieMode || m.TypeOfMark() != MarkType::Tie;
    ASSERT_TRUE(m.MarkedRow() >= 0 && m.MarkedRow() < rows) << road << " entry " << i;
    if (!previous) {
      // The first mark, and in slash mode every hand until the first result.
      ASSERT_EQ(m.MarkedRow() * 1000 + m.MarkedColumn(), 0) << road << " entry " << i;
    } else if (m.ActualColumn() != previous->ActualColumn()) {
      ASSERT_EQ(m.MarkedRow(), 0) << road << " entry " << i << ": a column starts at the top";
      ASSERT_EQ(m.MarkedColumn(), rightmostTop.at(previous->ActualColumn()) + 1)
          << road << " entry " << i << ": one right of the previous column's top row";
    } else {
      const int dr = m.MarkedRow() - previous->MarkedRow();
      const int dc = m.MarkedColumn() - previous->MarkedColumn();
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
    previous = &m;
  }
}

}  // namespace roadtest
