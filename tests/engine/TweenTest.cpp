/*
 * Runs easing curves and tweens against values that can be worked out by hand. Each tween test
 * builds a World, starts tweens through world.tweens() and moves time on with world.step(), then
 * compares transforms, running counts and completion messages with what the elapsed time should
 * give. The step lengths are chosen to land on known points of a run, so changing a duration means
 * changing the steps and the expected numbers with it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"

using engine::EaseType;
using engine::LoopType;
using engine::TweenArgs;
using engine::World;

namespace {
// Receives a tween's completion message by name: registerOperations ties the string "landed" to
// the method. Every call is kept with its parameter, so a test can tell a missing call from a
// repeated one.
struct Listener : engine::ComponentOf<Listener> {
  std::vector<int> completions;
  void landed(int hand) { completions.push_back(hand); }
  static void registerOperations(engine::Operations<Listener>& ops) {
    ops.add("landed", &Listener::landed);
  }
};
}  // namespace

TEST(Easing, EndPointsAndKnownMidpoints) {
  // Relies on the enumerators running without gaps from 0 to spring; a type placed after spring
  // would go untested.
  for (int i = 0; i <= static_cast<int>(EaseType::spring); ++i) {
    auto type = static_cast<EaseType>(i);
    EXPECT_NEAR(engine::ease(type, 0), 0.0f, 1e-4f) << i;
    EXPECT_NEAR(engine::ease(type, 1), 1.0f, 1e-4f) << i;
  }
  EXPECT_FLOAT_EQ(engine::ease(EaseType::linear, 0.3f), 0.3f);
  EXPECT_NEAR(engine::ease(EaseType::easeInOutCirc, 0.5f), 0.5f, 1e-6f);
  // In its first half the curve is 0.5 * (1 - sqrt(1 - (2t)^2)); t = 0.25 gives 1 - 0.25 = 0.75
  // under the root, about 0.067.
  EXPECT_NEAR(engine::ease(EaseType::easeInOutCirc, 0.25f), 0.5f * (1 - std::sqrt(0.75f)), 1e-6f);
  EXPECT_NEAR(engine::ease(EaseType::easeInOutElastic, 0.5f), 0.5f, 1e-4f);
  EXPECT_LT(engine::ease(EaseType::easeInOutElastic, 0.4f), 0.0f)
      << "elastic swings below the start";
}

TEST(Tween, MovesLocallyWithEasingAndCallsItsCompletionByName) {
  World world;
  auto* parent = world.createObject("Parent");
  // The offset makes local and world positions differ: a tween that mixed them up could not end at
  // both local x 10 and world x 110.
  parent->transform().localPosition = {100, 0, 0};
  auto* mark = world.createObject("BigMark", &parent->transform());
  auto* listener = world.createObject("Card")->addComponent<Listener>();
  world.tweens().moveTo(*mark, TweenArgs{.to = {10, 20, 0},
                                         .time = 0.5f,
                                         .easeType = EaseType::easeInOutCirc,
                                         .isLocal = true,
                                         .onComplete = "landed",
                                         .onCompleteTarget = &listener->gameObject(),
                                         .onCompleteParams = 7});
  // 0.125 of 0.5 seconds is a quarter of the run, hence ease(0.25) below and an x of about 0.67.
  world.step(0.125f);
  const float p = engine::ease(EaseType::easeInOutCirc, 0.25f);
  EXPECT_NEAR(mark->transform().localPosition.x, 10 * p, 1e-4f);
  world.step(0.125f);
  world.step(0.125f);
  EXPECT_TRUE(listener->completions.empty());
  // The fourth step brings the time to 0.5. 0.125 has an exact binary form, so the sum carries no
  // rounding error and the run is sure to end here.
  world.step(0.125f);
  EXPECT_EQ(mark->transform().localPosition, glm::vec3(10, 20, 0));
  EXPECT_EQ(mark->transform().position(), glm::vec3(110, 20, 0));
  EXPECT_EQ(listener->completions, std::vector<int>{7});
  world.step(0.125f);
  EXPECT_EQ(listener->completions.size(), 1u) << "a tween without loop ends";
}

TEST(Tween, LoopAndPingPongRestartEachRun) {
  World world;
  auto* a = world.createObject("A");
  auto* b = world.createObject("B");
  world.tweens().scaleTo(*a, {.to = {2, 2, 2},
                              .from = glm::vec3(1),
                              .time = 1,
                              .easeType = EaseType::linear,
                              .loopType = LoopType::loop});
  world.tweens().rotateTo(*b, {.to = {0, 0, 90},
                               .time = 1,
                               .easeType = EaseType::linear,
                               .loopType = LoopType::pingPong,
                               .isLocal = true});
  for (int i = 0; i < 4; ++i) world.step(0.25f);  // end of the first run
  // A quarter into the second run: the loop is at 1 + 0.25 * 1 = 1.25, while the ping-pong has
  // come back a quarter of the way from 90, to 67.5.
  world.step(0.25f);
  EXPECT_NEAR(a->transform().localScale.x, 1.25f, 1e-4f) << "loop starts over";
  EXPECT_NEAR(b->transform().localEulerAngles().z, 67.5f, 1e-3f) << "ping-pong comes back";
  EXPECT_EQ(world.tweens().running(*a), 1u);
  world.tweens().stop(*a);
  world.step(0.25f);
  EXPECT_EQ(world.tweens().running(*a), 0u);
}

TEST(Tween, ANewTweenOfTheSameKindReplacesTheRunningOne) {
  World world;
  auto* a = world.createObject("A");
  // The handle is kept to ask the replaced tween for its state. Had both gone on, x would end at
  // 10 instead of 0.
  auto first =
      world.tweens().moveTo(*a, {.to = {10, 0, 0}, .time = 1, .easeType = EaseType::linear});
  world.tweens().moveTo(*a, {.to = {0, 10, 0}, .time = 1, .easeType = EaseType::linear});
  world.step(1.0f);
  EXPECT_TRUE(first->done());
  EXPECT_NEAR(a->transform().position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(a->transform().position().y, 10.0f, 1e-5f);
}

// A completion awaited on an inactive object would never come: the tween
// ends at once instead, started there or turned off midway; a looping one
// waits for the object and does not count as running meanwhile.
TEST(Tween, OnAnInactiveObjectATweenEndsAtOnceAndALoopWaits) {
  World world;
  auto* listener = world.createObject("Menu")->addComponent<Listener>();
  auto* parent = world.createObject("Drawers");
  auto* drawer = world.createObject("Drawer", &parent->transform());
  auto* banner = world.createObject("Banner", &parent->transform());
  // Both children become inactive through their parent; their own flags are not touched.
  parent->setActive(false);
  // With a delay of 1 and a time of 5, one frame of 1/60 second could not finish this tween, so
  // its completion shows that both were skipped.
  world.tweens().moveTo(*drawer, {.to = {100, 0, 0},
                                  .time = 5,
                                  .delay = 1,
                                  .isLocal = true,
                                  .onComplete = "landed",
                                  .onCompleteTarget = &listener->gameObject(),
                                  .onCompleteParams = 1});
  world.tweens().rotateTo(*banner, {.to = {0, 0, 90}, .time = 1, .loopType = LoopType::loop});
  world.step(1.0f / 60);
  EXPECT_EQ(listener->completions, std::vector<int>{1});
  EXPECT_EQ(drawer->transform().localPosition.x, 100);
  EXPECT_EQ(world.tweens().running(*banner), 0u) << "held, and nothing moves";
  EXPECT_EQ(banner->transform().localEulerAngles().z, 0);

  parent->setActive(true);
  // The held loop counts as running as soon as the object is active, before any step.
  EXPECT_EQ(world.tweens().running(*banner), 1u);
  world.tweens().moveTo(*drawer, {.to = {0, 0, 0},
                                  .time = 5,
                                  .isLocal = true,
                                  .onComplete = "landed",
                                  .onCompleteTarget = &listener->gameObject(),
                                  .onCompleteParams = 2});
  // One of five seconds has passed on the way from 100 to 0, so the tween is still under way when
  // the parent is turned off.
  world.step(1.0f);
  EXPECT_GT(drawer->transform().localPosition.x, 0);
  parent->setActive(false);
  world.step(1.0f / 60);
  EXPECT_EQ(listener->completions, (std::vector<int>{1, 2}));
  EXPECT_EQ(drawer->transform().localPosition.x, 0);
}
