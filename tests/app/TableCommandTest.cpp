/*
 * Feeds argument lists to the table command inside the test process and reads back its exit
 * status, its JSON and its error text. Status 0 goes with a printed round, 2 with input the
 * command refuses and 1 with a picture it cannot write. Most checks pick single values out of the
 * JSON with a small bracket-counting reader, while one compares the full text. The scene flag is
 * checked through the command line parser, and the last test starts the real binary to show that
 * the command and the scene can be reached from outside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "app/CommandLine.h"
#include "app/MessageText.h"
#include "app/TableCommand.h"

namespace fs = std::filesystem;

namespace {

struct TableRun {
  int status;
  std::string out, err;
};

// Each call gets its own streams, so the texts returned belong to this run alone, and output can
// be told from errors.
TableRun runTable(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = app::runTableCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// The whole text after "key": up to the next comma or closing bracket at its level.
std::string field(const std::string& json, const std::string& key) {
  // The quotes and the colon are part of the search, so "holding" does not match
  // "holdingAfterBets", nor "chips" match "trayChips". The first match at any depth wins, so
  // "chips" means those of the first payout.
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = json.find(tag);
  // The marker makes a text comparison fail with the key's name in it; number() throws on it.
  if (at == std::string::npos) return "<missing " + key + ">";
  // Counts the brackets opened inside the value, so the commas in [100,25,5,5] do not end it.
  // Brackets within quoted strings would be counted too.
  std::size_t i = at + tag.size(), depth = 0;
  const std::size_t start = i;
  for (; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') {
      // This bracket closes the object around the value, as after the last field in "earned":100}.
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
  }
  return json.substr(start, i - start);
}

// Works for plain numbers only: std::stoll throws on a list, an object or the missing marker.
std::int64_t number(const std::string& json, const std::string& key) {
  return std::stoll(field(json, key));
}

}  // namespace

TEST(TableCommandTest, ABankerWinPrintsTheWholeRound) {
  const TableRun r = runTable({"--max-bet", "1000", "--holding", "500", "--bet", "banker=100",
                               "--bet", "tie=50", "--result", "banker"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Both stakes leave the hand first: 500 - 100 - 50 = 350. Banker then gives back its stake of
  // 100 with 100 won, which makes 550, while the tie stake is lost. The comparison also fixes the
  // order of the keys and the closing newline.
  EXPECT_EQ(r.out,
            "{\"limits\":{\"minBet\":0,\"maxBet\":1000,\"minTieBet\":0,\"maxTieBet\":0},"
            "\"result\":\"BankerSpot\",\"pairResult\":\"None\",\"holding\":500,"
            "\"trayChips\":[1,5,25,100,500],"
            "\"bets\":{\"BankerSpot\":100,\"BankerPairSpot\":0,\"PlayerSpot\":0,"
            "\"PlayerPairSpot\":0,\"TieSpot\":50},"
            "\"overLimit\":[],\"notEnoughChips\":[],"
            "\"placed\":{\"BankerSpot\":100,\"BankerPairSpot\":0,\"PlayerSpot\":0,"
            "\"PlayerPairSpot\":0,\"TieSpot\":50},"
            "\"losingSpots\":[\"PlayerSpot\",\"TieSpot\",\"PlayerPairSpot\",\"BankerPairSpot\"],"
            "\"winningSpots\":[\"BankerSpot\"],"
            "\"payouts\":[{\"spot\":\"BankerSpot\",\"stake\":100,\"winnings\":100,"
            "\"returned\":100,\"chips\":[100],\"withoutChips\":0}],"
            "\"holdingAfterBets\":350,\"holdingAfterPayout\":550,\"earned\":100}\n");
  EXPECT_TRUE(r.err.empty());
}

// The figures of the payout rules: the hand's growth from after the bets, and the winnings.
TEST(TableCommandTest, PayoutsMatchTheRulesFigures) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // The growth counts returned stakes as well as winnings; earned counts the winnings alone.
    std::int64_t handGrowth, earned;
    const char* winning;
  };
  // A tie pays 8 x 10 = 80 and gives back all three stakes, 10 + 100 + 20 = 130. Each winning pair
  // pays 11 x 10 = 110 on top of its stake of 10, so two pairs make 220 earned and 240 of growth.
  // The last row shows that a spot is listed as winning even with no stake on it.
  const Case cases[] = {
      {"tie with Banker and Player stakes",
       {"--bet", "tie=10,banker=100,player=20", "--result", "tie"},
       80 + 130,
       80,
       "[\"TieSpot\"]"},
      {"both pairs",
       {"--bet", "banker-pair=10,player-pair=10", "--result", "player", "--pair", "both"},
       240,
       220,
       "[\"PlayerSpot\",\"PlayerPairSpot\",\"BankerPairSpot\"]"},
      {"player pair only",
       {"--bet", "banker-pair=10,player-pair=10", "--result", "player", "--pair", "player"},
       120,
       110,
       "[\"PlayerSpot\",\"PlayerPairSpot\"]"},
      {"a losing bet", {"--bet", "player=100", "--result", "banker"}, 0, 0, "[\"BankerSpot\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--max-bet", "1000", "--holding", "1000"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const TableRun r = runTable(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Measured from after the bets, so a lost stake does not show as negative growth: the losing
    // bet of 100 gives 0.
    EXPECT_EQ(number(r.out, "holdingAfterPayout") - number(r.out, "holdingAfterBets"),
              c.handGrowth);
    EXPECT_EQ(number(r.out, "earned"), c.earned);
    EXPECT_EQ(field(r.out, "winningSpots"), c.winning);
  }
}

TEST(TableCommandTest, BetsOverTheSpotsLimitAreRefusedAtOneOverIt) {
  struct Case {
    const char* bet;
    const char* overLimit;
  };
  // Banker and Player take the limit, Tie and the pairs a tenth of it.
  const Case cases[] = {{"banker=1000", "[]"},
                        {"banker=1001", "[\"BankerSpot\"]"},
                        {"tie=100", "[]"},
                        {"tie=101", "[\"TieSpot\"]"},
                        {"player-pair=101,player=1000", "[\"PlayerPairSpot\"]"}};
  // A refused bet is a result and not an input error, so the status stays 0 and the spot is named
  // in the list. The holding of 5000 covers each stake here, which leaves the limit as the only
  // ground for refusal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bet);
    const TableRun r =
        runTable({"--max-bet", "1000", "--holding", "5000", "--bet", c.bet, "--result", "banker"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(field(r.out, "overLimit"), c.overLimit);
  }
  // The opposite case: 100 is within the limit of 1000 but more than the 50 held.
  const TableRun r = runTable(
      {"--max-bet", "1000", "--holding", "50", "--bet", "banker=100", "--result", "banker"});
  EXPECT_EQ(field(r.out, "notEnoughChips"), "[\"BankerSpot\"]");
  // The refused stake is neither taken nor paid, although Banker wins.
  EXPECT_EQ(number(r.out, "holdingAfterPayout"), 50);
}

TEST(TableCommandTest, WinningsAreLaidInTrayChipsLargestFirst) {
  // Winnings of 137 become 100 + 25 + 5 + 5 = 135. The remaining 2 is less than the smallest chip
  // and is reported as withoutChips. The tray itself is given smallest first.
  const TableRun r = runTable({"--max-bet", "10000", "--holding", "5000", "--tray", "5,25,100",
                               "--bet", "banker=137", "--result", "banker"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(field(r.out, "chips"), "[100,25,5,5]");
  EXPECT_EQ(number(r.out, "withoutChips"), 2);
}

TEST(TableCommandTest, BadInputExitsTwoWithAMessageAndPrintsNothing) {
  // The required flags, each left out when the case gives it.
  const std::vector<std::pair<std::string, std::string>> base = {
      {"--max-bet", "1000"}, {"--holding", "10"}, {"--result", "banker"}};
  struct Case {
    std::vector<std::string> extra;
    const char* says;
  };
  // The amount of twenty nines is past the 64-bit range and must be refused like any other text
  // that is not a usable number. The rows that give a flag twice hold both copies themselves.
  const Case cases[] = {
      {{"--bet", "banker=-5"}, "--bet needs a whole number"},
      {{"--bet", "banker=1e3"}, "--bet needs a whole number"},
      {{"--bet", "banker=99999999999999999999"}, "--bet needs a whole number"},
      {{"--bet", "dragon=5"}, "SPOT banker, player"},
      {{"--bet", "banker5"}, "SPOT=AMOUNT"},
      {{"--bet", "banker=5", "--bet", "banker=6"}, "twice"},
      {{"--result", "dragon"}, "--result needs banker, player or tie"},
      {{"--result", "banker-pair"}, "--result needs banker, player or tie"},
      {{"--pair", "left"}, "--pair needs none"},
      {{"--tray", "5,1"}, "smallest first"},
      {{"--tray", "0,5"}, "above 0"},
      {{"--tray", "1,2,3,4,5,6"}, "at most 5"},
      {{"--tray", ""}, "above 0"},
      {{"--holding", "ten"}, "--holding needs a whole number"},
      {{"--size", "10x10"}, "--size needs WxH"},
      {{"--screenshot", ""}, "--screenshot needs a file"},
      {{"--frobnicate"}, "unknown option"},
      {{"--max-bet"}, "--max-bet needs a value"},
      {{"--max-bet", "10", "--max-bet", "1000"}, "--max-bet is given twice"},
      {{"--result", "tie", "--result", "banker"}, "--result is given twice"},
      {{"--tray", "1", "--tray", "5"}, "--tray is given twice"},
      {{"--size", "480x320", "--size", "960x640"}, "--size is given twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    // A required flag is added only when the case does not bring its own. Otherwise a row such as
    // --result dragon would fail for giving the flag twice and never reach the message it is
    // about.
    for (const auto& [flag, value] : base)
      if (std::find(c.extra.begin(), c.extra.end(), flag) == c.extra.end())
        args.insert(args.end(), {flag, value});
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // Names the case by its last argument, which is the flag itself when the row has no value.
    SCOPED_TRACE(args.back());
    const TableRun r = runTable(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // Here each required flag is missing in turn, so these lists do without the base arguments.
  for (const auto& [args, says] : std::vector<std::pair<std::vector<std::string>, const char*>>{
           {{"--holding", "1", "--result", "tie"}, "needs --max-bet"},
           {{"--max-bet", "1", "--result", "tie"}, "needs --holding"},
           {{"--max-bet", "1", "--holding", "1"}, "needs --result"}}) {
    const TableRun r = runTable(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
}

// 922337203685477580 x 11 is 10145709240540253380, past the 64-bit range.
TEST(TableCommandTest, APayoutPastTheRangeExitsTwoAndPrintsNothing) {
  // The stake is exactly a tenth of the limit, rounded down, so it passes the pair limit, and the
  // holding covers it. That leaves the payout as the step that fails.
  const TableRun r =
      runTable({"--max-bet", "9223372036854775807", "--holding", "9223372036854775807", "--bet",
                "player-pair=922337203685477580", "--result", "player", "--pair", "player"});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find("PlayerPairSpot"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("9223372036854775807"), std::string::npos) << r.err;
}

TEST(TableCommandTest, HelpNamesEveryFlagAndTheOutput) {
  // Help needs none of the required flags and goes to the output stream, not the error stream.
  const TableRun r = runTable({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--max-bet", "--min-bet", "--holding", "--tray", "--bet", "--result",
                           "--pair", "--screenshot", "--size", "overLimit", "losingSpots",
                           "winningSpots", "payouts", "holdingAfterPayout", "earned"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(TableCommandTest, TheScreenshotIsAPngOfTheAskedSize) {
  const fs::path file = fs::path(testing::TempDir()) / "table_command_test.png";
  // A picture left by an earlier run must not pass for this one.
  fs::remove(file);
  const TableRun r =
      runTable({"--max-bet", "1000", "--holding", "500", "--bet", "banker=100", "--result",
                "banker", "--pair", "both", "--screenshot", file.string(), "--size", "480x320"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(file, std::ios::binary);
  // A PNG opens with 8 signature bytes, then 4 of chunk length and 4 of chunk type. The width
  // follows at byte 16 and the height at byte 20, so 24 bytes are enough.
  std::string head(24, '\0');
  in.read(head.data(), 24);
  // A short read sets the fail state as well, so this catches a missing file and one cut off
  // before the size.
  ASSERT_TRUE(in) << "no picture written";
  EXPECT_EQ(head.substr(1, 3), "PNG");
  const auto be32 = [&](std::size_t at) {
    // The bytes are stored highest first. Plain char may be signed, and without the casts a byte
    // such as 0xE0 would spread ones over the higher bits. The width 480 is 0x01E0, that is 256 +
    // 224.
    return (static_cast<unsigned char>(head[at]) << 24) |
           (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) |
           static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 480u);
  EXPECT_EQ(be32(20), 320u);
  fs::remove(file);
}

// The JSON takes any tray; the picture only chips it can draw.
TEST(TableCommandTest, APictureRefusesATrayOfChipsTheTableDoesNotHave) {
  const fs::path file = fs::path(testing::TempDir()) / "table_tray_test.png";
  const std::vector<std::string> round = {"--max-bet", "1000",       "--holding", "500",
                                          "--bet",     "banker=100", "--result",  "banker"};
  struct Case {
    const char* tray;
    bool picture;
    int status;
  };
  // The same tray of 2, 3 and 7 passes without a picture and fails with one. In 1, 5, 7 a single
  // unknown chip is enough for refusal.
  for (const Case& c : {Case{"2,3,7", false, 0}, Case{"2,3,7", true, 2}, Case{"1,5,7", true, 2},
                        Case{"5,25,100,500,1000", true, 0}, Case{"1,10,50,5000,10000", true, 0}}) {
    SCOPED_TRACE(std::string(c.tray) + (c.picture ? " with a picture" : ""));
    // Cleared for each case, since the check on the file's existence would otherwise see the
    // picture of the case before.
    fs::remove(file);
    std::vector<std::string> args = round;
    args.insert(args.end(), {"--tray", c.tray});
    if (c.picture) args.insert(args.end(), {"--screenshot", file.string(), "--size", "240x160"});
    const TableRun r = runTable(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // A picture may exist only where one was asked for and the run succeeded.
    EXPECT_EQ(fs::exists(file), c.picture && c.status == 0);
    if (c.status == 2) {
      EXPECT_TRUE(r.out.empty());
      EXPECT_NE(r.err.find("needs chips the table has (1, 5, 10, 25, 50, 100, 500, 1000"),
                std::string::npos)
          << r.err;
    }
  }
  fs::remove(file);
}

TEST(TableCommandTest, APictureThatCannotBeWrittenExitsOne) {
  // The arguments are sound, so the status is 1 and not the 2 of bad input. A round without any
  // bet is accepted.
  const TableRun r = runTable({"--max-bet", "1000", "--holding", "500", "--result", "banker",
                               "--screenshot", "/nonexistent-folder/x.png", "--size", "160x120"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST(TableCommandTest, TheSceneFlagNamesTheScoreboardOrTheTable) {
  EXPECT_EQ(app::parseCommandLine({"--scene", "table"}, nullptr).options.scene, "table");
  EXPECT_TRUE(app::parseCommandLine({}, nullptr).options.scene.empty());
  EXPECT_TRUE(app::parseCommandLine({"--scene", "scoreboard"}, nullptr).error.empty());
  // Names must match exactly: an empty one and one with a capital letter are refused too.
  for (const char* name : {"lobby", "", "04_Baccarat", "Table"}) {
    const app::ParseResult bad = app::parseCommandLine({"--scene", name}, nullptr);
    EXPECT_EQ(bad.error, "--scene needs scoreboard or table, not " + app::quotedForMessage(name));
  }
}

// The real binary: the command is reached by its name and the scene by its flag.
TEST(TableCommandTest, TheAppRunsTheCommandAndDrawsTheTableScene) {
  // With a maximum of 100 the tie limit is 10, so the stake of 5 is accepted and earns 8 x 5 = 40.
  const apptest::AppResult json =
      apptest::runApp("table --max-bet 100 --holding 10 --bet tie=5 --result tie");
  EXPECT_EQ(json.status, 0) << json.output;
  EXPECT_NE(json.output.find("\"earned\":40"), std::string::npos) << json.output;
  EXPECT_EQ(apptest::runApp("table --result dragon").status, 2);

  const fs::path dir = fs::path(testing::TempDir()) / "table_scene_run";
  fs::create_directories(dir);
  const fs::path shot = dir / "table.png";
  fs::remove(shot);
  const apptest::AppResult run =
      apptest::runApp("--headless --scene table --data-dir '" + dir.string() + "' --screenshot '" +
                      shot.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(shot));
  // An empty or cut-off file would exist too, so the size is checked as well.
  EXPECT_GT(fs::file_size(shot), 10000u);
  fs::remove_all(dir);
}
