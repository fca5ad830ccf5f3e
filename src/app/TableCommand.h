#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "table/RoundSettlement.h"

namespace app {

// `scoreboard table ...`: one seat's round at the baccarat table, settled
// without a scene.
struct TableOptions {
  bool help = false;
  table::TableRoundInput round;
  std::string screenshot;  // empty: no picture
  int width = 960, height = 640;
};

struct TableParse {
  TableOptions options;
  std::string error;  // set for the first thing wrong, naming it
};

// The flags as tableUsage() describes them; args are what follows "table".
TableParse parseTableOptions(const std::vector<std::string>& args);

// The settled round as the command prints it: one JSON object.
std::string describeRound(const table::TableRoundInput& round, const table::PayoutReport& report);

std::string tableUsage();

// Prints the settled round on out and, with --screenshot, draws that table
// to the file. Returns 0, 1 when the picture cannot be written, or 2 for a
// bad command line (message on err, nothing on out).
int runTableCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
