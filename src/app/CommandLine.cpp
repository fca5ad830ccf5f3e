/*
 * Turns the arguments of a run into an Options value or an error message, and holds the help text.
 * parseCommandLine() walks the arguments once from left to right; a flag that takes a value
 * fetches it itself, and the first bad argument ends the walk. Rules that join two flags are
 * checked after the walk, so flags may come in any order. The error text is the sign of failure:
 * when it is not empty, the options may be half filled. Checking --scene also fills the scene
 * registry, which run() later builds its scene from.
 */
#include "app/CommandLine.h"
#include "app/MessageText.h"
#include "app/TableCommand.h"

#include <charconv>
#include <optional>
#include <set>
#include <utility>

#include "frame/Loading/SceneRegistry.h"
#include "scenes/SceneList.h"

namespace app {

namespace {

// Whether a run can start on the scene of that start name.
bool startScene(const std::string& name) {
  // The options are parsed before run() gets them, so the registry has to be filled here for the
  // lookup to find anything. run() registers the scenes again, so registering must bear being
  // repeated.
  scenes::registerScenes();
  return frame::SceneRegistry::findStart(name) != nullptr;
}

// "scoreboard or table".
std::string startSceneNames() {
  scenes::registerScenes();
  std::string names;
  const std::vector<std::string> all = frame::SceneRegistry::startNames();
  // The first name gets no separator, the last one " or ", those between ", ". Two names give "a
  // or b", three give "a, b or c", and a single name stands alone because the i == 0 test comes
  // first.
  for (std::size_t i = 0; i < all.size(); ++i)
    names += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i];
  return names;
}

}  // namespace

// Splits at the first x or X and reads both sides as whole numbers from 16 to 8192. "960x640"
// gives {960, 640}; "960x" fails on its empty height, and "10x20x30" fails twice over, as 10 is
// too small and "20x30" does not read to its end.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  auto number = [](const char* begin, const char* end) -> std::optional<int> {
    int n = 0;
    auto [stop, ec] = std::from_chars(begin, end, n);
    // from_chars stops at the first character that is no digit, so stop must have reached the end
    // or "640px" would pass as 640. An empty side, a leading space or plus sign and a number too
    // big for int come back as an error in ec.
    if (ec != std::errc() || stop != end || n < 16 || n > 8192) return std::nullopt;
    return n;
  };
  auto w = number(text.data(), text.data() + x);
  auto h = number(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

// The limits, defaults and exit statuses in this text are typed out by hand, while the checks use
// constants and literals elsewhere, such as kMaxFrames, parseSize() and kExitAlreadyOpen. A change
// to one of those needs the same change here.
std::string usage() {
  return "Usage: scoreboard [options]\n"
         "\n"
         "Keeps the road charts of a baccarat shoe.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window or display (software drawing only)\n"
         "  --frames N          with --headless: run N frames, then exit (default 1,\n"
         "                      at most 100000000)\n"
         "  --data-dir DIR      keep the store in DIR (made if missing) instead of the\n"
         "                      per-user data folder; the environment variable\n"
         "                      SCOREBOARD_DATA_DIR does the same\n"
         "  --lang TAG          use this language (en, zh-CN, zh-TW) instead of the system's\n"
         "  --hands \"HANDS\"     enter these hands at start (the grammar of the roads\n"
         "                      command below), as taps would: they are the current shoe\n"
         "  --play \"STEPS\"      run these steps through the input path, then go on as the\n"
         "                      other options say. Steps, separated by ';':\n"
         "                        B, P or T, then any of b p n w: tap those toggles (Banker\n"
         "                          pair, Player pair, Natural, Win), then the result\n"
         "                        undo            tap the undo button\n"
         "                        tap NAME        tap the named object (or path ending)\n"
         "                        drag NAME DX DY press it, move DX, DY pixels, let go\n"
         "                        key NAME        press a key (SDL names: B, Escape, ...)\n"
         "                        text STRING     type text\n"
         "                        wait N          let N frames pass\n"
         "                        settle          wait for animations, tasks and writes\n"
         "                      A tap on a missing, hidden, disabled or covered object\n"
         "                      stops the run with exit status 4\n"
         "  --screenshot FILE   with --headless: run until every animation has finished,\n"
         "                      draw one frame and write it to FILE as a PNG\n"
         "  --screenshot-now    with --screenshot: draw the frame right after the script\n"
         "                      and --frames, animations still running (a big mark\n"
         "                      in flight: --play \"B; wait 15\" --screenshot-now)\n"
         "  --size WxH          the headless drawing size, or the window's first size\n"
         "                      (default 960x640)\n"
         "  --server URL        the version server's base address (http or https; \"\"\n"
         "                      turns the check off); SCOREBOARD_SERVER_URL does the same\n"
         "  --scene NAME        scoreboard (the default) or table: the baccarat table\n"
         "                      with a sample round (chips on the spots, avatars with\n"
         "                      drivers, dealt cards); see also scoreboard table below\n"
         "  --popup KIND        open this popup over the scene at start: PL_ALERT,\n"
         "                      PL_ALERTADS, PL_SETTING, VARO_MENU, PL_GAMEHISTORY (the\n"
         "                      other popup kinds come with their screens)\n"
         "  --help              show this text\n"
         "\n"
         "Exit status: 0 done, 1 no window or the screenshot not written, 2 a bad\n"
         "command line, 3 nothing could be saved (the store cannot be used), 4 a --play\n"
         "step could not be done, 5 the scoreboard is already open on this data folder\n"
         "(nothing written), 128+N stopped by signal N (130 Ctrl-C, 143 SIGTERM)\n"
         "after the last writes were finished. A flag may be given once.\n"
         "\n"
         "Keys: B Banker, P Player, T Tie, 1 Banker pair, 2 Player pair, N Natural,\n"
         "W Win, U or Backspace undo. Escape ends a text edit, or closes the topmost\n"
         "popup, drawer or viewer; on the bare screen it asks whether to quit.\n"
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
         "  --undo N            undo the last N hands afterwards\n"
         "\n" +
         tableUsage() + "\n" +
         "Usage: scoreboard history export FILE [--data-dir DIR]\n"
         "       scoreboard history import FILE [--data-dir DIR]\n"
         "\n"
         "export writes the saved shoes to FILE as the JSON the store keeps them in\n"
         "(\"[]\" when none are saved). import adds the shoes of such a file after the\n"
         "saved ones, titles, memos, times and hands as they are (a title or memo\n"
         "longer than the app lets one type, 40 and 200 characters, is kept whole),\n"
         "keeps the newest 1000 and moves the shoe number on by as many shoes. Every\n"
         "export imports; a file that does not read imports nothing. export works\n"
         "while the app runs; import is refused then (close the app first). Exit\n"
         "status: 0 done, 1 a write failed, 2 a bad file or command line, or saved\n"
         "shoes that do not read (nothing changed), 3 the store cannot be opened,\n"
         "4 the app has the store open (nothing imported).\n";
}

// args must hold the arguments without the program's own name, as the first entry is already read
// as an option. dataDirEnv may be null.
ParseResult parseCommandLine(const std::vector<std::string>& args, const char* dataDirEnv) {
  ParseResult result;
  Options& o = result.options;
  // Set before the walk, so that a --data-dir on the command line replaces it. An unset or empty
  // variable leaves the default folder in place.
  if (dataDirEnv && *dataDirEnv) o.dataDir = dataDirEnv;
  // Holds the flags met so far. Values do not get in, since value() steps over them, so a value
  // may repeat a flag's text; -h may be repeated too, as it does not begin with two dashes.
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A second value would silently win over the first.
    if (arg.rfind("--", 0) == 0 && !seen.insert(arg).second) {
      result.error = arg + " is given twice";
      return result;
    }
    // Moves i on to the flag's value, so the loop's next step lands behind it. The next argument
    // is taken whatever it looks like: "--lang --headless" makes "--headless" the language. On
    // null the error is already set and the caller just returns result. The pointer leads into
    // args, so nothing is copied.
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // The walk goes on after this, so a bad argument further along still sets an error and the
      // result can carry both.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--screenshot-now") {
      o.screenshotNow = true;
    } else if (arg == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return result;
      long n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // Text after the number, as in "10x", and a number too big for long both end here; one that
      // fits long but is over the limit gets its own message below. Zero is allowed.
      if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
        result.error = "--frames needs a whole number of frames, not " + quotedForMessage(*v);
        return result;
      }
      if (n > kMaxFrames) {
        result.error = "--frames takes at most " + std::to_string(kMaxFrames) + " frames, not " +
                       quotedForMessage(*v);
        return result;
      }
      // Left unset when the flag is missing, so that runFrames() can choose: 0 frames with a
      // screenshot or a script, otherwise 1.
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
      // Not checked here. An empty tag acts like a missing flag, because run() forces a language
      // only when the text is not empty.
      o.lang = *v;
    } else if (arg == "--hands") {
      const std::string* v = value("--hands");
      if (!v) return result;
      HandsParse hands = parseHands(*v);
      if (!hands.error.empty()) {
        result.error = "--hands: " + hands.error;
        return result;
      }
      // parseHands() judges the notation; the length of the shoe is checked apart from it, so that
      // the message can name both the limit and the count given.
      if (hands.hands.size() > kMaxHandsPerShoe) {
        result.error = "--hands: a shoe holds at most " + std::to_string(kMaxHandsPerShoe) +
                       " hands, not " + std::to_string(hands.hands.size());
        return result;
      }
      o.hands = std::move(hands.hands);
    } else if (arg == "--server") {
      const std::string* v = value("--server");
      if (!v) return result;
      if (!v->empty() && v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        result.error = "--server needs an http or https address, or \"\" for no version check";
        return result;
      }
      // An empty value is stored as well. run() asks whether the option is set, not whether it has
      // text, so --server "" still wins over the environment variable.
      o.server = *v;
    } else if (arg == "--scene") {
      const std::string* v = value("--scene");
      if (!v) return result;
      // sceneOf() dereferences the registry's answer without testing it, so an unknown name has to
      // be stopped here.
      if (!startScene(*v)) {
        result.error = "--scene needs " + startSceneNames() + ", not " + quotedForMessage(*v);
        return result;
      }
      o.scene = *v;
    } else if (arg == "--popup") {
      const std::string* v = value("--popup");
      if (!v) return result;
      // Empty text is how the options say that no popup was asked for, so it is refused as a
      // value. Whether the kind exists is found out later, by openStartPopup(), once the scene is
      // up.
      if (v->empty()) {
        result.error = "--popup needs a popup kind, e.g. PL_SETTING";
        return result;
      }
      o.popup = *v;
    } else if (arg == "--play") {
      const std::string* v = value("--play");
      if (!v) return result;
      std::string error;
      PlayScript script = parsePlay(*v, &error);
      if (!error.empty()) {
        result.error = "--play " + error;
        return result;
      }
      o.play = std::move(script);
    } else if (arg == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return result;
      // An empty file name would read as no screenshot at all in the checks below and in
      // runFrames().
      if (v->empty()) {
        result.error = "--screenshot needs a file name";
        return result;
      }
      o.screenshot = *v;
    } else if (arg == "--size") {
      const std::string* v = value("--size");
      if (!v) return result;
      auto size = parseSize(*v);
      if (!size) {
        result.error =
            "--size needs WIDTHxHEIGHT in pixels (16 to 8192 each), not " + quotedForMessage(*v);
        return result;
      }
      o.width = size->first;
      o.height = size->second;
    } else {
      result.error = "unknown option " + quotedForMessage(arg);
      return result;
    }
  }
  // These checks need the whole command line: "--frames 5 --headless" is as good as the reverse
  // order. Each one that fails overwrites the message before it, so --frames and --screenshot
  // without --headless report the screenshot. --screenshot-now needs no test of its own for
  // --headless, since the --screenshot it depends on has one.
  if (o.frames && !o.headless) result.error = "--frames is for --headless runs";
  if (!o.screenshot.empty() && !o.headless) result.error = "--screenshot is for --headless runs";
  if (o.screenshotNow && o.screenshot.empty())
    result.error = "--screenshot-now needs --screenshot FILE";
  return result;
}

}  // namespace app
