/*
 * Checks the roads command in two ways: by calling its hand parser and JSON writer directly, and
 * by running the real binary and reading what it prints. A run's stdout goes through a small JSON
 * reader into a tree, while stderr is caught apart, so exit status, data and messages can be
 * judged separately. Helpers flatten the tree into plain vectors that compare in one expectation.
 * Tests that look fields up assert the exit status first, because a refused run prints no JSON and
 * the lookup would throw.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/RoadsCommand.h"

namespace fs = std::filesystem;
using app::Hand;
using roads::MarkPairType;
using roads::MarkType;

namespace {

// --- a small JSON reader, so that the tests see the output as a reader would

struct Json {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  // Both lookups go through at(), so a missing key or an index past the end throws and fails the
  // test, instead of handing back a default that might happen to match.
  const Json& operator[](const char* key) const { return fields.at(key); }
  const Json& operator[](int i) const { return items.at(static_cast<std::size_t>(i)); }
  int asInt() const { return static_cast<int>(number); }
};

class JsonReader {
 public:
  // Keeps only a reference to the text, so the string must outlive the reader.
  explicit JsonReader(const std::string& text) : _s(text) {}

  // False unless the whole text is one JSON value (whitespace around allowed).
  bool read(Json& out) {
    if (!value(out)) return false;
    space();
    return _i == _s.size();
  }

 private:
  void space() {
    while (_i < _s.size() && std::isspace(static_cast<unsigned char>(_s[_i]))) ++_i;
  }
  bool literal(const char* word) {
    const std::string w(word);
    if (_s.compare(_i, w.size(), w) != 0) return false;
    _i += w.size();
    return true;
  }
  // Decodes from the opening quote to just past the closing one. Characters are appended, so out
  // must come in empty; text that ends before the closing quote gives false.
  bool string(std::string& out) {
    if (_s[_i] != '"') return false;
    for (++_i; _i < _s.size(); ++_i) {
      char c = _s[_i];
      if (c == '"') {
        ++_i;
        return true;
      }
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (++_i >= _s.size()) return false;
      switch (_s[_i]) {
        case '"':
        case '\\':
        case '/':
          out += _s[_i];
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (_i + 4 >= _s.size()) return false;
          const unsigned long code = std::stoul(_s.substr(_i + 1, 4), nullptr, 16);
          if (code >= 0x80) return false;  // the tests only escape control characters
          out += static_cast<char>(code);
          // Stops on the last hex digit, because the loop's own increment takes the next step:
          // with the u at index 3 the digits are 4 to 7, and reading resumes at 8.
          _i += 4;
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  // Recursive descent: the first character picks the branch, and objects and arrays call back in
  // here for their members. out must be a fresh Json, since only the members for the kind found
  // are written.
  bool value(Json& out) {
    space();
    if (_i >= _s.size()) return false;
    const char c = _s[_i];
    if (c == '{') {
      out.kind = Json::Object;
      ++_i;
      space();
      if (_i < _s.size() && _s[_i] == '}') return ++_i, true;
      while (true) {
        space();
        std::string key;
        if (_i >= _s.size() || !string(key)) return false;
        space();
        if (_i >= _s.size() || _s[_i++] != ':') return false;
        // The duplicate test has to come first, because fields[key] creates the entry. A key seen
        // twice fails the whole read, so a writer that emits a field twice is caught.
        if (out.fields.count(key) || !value(out.fields[key])) return false;
        space();
        if (_i >= _s.size()) return false;
        if (_s[_i] == '}') return ++_i, true;
        if (_s[_i++] != ',') return false;
      }
    }
    if (c == '[') {
      out.kind = Json::Array;
      ++_i;
      space();
      if (_i < _s.size() && _s[_i] == ']') return ++_i, true;
      while (true) {
        out.items.emplace_back();
        if (!value(out.items.back())) return false;
        space();
        if (_i >= _s.size()) return false;
        if (_s[_i] == ']') return ++_i, true;
        // After a comma the loop demands another value, so a trailing comma as in [1,] fails: the
        // closing bracket is no literal, and stod throws on it.
        if (_s[_i++] != ',') return false;
      }
    }
    if (c == '"') return out.kind = Json::String, string(out.text);
    if (literal("true")) return out.kind = Json::Bool, out.flag = true, true;
    if (literal("false")) return out.kind = Json::Bool, true;
    if (literal("null")) return out.kind = Json::Null, true;
    std::size_t used = 0;
    try {
      // The used count says how far to move on: from "12,5" it takes 12 and sets used to 2,
      // leaving the comma to the caller.
      out.number = std::stod(_s.substr(_i), &used);
    } catch (...) {
      return false;
    }
    _i += used;
    out.kind = Json::Number;
    return true;
  }

  const std::string& _s;
  std::size_t _i = 0;
};

// --- running the real binary

struct RunResult {
  int status = -1;
  std::string out;  // stdout alone
  std::string err;
  Json json;
  bool jsonOk = false;
};

// Runs the binary through the shell and gathers all that a test may ask about. args is pasted in
// as it stands, so a hand list with spaces needs its own quotes. The status is -1 when the pipe
// cannot be opened or the process did not exit normally.
RunResult runRoads(const std::string& args) {
  // The process id keeps test processes that run side by side from overwriting each other's stderr
  // file.
  const fs::path errFile =
      fs::temp_directory_path() / ("scoreboard-roads-" + std::to_string(::getpid()) + ".err");
  RunResult run;
  const std::string command =
      std::string("'") + SCOREBOARD_BIN + "' roads " + args + " 2>'" + errFile.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  // pclose waits for the command to end, so the stderr file is complete before it is read below.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  run.err = err.str();
  fs::remove(errFile);
  run.jsonOk = JsonReader(run.out).read(run.json) && run.json.kind == Json::Object;
  return run;
}

using Cell = std::pair<int, int>;  // (row, column)

std::vector<Cell> cells(const Json& list, const char* key) {
  std::vector<Cell> out;
  for (const Json& entry : list.items)
    out.emplace_back(entry[key][0].asInt(), entry[key][1].asInt());
  return out;
}

std::vector<std::string> texts(const Json& list, const char* key) {
  std::vector<std::string> out;
  for (const Json& entry : list.items) out.push_back(entry[key].text);
  return out;
}

std::vector<int> ints(const Json& list) {
  std::vector<int> out;
  for (const Json& item : list.items) out.push_back(item.asInt());
  return out;
}

std::string prediction(const Json& run, const char* group, const char* side) {
  const Json& p = run["predictions"][group][side];
  return p.kind == Json::Null ? "null" : p.text;
}

std::string repeated(const std::string& token, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += token + " ";
  return out;
}

}  // namespace

// --- the hand tokens

TEST(RoadsHands, TokensReadAsHands) {
  const Hand banker{MarkType::Banker};
  struct Case {
    const char* text;
    std::vector<Hand> hands;
  };
  // Modifiers may follow the letter in different orders, and piled-up separators make no empty
  // hands. In Bn#12w the number ends at the w, giving 12; in Pw#0pn the 0 is a real winning
  // number, not a sign that there is none.
  const Case cases[] = {
      {"", {}},
      {" ,, ", {}},
      {"B", {banker}},
      {"B,P T", {banker, Hand{MarkType::Player}, Hand{MarkType::Tie}}},
      {"  B , ,\tB  ", {banker, banker}},
      {"Bb", {{MarkType::Banker, MarkPairType::BankerPair}}},
      {"Pp", {{MarkType::Player, MarkPairType::PlayerPair}}},
      {"Tpb", {{MarkType::Tie, MarkPairType::Both}}},
      {"Bn#12w", {{MarkType::Banker, MarkPairType::None, true, true, 12}}},
      {"Pw#0pn", {{MarkType::Player, MarkPairType::PlayerPair, true, true, 0}}},
      {"T#999", {{MarkType::Tie, MarkPairType::None, false, false, 999}}},
  };
  for (const Case& c : cases) {
    app::HandsParse parsed = app::parseHands(c.text);
    EXPECT_EQ(parsed.error, "") << c.text;
    EXPECT_EQ(parsed.hands, c.hands) << c.text;
  }
}

TEST(RoadsHands, ABadTokenIsNamedWithItsPosition) {
  struct Case {
    const char* text;
    const char* names;   // the token and its position
    const char* reason;  // a word of the reason
  };
  // Positions count tokens from 1, and the outcome letter must be a capital: in "B b" the second
  // token is refused as hand 2.
  const Case cases[] = {
      {"X", "hand 1 \"X\"", "B, P or T"},
      {"B b", "hand 2 \"b\"", "B, P or T"},
      {"B,P,Bx", "hand 3 \"Bx\"", "'x'"},
      {"BP", "hand 1 \"BP\"", "'P'"},
      {"P Bbb", "hand 2 \"Bbb\"", "repeats 'b'"},
      {"Pnn", "hand 1 \"Pnn\"", "repeats 'n'"},
      {"B#", "hand 1 \"B#\"", "0 to 999"},
      {"B#1000", "hand 1 \"B#1000\"", "0 to 999"},
      {"B#-1", "hand 1 \"B#-1\"", "0 to 999"},
      {"B#1#2", "hand 1 \"B#1#2\"", "two winning numbers"},
  };
  for (const Case& c : cases) {
    app::HandsParse parsed = app::parseHands(c.text);
    EXPECT_TRUE(parsed.hands.empty()) << c.text;
    EXPECT_NE(parsed.error.find(c.names), std::string::npos) << c.text << ": " << parsed.error;
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << ": " << parsed.error;
  }
}

// --- JSON text

TEST(RoadsJson, StringsAreEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"Banker", "\"Banker\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"1\n2\t3\r", "\"1\\n2\\t3\\r\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {"\b\f", "\"\\b\\f\""},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 as it is
      {"", "\"\""},
  };
  for (const auto& [text, quoted] : cases) {
    EXPECT_EQ(app::jsonQuote(text), quoted);
    Json back;
    ASSERT_TRUE(JsonReader(quoted).read(back)) << quoted;
    EXPECT_EQ(back.text, text);
  }
}

TEST(RoadsJson, TheWriterSeparatesItemsAndKeys) {
  app::JsonWriter json;
  json.beginObject().key("a").beginArray().value(1).value(true).null().value("x").endArray();
  // The array under c stays open at the end of this statement and takes [-2] in the next, so the
  // writer has to put a comma after a closed inner array just as after a plain value.
  json.key("b").beginObject().endObject().key("c").beginArray().beginArray().endArray();
  json.beginArray().value(-2).endArray().endArray().key("q\"").value(false).endObject();
  EXPECT_EQ(json.text(), R"({"a":[1,true,null,"x"],"b":{},"c":[[],[-2]],"q\"":false})");
}

// --- the command, run for real

TEST(RoadsCommand, EightBankersRunDownAndTurnRightAlongTheBottomRow) {
  RunResult run = runRoads("--hands 'B B B B B B B B'");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.jsonOk) << run.out;
  const Json& original = run.json["original"];
  // marked is the cell on a grid six rows deep, actual the cell in a column without a floor. The
  // seventh Banker is therefore marked at (5, 1) while its actual cell is (6, 0).
  EXPECT_EQ(cells(original, "marked"),
            (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}}));
  EXPECT_EQ(cells(original, "actual"),
            (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}));
  EXPECT_EQ(texts(original, "type"), std::vector<std::string>(8, "Banker"));
  // The six road fills its columns six hands at a time: the hand at index 6 goes to row 6 % 6 = 0,
  // column 6 / 6 = 1.
  EXPECT_EQ(cells(run.json["six"], "marked"),
            (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}, {1, 1}}));
  // The first two counts are Player and Banker hands, the last is the total.
  EXPECT_EQ(ints(run.json["counts"]), (std::vector<int>{0, 8, 0, 0, 0, 0, 8}));
  for (const char* group : {"group1", "group2", "group3"}) {
    EXPECT_TRUE(run.json[group].items.empty()) << group;
    EXPECT_EQ(prediction(run.json, group, "player"), "null") << group;
    EXPECT_EQ(prediction(run.json, group, "banker"), "null") << group;
  }
}

TEST(RoadsCommand, AnEmptyShoeHasEmptyRoadsAndZeroCounts) {
  // An empty value still counts as giving --hands, so the run succeeds; leaving the option out
  // ends with status 2.
  RunResult run = runRoads("--hands ''");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.jsonOk) << run.out;
  for (const char* road : {"original", "group1", "group2", "group3", "six"})
    EXPECT_TRUE(run.json[road].items.empty()) << road;
  EXPECT_EQ(ints(run.json["counts"]), std::vector<int>(7, 0));
}

// B B | P P: the second Player's column 1 is as deep as column 0, so Big Eye
// Boy gets a repeat mark, and predicts a break for another Player (column 1
// would outgrow column 0) and a repeat for a Banker (equal columns).
TEST(RoadsCommand, TheDerivedRoadsMarkAndPredictOnAnAdvancedCard) {
  RunResult run = runRoads("--level advanced --hands 'B,B,P,P'");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.jsonOk) << run.out;
  const Json& group1 = run.json["group1"];
  // The fourth hand makes the only mark. Here the type names a pattern, not a winner: Player
  // stands for a repeat and Banker for a break, and the group1 predictions below read the same
  // way.
  EXPECT_EQ(texts(group1, "type"), std::vector<std::string>{"Player"});
  EXPECT_EQ(cells(group1, "marked"), (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(cells(group1, "actual"), (std::vector<Cell>{{0, 0}}));
  EXPECT_EQ(prediction(run.json, "group1", "player"), "Banker");
  EXPECT_EQ(prediction(run.json, "group1", "banker"), "Player");
  EXPECT_EQ(prediction(run.json, "group2", "player"), "null") << "column 2 not reached";
  EXPECT_TRUE(run.json["six"].items.empty()) << "only an Expert card keeps the six-card road";
  EXPECT_TRUE(run.json["counts"].items.empty());
}

// After undoing the fourth hand the card stands at B B | P again: column 1
// (depth 1) is shallower than column 0, so a Player would repeat.
TEST(RoadsCommand, UndoTakesTheLastHandOffEveryRoadAndPredictsAgain) {
  RunResult run = runRoads("--hands 'B B P P' --undo 1");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.jsonOk) << run.out;
  EXPECT_EQ(cells(run.json["original"], "marked"), (std::vector<Cell>{{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(run.json["six"].items.size(), 3u);
  EXPECT_TRUE(run.json["group1"].items.empty());
  EXPECT_EQ(prediction(run.json, "group1", "player"), "Player");
  // A Banker would open column 2, and the two columns before it are 2 and 1 deep; unequal depths
  // mean a break.
  EXPECT_EQ(prediction(run.json, "group1", "banker"), "Banker");
  EXPECT_EQ(ints(run.json["counts"]), (std::vector<int>{1, 2, 0, 0, 0, 0, 3}));

  // Undoing more hands than were played stops at the empty card and still exits with 0.
  RunResult all = runRoads("--hands 'B B P P' --undo 9");
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_TRUE(all.json["original"].items.empty());
  EXPECT_EQ(ints(all.json["counts"]), std::vector<int>(7, 0));
}

TEST(RoadsCommand, TieModeDecidesWhetherTiesTakeCells) {
  // When ties take cells, the leading ties fill rows 0 and 1, the Banker carries on below them at
  // row 2, and the Player is the first to open a new column.
  RunResult on = runRoads("--hands 'T T B P'");
  ASSERT_EQ(on.status, 0) << on.err;
  EXPECT_EQ(cells(on.json["original"], "marked"),
            (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}, {0, 1}}));

  // Off: the first tie is drawn as its slash alone, the second is kept
  // undrawn in the same cell, and the Banker covers the slash. Before the
  // first decided hand every record stays at (0, 0), actual cells too.
  RunResult off = runRoads("--tie-mode off --hands 'T T B B'");
  ASSERT_EQ(off.status, 0) << off.err;
  const Json& original = off.json["original"];
  EXPECT_EQ(cells(original, "marked"), (std::vector<Cell>{{0, 0}, {0, 0}, {0, 0}, {1, 0}}));
  EXPECT_EQ(cells(original, "actual"), (std::vector<Cell>{{0, 0}, {0, 0}, {0, 0}, {1, 0}}));
  std::vector<bool> drawn;
  for (const Json& entry : original.items) drawn.push_back(entry["drawn"].flag);
  EXPECT_EQ(drawn, (std::vector<bool>{true, false, true, true}));
}

TEST(RoadsCommand, ModifiersReachTheRecordsAndTheCounts) {
  RunResult run = runRoads("--hands 'Pbpn#7w, Bb, T' --pair-marks off --color 1");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.jsonOk) << run.out;
  const Json& first = run.json["original"][0];
  EXPECT_EQ(first["type"].text, "Player");
  // The run turns pair marks off, yet the record keeps its pair; b and p together read as Both.
  EXPECT_EQ(first["pair"].text, "Both");
  EXPECT_TRUE(first["natural"].flag);
  EXPECT_TRUE(first["win"].flag);
  EXPECT_EQ(first["number"].asInt(), 7);
  const Json& second = run.json["original"][1];
  EXPECT_EQ(second["pair"].text, "BankerPair");
  EXPECT_FALSE(second["win"].flag);
  EXPECT_EQ(second["number"].asInt(), -1);
  EXPECT_EQ(texts(run.json["six"], "pair"),
            (std::vector<std::string>{"Both", "BankerPair", "None"}));
  EXPECT_EQ(texts(run.json["six"], "type"), (std::vector<std::string>{"Player", "Banker", "Tie"}));
  // The 2 at index 5 counts banker pairs: Both gives one and Bb the other.
  EXPECT_EQ(ints(run.json["counts"]), (std::vector<int>{1, 1, 1, 1, 1, 2, 3}));
}

TEST(RoadsCommand, ABasicCardHasOnlyItsOriginalRoad) {
  RunResult run = runRoads("--level basic --hands 'B P P B'");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.jsonOk) << run.out;
  EXPECT_EQ(cells(run.json["original"], "marked"),
            (std::vector<Cell>{{0, 0}, {0, 1}, {1, 1}, {0, 2}}));
  for (const char* road : {"group1", "group2", "group3", "six", "counts"})
    EXPECT_TRUE(run.json[road].items.empty()) << road;
  EXPECT_EQ(prediction(run.json, "group1", "player"), "null");

  // Undo reads the hand log of the Expert paper fed alongside, as on the scoreboard.
  RunResult undo = runRoads("--level basic --hands 'B P P B' --undo 2");
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(cells(undo.json["original"], "marked"), (std::vector<Cell>{{0, 0}, {0, 1}}));
  EXPECT_TRUE(undo.json["six"].items.empty());
}

TEST(RoadsCommand, AFullShoeOf99HandsIsTakenAndOneMoreIsRefused) {
  // 49 times "B P" makes 98 hands and the last B the 99th. The winners alternate, so each hand
  // opens a column, and group1 lacks a mark only for the first two: 99 - 2 = 97.
  RunResult full = runRoads("--hands '" + repeated("B P", 49) + "B'");
  ASSERT_EQ(full.status, 0) << full.err;
  ASSERT_TRUE(full.jsonOk);
  EXPECT_EQ(full.json["original"].items.size(), 99u);
  EXPECT_EQ(full.json["group1"].items.size(), 97u) << "from the third hand on";

  RunResult over = runRoads("--hands '" + repeated("B P", 50) + "'");
  // A shoe over the limit is refused whole, not cut down to 99, and the message gives the count.
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(over.out, "");
  EXPECT_NE(over.err.find("100 hands"), std::string::npos) << over.err;
  EXPECT_NE(over.err.find("at most 99"), std::string::npos) << over.err;
}

TEST(RoadsCommand, BadInputExitsWithStatus2AndNoJson) {
  struct Case {
    const char* args;
    const char* message;
  };
  // A repeated option is refused even when both values are good, rather than letting the last one
  // win.
  const Case cases[] = {
      {"--hands 'B P Q'", "hand 3 \"Q\""},
      {"--hands 'B Pz'", "hand 2 \"Pz\""},
      {"", "needs --hands"},
      {"--hands", "--hands needs a value"},
      {"--hands B --level pro", "basic, advanced or expert, not \"pro\""},
      {"--hands B --tie-mode yes", "--tie-mode is on or off"},
      {"--hands B --pair-marks 1", "--pair-marks is on or off"},
      {"--hands B --color 2", "--color is 0"},
      {"--hands B --undo -1", "--undo needs"},
      {"--hands B --undo x", "--undo needs"},
      {"--hands B --fast", "unknown option \"--fast\""},
      {"--hands B --hands P", "--hands is given twice"},
      {"--hands B --level basic --level expert", "--level is given twice"},
  };
  for (const Case& c : cases) {
    RunResult run = runRoads(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
}

TEST(RoadsCommand, AnOffendingByteIsEscapedAndAHugeTokenCut) {
  // The hex escape ends at the single quote, which is no hex digit, so the shell passes on one
  // byte 0xff. The message must spell it out as four printable characters.
  RunResult bad = runRoads("--hands 'B Bb\xff'");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("hand 2 \"Bb\\xff\" has '\\xff'"), std::string::npos) << bad.err;

  // The second token is 100001 bytes long; the message shows its first 32 characters, B and 31 x,
  // then an ellipsis in UTF-8. Linux limits a single argument to 128 KiB and the shell receives
  // the whole command as one, so this length cannot grow much.
  RunResult huge = runRoads("--hands 'B B" + std::string(100000, 'x') + "'");
  EXPECT_EQ(huge.status, 2);
  EXPECT_NE(huge.err.find("\"B" + std::string(31, 'x') + "\xE2\x80\xA6\" has 'x'"),
            std::string::npos)
      << huge.err.substr(0, 200);
  EXPECT_LT(huge.err.size(), 200u);
}

TEST(RoadsCommand, HelpNamesTheRoadsFlags) {
  // Asking for help is a success, so the text is expected on stdout with status 0, unlike the
  // refusals above.
  RunResult run = runRoads("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* flag : {"scoreboard roads", "--hands", "--level", "--tie-mode", "--pair-marks",
                           "--color", "--undo"})
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}
