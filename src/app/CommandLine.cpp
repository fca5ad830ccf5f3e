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
         "  --help              show this text\n";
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
