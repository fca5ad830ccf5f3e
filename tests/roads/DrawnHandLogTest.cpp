// The six-card road as the cards keep it: the records of SixCardRoad in a
// MarkList, and the entries taken off kept aside for the card to destroy.
#include <gtest/gtest.h>

#include "roads/DrawnHandLog.h"
#include "roads/RoadWords.h"

using namespace roadtest;
using roads::DrawnHandLog;

TEST(DrawnHandLog, KeepsTheCellsOfTheSixCardRoadAndHandsBackWhatItTakesOff) {
  roads::MarkList list;
  DrawnHandLog log(list);
  roads::SixCardRoad plain;
  for (const Hand& h : parseHands("B P T Pb B B P")) {
    log.add(h.type, h.pair, h.natural);
    plain.add(h.type, h.pair, h.natural);
  }
  roads::Marks records;
  for (const roads::MarkEntry& entry : list) records.push_back(entry.model);
  EXPECT_EQ(markedCells(records), markedCells(plain.marks()));
  EXPECT_EQ(log.back().TypeOfMark(), MarkType::Player);
  EXPECT_TRUE(log.takeTakenOff().empty());

  log.removeLast();
  log.removeLast();
  std::vector<roads::MarkEntry> off = log.takeTakenOff();
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(off[0].model.MarkedRow(), 0) << "the newest first, as they were taken";
  EXPECT_EQ(off[1].model.MarkedRow(), 5);
  EXPECT_TRUE(log.takeTakenOff().empty()) << "handed back once";

  log.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(results(roads::Marks{log.takeTakenOff().front().model}), "B");
}
