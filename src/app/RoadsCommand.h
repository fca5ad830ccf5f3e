#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonWriter.h"
#include "roads/Mark.h"

namespace roads {
class BaccaratMarkingCard;
class RoadSheet;
}  // namespace roads

namespace app {

// A shoe holds at most this many hands.
inline constexpr std::size_t kMaxHandsPerShoe = 99;

// One hand of --hands: a result letter B, P or T, then in any order b (Banker
// pair), p (Player pair), n (natural), w (the user won) and #N (winning
// number, 0 to 999).
struct Hand {
  roads::MarkType type = roads::MarkType::None;
  roads::MarkPairType pair = roads::MarkPairType::None;
  bool natural = false;
  bool win = false;
  int number = -1;  // -1: none

  bool operator==(const Hand&) const = default;
};

struct HandsParse {
  std::vector<Hand> hands;
  std::string error;  // set for the first bad token, naming it and its 1-based position
};

// Tokens are separated by spaces and/or commas; an empty text is an empty shoe.
HandsParse parseHands(std::string_view text);

// The JSON writer the command prints with (it lives in the JSON module).
using json::jsonQuote;
using json::JsonWriter;

// One card's roads, predictions and counts as the command prints them: of a
// sheet of road rules, or of a marking card in a scene (the same JSON for the
// same hands).
std::string describeSheet(const roads::RoadSheet& sheet);
std::string describeCard(const roads::BaccaratMarkingCard& card);

// `scoreboard roads ...` (args: what follows "roads"): applies the road rules
// of one card's level to the hands, with no scene, undoes some and prints the
// roads as one JSON object on out. Returns the exit status: 0, or 2 for a bad
// command line (message on err, nothing on out).

int runRoadsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
