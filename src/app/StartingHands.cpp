/*
 * Feeds a list of hands to the scene's scoreboard. begin finds the board and notes the start time,
 * update enters the hands that are due, and _next keeps the place across calls, also when reattach
 * switches boards.
 */
#include "app/StartingHands.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/DefineManager/RoadColors.h"
#include "scoreboard/DriveMarkingCard.h"

namespace app {

void StartingHands::begin(engine::World& world) {
  _screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
  if (!_screen && !_hands.empty())
    engine::Log::error("the scene has no scoreboard to enter hands on");
  _started = world.time().time;
  if (!_paced) update(world);
}

void StartingHands::reattach(engine::World& world) {
  _screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
}

bool StartingHands::pending() const {
  return _screen && _next < _hands.size();
}

void StartingHands::update(engine::World& world) {
  if (!_screen) return;
  // Paced, hand k is due k * 0.3 seconds after begin: an update 0.7 seconds in enters whichever of
  // hands 0, 1 and 2 are still to come.
  while (_next < _hands.size() &&
         (!_paced || world.time().time >= _started + _next * kSecondsPerHand))
    enter(_hands[_next++]);
}

void StartingHands::enter(const Hand& hand) {
  scoreboard::DriveMarkingCard& s = *_screen;
  if (roads::hasBankerPair(hand.pair)) s.addBPair();
  if (roads::hasPlayerPair(hand.pair)) s.addPPair();
  if (hand.natural) s.addNatural();
  if (hand.win) s.addWin();
  if (hand.type == roads::MarkType::Banker) s.addBanker();
  if (hand.type == roads::MarkType::Player) s.addPlayer();
  if (hand.type == roads::MarkType::Tie) s.addTie();
}

}  // namespace app
