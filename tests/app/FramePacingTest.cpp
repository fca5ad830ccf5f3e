// When a window draws a frame and how long it may sleep.

#include <gtest/gtest.h>

#include "app/FramePacing.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using app::FramePacing;

struct Idle : engine::ComponentOf<Idle> {};

// One window frame as the loop runs it; true when it was drawn.
bool frame(FramePacing& pacing, engine::World& world, bool events = false, bool appBusy = false,
           float delta = 0.01f) {
  const bool draw = pacing.drawFrame(world, events, delta, appBusy);
  world.step(delta);
  return draw;
}

class FramePacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paper = world.createObject("Paper");
    paper->addComponent<Idle>();
    // The first frames start everything; then the scene rests.
    for (int i = 0; i < 10; ++i) {
      frame(pacing, world);
      if (pacing.idleSeconds(world, false) > 0) return;
    }
    FAIL() << "the scene never came to rest";
  }
  engine::World world;
  FramePacing pacing;
  engine::GameObject* paper = nullptr;
};

TEST_F(FramePacingTest, AnIdleSceneIsNotDrawnAndSleepsUpToTheWake) {
  EXPECT_FALSE(frame(pacing, world));
  EXPECT_DOUBLE_EQ(pacing.idleSeconds(world, false), FramePacing::kIdleWakeSeconds);
}

TEST_F(FramePacingTest, InputAndTheAppsOwnWorkAreDrawnAtOnce) {
  EXPECT_TRUE(frame(pacing, world, /*events*/ true));
  EXPECT_TRUE(frame(pacing, world, false, /*appBusy*/ true));
  EXPECT_EQ(pacing.idleSeconds(world, true), 0);
}

TEST_F(FramePacingTest, ATweenIsDrawnEveryFrameUntilItEnds) {
  world.tweens().moveTo(*paper, engine::TweenArgs{.to = {5, 0, 0}, .time = 0.03f});
  EXPECT_TRUE(frame(pacing, world));
  EXPECT_EQ(pacing.idleSeconds(world, false), 0);
  frame(pacing, world);
  frame(pacing, world);
  frame(pacing, world);
  EXPECT_GT(pacing.idleSeconds(world, false), 0);
}

TEST_F(FramePacingTest, AFrameThatChangedTheSceneIsFollowedByADrawnOne) {
  EXPECT_FALSE(frame(pacing, world));
  // Something a frame's hook did, such as an alert opened for a failed write.
  pacing.drawFrame(world, false, 0.01f, false);
  world.createObject("Alert", &paper->transform())->addComponent<Idle>();
  world.step(0.01f);
  EXPECT_EQ(pacing.idleSeconds(world, false), 0);
  EXPECT_TRUE(frame(pacing, world));
}

TEST_F(FramePacingTest, ASleepEndsWhenATimedRoutineIsDueAndThatFrameIsDrawn) {
  struct Turner : engine::ComponentOf<Turner> {
    engine::Routine turn() { co_yield engine::WaitForSeconds{0.1f}; }
  };
  auto* turner = paper->addComponent<Turner>();
  frame(pacing, world);
  frame(pacing, world);
  turner->startCoroutine(turner->turn());
  frame(pacing, world);
  EXPECT_NEAR(pacing.idleSeconds(world, false), 0.1, 0.02);
  EXPECT_FALSE(frame(pacing, world, false, false, 0.05f)) << "not yet due";
  EXPECT_TRUE(frame(pacing, world, false, false, 0.06f)) << "due within this frame";
}

}  // namespace
