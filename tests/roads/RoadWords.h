#pragma once

// Hands and roads written as short words, for tests of the road rules and of
// the papers that draw them alike. A road is read as its list, oldest first:
// Marks (the rules alone) or a card's MarkList.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "roads/RoadPlacement.h"

namespace roadtest {

using roads::ChineseGroup;
using roads::DisplayType;
using roads::Mark;
using roads::MarkList;
using roads::MarkPairType;
using roads::Marks;
using roads::MarkType;

// One hand as a caller feeds it to a card.
struct Hand {
  MarkType type = MarkType::Banker;
  MarkPairType pair = MarkPairType::None;
  bool natural = false;
  bool win = false;
  int number = -1;
};

// Hands written as words: an optional count, the result (B, P, T, or N for
// None), then flags: p Player pair, b Banker pair, n natural, w the user won,
// and digits for the winning number. "8B Pp Tbpn Bw7" is eight Bankers, a
// Player with a Player pair, a tie with both pairs and a natural, and a won
// Banker showing 7.
inline std::vector<Hand> parseHands(std::string_view text) {
  std::vector<Hand> out;
  std::istringstream words{std::string(text)};
  std::string word;
  while (words >> word) {
    std::size_t i = 0;
    int count = 0;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])))
      count = count * 10 + (word[i++] - '0');
    if (count == 0) count = 1;
    Hand hand;
    switch (i < word.size() ? word[i] : '?') {
      case 'B':
        hand.type = MarkType::Banker;
        break;
      case 'P':
        hand.type = MarkType::Player;
        break;
      case 'T':
        hand.type = MarkType::Tie;
        break;
      case 'N':
        hand.type = MarkType::None;
        break;
      default:
        ADD_FAILURE() << "bad hand \"" << word << "\"";
        return out;
    }
    bool playerPair = false, bankerPair = false;
    for (++i; i < word.size(); ++i) {
      const char c = word[i];
      if (c == 'p') playerPair = true;
      if (c == 'b') bankerPair = true;
      if (c == 'n') hand.natural = true;
      if (c == 'w') hand.win = true;
      if (std::isdigit(static_cast<unsigned char>(c))) {
        hand.number = 0;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])))
          hand.number = hand.number * 10 + (word[i++] - '0');
        --i;
      }
    }
    hand.pair = playerPair && bankerPair ? MarkPairType::Both
                : playerPair             ? MarkPairType::PlayerPair
                : bankerPair             ? MarkPairType::BankerPair
                                         : MarkPairType::None;
    for (int k = 0; k < count; ++k) out.push_back(hand);
  }
  return out;
}

// A hand dealt with real baccarat frequencies: Banker 45.9 %, Player
// 44.6 %, tie 9.5 %, each pair 7.5 %, naturals 30 %; a winning number 0-9
// (none one time in ten) and the user winning half the time.
inline Hand randomHand(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Hand hand;
  const double result = unit(random);
  hand.type = result < 0.4586   ? MarkType::Banker
              : result < 0.9048 ? MarkType::Player
                                : MarkType::Tie;
  const bool playerPair = unit(random) < 0.075;
  const bool bankerPair = unit(random) < 0.075;
  hand.pair = playerPair && bankerPair ? MarkPairType::Both
              : playerPair             ? MarkPairType::PlayerPair
              : bankerPair             ? MarkPairType::BankerPair
                                       : MarkPairType::None;
  hand.natural = unit(random) < 0.30;
  hand.win = unit(random) < 0.5;
  hand.number = unit(random) < 0.1 ? -1 : static_cast<int>(unit(random) * 10);
  return hand;
}

inline char resultLetter(MarkType type) {
  switch (type) {
    case MarkType::Player:
      return 'P';
    case MarkType::Banker:
      return 'B';
    case MarkType::Tie:
      return 'T';
    case MarkType::None:
      break;
  }
  return 'N';
}

// A derived mark's kind: R repeat, X break.
inline std::string derivedLetter(MarkType type) {
  return type == MarkType::Player ? "R" : type == MarkType::Banker ? "X" : "?";
}

template <class List, class F>
std::string joinMarks(const List& list, F&& word) {
  std::string out;
  for (const auto& entry : list) {
    if (!out.empty()) out += ' ';
    out += word(roads::markOf(entry));
  }
  return out;
}

// Short text of a road for comparisons: marked cells "r,c r,c", actual
// cells, and results (P B T; on a derived road R for a repeat mark and X for
// a break mark).
template <class List>
std::string markedCells(const List& list) {
  return joinMarks(list, [](const Mark& m) {
    return std::to_string(m.MarkedRow()) + "," + std::to_string(m.MarkedColumn());
  });
}
template <class List>
std::string actualCells(const List& list) {
  return joinMarks(list, [](const Mark& m) {
    return std::to_string(m.ActualRow()) + "," + std::to_string(m.ActualColumn());
  });
}
template <class List>
std::string results(const List& list) {
  return joinMarks(list,
                   [](const Mark& m) { return std::string(1, resultLetter(m.TypeOfMark())); });
}
template <class List>
std::string derivedKinds(const List& list) {
  return joinMarks(list, [](const Mark& m) { return derivedLetter(m.TypeOfMark()); });
}

}  // namespace roadtest
