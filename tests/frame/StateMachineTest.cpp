/*
 * Drives a small door component through its states to check how the state machine finds and runs
 * handlers. Handlers are registered under a name made of the state and the operation, and write to
 * a log that the tests compare. Frame and GUI handlers work at once, while enter and exit routines
 * need ActivateCoroutine first. The last test covers waiting for an animation to reach a given
 * share of its length.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "frame/StateMachineBase.h"

using engine::Routine;
using engine::World;

namespace {
enum class DoorState { Closed, Opening, Open };

struct Door : engine::ComponentOf<Door, frame::StateMachineBase> {
  std::vector<std::string> log;
  void Opening_onFrame() { log.push_back("opening frame"); }
  void Open_onGui() { log.push_back("open gui"); }
  Routine Opening_EnterState() {
    log.push_back("enter opening");
    // The pause for a frame splits the routine into two log lines, so a test can see it resumed as
    // well as started.
    co_yield nullptr;
    log.push_back("enter opening done");
  }
  Routine Open_ExitState() {
    log.push_back("exit open");
    co_return;
  }
  // The strings are what the machine matches, so they must follow the enum names: state Opening
  // with operation onFrame gives Opening_onFrame. Closed has no entries, and changing to it binds
  // nothing.
  static void registerOperations(engine::Operations<Door>& ops) {
    ops.add("Opening_onFrame", &Door::Opening_onFrame);
    ops.add("Open_onGui", &Door::Open_onGui);
    ops.add("Opening_EnterState", &Door::Opening_EnterState);
    ops.add("Open_ExitState", &Door::Open_ExitState);
  }
};
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

TEST(StateMachine, BindsHandlersByCompositeNameAndDefaultsToNothing) {
  World world;
  auto* door = world.createObject("Door")->addComponent<Door>();
  door->setCurrentState(DoorState::Closed);
  world.step(kFrame);
  EXPECT_TRUE(door->log.empty()) << "no handlers for Closed";
  door->setCurrentState(DoorState::Opening);
  EXPECT_EQ(door->CurrentState<DoorState>(), DoorState::Opening);
  EXPECT_EQ(door->CurrentStateName(), "Opening");
  world.step(kFrame);
  EXPECT_EQ(door->log, std::vector<std::string>{"opening frame"})
      << "routines run only when activated";
  EXPECT_FALSE(door->useGuiLayout);
  door->setCurrentState(DoorState::Open);
  EXPECT_TRUE(door->useGuiLayout) << "the GUI pass is on while a GUI handler is bound";
  world.step(kFrame);
  EXPECT_EQ(door->log.back(), "open gui");
}

TEST(StateMachine, ActivatedItRunsTheExitOfTheOldAndTheEnterOfTheNewSideBySide) {
  World world;
  auto* door = world.createObject("Door")->addComponent<Door>();
  // Must come before the state changes, or the enter and exit routines would not run.
  door->ActivateCoroutine();
  door->setCurrentState(DoorState::Open);
  ASSERT_NE(door->exitTask(), nullptr) << "the first change runs an empty exit task";
  door->setCurrentState(DoorState::Opening);
  // Tasks step from the frame after they start.
  EXPECT_TRUE(door->log.empty());
  world.step(kFrame);
  world.step(kFrame);
  world.step(kFrame);
  // The frame handler logs between the routine lines; filtering it out leaves the order of the
  // exit and enter routines alone.
  std::vector<std::string> routines;
  for (auto& line : door->log)
    if (line != "opening frame") routines.push_back(line);
  EXPECT_EQ(routines,
            (std::vector<std::string>{"exit open", "enter opening", "enter opening done"}));
  door->StopStateMachineCoroutines();
  door->setCurrentState(DoorState::Closed);
  EXPECT_FALSE(door->exitTask()->Running());
}

TEST(StateMachine, WaitForAnimationEndsAtTheRatio) {
  World world;
  auto* obj = world.createObject("Anim");
  auto* anim = obj->addComponent<engine::Animation>();
  engine::AnimationState& clip = anim->addClip("Slide", 0.5f);
  clip.speed = 0;
  auto* door = obj->addComponent<Door>();
  auto handle = door->startCoroutine(door->WaitForAnimation("Slide", 0.5f));
  EXPECT_EQ(clip.wrapMode, engine::WrapMode::ClampForever);
  EXPECT_EQ(clip.speed, 1.0f) << "a stopped clip is set going";
  int frames = 0;
  // The cap of 100 frames ends the test with a failure instead of hanging if the clip does not
  // advance.
  while (!handle->done() && frames < 100) {
    world.step(0.05f);
    ++frames;
  }
  EXPECT_GE(clip.normalizedTime(), 0.5f);
  // Half of a 0.5 second clip is 0.25 seconds, or five frames of 0.05; seven leaves room for the
  // starting frame and rounding.
  EXPECT_LE(frames, 7);
  EXPECT_FALSE(door->WaitForAnimation("Missing", 1).moveNext())
      << "no such clip: nothing to wait for";
}
