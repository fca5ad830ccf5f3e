#include "app/CommandLine.h"

#include <charconv>

namespace app {

std::string usage() {
  return "Usage: scoreboard [options]\n"
         "\n"
         "Keeps the road charts of a baccarat shoe.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window or display (software drawing only)\n"
         "  --frames N          with --headless: run N frames, then exit (default 1)\n"
         "  --data-dir DIR      keep the store in DIR (made if missing) instead of the\n"
         "                      per-user data folder; the environment variable\n"
         "                      SCOREBOARD_DATA_DIR does the same\n"
         "  --lang TAG          use this language (en, zh-CN, zh-TW) instead of the system's\n"
         "  --help              show this text\n"
         "\n"
         "Usage: scoreboard roads --hands \"HANDS\" [options]\n"
         "\n"
         "Feeds a shoe to one marking card, without a window, and prints its roads,\n"
         "predictions and counts as one JSON object.\n"
         "\n"
         "  --hands \"HANDS\"     the hands, oldest first, separated by spaces or commas\n"
         "                      (\"\" for an empty shoe; at most 99). A hand is B, P or T,\n"
         "                      then in any order: b Banker pair, p Player pair,\n"
         "                      n natural, w the user won, #N winning number (0-999);\n"
         "                      e.g. \"B Pbn T#7 Bw\"\n"
         "  --level LEVEL       basic, advanced or expert (default expert)\n"
         "  --tie-mode on|off   ties in their own cells (on, the default) or as a slash\n"
         "  --pair-marks on|off show pair dots on the big road (default on)\n"
         "  --color 0|1         0: Player blue, Banker red (default); 1: the reverse\n"
         "  --undo N            undo the last N hands afterwards\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args, const char* dataDirEnv) {
  ParseResult result;
  Options& o = result.options;
  if (dataDirEnv && *dataDirEnv) o.dataDir = dataDirEnv;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return result;
      long n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
        result.error = "--frames needs a whole number of frames, not \"" + *v + "\"";
        return result;
      }
      o.frames = n;
    } else if (arg == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return result;
      if (v->empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = *v;
    } else if (arg == "--lang") {
      const std::string* v = value("--lang");
      if (!v) return result;
      o.lang = *v;
    } else {
      result.error = "unknown option \"" + arg + "\"";
      return result;
    }
  }
  if (o.frames && !o.headless) result.error = "--frames is for --headless runs";
  return result;
}

}  // namespace app
