/*
 * Sets up the process, then lets the first argument choose: three subcommands write to the
 * standard streams and return their own exit code, and anything else is parsed as options for the
 * app.
 */
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/HistoryCommand.h"
#include "app/RoadsCommand.h"
#include "app/TableCommand.h"
#include "engine/Assets.h"
#include "platform/desktop/BinaryFolder.h"
#include "platform/desktop/HeapSetup.h"
#include "platform/desktop/StopSignals.h"

int main(int argc, char** argv) {
  platform::setUpHeap();
  // Screenshots and exports past a file-size limit fail with a message.
  platform::ignoreFileSizeSignal();
  // An installed or unpacked copy reads its tables and sounds from beside itself.
  engine::setBinaryFolder(platform::binaryFolder());
  std::vector<std::string> args(argv + 1, argv + argc);
  // Only the first argument is compared, so "roads" placed after an option goes to the option
  // parser instead.
  if (!args.empty() && args.front() == "roads")
    return app::runRoadsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args.front() == "table")
    return app::runTableCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  if (!args.empty() && args.front() == "history")
    return app::runHistoryCommand({args.begin() + 1, args.end()},
                                  std::getenv("SCOREBOARD_DATA_DIR"), std::cout, std::cerr);
  // getenv gives null when the variable is unset, and that null is passed on as it is.
  app::ParseResult parsed = app::parseCommandLine(args, std::getenv("SCOREBOARD_DATA_DIR"));
  // Tested before help, so a command line with an error exits with 2 even if it also asks for
  // help.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "scoreboard: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  return app::run(parsed.options);
}
