#pragma once

#include <cstddef>
#include <vector>

#include "app/RoadsCommand.h"
#include "engine/Object.h"

namespace engine {
class World;
}
namespace scoreboard {
class DriveMarkingCard;
}

namespace app {

// The hands given on the command line, entered as taps would enter them:
// through the controller's toggle and result operations, so they are the
// current shoe. On a real clock they come one by one, as a dealer would
// deal; on a test clock all at once. The screen has no control for a
// winning number, so none is entered.
class StartingHands {
 public:
  // The pace of hands on a real clock: a quick dealer's, each hand's big
  // mark giving way to the next one's, so that a shoe given on the command
  // line is on the papers within seconds.
  static constexpr float kSecondsPerHand = 0.3f;

  StartingHands(std::vector<Hand> hands, bool paced) : _hands(std::move(hands)), _paced(paced) {}

  // After the first frame, once the screen has started.
  void begin(engine::World& world);
  // The scene was built again: the hands still to come go to the new screen.
  void reattach(engine::World& world);
  // Hands still to come.
  bool pending() const;
  // Enters the hands that are due by now.
  void update(engine::World& world);

 private:
  void enter(const Hand& hand);

  std::vector<Hand> _hands;
  bool _paced;
  engine::Ref<scoreboard::DriveMarkingCard> _screen;
  std::size_t _next = 0;
  double _started = 0;
};

}  // namespace app
