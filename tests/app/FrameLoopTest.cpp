// The frame loop: one frame per call, in one order, whatever shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/HeadlessPresenter.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using app::FrameLoop;
using app::Presenter;
using app::RunPlan;

// Records what the loop asks, in order; ends the run after `frames` frames.
class RecordingPresenter final : public Presenter {
 public:
  // The loop reads a false return as the window having closed: it then ends the run before it asks
  // for anything else in that frame.
  bool gatherInput(engine::Input&) override {
    calls.push_back("input");
    return open;
  }
  bool adaptToScreen(engine::World&) override {
    calls.push_back("screen");
    return false;
  }
  int width() const override { return 960; }
  int height() const override { return 640; }
  bool realTime() const override { return false; }
  // The world steps only here, so its frame count tells how many frames the loop carried through.
  // The busy flag goes into the recorded name, which lets one comparison check both the order and
  // the flag.
  void stepWorld(engine::World& world, bool appBusy) override {
    calls.push_back(appBusy ? "step busy" : "step");
    world.step(1.0f / 60);
  }
  // A number ends the run with that exit status and nullopt lets it go on. The alert having been
  // read is looked at first, so it gives 0 even on a frame where the frame limit would give 7.
  std::optional<int> afterFrame(engine::World& world, const FrameEnd& end) override {
    calls.push_back(std::string("after") + (end.scriptRunning ? " script" : "") +
                    (end.whyRead ? " read" : ""));
    if (end.whyRead) return 0;
    if (world.time().frameCount >= frames) return 7;
    return std::nullopt;
  }
  double secondsUntilNextFrame(const engine::World&, bool) override {
    calls.push_back("next");
    return 0.25;
  }
  // Adds the seconds up instead of sleeping, so a test takes no real time and can check the total
  // the loop asked for.
  void wait(double seconds) override { waited += seconds; }

  std::vector<std::string> calls;
  bool open = true;
  // High enough that a run meant to end for another reason ends first, yet a loop that misses its
  // end still stops, with the telling status 7.
  long frames = 1000;
  double waited = 0;
};

using Calls = std::vector<std::string>;

TEST(FrameLoop, EachCallIsOneFrameInOneOrder) {
  engine::World world;
  RecordingPresenter presenter;
  int starts = 0;
  RunPlan plan;
  // The comma expression counts the call and then returns true, which the loop takes as a start
  // that worked.
  plan.started = [&] { return ++starts, true; };
  FrameLoop loop(world, presenter, std::move(plan));

  const app::FrameResult first = loop.runFrame();
  EXPECT_TRUE(first.goesOn);
  EXPECT_EQ(first.secondsUntilNext, 0.25);
  EXPECT_EQ(presenter.calls, (Calls{"input", "screen", "step busy", "after", "next"}))
      << "the first frame is the app's own work, drawn at once";
  // Cleared so that the next comparison holds the second frame's calls alone.
  presenter.calls.clear();
  loop.runFrame();
  EXPECT_EQ(presenter.calls, (Calls{"input", "screen", "step", "after", "next"}));
  EXPECT_EQ(world.time().frameCount, 2);
  EXPECT_EQ(starts, 1) << "the start runs once, after the first frame";
}

TEST(FrameLoop, RunWaitsBetweenFramesAndEndsWithThePresentersStatus) {
  engine::World world;
  RecordingPresenter presenter;
  presenter.frames = 4;
  FrameLoop loop(world, presenter, RunPlan{});
  EXPECT_EQ(loop.run(), 7);
  EXPECT_EQ(world.time().frameCount, 4);
  // Four frames have three gaps between them, so the waits add up to 0.75 seconds.
  EXPECT_DOUBLE_EQ(presenter.waited, 3 * 0.25) << "no wait after the last frame";
  EXPECT_FALSE(loop.runFrame().goesOn) << "an ended run runs no more frames";
  EXPECT_EQ(world.time().frameCount, 4);
}

TEST(FrameLoop, AClosedWindowEndsTheRunBeforeItsFrame) {
  engine::World world;
  RecordingPresenter presenter;
  presenter.open = false;
  FrameLoop loop(world, presenter, RunPlan{});
  EXPECT_FALSE(loop.runFrame().goesOn);
  EXPECT_EQ(loop.exitStatus(), 0);
  EXPECT_EQ(presenter.calls, Calls{"input"});
}

TEST(FrameLoop, AStartThatFailsEndsTheRunWithStatus2) {
  engine::World world;
  RecordingPresenter presenter;
  RunPlan plan;
  plan.started = [] { return false; };
  FrameLoop loop(world, presenter, std::move(plan));
  // The start runs after the first frame has been stepped, so even a start that fails leaves one
  // frame counted.
  EXPECT_EQ(loop.run(), 2);
  EXPECT_EQ(world.time().frameCount, 1);
}

TEST(FrameLoop, TheScriptRunsFromTheSecondFrameAndAFailedStepEndsWithStatus4) {
  engine::World world;
  RecordingPresenter presenter;
  RunPlan plan;
  std::string error;
  plan.play = app::parsePlay("wait 2; tap Nothing", &error);
  // An empty error means that the script parsed, so the status 4 below can only come from running
  // it.
  ASSERT_EQ(error, "");
  FrameLoop loop(world, presenter, std::move(plan));
  EXPECT_EQ(loop.run(), 4);
  // The first frame, two frames of waiting, the tap's.
  EXPECT_EQ(world.time().frameCount, 4);
  // Index 3 is the first frame's fourth call, after input, screen and step busy.
  EXPECT_EQ(presenter.calls[3], "after script") << "the script is under way after the first frame";
}

TEST(FrameLoop, ACopyThatMayNotUseTheStoreRunsNoScriptAndEndsOnceItsAlertIsRead) {
  engine::World world;
  RecordingPresenter presenter;
  RunPlan plan;
  std::string error;
  plan.play = app::parsePlay("tap Nothing", &error);
  plan.readOnlyCopy = true;
  int framesShown = 0;
  // Counts up before comparing, so it answers true, true, false: the alert shows for two frames
  // and is gone on the third, where the run ends.
  plan.showingWhy = [&] { return ++framesShown < 3; };
  FrameLoop loop(world, presenter, std::move(plan));
  EXPECT_EQ(loop.run(), 0) << "the script's tap would have failed";
  EXPECT_EQ(world.time().frameCount, 3);
  EXPECT_EQ(presenter.calls.back(), "after read");
}

// Keeps the world busy for as many frames as framesLeft says. The count goes on below zero, which
// busy() takes as at rest.
struct Busy : engine::ComponentOf<Busy> {
  bool busy() const override { return framesLeft > 0; }
  void onFrame() override { --framesLeft; }
  int framesLeft = 0;
};

// A headless run: the script, then the frames asked for (the first frame
// among them), then for a screenshot the frames the screen takes to settle.
TEST(HeadlessPresenter, RunsTheScriptThenTheFramesAskedFor) {
  struct Case {
    const char* play;
    long frames;
    long expected;
  } cases[] = {
      {nullptr, 1, 1},
      {nullptr, 0, 1},
      {nullptr, 5, 5},
      // The first frame, then the wait's three and the one that finds it over.
      {"wait 3", 0, 5},
      {"wait 3", 2, 6},
      {"settle", 0, 1 + 6},  // six frames busy: the settle step waits them out
  };
  for (const Case& c : cases) {
    engine::World world;
    // Every case has this busy object, but only the settle step waits for it: the case with no
    // script and one frame ends while five busy frames are left.
    world.createObject("Busy")->addComponent<Busy>()->framesLeft = 6;
    app::HeadlessPresenter::Plan headless;
    headless.frames = c.frames;
    app::HeadlessPresenter presenter(world, headless, [] { return nullptr; });
    RunPlan plan;
    std::string error;
    if (c.play) plan.play = app::parsePlay(c.play, &error);
    FrameLoop loop(world, presenter, std::move(plan));
    EXPECT_EQ(loop.run(), 0);
    // The first frame counts towards both the script and the frames asked for. With "wait 3" and 2
    // frames, the script takes 5 and one more follows, which makes 6; with 0 frames asked for, the
    // run ends with the script at 5.
    EXPECT_EQ(world.time().frameCount, c.expected) << (c.play ? c.play : "") << " " << c.frames;
  }
}

}  // namespace
