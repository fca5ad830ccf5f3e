/*
 * Turns the hands written on a command line into road sheets and prints the result as one JSON
 * object. runRoadsCommand reads the options, then the hands, and stops at the first problem; after
 * that runSheet plays the hands on a new sheet and undoes as many as asked. The parsing helpers
 * return their problem as text, with an empty string for success. A sheet and a marking card are
 * both copied into PrintedRoads first, so one writer gives both the same keys in the same order.
 */
#include "app/RoadsCommand.h"

#include <array>
#include <charconv>
#include <exception>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "app/CommandLine.h"
#include "app/MessageText.h"
#include "engine/EnumName.h"
#include "roads/BaccaratMarkingCard.h"
#include "roads/RoadSheet.h"

namespace app {

namespace {

using roads::BaccaratMarkingCard;
using roads::DisplayType;
using roads::MarkPairType;
using roads::MarkType;

bool isSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

// `position` counts hands from 1, so the second token "Px" is reported as hand 2.
std::string describeToken(std::size_t position, std::string_view token) {
  return "hand " + std::to_string(position) + " " + quotedForMessage(token);
}

// Parses one token; returns an empty string or what is wrong with it.
std::string parseHand(std::string_view token, Hand& hand) {
  // The token must not be empty, since front() needs a character; parseHands cuts only tokens of
  // at least one. `hand` must come in with natural and win false, or a first 'n' or 'w' would
  // count as a repeat.
  switch (token.front()) {
    case 'B':
      hand.type = MarkType::Banker;
      break;
    case 'P':
      hand.type = MarkType::Player;
      break;
    case 'T':
      hand.type = MarkType::Tie;
      break;
    default:
      return "must start with B, P or T";
  }
  bool bankerPair = false, playerPair = false, seenNumber = false;
  for (std::size_t i = 1; i < token.size();) {
    // `at` keeps the index of this character for the error message, because i has already moved
    // on: in "Bbx" the x is at 2 while i is 3.
    const std::size_t at = i;
    const char c = token[i++];
    bool* flag = nullptr;
    switch (c) {
      case 'b':
        flag = &bankerPair;
        break;
      case 'p':
        flag = &playerPair;
        break;
      case 'n':
        flag = &hand.natural;
        break;
      case 'w':
        flag = &hand.win;
        break;
      case '#': {
        if (seenNumber) return "has two winning numbers";
        // The digits are measured first, so from_chars never sees a sign. In "B#12n" the scan ends
        // at the n, the number is 12, and the loop goes on with the n.
        std::size_t end = i;
        while (end < token.size() && token[end] >= '0' && token[end] <= '9') ++end;
        int number = -1;
        auto [ptr, ec] = std::from_chars(token.data() + i, token.data() + end, number);
        // A bare '#' is caught by end == i, and digits too large for an int by ec; 1000 converts
        // but fails the range test.
        if (end == i || ec != std::errc() || number > 999)
          return "needs a winning number from 0 to 999 after #";
        (void)ptr;
        hand.number = number;
        seenNumber = true;
        i = end;
        // Skips the flag code below, as `flag` is still null for a number.
        continue;
      }
      default:
        return "has " + characterForMessage(token, at) + ", which is not b, p, n, w or #N";
    }
    if (*flag) return std::string("repeats '") + c + "'";
    *flag = true;
  }
  // Both letters may come in either order, so the pair is settled only after the whole token is
  // read. With neither, hand.pair keeps its default.
  if (bankerPair && playerPair)
    hand.pair = MarkPairType::Both;
  else if (bankerPair)
    hand.pair = MarkPairType::BankerPair;
  else if (playerPair)
    hand.pair = MarkPairType::PlayerPair;
  return {};
}

struct RoadsOptions {
  bool help = false;
  // Optional, so that a missing --hands can be told from an empty one, which stands for an empty
  // shoe.
  std::optional<std::string> hands;
  DisplayType level = DisplayType::Expert;
  std::optional<bool> tieMode;
  // These two change only how marks look, which the printed roads do not
  // show; they are taken so that a command line can name every setting.
  std::optional<bool> pairMarks;
  std::optional<int> color;
  int undo = 0;
};

std::optional<bool> onOff(const std::string& v) {
  if (v == "on") return true;
  if (v == "off") return false;
  return std::nullopt;
}

// Help does not end the parsing: a bad option after it is still an error. It does lift the need
// for --hands, and it may be repeated, since it is handled before the duplicate check.
std::string parseOptions(const std::vector<std::string>& args, RoadsOptions& o) {
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    // A new option must be added here and given its own branch below, or its value would be read
    // as the --undo count.
    const bool takesValue = arg == "--hands" || arg == "--level" || arg == "--tie-mode" ||
                            arg == "--pair-marks" || arg == "--color" || arg == "--undo";
    if (!takesValue) return "unknown option " + quotedForMessage(arg);
    if (!seen.insert(arg).second) return arg + " is given twice";
    if (i + 1 >= args.size()) return arg + " needs a value";
    // The next argument is taken as the value whatever it looks like, so "--hands --undo" makes
    // "--undo" the hands text. `arg` still refers to the option's name.
    const std::string& v = args[++i];
    if (arg == "--hands") {
      o.hands = v;
    } else if (arg == "--level") {
      if (v == "basic")
        o.level = DisplayType::Basic;
      else if (v == "advanced")
        o.level = DisplayType::Advanced;
      else if (v == "expert")
        o.level = DisplayType::Expert;
      else
        return "--level is basic, advanced or expert, not " + quotedForMessage(v);
    } else if (arg == "--tie-mode" || arg == "--pair-marks") {
      std::optional<bool> on = onOff(v);
      if (!on) return arg + " is on or off, not " + quotedForMessage(v);
      (arg == "--tie-mode" ? o.tieMode : o.pairMarks) = on;
    } else if (arg == "--color") {
      if (v != "0" && v != "1")
        return "--color is 0 (Player blue) or 1 (Player red), not " + quotedForMessage(v);
      o.color = v == "1" ? 1 : 0;
    } else {  // --undo
      int n = -1;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The whole value must be used up: "5x" stops at the x and is refused, as is an empty value.
      if (ec != std::errc() || end != v.data() + v.size() || n < 0 ||
          n > static_cast<int>(kMaxHandsPerShoe))
        return "--undo needs a number of hands from 0 to 99, not " + quotedForMessage(v);
      o.undo = n;
    }
  }
  if (!o.help && !o.hands) return "roads needs --hands (\"\" for an empty shoe)";
  return {};
}

std::string_view nameOf(MarkType type) {
  return engine::enumName(type);
}

void writeCell(JsonWriter& json, const char* key, int row, int column) {
  json.key(key).beginArray().value(row).value(column).endArray();
}

void writeDerived(JsonWriter& json, const roads::Marks& list) {
  json.beginArray();
  for (const roads::Mark& m : list) {
    json.beginObject().key("type").value(nameOf(m.TypeOfMark()));
    writeCell(json, "actual", m.ActualRow(), m.ActualColumn());
    writeCell(json, "marked", m.MarkedRow(), m.MarkedColumn());
    json.endObject();
  }
  json.endArray();
}

// One card's roads as the command prints them, from a sheet or a card.
struct PrintedRoads {
  struct OriginalEntry {
    roads::Mark mark;
    bool drawn;
  };
  std::vector<OriginalEntry> original;
  std::array<roads::Marks, 3> derived;
  roads::Marks six;  // an Expert card's only
  // Per group, what a next Player and a next Banker would add; none before it starts.
  std::array<std::array<std::optional<MarkType>, 2>, 3> predictions;
  std::vector<int> counts;  // an Expert card's only
};

// The index is the group number used throughout, so the order must match PrintedRoads::derived and
// roads::kChineseGroups. The same strings are JSON keys here and lookup keys into a card's
// predictions.
constexpr const char* kGroupKeys[] = {BaccaratMarkingCard::kPredictionKeyGroup1,
                                      BaccaratMarkingCard::kPredictionKeyGroup2,
                                      BaccaratMarkingCard::kPredictionKeyGroup3};

std::string describe(const PrintedRoads& roads) {
  JsonWriter json;
  json.beginObject().key("original").beginArray();
  for (const PrintedRoads::OriginalEntry& entry : roads.original) {
    const roads::Mark& m = entry.mark;
    json.beginObject();
    json.key("type").value(nameOf(m.TypeOfMark()));
    json.key("pair").value(engine::enumName(m.TypeOfPair()));
    writeCell(json, "actual", m.ActualRow(), m.ActualColumn());
    writeCell(json, "marked", m.MarkedRow(), m.MarkedColumn());
    json.key("natural").value(m.IsNatural());
    json.key("win").value(m.DidUserWin());
    json.key("number").value(m.WinningNumber());
    json.key("drawn").value(entry.drawn);
    json.endObject();
  }
  json.endArray();

  for (std::size_t g = 0; g < 3; ++g) {
    json.key(kGroupKeys[g]);
    writeDerived(json, roads.derived[g]);
  }

  json.key("six").beginArray();
  for (const roads::Mark& m : roads.six) {
    json.beginObject().key("type").value(nameOf(m.TypeOfMark()));
    json.key("pair").value(engine::enumName(m.TypeOfPair()));
    writeCell(json, "marked", m.MarkedRow(), m.MarkedColumn());
    json.endObject();
  }
  json.endArray();

  json.key("predictions").beginObject();
  for (std::size_t g = 0; g < 3; ++g) {
    json.key(kGroupKeys[g]).beginObject();
    // Side 0 is the Player and side 1 the Banker, the order in which both describe functions fill
    // the predictions.
    const char* sides[] = {"player", "banker"};
    for (std::size_t side = 0; side < 2; ++side) {
      json.key(sides[side]);
      if (const std::optional<MarkType>& kind = roads.predictions[g][side])
        json.value(nameOf(*kind));
      else
        json.null();
    }
    json.endObject();
  }
  json.endObject();

  json.key("counts").beginArray();
  for (int count : roads.counts) json.value(count);
  json.endArray();
  json.endObject();
  return json.text();
}

roads::Marks modelsOf(const roads::MarkList& list) {
  roads::Marks out;
  for (const roads::MarkEntry& entry : list) out.push_back(entry.model);
  return out;
}

std::string runSheet(const RoadsOptions& o, const std::vector<Hand>& hands) {
  // The shoe's hand log, which undo reads the hand being undone from. An
  // Expert sheet writes it as its six-card road; below Expert the shoe keeps
  // it here, as the scoreboard's Expert paper keeps it for the lower ones.
  roads::SixCardRoad handLog;
  const bool shoeKeepsLog = !roads::carriesSixCardRoad(o.level);
  // The sheet works on the log it is given, so handLog is declared first and outlives it. Tie mode
  // is on unless the options turn it off.
  roads::RoadSheet sheet(o.level, roads::PlacementRules{.tieMode = o.tieMode.value_or(true)},
                         handLog);
  for (const Hand& hand : hands) {
    // The win reaches the sheet through this member, not as an argument, so it has to be set
    // before addHand; it is cleared afterwards so that it stays with this hand.
    sheet.didUserWin = hand.win;
    sheet.addHand(hand.type, hand.pair, hand.natural, hand.number);
    sheet.didUserWin = false;
    if (shoeKeepsLog) handLog.add(hand.type, hand.pair, hand.natural);
  }
  for (int i = 0; i < o.undo; ++i) {
    // The sheet undoes first, while the log still ends with the hand being undone; removing the
    // entry earlier would leave it reading the hand before.
    sheet.cancelOneStep();
    if (shoeKeepsLog) handLog.removeLast();
  }
  return describeSheet(sheet);
}

}  // namespace

std::string describeSheet(const roads::RoadSheet& sheet) {
  PrintedRoads out;
  const roads::OriginalRoad& original = sheet.original();
  for (std::size_t i = 0; i < original.size(); ++i)
    out.original.push_back({original.marks()[i], original.hasOwnMark(i)});
  for (std::size_t g = 0; g < 3; ++g) {
    const roads::DerivedRoad& road = sheet.derived(roads::kChineseGroups[g]);
    out.derived[g] = road.marks();
    // With no prediction yet, both sides stay empty and are printed as null.
    if (const auto& next = road.prediction())
      for (std::size_t side = 0; side < 2; ++side)
        out.predictions[g][side] = next->bySide[side].TypeOfMark();
  }
  // Below Expert the sheet's log is the shoe's own record rather than a road of the sheet, so
  // "six" and "counts" are printed as empty arrays.
  if (roads::carriesSixCardRoad(sheet.level())) {
    out.six = sheet.handLog().marks();
    out.counts = sheet.counts();
  }
  return describe(out);
}

// Gives a card the same form as describeSheet gives a sheet. Here a mark counts as drawn when its
// entry has a game object.
std::string describeCard(const BaccaratMarkingCard& card) {
  PrintedRoads out;
  for (const roads::MarkEntry& entry : card.originalMarksList)
    out.original.push_back({entry.model, static_cast<bool>(entry.gameObject)});
  for (std::size_t g = 0; g < 3; ++g) {
    out.derived[g] = modelsOf(card.derivedRoads[g].marks);
    for (std::size_t side = 0; side < 2; ++side) {
      const auto& prepared = card._arPrediction[side];
      // A key that is absent means no prediction for that group and side, which is printed as
      // null.
      if (auto it = prepared.find(kGroupKeys[g]); it != prepared.end())
        out.predictions[g][side] = it->second.model.TypeOfMark();
    }
  }
  // The six-card road is the Expert card's; lower cards have none of their own.
  if (roads::carriesSixCardRoad(card._eDisplayType)) {
    // This list is a static member, shared by the cards rather than held by `card`.
    out.six = modelsOf(BaccaratMarkingCard::sixCardMarksList);
    out.counts = card.resultCounts();
  }
  return describe(out);
}

// All or nothing: one bad token empties the hands already read and sets the error. Runs of
// separators count as one, so "B,, P" is two hands, and blank text gives none without an error.
HandsParse parseHands(std::string_view text) {
  HandsParse result;
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    ++position;
    Hand hand;
    if (std::string problem = parseHand(token, hand); !problem.empty()) {
      result.hands.clear();
      result.error = describeToken(position, token) + " " + problem;
      return result;
    }
    result.hands.push_back(hand);
    i = end;
  }
  return result;
}

// Returns 2 when the options or hands are refused, 1 when the run or the writing fails, and 0
// otherwise.
int runRoadsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  RoadsOptions options;
  if (std::string error = parseOptions(args, options); !error.empty()) {
    err << "scoreboard roads: " << error << "\n(see scoreboard --help)\n";
    return 2;
  }
  if (options.help) {
    out << usage();
    return 0;
  }
  // `hands` has a value here: without help, parseOptions reports its absence as an error.
  HandsParse parsed = parseHands(*options.hands);
  if (!parsed.error.empty()) {
    err << "scoreboard roads: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.hands.size() > kMaxHandsPerShoe) {
    err << "scoreboard roads: " << parsed.hands.size() << " hands given; a shoe holds at most "
        << kMaxHandsPerShoe << "\n";
    return 2;
  }
  try {
    // The JSON is built in full before it is written, so an exception from the sheet leaves no
    // partial object in the output.
    out << runSheet(options, parsed.hands) << '\n';
  } catch (const std::exception& e) {
    err << "scoreboard roads: the card failed: " << e.what() << "\n";
    return 1;
  }
  // A failed write shows up in the stream's state, and turns the status into 1.
  return out ? 0 : 1;
}

}  // namespace app
