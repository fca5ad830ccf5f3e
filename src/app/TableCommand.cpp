/*
 * Turns a command line describing one betting round into a settled round, printed as JSON and on
 * request drawn to a PNG. Parser walks the arguments and fills the options, table::settleRound
 * does the settling, describeRound writes input and report as one object, and writeTableScreenshot
 * builds the scene headless. Errors travel as strings, where an empty one means success, and
 * parsing stops at the first.
 */
#include "app/TableCommand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <tuple>

#include "app/CommandLine.h"
#include "app/MessageText.h"
#include "app/SceneView.h"
#include "engine/Clock.h"
#include "engine/EnumName.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "json/JsonWriter.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPngWriter.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "scenes/TableScene.h"

namespace app {

namespace {

using table::BET_SPOT_NAME;
using table::PAIR_RESULT;

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for bytes above 127.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// A whole number of chips, 0 or more, that fits 64 bits.
std::optional<std::int64_t> parseAmount(std::string_view text) {
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is caught by
  // the end check. A number past 64 bits is reported through ec, and a leading space or plus sign
  // also fails there.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || n < 0)
    return std::nullopt;
  return n;
}

// One accepted spelling of a bet spot. The words must be lower case, because parseSpot lowers the
// user's text before it compares.
struct SpotWord {
  const char* word;
  BET_SPOT_NAME spot;
};
// Each spot has two spellings: the one the usage text shows, and its enumerator's name in lower
// case, so a spot name can be typed in that form as well.
constexpr SpotWord kSpotWords[] = {
    {"banker", BET_SPOT_NAME::BankerSpot},
    {"banker-pair", BET_SPOT_NAME::BankerPairSpot},
    {"player", BET_SPOT_NAME::PlayerSpot},
    {"player-pair", BET_SPOT_NAME::PlayerPairSpot},
    {"tie", BET_SPOT_NAME::TieSpot},
    {"bankerspot", BET_SPOT_NAME::BankerSpot},
    {"bankerpairspot", BET_SPOT_NAME::BankerPairSpot},
    {"playerspot", BET_SPOT_NAME::PlayerSpot},
    {"playerpairspot", BET_SPOT_NAME::PlayerPairSpot},
    {"tiespot", BET_SPOT_NAME::TieSpot},
};

std::optional<BET_SPOT_NAME> parseSpot(std::string_view text) {
  const std::string word = lower(text);
  for (const SpotWord& w : kSpotWords)
    if (word == w.word) return w.spot;
  return std::nullopt;
}

// Accepts the same words as parseSpot but lets only the three main spots through. An unknown word
// gives an empty optional, which equals none of them and so falls to the last return.
std::optional<BET_SPOT_NAME> parseResult(std::string_view text) {
  const auto spot = parseSpot(text);
  if (spot == BET_SPOT_NAME::BankerSpot || spot == BET_SPOT_NAME::PlayerSpot ||
      spot == BET_SPOT_NAME::TieSpot)
    return spot;
  return std::nullopt;
}

// The bare words "player" and "banker" mean a pair here, while in parseSpot they mean the main
// bets, so the two word lists cannot be merged.
std::optional<PAIR_RESULT> parsePair(std::string_view text) {
  const std::string word = lower(text);
  if (word == "none") return PAIR_RESULT::None;
  if (word == "player" || word == "playerpair") return PAIR_RESULT::PlayerPair;
  if (word == "banker" || word == "bankerpair") return PAIR_RESULT::BankerPair;
  if (word == "both") return PAIR_RESULT::Both;
  return std::nullopt;
}

// Splits without dropping empty pieces: "1,,5" gives three parts, "1," gives two and an empty text
// gives one empty part. Callers therefore see at least one part and reject the empty ones as bad
// amounts or spots. The parts are views into `text`, so they must not outlive it.
std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // When there is no further comma, npos serves as the count and substr takes the rest of the
    // text.
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

// "1,5,25,100,500": one to five chip types, each above 0, smallest first.
std::string parseTray(std::string_view text, std::vector<std::int64_t>& tray) {
  // Drops the default tray that parseTableOptions put in, so the user's chips replace it and are
  // not added to it.
  tray.clear();
  for (std::string_view part : splitCommas(text)) {
    const auto chip = parseAmount(part);
    if (!chip || *chip == 0)
      return "--tray needs chip amounts above 0, not " + quotedForMessage(part);
    // The comparison is strict, so "5,5" is refused as well as "25,5".
    if (!tray.empty() && *chip <= tray.back())
      return "--tray needs its chips smallest first, each larger than the one before";
    tray.push_back(*chip);
  }
  // Checked after the loop, so a bad chip is reported ahead of a tray that is too long. The lower
  // bound of one chip needs no check, as splitCommas yields at least one part and an empty one has
  // already failed.
  if (tray.size() > 5) return "--tray holds at most 5 chip types";
  return {};
}

// "banker=100" (several separated by commas); each spot once.
std::string parseBets(std::string_view text, std::array<std::int64_t, table::kBetSpotCount>& bets,
                      std::array<bool, table::kBetSpotCount>& given) {
  for (std::string_view part : splitCommas(text)) {
    const std::size_t eq = part.find('=');
    // The missing "=" is tested first, and an unknown spot returns just below, so eq is a real
    // position wherever the amount is cut out after it.
    const auto spot = eq == std::string_view::npos ? std::nullopt : parseSpot(part.substr(0, eq));
    if (!spot)
      return "--bet needs SPOT=AMOUNT with SPOT banker, player, tie, banker-pair or "
             "player-pair, not " +
             quotedForMessage(part);
    const auto amount = parseAmount(part.substr(eq + 1));
    if (!amount)
      return "--bet needs a whole number of chips, 0 or more, in " + quotedForMessage(part);
    // The enumerator's value is the index into both arrays; bySpot casts the index back, so the
    // spots must stay numbered from 0 without gaps.
    const auto i = static_cast<std::size_t>(*spot);
    // A separate flag is needed because a bet of 0 is legal and would look like no bet at all.
    // Both spellings of a spot share one index, so "tie=5,tiespot=5" counts as naming it twice.
    if (given[i]) return "--bet names " + std::string(part.substr(0, eq)) + " twice";
    given[i] = true;
    bets[i] = *amount;
  }
  return {};
}

// The state of one pass over the arguments. The index i is shared: the loop in parseTableOptions
// moves it from flag to flag, and value moves it over a flag's value. args is held by reference
// and must outlive the parser.
struct Parser {
  const std::vector<std::string>& args;
  TableParse result;
  std::size_t i = 0;
  bool haveMaxBet = false, haveHolding = false, haveResult = false;

  const std::string* value(const std::string& flag) {
    if (i + 1 >= args.size()) {
      result.error = flag + " needs a value";
      return nullptr;
    }
    // Leaves i on the value, so the caller's own increment lands on the next flag. The value is
    // taken whatever it looks like: in "--max-bet --holding 50" the text "--holding" becomes the
    // amount and is refused.
    return &args[++i];
  }

  // Reads the value of a flag that takes chips. On failure the error is set and `into` keeps what
  // it had.
  bool amount(const std::string& flag, std::int64_t& into) {
    const std::string* v = value(flag);
    if (!v) return false;
    const auto n = parseAmount(*v);
    if (!n) {
      result.error =
          flag + " needs a whole number of chips, 0 or more, not " + quotedForMessage(*v);
      return false;
    }
    into = *n;
    return true;
  }

  // False once an error is set.
  bool flag(const std::string& arg) {
    // A second value would silently win over the first; only --bet adds up.
    if (arg.rfind("--", 0) == 0 && arg != "--bet" && !seen.insert(arg).second) {
      result.error = arg + " is given twice";
      return false;
    }
    TableOptions& o = result.options;
    table::TableRoundInput& r = o.round;
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after help, so a later mistake wins over it: "--help --foo" ends as an
      // unknown option with status 2.
      o.help = true;
      return true;
    }
    // The assignment is intended: the flag counts as present only if its amount parsed, and that
    // same answer tells the loop whether to go on.
    if (arg == "--max-bet") return haveMaxBet = amount(arg, r.limits.maxBet);
    if (arg == "--min-bet") return amount(arg, r.limits.minBet);
    if (arg == "--max-tie-bet") return amount(arg, r.limits.maxTieBet);
    if (arg == "--min-tie-bet") return amount(arg, r.limits.minTieBet);
    if (arg == "--holding") return haveHolding = amount(arg, r.holding);
    // The flags from here on share one ending: a branch puts any problem in result.error, and the
    // last line turns that into the return value. A missing value returns at once, since v would
    // be null.
    const std::string* v = nullptr;
    if (arg == "--tray") {
      if (!(v = value(arg))) return false;
      result.error = parseTray(*v, r.trayChips);
    } else if (arg == "--bet") {
      if (!(v = value(arg))) return false;
      result.error = parseBets(*v, r.bets, betGiven);
    } else if (arg == "--result") {
      if (!(v = value(arg))) return false;
      const auto spot = parseResult(*v);
      if (!spot) result.error = "--result needs banker, player or tie, not " + quotedForMessage(*v);
      if (spot) r.result = *spot;
      haveResult = spot.has_value();
    } else if (arg == "--pair") {
      if (!(v = value(arg))) return false;
      const auto pair = parsePair(*v);
      if (!pair)
        result.error = "--pair needs none, player, banker or both, not " + quotedForMessage(*v);
      if (pair) r.pairResult = *pair;
    } else if (arg == "--screenshot") {
      if (!(v = value(arg))) return false;
      // An empty name has to be refused here, because an empty screenshot option later means that
      // no picture was asked for.
      if (v->empty()) result.error = "--screenshot needs a file";
      o.screenshot = *v;
    } else if (arg == "--size") {
      if (!(v = value(arg))) return false;
      const auto size = parseSize(*v);
      if (!size)
        result.error = "--size needs WxH, each from 16 to 8192, not " + quotedForMessage(*v);
      if (size) std::tie(o.width, o.height) = *size;
    } else {
      // Words without dashes end here too, as the command takes no positional arguments.
      result.error = "unknown option " + quotedForMessage(arg);
    }
    return result.error.empty();
  }

  // Kept for the whole pass and not per flag, so "--bet tie=5 --bet tie=7" is refused just like
  // "--bet tie=5,tie=7".
  std::array<bool, table::kBetSpotCount> betGiven{};
  // Flags starting with "--" met so far, without --bet.
  std::set<std::string> seen;
};

// The picture lays the tray's chips: each must be one the table has.
std::string undrawableTray(const std::vector<std::int64_t>& tray) {
  for (std::int64_t chip : tray)
    if (!scenes::tableHasChip(chip))
      return "--tray with --screenshot needs chips the table has (" + scenes::tableChipList() +
             "), not " + std::to_string(chip);
  return {};
}

// Writes a list of enum values as an array of their names; an empty list still writes its key with
// an empty array, so the output keeps the same keys for every round.
template <class E>
void names(json::JsonWriter& w, const char* key, const std::vector<E>& list) {
  w.key(key).beginArray();
  for (E e : list) w.value(engine::enumName(e));
  w.endArray();
}

void amounts(json::JsonWriter& w, const char* key, const std::vector<std::int64_t>& list) {
  w.key(key).beginArray();
  for (std::int64_t n : list) w.number(n);
  w.endArray();
}

// Writes one number per spot, in enumerator order and including zeros. The amount comes from a
// callable because the bets asked for sit in an array while the placed ones are read through
// amountOn.
template <class Amount>
void bySpot(json::JsonWriter& w, const char* key, Amount amountOn) {
  w.key(key).beginObject();
  for (std::size_t i = 0; i < table::kBetSpotCount; ++i) {
    const auto spot = static_cast<BET_SPOT_NAME>(i);
    w.key(engine::enumName(spot)).number(amountOn(spot));
  }
  w.endObject();
}

// The table of the round, drawn headless at the asked size and written as a
// PNG; the services it installs are uninstalled again.
int writeTableScreenshot(const TableOptions& o, std::ostream& err) {
  platform::SdlDeviceInfo device;
  engine::ScreenInfo screen;
  // The safe area is set to the full picture, so no margin is kept for notches or rounded corners.
  screen.width = screen.safeWidth = o.width;
  screen.height = screen.safeHeight = o.height;
  device.setScreen(screen);
  engine::MemoryKeyValueStore store;
  engine::Services::setDeviceInfo(&device);
  engine::Services::setKeyValueStore(&store);
  // Clears the service pointers on every way out, the early returns included. It is declared after
  // device and store, so it is destroyed before them and the pointers are gone before the objects
  // they point to. The world lives in the inner block and ends while the services are still
  // installed.
  struct Uninstall {
    ~Uninstall() {
      engine::Services::setKeyValueStore(nullptr);
      engine::Services::setDeviceInfo(nullptr);
    }
  } uninstall;

  std::string error;
  // Declared outside the block so that the pixels outlive the world and the view.
  engine::Image image;
  {
    engine::World world;
    world.loadScene([&](engine::World& w) { scenes::buildTableScene(w, o.round); });
    engine::TestClock clock;
    // This first step runs without drawing; the second one below gets the callback that draws.
    world.step(clock.nextFrameDelta());
    platform::SdlTextRenderer text;
    text.setLanguage(device.preferredLanguage());
    // The atlas is drawn at the screen factor the table was laid out with.
    engine::TextRenderer* labels = text.available() ? &text : nullptr;
    // The view takes its atlas scale from the screen factor current at this moment, so it has to
    // be made after the table has been built.
    auto view = SceneView::headless(o.width, o.height, labels, &error);
    if (!view) {
      world.quit();
      err << "scoreboard table: cannot draw the table: " << error << "\n";
      return 1;
    }
    // A missing font is not a failure: the picture is drawn without labels, the message goes to
    // err and the exit status is unaffected.
    if (!labels) err << "scoreboard table: no font for the labels: " << text.error() << "\n";
    world.step(clock.nextFrameDelta(), [&] { view->draw(world); });
    // Must follow the step whose callback drew the frame, since capture returns the pixels of the
    // last one.
    image = view->capture();
    world.quit();
  }
  platform::SdlPngWriter png;
  if (!png.writePng(image, o.screenshot, &error)) {
    err << "scoreboard table: cannot write " << o.screenshot << ": " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

TableParse parseTableOptions(const std::vector<std::string>& args) {
  Parser p{args, {}};
  // The default tray, repeated in the usage text; --tray replaces it as a whole.
  p.result.options.round.trayChips = {1, 5, 25, 100, 500};
  // flag moves p.i itself when it consumes a value, so this increment steps from one flag to the
  // next.
  for (; p.i < args.size(); ++p.i)
    if (!p.flag(args[p.i])) return p.result;
  // Help skips the checks for required flags, so "--help" works alone.
  if (p.result.options.help) return p.result;
  // These checks wait for the end of the line because flags may come in any order. Only the first
  // missing one is named. The chips are checked against the table's own only when a picture is
  // wanted, since --tray by itself accepts any amounts above 0.
  if (!p.haveMaxBet)
    p.result.error = "table needs --max-bet";
  else if (!p.haveHolding)
    p.result.error = "table needs --holding";
  else if (!p.haveResult)
    p.result.error = "table needs --result";
  else if (!p.result.options.screenshot.empty())
    p.result.error = undrawableTray(p.result.options.round.trayChips);
  return p.result;
}

// Writes the input first and the report after it, with the keys in the order the usage text
// explains. "bets" repeats what was asked for, while "placed" shows what the report says was put
// down, so a refused bet differs between the two.
std::string describeRound(const table::TableRoundInput& round, const table::PayoutReport& report) {
  json::JsonWriter w;
  w.beginObject();
  w.key("limits").beginObject();
  w.key("minBet").number(round.limits.minBet).key("maxBet").number(round.limits.maxBet);
  w.key("minTieBet").number(round.limits.minTieBet).key("maxTieBet").number(round.limits.maxTieBet);
  w.endObject();
  w.key("result").value(engine::enumName(round.result));
  w.key("pairResult").value(engine::enumName(round.pairResult));
  w.key("holding").number(round.holding);
  amounts(w, "trayChips", round.trayChips);
  bySpot(w, "bets", [&](BET_SPOT_NAME s) { return round.bets[static_cast<std::size_t>(s)]; });
  names(w, "overLimit", report.overLimit);
  names(w, "notEnoughChips", report.notEnoughChips);
  bySpot(w, "placed", [&](BET_SPOT_NAME s) { return report.placed.amountOn(s); });
  names(w, "losingSpots", report.losingSpots);
  names(w, "winningSpots", report.winningSpots);
  w.key("payouts").beginArray();
  // One object per paid spot, in the report's order; with no payouts the array is empty but
  // present.
  for (const table::SpotPayout& p : report.payouts) {
    w.beginObject().key("spot").value(engine::enumName(p.spot));
    w.key("stake").number(p.stake).key("winnings").number(p.winnings);
    w.key("returned").number(p.returned);
    amounts(w, "chips", p.chips);
    w.key("withoutChips").number(p.withoutChips).endObject();
  }
  w.endArray();
  w.key("holdingAfterBets").number(report.holdingAfterBets);
  w.key("holdingAfterPayout").number(report.holdingAfterPayout);
  w.key("earned").number(report.earned);
  w.endObject();
  return w.text();
}

// The text is one literal joined from its lines. It restates flags, defaults and JSON keys that
// are defined elsewhere, so a change to Parser or describeRound needs a matching change here.
std::string tableUsage() {
  return "Usage: scoreboard table --max-bet N --holding N --result SIDE [options]\n"
         "\n"
         "Settles one round for the local player's seat, without a window, and prints\n"
         "it as one JSON object. Amounts are whole numbers of chips, 0 or more.\n"
         "\n"
         "  --max-bet N         the table's maximum bet: Banker and Player take up to N,\n"
         "                      Tie and the pairs up to N / 10 (rounded down)\n"
         "  --min-bet N, --min-tie-bet N, --max-tie-bet N\n"
         "                      the other limits, printed but not checked\n"
         "  --holding N         the chips in hand before the bets are placed\n"
         "  --tray A,B,...      the tray's chip types, 1 to 5, smallest first (default\n"
         "                      1,5,25,100,500); winnings are laid out in these chips;\n"
         "                      with --screenshot, only chips the table has (1, 5, 10,\n"
         "                      25, 50, 100, 500, 1000, 5000, 10000, 50000, ...: a\n"
         "                      tray it cannot draw names them all)\n"
         "  --bet SPOT=N        a bet (repeat, or separate with commas); SPOT is banker,\n"
         "                      player, tie, banker-pair or player-pair, each once\n"
         "  --result SIDE       banker, player or tie\n"
         "  --pair PAIR         none (default), player, banker or both\n"
         "  --screenshot FILE   also draw that table to FILE as a PNG\n"
         "  --size WxH          the picture's size (default 960x640)\n"
         "\n"
         "Each flag but --bet is given once. A payout whose winnings or hand would pass\n"
         "9223372036854775807 chips is refused with status 2.\n"
         "Bets are placed in the order Banker, Banker pair, Player, Player pair, Tie; a\n"
         "bet over its spot's limit, or more than is left in hand, is refused. Output:\n"
         "  limits, result, pairResult, holding, trayChips, bets  the input\n"
         "  overLimit, notEnoughChips   the spots whose bets were refused\n"
         "  placed                      the bet on each spot after the refusals\n"
         "  losingSpots                 Player, Banker, Tie without the winner (none\n"
         "                              when Tie wins), then the pair spots that lose\n"
         "  winningSpots, payouts       the spots paid, in payout order, each with its\n"
         "                              stake, winnings (Banker and Player 1x, Tie 8x,\n"
         "                              pairs 11x), returned stake (a Tie win returns\n"
         "                              the Banker and Player stakes too), the chips laid\n"
         "                              for the winnings (largest first) and withoutChips,\n"
         "                              what no tray chip was small enough for\n"
         "  holdingAfterBets, holdingAfterPayout, earned\n"
         "                              the hand after the bets and after the payout,\n"
         "                              and the winnings of the round\n"
         "Exit status: 0 done, 1 the picture could not be written, 2 a bad command line.\n";
}

int runTableCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const TableParse parsed = parseTableOptions(args);
  // Errors are tested before help, which is what gives a bad flag priority over a help flag on the
  // same line.
  if (!parsed.error.empty()) {
    err << "scoreboard table: " << parsed.error << "\n(see scoreboard table --help)\n";
    return 2;
  }
  if (parsed.options.help) {
    out << tableUsage();
    return 0;
  }
  const table::PayoutReport report = table::settleRound(parsed.options.round);
  // A round can parse and still be refused when it is settled; nothing has been printed on out by
  // then, and the status is 2 as for a bad command line.
  if (!report.error.empty()) {
    err << "scoreboard table: " << report.error << "\n";
    return 2;
  }
  // Printed before the picture is tried, so with status 1 the JSON is already complete on out and
  // only the PNG is missing.
  out << describeRound(parsed.options.round, report) << "\n";
  if (parsed.options.screenshot.empty()) return 0;
  return writeTableScreenshot(parsed.options, err);
}

}  // namespace app
