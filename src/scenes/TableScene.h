#pragma once

#include <cstdint>
#include <string>

#include "table/RoundSettlement.h"

namespace engine {
class World;
}

namespace scenes {

// Whether the table has a chip of this client amount to draw (1, 5, 10, 25,
// 50, 100, 500, 1000, 5000, ... up to 1000000000).
bool tableHasChip(std::int64_t amount);
// Those amounts, smallest first, as "1, 5, 10, ...".
std::string tableChipList();

// The round the table scene shows when nothing else is asked for: bets on
// several spots, a Banker win with a Banker pair.
table::TableRoundInput sampleTableRound();

// Builds the baccarat table: the felt, the card places with dealt cards and
// the 52 card templates, the result pictures, the local player's bet and
// paying spots, the other players' spots, the chip tray, five avatars (two
// of them driving the cards), the collecting and blinking spots, the
// betting buttons and a marking card of the table. The round is settled as
// `scoreboard table` settles it: the placed bets lie as chips on the local
// player's bet spots, the winnings on its paying spots, and its avatar
// shows the hand after the payout. The other players' chips are samples.
void buildTableScene(engine::World& world, const table::TableRoundInput& round);
void buildTableScene(engine::World& world);

}  // namespace scenes
