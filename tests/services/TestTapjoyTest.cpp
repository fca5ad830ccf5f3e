// The test screen's camera slide: 0.3 s to the panel the switch names, taps
// ignored while it moves.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/World.h"
#include "services/TestTapjoy.h"

using services::TestTapjoy;

namespace {

class TestTapjoyTest : public ::testing::Test {
 protected:
  TestTapjoyTest() {
    engine::GameObject* camera = world.createObject("Camera");
    camera->transform().localPosition = {0, 0, -10};
    engine::GameObject* scroll = world.createObject("Panel Scroll");
    scroll->transform().localPosition = {480, 120, 3};
    engine::GameObject* depth1 = world.createObject("Panel Depth1");
    depth1->transform().localPosition = {-40, 60, 5};
    tapjoy = world.createObject("TestTapjoy")->addComponent<TestTapjoy>();
    tapjoy->camera = camera;
    tapjoy->panelScroll = scroll;
    tapjoy->panelDepth1 = depth1;
    world.step(0);
  }

  // ASSERT_TRUE in a helper returns from the helper only, so a failed call is reported but the
  // test itself goes on.
  void tap() { ASSERT_TRUE(tapjoy->invoke("clickCellSetting", &tapjoy->gameObject())); }
  // Time passes in whole frames, so a run can end up to about a frame after `seconds`.
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
  }
  glm::vec3 camera() const { return tapjoy->camera->transform().position(); }

  static constexpr float kFrame = 1.0f / 60;
  engine::World world;
  TestTapjoy* tapjoy = nullptr;
};

}  // namespace

TEST_F(TestTapjoyTest, EachTapSlidesTheCameraToTheOtherPanelKeepingItsDepth) {
  tap();
  EXPECT_TRUE(tapjoy->_bSwitch);
  EXPECT_TRUE(tapjoy->tweening());
  run(0.2f);
  EXPECT_TRUE(tapjoy->tweening()) << "the move takes 0.3 s";
  // The target takes x and y from the panel and z from the camera: the panel's own z is 3, the
  // camera stays at -10.
  EXPECT_NE(camera(), glm::vec3(480, 120, -10));
  // Together with the first 0.2 s this makes 0.35 s, past the end of the slide, so the position
  // can be compared exactly.
  run(0.15f);
  EXPECT_FALSE(tapjoy->tweening());
  EXPECT_EQ(camera(), glm::vec3(480, 120, -10));

  tap();
  EXPECT_FALSE(tapjoy->_bSwitch);
  run(0.35f);
  EXPECT_EQ(camera(), glm::vec3(-40, 60, -10));
}

TEST_F(TestTapjoyTest, TapsDuringAMoveAreIgnored) {
  tap();
  run(0.1f);
  tap();
  tap();
  EXPECT_TRUE(tapjoy->_bSwitch) << "the switch flipped once";
  // The total is 0.35 s. Had a tap at 0.1 s started the slide again, it would last until 0.4 s and
  // the camera would not have arrived yet.
  run(0.25f);
  EXPECT_EQ(camera(), glm::vec3(480, 120, -10));
  tap();
  EXPECT_FALSE(tapjoy->_bSwitch) << "taps count again after the move";
}
