/*
 * Pins down when coroutines run in relation to World::step: a body runs at once up to its first
 * co_yield, then resumes with later steps or when the thing it waits for is over. The Host
 * component logs each note with the frame number in front, so the expected lists fix both the
 * order and the frame. The later tests cover stopping through a handle, from outside and from
 * within, and the end that comes with the host's object.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"

using engine::Routine;
using engine::World;

namespace {
struct Host : engine::ComponentOf<Host> {
  std::vector<std::string> log;
  // The count is 0 until the first step, so "0:" marks what ran inside startCoroutine itself.
  void note(std::string s) { log.push_back(std::to_string(world().time().frameCount) + ":" + s); }
};

constexpr float kFrame = 0.1f;  // a tenth of a second, exact enough in double time

Routine frames(Host* h) {
  h->note("a");
  co_yield nullptr;
  h->note("b");
  co_yield nullptr;
  h->note("c");
}
}  // namespace

TEST(Coroutine, StartsAtOnceAndResumesOncePerFrame) {
  World world;
  auto* h = world.createObject("H")->addComponent<Host>();
  auto handle = h->startCoroutine(frames(h));
  EXPECT_EQ(h->log, (std::vector<std::string>{"0:a"}));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_TRUE(handle->done());
  EXPECT_EQ(h->log, (std::vector<std::string>{"0:a", "1:b", "2:c"}));
}

TEST(Coroutine, TimedWaitEndOfFrameAndWaitingForAnother) {
  World world;
  auto* h = world.createObject("H")->addComponent<Host>();
  auto child = [](Host* h) -> Routine {
    co_yield engine::WaitForSeconds{0.25f};
    h->note("child done");
  };
  // The capture lives in the lambda object and not in the coroutine's frame, so parent has to
  // exist while the body still reads child. The host is a parameter and is copied into the frame.
  auto parent = [child](Host* h) -> Routine {
    co_yield child(h);  // nested: runs on its own, the parent waits
    h->note("parent resumed");
    co_yield engine::WaitForEndOfFrame{};
    h->note("end of frame");
  };
  std::vector<std::string> drawn;
  h->startCoroutine(parent(h));
  // The callback runs after the timed wait has resumed and before the end-of-frame wait does, as
  // the notes of frame 4 show.
  for (int i = 0; i < 4; ++i) world.step(kFrame, [&] { h->note("draw"); });
  // Frames begin at time 0, 0.1, 0.2, 0.3: the 0.25 s wait ends on frame 4.
  EXPECT_EQ(h->log, (std::vector<std::string>{"1:draw", "2:draw", "3:draw", "4:child done",
                                              "4:parent resumed", "4:draw", "4:end of frame"}));
}

TEST(Coroutine, WaitingOnAHandleAndStopping) {
  World world;
  auto* h = world.createObject("H")->addComponent<Host>();
  auto forever = [](Host* h) -> Routine {
    while (true) {
      h->note("tick");
      co_yield nullptr;
    }
  };
  auto handle = h->startCoroutine(forever(h));
  auto waiter = [](Host* h, engine::CoroutineHandle other) -> Routine {
    co_yield other;
    h->note("waiter resumed");
  };
  h->startCoroutine(waiter(h, handle));
  world.step(kFrame);
  // Stopping counts as ending for whoever waits: the waiter resumes inside this call, which is why
  // its note carries frame 1 and not 2.
  h->stopCoroutine(handle);
  world.step(kFrame);
  EXPECT_EQ(h->log, (std::vector<std::string>{"0:tick", "1:tick", "1:waiter resumed"}));
}

TEST(Coroutine, EndsWithItsHostAndWhenItsObjectIsDeactivated) {
  World world;
  auto* obj = world.createObject("H");
  auto* h = obj->addComponent<Host>();
  auto forever = [](Host* h) -> Routine {
    while (true) {
      h->note("tick");
      co_yield nullptr;
    }
  };
  auto handle = h->startCoroutine(forever(h));
  // Deactivation ends the coroutine at once, without a step; the destroyed host below is checked
  // after one.
  obj->setActive(false);
  EXPECT_TRUE(handle->done());
  obj->setActive(true);
  auto second = h->startCoroutine(forever(h));
  world.destroy(obj);
  world.step(kFrame);
  EXPECT_TRUE(second->done());
  // Starting on an inactive object does nothing and gives an ended handle.
  auto* other = world.createObject("Other");
  other->setActive(false);
  auto* h2 = other->addComponent<Host>();
  EXPECT_TRUE(h2->startCoroutine(forever(h2))->done());
  // Not even the stretch before the first co_yield has run.
  EXPECT_TRUE(h2->log.empty());
}

TEST(Coroutine, MayStopItselfFromInsideItsStep) {
  World world;
  auto* h = world.createObject("H")->addComponent<Host>();
  // The body needs its own handle, which exists only once startCoroutine has returned, so it reads
  // it from a shared slot filled afterwards. Without the leading co_yield it would read the slot
  // before it is filled.
  auto handle = std::make_shared<engine::CoroutineHandle>();
  auto self = [](Host* h, std::shared_ptr<engine::CoroutineHandle> me) -> Routine {
    co_yield nullptr;
    h->stopCoroutine(*me);
    h->note("after stop");  // the step finishes; nothing runs after it
    co_yield nullptr;
    h->note("never");
  };
  *handle = h->startCoroutine(self(h, handle));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(h->log, (std::vector<std::string>{"1:after stop"}));
}
