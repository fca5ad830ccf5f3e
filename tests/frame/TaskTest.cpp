/*
 * Pins down on which frame a task starts, pauses and ends, and what its Finished event reports.
 * Tests wrap a step-counting routine in a task, start it outside any frame and advance the world
 * by hand. The recorder stores the frame number with the flag that tells a stop from a natural
 * end. Tasks run on a manager object in the scene, so a world must exist before Start and its loss
 * ends the work.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "frame/CoroutineTask.h"

using engine::Routine;
using engine::World;
using frame::CoroutineTask;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Counts its own steps, one per frame.
Routine counting(int* steps, int total) {
  // The count rises before the yield, so a total of n needs one more resume to leave the loop:
  // with 2, steps fall on frames 1 and 2 and the routine ends on frame 3.
  for (int i = 0; i < total; ++i) {
    ++*steps;
    co_yield nullptr;
  }
}

struct Finish {
  std::vector<std::pair<long, bool>> calls;  // (frame, manual)
  void finished(bool manual) { calls.emplace_back(World::current().time().frameCount, manual); }
  // The subscription points at this recorder, which therefore has to outlive the last step of the
  // task.
  void watch(CoroutineTask& task) {
    task.Finished.subscribe(engine::Handler<bool>::of(this, &Finish::finished));
  }
};
}  // namespace

TEST(CoroutineTask, TheWorkBeginsOnTheFrameAfterStartAndFinishesOnce) {
  World world;
  int steps = 0;
  Finish f;
  CoroutineTask task(counting(&steps, 2), false);
  f.watch(task);
  task.Start();  // frame 0, outside any frame
  EXPECT_EQ(steps, 0) << "never inside Start";
  EXPECT_TRUE(task.Running());
  world.step(kFrame);  // frame 1: first step
  EXPECT_EQ(steps, 1);
  world.step(kFrame);  // frame 2: second step
  world.step(kFrame);  // frame 3: the work ends
  // One frame more than needed, to show that Finished is not raised a second time.
  world.step(kFrame);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(task.Running());
  EXPECT_EQ(f.calls, (std::vector<std::pair<long, bool>>{{3, false}}));
  EXPECT_NE(world.find("CoroutineManager"), nullptr) << "the runner is an ordinary scene object";
}

TEST(CoroutineTask, StopInTheSameFrameAsStartRunsNothing) {
  World world;
  int steps = 0;
  Finish f;
  CoroutineTask task(counting(&steps, 5), false);
  f.watch(task);
  task.Start();
  // Stop does not raise the event itself; it arrives on the next frame, marked as manual.
  task.Stop();
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(f.calls, (std::vector<std::pair<long, bool>>{{1, true}}));
}

TEST(CoroutineTask, AnEmptyRoutineFinishesOneFrameAfterStart) {
  World world;
  Finish f;
  CoroutineTask task(Routine(), false);
  f.watch(task);
  task.Start();
  world.step(kFrame);
  EXPECT_EQ(f.calls, (std::vector<std::pair<long, bool>>{{1, false}}));
}

TEST(CoroutineTask, PauseHoldsTheWorkAndStopWhilePausedEndsIt) {
  World world;
  int steps = 0;
  Finish f;
  CoroutineTask task(counting(&steps, 100), false);
  f.watch(task);
  task.Start();
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(steps, 2);
  task.Pause();
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(task.Paused());
  task.Unpause();
  world.step(kFrame);
  EXPECT_EQ(steps, 3) << "continues where it was";
  // Stopping must also end a task that is held, so the order here is pause first, then stop.
  task.Pause();
  task.Stop();
  world.step(kFrame);
  EXPECT_EQ(steps, 3);
  ASSERT_EQ(f.calls.size(), 1u);
  EXPECT_TRUE(f.calls[0].second);
}

TEST(CoroutineTask, StopDuringATimedWaitReportsWhenTheWaitIsOver) {
  World world;
  Finish f;
  auto wait = []() -> Routine { co_yield engine::WaitForSeconds{0.5f}; };
  CoroutineTask task(wait(), false);
  f.watch(task);
  task.Start();
  world.step(0.1f);  // frame 1, time 0: the wrapped routine begins its wait
  task.Stop();
  // A wait of 0.5 begun at time 0 still has to run out after the stop. These steps reach frame 5
  // at time 0.4, and the next one, frame 6 at time 0.5, brings the report.
  for (int i = 0; i < 4; ++i) world.step(0.1f);  // times 0.1 .. 0.4
  EXPECT_TRUE(f.calls.empty());
  world.step(0.1f);  // time 0.5: the wait is over
  EXPECT_EQ(f.calls, (std::vector<std::pair<long, bool>>{{6, true}}));
}

TEST(CoroutineTask, StartAndWaitWaitsForTheWholeTask) {
  World world;
  int steps = 0;
  CoroutineTask task(counting(&steps, 3), false);
  std::vector<long> resumed;
  // The pointers are passed as parameters because a coroutine copies those into its own frame,
  // while captures would stay in the lambda object.
  auto outer = [](CoroutineTask* t, std::vector<long>* out) -> Routine {
    co_yield t->task->StartAndWait();
    out->push_back(World::current().time().frameCount);
  };
  auto* host = world.createObject("Host")->addComponent<frame::CoroutineManager>();
  host->startCoroutine(outer(&task, &resumed));
  for (int i = 0; i < 6; ++i) world.step(kFrame);
  EXPECT_EQ(steps, 3);
  // The work steps on frames 1, 2 and 3 and ends on frame 4, and the waiting routine goes on in
  // that same frame.
  EXPECT_EQ(resumed, std::vector<long>{4});
}

TEST(CoroutineTask, ARestartedStoppedTaskStillReportsManual) {
  World world;
  int steps = 0;
  Finish f;
  CoroutineTask task(counting(&steps, 1), false);
  f.watch(task);
  task.Start();
  task.Stop();
  world.step(kFrame);
  // The stopped run never touched the routine, so its one step is still to come. The second run
  // ends by itself, yet reports manual because the earlier stop is remembered.
  task.Start();
  for (int i = 0; i < 3; ++i) world.step(kFrame);
  EXPECT_EQ(steps, 1);
  ASSERT_EQ(f.calls.size(), 2u);
  EXPECT_TRUE(f.calls[1].second);
}

TEST(CoroutineTask, ARunnerGoneWithItsSceneIsMadeAgain) {
  World world;
  int steps = 0;
  Finish f;
  CoroutineTask task(counting(&steps, 1), false);
  f.watch(task);
  task.Start();
  world.loadScene([](World&) {});  // the runner goes; its routines end silently
  world.step(kFrame);
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(f.calls.empty());
  // The counter is still 0 here, so the 1 below can only come from the new task on a newly made
  // runner.
  CoroutineTask next(counting(&steps, 1), false);
  next.Start();
  world.step(kFrame);
  EXPECT_EQ(steps, 1);
}

TEST(CoroutineTask, TheDefaultTaskNeverRaisesItsOwnFinished) {
  World world;
  Finish f;
  // Built without a routine: it starts and comes to an end, but its subscribers hear nothing.
  CoroutineTask task;
  f.watch(task);
  task.Start();
  for (int i = 0; i < 3; ++i) world.step(kFrame);
  EXPECT_FALSE(task.Running());
  EXPECT_TRUE(f.calls.empty());
}
