// What the world tells a window loop about whether the next frame changes
// anything, so that an idle window can sleep.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/World.h"

using engine::World;

namespace {

// Reports itself busy by a flag the test flips, with no work behind it.
struct Spinner : engine::ComponentOf<Spinner> {
  bool spinning = false;
  bool busy() const override { return spinning; }
};

struct Banner : engine::ComponentOf<Banner> {
  // Neither routine ever finishes, so a world that turns idle does so because of the wait or the
  // stop, not because the routine ran out.
  engine::Routine turnEvery(float seconds) {
    for (;;) co_yield engine::WaitForSeconds{seconds};
  }
  engine::Routine everyFrame() {
    for (;;) co_yield nullptr;
  }
};

// A world that has run its first frames: everything started.
void settle(World& world) {
  for (int i = 0; i < 3; ++i) world.step(0.01f);
}

}  // namespace

TEST(WorldIdle, AStartedSceneWithNothingMovingIsIdle) {
  World world;
  world.createObject("Paper")->addComponent<Spinner>();
  EXPECT_TRUE(world.busy()) << "a component not yet started is work to do";
  settle(world);
  EXPECT_FALSE(world.busy());
  // Infinity means that nothing is scheduled, so a loop could sleep without a time limit.
  EXPECT_TRUE(std::isinf(world.secondsUntilDue()));
}

TEST(WorldIdle, TweensRoutinesAndBusyComponentsKeepItBusy) {
  World world;
  auto* paper = world.createObject("Paper");
  auto* spinner = paper->addComponent<Spinner>();
  auto* banner = paper->addComponent<Banner>();
  settle(world);

  spinner->spinning = true;
  EXPECT_TRUE(world.busy());
  // The flag is still true here; only the object's state changes the answer.
  paper->setActive(false);
  EXPECT_FALSE(world.busy()) << "a component of a hidden object draws nothing";
  paper->setActive(true);
  spinner->spinning = false;
  settle(world);

  world.tweens().moveTo(*paper, engine::TweenArgs{.to = {10, 0, 0}, .time = 0.05f});
  EXPECT_TRUE(world.busy());
  // One settle() moves time on by 0.03 seconds, less than the tween's 0.05; the second brings it
  // to 0.06, past the end.
  settle(world);
  settle(world);
  EXPECT_FALSE(world.busy()) << "a tween that ended";

  auto every = banner->startCoroutine(banner->everyFrame());
  EXPECT_TRUE(world.busy()) << "a routine that runs every frame";
  banner->stopCoroutine(every);
  world.step(0.01f);
  EXPECT_FALSE(world.busy());
}

TEST(WorldIdle, ATimedRoutineIsDueAtItsTimeAndNotBusyBefore) {
  World world;
  auto* banner = world.createObject("Banner")->addComponent<Banner>();
  settle(world);
  banner->startCoroutine(banner->turnEvery(10));
  world.step(0.01f);
  EXPECT_FALSE(world.busy());
  // The margin of 0.02 is wider than the 0.01 frame, so it does not matter whether that frame
  // counts towards the wait.
  EXPECT_NEAR(world.secondsUntilDue(), 10, 0.02);
  world.step(4);
  EXPECT_NEAR(world.secondsUntilDue(), 6, 0.02);
}

TEST(WorldIdle, ChangesOfTheScenesMakeUpAreCounted) {
  World world;
  auto* paper = world.createObject("Paper");
  settle(world);
  // The counter is compared with its own earlier value, taken anew before each change; by how much
  // it rises is left open.
  std::uint64_t before = world.changeCount();
  auto* mark = world.createObject("Mark", &paper->transform());
  mark->addComponent<Spinner>();
  EXPECT_GT(world.changeCount(), before) << "a new object with a component";
  before = world.changeCount();
  mark->setActive(false);
  EXPECT_GT(world.changeCount(), before) << "hidden";
  before = world.changeCount();
  world.destroy(mark);
  world.step(0.01f);
  EXPECT_GT(world.changeCount(), before) << "ended";
  before = world.changeCount();
  world.step(0.01f);
  // Stepping alone must not count as a change, or a window that watches the counter would find one
  // in every frame.
  EXPECT_EQ(world.changeCount(), before) << "a frame in which nothing happened";
}
