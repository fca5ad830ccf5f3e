#pragma once

// Hands with the roads the rules give them, shared by the tests of the rules
// alone and of the papers that draw them.
#include <array>

namespace roadtest {

struct PlacementCase {
  const char* name;
  bool tieMode;
  const char* hands;
  const char* marked;
  const char* actual;
  const char* drawn;  // "D" a mark of its own, "-" kept without one
};

// Cells are "row,column"; rows 0 to 5.
inline const PlacementCase kPlacementCases[] = {
    {"first Banker", true, "B", "0,0", "0,0", "D"},
    {"first Player", false, "P", "0,0", "0,0", "D"},
    {"first tie", true, "T", "0,0", "0,0", "D"},
    {"first tie, slash mode", false, "T", "0,0", "0,0", "D"},
    {"eight Bankers turn right along the bottom", true, "8B", "0,0 1,0 2,0 3,0 4,0 5,0 5,1 5,2",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0", "DDDDDDDD"},
    {"a column blocked by an older tail turns early and steps down where that tail ends", true,
     "8B 8P 9B",
     "0,0 1,0 2,0 3,0 4,0 5,0 5,1 5,2 "
     "0,1 1,1 2,1 3,1 4,1 4,2 4,3 5,3 "
     "0,2 1,2 2,2 3,2 3,3 3,4 4,4 5,4 5,5",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 "
     "0,1 1,1 2,1 3,1 4,1 5,1 6,1 7,1 "
     "0,2 1,2 2,2 3,2 4,2 5,2 6,2 7,2 8,2",
     "DDDDDDDDDDDDDDDDDDDDDDDDD"},
    {"a same-side mark two rows below turns the column, and a new column starts right of the "
     "last start",
     true, "8B 4P 6B P",
     "0,0 1,0 2,0 3,0 4,0 5,0 5,1 5,2 0,1 1,1 2,1 3,1 0,2 1,2 2,2 3,2 3,3 4,3 0,3",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 0,1 1,1 2,1 3,1 0,2 1,2 2,2 3,2 4,2 5,2 0,3",
     "DDDDDDDDDDDDDDDDDDD"},
    {"a same-side mark below-left turns the column", true, "8B P 7B",
     "0,0 1,0 2,0 3,0 4,0 5,0 5,1 5,2 0,1 0,2 1,2 2,2 3,2 3,3 4,3 4,4",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 0,1 0,2 1,2 2,2 3,2 4,2 5,2 6,2", "DDDDDDDDDDDDDDDD"},
    {"a tie met first below ends the search for a same-side mark", true, "8B T 6P B 6P",
     "0,0 1,0 2,0 3,0 4,0 5,0 5,1 5,2 5,3 "
     "0,1 1,1 2,1 3,1 4,1 4,2 0,2 "
     "0,3 1,3 2,3 3,3 4,3 4,4",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0 "
     "0,1 1,1 2,1 3,1 4,1 5,1 0,2 "
     "0,3 1,3 2,3 3,3 4,3 5,3",
     "DDDDDDDDDDDDDDDDDDDDDD"},
    {"ties before the first result take their own cells", true, "T T B P", "0,0 1,0 2,0 0,1",
     "0,0 1,0 2,0 0,1", "DDDD"},
    {"ties before the first result stay in the first cell", false, "T T B B", "0,0 0,0 0,0 1,0",
     "0,0 0,0 0,0 1,0", "D-DD"},
    {"ties in their own cells", true, "B T T P", "0,0 1,0 2,0 0,1", "0,0 1,0 2,0 0,1", "DDDD"},
    {"ties kept as slashes", false, "B T T P", "0,0 1,0 1,0 0,1", "0,0 1,0 2,0 0,1", "D--D"},
    {"a new column after ties starts from the last row-0 mark", false, "B B T P", "0,0 1,0 2,0 0,1",
     "0,0 1,0 2,0 0,1", "DD-D"},
    {"a tie in its own cell fills the column", true, "5B T B", "0,0 1,0 2,0 3,0 4,0 5,0 5,1",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0", "DDDDDDD"},
    {"a slash takes no cell", false, "5B T B", "0,0 1,0 2,0 3,0 4,0 5,0 5,0",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0", "DDDDD-D"},
    {"a slash after a full column records the next Banker's cell", false, "6B T",
     "0,0 1,0 2,0 3,0 4,0 5,0 5,1", "0,0 1,0 2,0 3,0 4,0 5,0 6,0", "DDDDDD-"},
    {"a tie after a full column turns right", true, "6B T", "0,0 1,0 2,0 3,0 4,0 5,0 5,1",
     "0,0 1,0 2,0 3,0 4,0 5,0 6,0", "DDDDDDD"},
    {"a tie never opens a column", true, "B P T P B", "0,0 0,1 1,1 2,1 0,2", "0,0 0,1 1,1 2,1 0,2",
     "DDDDD"},
};

// Derived roads written as "R" (repeat) and "X" (break); a prediction as
// "<next Player>/<next Banker>", "" for a group with none.
struct DerivedCase {
  const char* hands;
  std::array<const char*, 3> kinds;
  std::array<const char*, 3> cells;
  std::array<const char*, 3> predictions;
};

inline const DerivedCase kDerivedCases[] = {
    // Group 1 starts at the first hand of column 1: no mark for it yet. A
    // next Player deepens column 1 to 2 while column 0 has 2: repeat; a
    // next Banker opens column 2 after columns of 1 and 2: break.
    {"B B P", {"", "", ""}, {"", "", ""}, {"R/X", "", ""}},
    {"B B P P", {"R", "", ""}, {"0,0", "", ""}, {"X/R", "", ""}},
    {"B P B", {"R", "", ""}, {"0,0", "", ""}, {"R/X", "R/X", ""}},
    {"B B B P P B", {"R X", "", ""}, {"0,0 0,1", "", ""}, {"X/R", "X/R", ""}},
    {"B P B P B P B P",
     {"R R R R R R", "R R R R R", "R R R R"},
     {"0,0 1,0 2,0 3,0 4,0 5,0", "0,0 1,0 2,0 3,0 4,0", "0,0 1,0 2,0 3,0"},
     {"X/R", "X/R", "X/R"}},
    // Column 0 has 3. Deepening column 1 past its length: rows 1 and 2 find
    // cells in column 0 (repeat); row 3 finds column 0 just ended (break);
    // row 4 finds nothing two rows deep either (repeat).
    {"3B 5P", {"R R X R", "", ""}, {"0,0 1,0 0,1 0,2", "", ""}, {"R/X", "", ""}},
    // Ties add nothing anywhere.
    {"B T P T T B", {"R", "", ""}, {"0,0", "", ""}, {"R/X", "R/X", ""}},
};

}  // namespace roadtest
