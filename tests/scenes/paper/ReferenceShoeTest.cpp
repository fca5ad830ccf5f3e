// Random shoes, with undos mixed in, on a scoreboard of three papers, each
// step checked against a reference computed here from the rules of the big
// road and its three derived roads, and against the road rules alone
// (RoadSheet) fed the same steps: the papers draw what the rules record.
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "CardFixture.h"
#include "roads/ReferenceRoads.h"
#include "roads/RoadSheet.h"
#include "ui/UIWidget.h"

using namespace roadtest;

namespace {

// Puts what a mark records into one line, so that roads can be compared as text and a failure
// shows the hand that differs. The order is result and pair, actual cell, marked cell, then the
// flags and number: a natural 7 that the user lost ends in "n1 w0 #7".
std::string record(const Mark& m) {
  std::ostringstream out;
  out << resultLetter(m.TypeOfMark()) << static_cast<int>(m.TypeOfPair()) << " (" << m.ActualRow()
      << "," << m.ActualColumn() << ") (" << m.MarkedRow() << "," << m.MarkedColumn() << ") n"
      << m.IsNatural() << " w" << m.DidUserWin() << " #" << m.WinningNumber();
  return out.str();
}

// A template, so that the card's lists and the sheet's go through the same formatting.
template <class List>
std::string records(const List& list) {
  return joinMarks(list, [](const Mark& m) { return record(m); });
}

// Where a card's records part from the sheet's; empty when they agree.
std::string differenceFromSheet(const BaccaratMarkingCard& card, const roads::RoadSheet& sheet) {
  std::ostringstream out;
  auto compare = [&](const std::string& road, const std::string& a, const std::string& b) {
    if (a != b) out << road << ":\n  card  " << a << "\n  rules " << b << "\n";
  };
  compare("original", records(card.originalMarksList), records(sheet.original().marks()));
  std::string drawn, own;
  // The card tells a mark of its own by its object, the sheet by hasOwnMark; both become strings
  // like "D--D". The bound check avoids reading past a shorter sheet, whose shorter string then
  // shows up as a difference.
  for (std::size_t i = 0; i < card.originalMarksList.size(); ++i) {
    drawn += card.originalMarksList[i].gameObject ? 'D' : '-';
    if (i < sheet.original().size()) own += sheet.original().hasOwnMark(i) ? 'D' : '-';
  }
  compare("own marks", drawn, own);
  for (ChineseGroup group : roads::kChineseGroups) {
    const std::string name = "group" + std::to_string(static_cast<int>(group));
    compare(name, records(card.markListForGroup(group)), records(sheet.derived(group).marks()));
    const auto& next = sheet.derived(group).prediction();
    for (MarkType side : {MarkType::Player, MarkType::Banker}) {
      // The card prepares its predictions in one map per side, Player at 0 and Banker at 1, while
      // the sheet holds both sides in one optional value. A missing prediction becomes an empty
      // string on either side, so it must be missing in both.
      const auto& prepared = card._arPrediction[side == MarkType::Player ? 0 : 1];
      auto it = prepared.find(BaccaratMarkingCard::predictionKeyForGroup(group));
      compare(name + " next " + resultLetter(side),
              it == prepared.end() ? "" : record(it->second.model),
              next ? record(next->forSide(side)) : "");
    }
  }
  // The six-card list is static and filled by the Expert card, so it is compared for that card
  // alone.
  if (card._eDisplayType == DisplayType::Expert)
    compare("six-card", records(BaccaratMarkingCard::sixCardMarksList),
            records(sheet.handLog().marks()));
  if (card.resultCounts() != sheet.counts()) out << "counts differ\n";
  return out.str();
}

class ReferenceShoeTest : public CardFixture {
 protected:
  // Checks one card against the reference for the hands still standing. A fatal assertion leaves
  // only the function it is in, so the callers and the steps after checkPlacement ask
  // HasFatalFailure before going on.
  void checkCard(const BaccaratMarkingCard& card, const std::vector<Hand>& hands,
                 const Reference& ref, bool tieMode) {
    const DisplayType level = card._eDisplayType;
    SCOPED_TRACE("level " + std::to_string(static_cast<int>(level)));
    const MarkList& original = card.originalMarksList;
    // The sizes are settled first, because the loop indexes both lists with the same number.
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
      // In slash mode a tie is drawn only if it opens the shoe; with tie mode on, each hand has a
      // mark.
      ASSERT_EQ(drawn != nullptr, tieMode || !tie || i == 0) << i;
      if (!drawn) continue;
      const glm::vec3 first = card.FirstPositionOfOrgCard();
      ASSERT_EQ(drawn->transform().localPosition, glm::vec3(first.x + 31.0f * m.MarkedColumn(),
                                                            first.y - 31.0f * m.MarkedRow(), -2.0f))
          << i;
      if (!tieMode) {
        // A result has a slash when the very next hand is a tie: in B T T P that is the B alone.
        // The last hand has no next one, so the bound is tested before hands[i + 1] is read.
        const bool slash = !tie && i + 1 < hands.size() && hands[i + 1].type == MarkType::Tie;
        ASSERT_EQ(sprite(drawn, "Tie")->visible(), slash) << i;
        // A tie that is drawn in slash mode can only be the opening one, so being a tie is enough
        // here.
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
        // Derived entries are drawn whatever the tie setting, as the loop above has checked, so
        // their placement is checked as with tie mode on.
        checkPlacement(list, true, card.MAX_ROW_NUM, "group");
        if (HasFatalFailure()) return;
        const std::string p = predicted(card, group, MarkType::Player);
        const std::string b = predicted(card, group, MarkType::Banker);
        // The reference writes "no prediction" as an empty string, not as a lone slash, hence the
        // special case. The icons shown must then agree with the prepared marks.
        ASSERT_EQ(p.empty() && b.empty() ? "" : p + "/" + b, ref.next[g]);
        ASSERT_EQ(shownIcon(card, group, MarkType::Player), p);
        ASSERT_EQ(shownIcon(card, group, MarkType::Banker), b);
      }
    }

    if (level == DisplayType::Expert) {
      const MarkList& six = BaccaratMarkingCard::sixCardMarksList;
      ASSERT_EQ(six.size(), hands.size());
      // The result's own value picks its counter; 3 counts naturals, 4 Player pairs, 5 Banker
      // pairs and 6 the hands. A hand with both pairs adds to 4 and to 5.
      std::vector<int> counts(7, 0);
      for (std::size_t i = 0; i < hands.size(); ++i) {
        const Mark& m = six[i].model;
        const int n = static_cast<int>(i);
        ASSERT_EQ(m.TypeOfMark(), hands[i].type);
        ASSERT_EQ(m.TypeOfPair(), hands[i].pair);
        // Columns of six fill from the top, ties included: the hand at index 13 sits at row 1,
        // column 2.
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
      ASSERT_EQ(card.resultCounts(), counts);
      for (std::size_t i = 0; i < 7; ++i)
        ASSERT_EQ(card.resultCountLabels[i]->text, std::to_string(counts[i]));
    }
  }
};

// How many shoes to play. A value that is not a number reads as 0 and is raised to 1, so the test
// cannot pass without playing.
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
  // The order counts: Expert comes last in each loop over the cards below, and indexes match those
  // of the sheets.
  auto cards = papers({DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert});
  // How marks look is taken from the Expert card alone: the others draw theirs the same way.
  auto snapshot = [](const BaccaratMarkingCard* card) {
    return picture(*card, card->_eDisplayType == DisplayType::Expert);
  };
  // Pictures of the blank cards, which the cards must equal again after each clearing.
  std::vector<Picture> empty;
  for (auto* card : cards) empty.push_back(snapshot(card));
  // A fixed seed repeats the same shoes from run to run, though the distributions may give other
  // values under another standard library.
  std::mt19937 random(20240611);
  const int shoes = shoesToPlay();
  for (int shoe = 0; shoe < shoes; ++shoe) {
    const bool tieMode = shoe % 2 == 0;
    settings().setTieMark(tieMode);
    // The rules alone, fed the same steps: the cards must record what they do.
    roads::SixCardRoad log;
    // The sheets are made after the tie mode is set, since they take the card's placement rules,
    // and they share one log as the cards share sixCardMarksList.
    std::vector<std::unique_ptr<roads::RoadSheet>> sheets;
    for (auto* card : cards)
      sheets.push_back(
          std::make_unique<roads::RoadSheet>(card->_eDisplayType, card->placementRules(), log));
    const int length = std::uniform_int_distribution<int>(1, 99)(random);
    // The steps of the shoe, one in ten an undo, drawn up front so that the
    // cards are pictured only before the hands that get undone.
    std::vector<bool> undoStep, undoneLater;
    // Holds the step numbers of the hands not yet undone. After hand, hand, undo it goes from {0,
    // 1} to {0}, and step 1 is marked as undone later. With nothing added no undo is drawn, and
    // the loop ends once the shoe has its full length.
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
        for (auto& sheet : sheets) sheet->cancelOneStep();
        hands.pop_back();
        for (std::size_t i = 0; i < cards.size(); ++i) {
          // The step that added this hand was marked in undoneLater, so before.back() holds one
          // picture per card.
          const std::string diff = difference(before.back()[i], snapshot(cards[i]));
          ASSERT_EQ(diff, "") << "card " << i << " after undoing " << hands.size() + 1 << " hands";
        }
        before.pop_back();
      } else {
        std::vector<Picture> now;
        if (undoneLater[step])
          for (auto* card : cards) now.push_back(snapshot(card));
        // An empty entry goes in when no picture is needed, so before stays as long as hands and
        // both can be popped together.
        before.push_back(std::move(now));
        const Hand hand = randomHand(random);
        hands.push_back(hand);
        for (auto* card : cards) add(card, hand);
        for (auto& sheet : sheets) {
          // The win flag is not an argument of addHand, so it must be set before the call.
          sheet->didUserWin = hand.win;
          sheet->addHand(hand.type, hand.pair, hand.natural, hand.number);
        }
      }
      // Worked out anew from the remaining hands, so an undone hand cannot leave a trace in the
      // reference.
      const Reference ref = referenceOf(hands, tieMode);
      for (std::size_t i = 0; i < cards.size(); ++i)
        ASSERT_EQ(differenceFromSheet(*cards[i], *sheets[i]), "") << "card " << i;
      for (auto* card : cards) {
        checkCard(*card, hands, ref, tieMode);
        if (HasFatalFailure()) return;
      }
      world.step(kFrame);
    }
    // The next shoe uses the same cards, so they must be blank again before it starts.
    for (auto* card : cards) card->clearMarkingCard();
    world.step(kFrame);
    for (std::size_t i = 0; i < cards.size(); ++i)
      ASSERT_EQ(difference(empty[i], snapshot(cards[i])), "") << "cleared after shoe " << shoe;
  }
}
