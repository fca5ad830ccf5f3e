// The input and frame-rate policy ScoreBorderInitialize sets when it starts.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "frame/ScreenAdaptation/FrameRateCap.h"
#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"

namespace {

using Kind = engine::PointerEvent::Kind;

// Tests the policy through its effect on Input: which pointers still produce events once
// multi-touch is off.
class ScreenPolicyTest : public ::testing::Test {
 protected:
  // The switch is static, so without this the test that expects every finger to act would fail if
  // it ran after one that started the policy.
  ~ScreenPolicyTest() override { engine::Input::setMultiTouchEnabled(true); }

  void startPolicy() {
    world.createObject("UI Root")->addComponent<frame::ScoreBorderInitialize>();
    world.step(1 / 60.0f);
  }

  engine::World world;
  engine::Input input;
};

struct Step {
  Kind kind;
  int pointer;
};

// The pointers of the events that came through.
std::vector<int> passed(engine::Input& input, const std::vector<Step>& steps) {
  // Starts a new frame, so the list read below holds the events of these steps alone. Fingers held
  // since an earlier call still count as held.
  input.beginFrame();
  for (const Step& s : steps) {
    if (s.kind == Kind::Down) input.pointerDown(s.pointer, {10, 10});
    if (s.kind == Kind::Move) input.pointerMove(s.pointer, {12, 10});
    if (s.kind == Kind::Up) input.pointerUp(s.pointer, {12, 10});
  }
  std::vector<int> pointers;
  for (const auto& e : input.pointerEvents()) pointers.push_back(static_cast<int>(e.pointer));
  return pointers;
}

TEST_F(ScreenPolicyTest, OnlyTheFirstFingerActsOnceThePolicyHasStarted) {
  startPolicy();
  ASSERT_FALSE(engine::Input::multiTouchEnabled());
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<int> expected;
  };
  // Expected are the pointers of the events let through, one entry per event. In the first case
  // finger 1 gives its down and its up, {1, 1}, and the three events of finger 2 vanish.
  const Case cases[] = {
      {"a second finger down, moved and lifted while the first is held",
       {{Kind::Down, 1}, {Kind::Down, 2}, {Kind::Move, 2}, {Kind::Up, 2}, {Kind::Up, 1}},
       {1, 1}},
      {"the second finger still held after the first is lifted stays ignored",
       {{Kind::Down, 1}, {Kind::Down, 2}, {Kind::Up, 1}, {Kind::Move, 2}},
       {1, 1}},
      {"after the first is lifted a new finger acts",
       {{Kind::Down, 3}, {Kind::Up, 3}, {Kind::Down, 4}, {Kind::Up, 4}},
       {3, 3, 4, 4}},
  };
  for (const Case& c : cases) {
    // A new Input for each case, since the second case ends with finger 2 still down and would
    // disturb the third.
    engine::Input fresh;
    EXPECT_EQ(passed(fresh, c.steps), c.expected) << c.what;
  }
}

TEST_F(ScreenPolicyTest, TheFirstFingerHeldAcrossFramesKeepsOthersOut) {
  startPolicy();
  EXPECT_EQ(passed(input, {{Kind::Down, 1}}), std::vector<int>({1}));
  EXPECT_EQ(passed(input, {{Kind::Down, 2}, {Kind::Move, 1}}), std::vector<int>({1}));
  // The order matters: finger 2 lifts unheard, finger 1 lifts and frees the place, and only then
  // does finger 2 come down as the new first finger, giving {1, 2}.
  EXPECT_EQ(passed(input, {{Kind::Up, 2}, {Kind::Up, 1}, {Kind::Down, 2}}),
            std::vector<int>({1, 2}));
}

TEST_F(ScreenPolicyTest, BeforeThePolicyEveryFingerActs) {
  EXPECT_EQ(passed(input, {{Kind::Down, 1}, {Kind::Down, 2}, {Kind::Up, 2}}),
            std::vector<int>({1, 2, 2}));
}

TEST(FrameRateCapTest, WaitsForTheRestOfTheFramesShare) {
  using namespace std::chrono;
  using D = frame::FrameRateCap::Clock::duration;
  struct Case {
    int fps;
    D taken, wait;
  };
  // At 300 frames a second a frame's share is 1 / 300 s = 3.3333 ms. After 1 ms of work 2.3333 ms
  // remain; after 4 ms the share is used up and the wait is zero, not negative.
  const Case cases[] = {
      {300, D::zero(), duration_cast<D>(nanoseconds(3333333))},
      {300, duration_cast<D>(milliseconds(1)), duration_cast<D>(nanoseconds(2333333))},
      {300, duration_cast<D>(milliseconds(4)), D::zero()},  // a slow frame is not made slower
      {-1, D::zero(), D::zero()},                           // no target: the platform's pace
      {0, D::zero(), D::zero()},
  };
  // Compared in seconds with a tolerance of one microsecond, which absorbs the rounding of the
  // clock's tick.
  for (const Case& c : cases)
    EXPECT_NEAR(duration<double>(frame::FrameRateCap::waitFor(c.fps, c.taken)).count(),
                duration<double>(c.wait).count(), 1e-6)
        << c.fps;
}

}  // namespace
