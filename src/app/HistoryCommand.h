#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// Exit statuses of `scoreboard history ...`.
enum HistoryStatus {
  kHistoryDone = 0,
  kHistoryWriteFailed = 1,  // the file or the store refused a write; see the message
  kHistoryRefused = 2,      // a bad command line, or a file or stored list that does not read
  kHistoryNoStore = 3,      // the store cannot be opened (it is left as it is)
  kHistoryInUse = 4,        // import: the app has the store open (nothing imported)
};

// `scoreboard history export FILE [--data-dir DIR]` and
// `scoreboard history import FILE [--data-dir DIR]` (args: what follows
// "history"). dataDirEnv (SCOREBOARD_DATA_DIR) stands in for --data-dir.
//
// export writes the saved shoes to FILE exactly as they are stored (a
// temporary file beside FILE, then renamed over it). import appends the
// shoes of FILE after the saved ones, unchanged, keeps the newest 1000 and
// moves the running number on by as many shoes; it writes nothing unless the
// whole file and the stored list read, writes the list and the number as one
// batch, and commits before it returns. The rules are history/HistoryTransfer's,
// which the web page shares; the files and the store's lock are this command's.
// One line on out when done; the fault on err otherwise.
int runHistoryCommand(const std::vector<std::string>& args, const char* dataDirEnv,
                      std::ostream& out, std::ostream& err);

}  // namespace app
