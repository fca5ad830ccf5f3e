// The screen against the 960 x 640 design: held for a layout, retaken for the next.

#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "engine/Services.h"
#include "ui/DesignScreen.h"

namespace {

using ui::DesignScreen;

class FakeScreen final : public engine::DeviceInfo {
 public:
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return info; }
  engine::ScreenInfo info;
};

class DesignScreenTest : public ::testing::Test {
 protected:
  DesignScreenTest() {
    engine::Services::setDeviceInfo(&device);
    DesignScreen::retake();
  }
  ~DesignScreenTest() override {
    engine::Services::setDeviceInfo(nullptr);
    DesignScreen::retake();
  }
  void setScreen(int width, int height) {
    device.info.width = width;
    device.info.height = height;
  }
  FakeScreen device;
};

TEST_F(DesignScreenTest, MeasuresTheScreenAgainstTheDesign) {
  struct Case {
    int width, height;
    float fit;
    glm::vec2 units;  // the screen in design units at the fit
  } cases[] = {
      {960, 640, 1, {960, 640}},
      {1920, 1080, 1.6875f, {1920 / 1.6875f, 640}},           // wider: the height rules
      {800, 1280, 800 / 960.0f, {960, 1280 * 960 / 800.0f}},  // turned: the width rules
      {0, 0, 1, {960, 640}},                                  // no screen reported: the design's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    setScreen(c.width, c.height);
    DesignScreen::retake();
    const DesignScreen& screen = DesignScreen::current();
    EXPECT_FLOAT_EQ(screen.fitScale(), c.fit);
    EXPECT_NEAR(screen.inUnits(screen.fitScale()).x, c.units.x, 1e-3);
    EXPECT_NEAR(screen.inUnits(screen.fitScale()).y, c.units.y, 1e-3);
    EXPECT_FLOAT_EQ(screen.worldPerPixel() * screen.pixelHeight(), 2);
  }
}

TEST_F(DesignScreenTest, HoldsTheScreenUntilItIsRetaken) {
  setScreen(1920, 1080);
  EXPECT_FLOAT_EQ(DesignScreen::current().widthFactor(), 2);
  setScreen(960, 640);
  EXPECT_FLOAT_EQ(DesignScreen::current().widthFactor(), 2) << "one layout, one screen";
  DesignScreen::retake();
  EXPECT_FLOAT_EQ(DesignScreen::current().widthFactor(), 1);
}

TEST_F(DesignScreenTest, FindsTheMiddleOfTheRoomUnderATopBand) {
  // A band of 300 design units at the top; the answer is in heightFactor() pixels.
  struct Case {
    int width, height;
    float middle;
  } cases[] = {
      {960, 640, 300 + 340 / 2.0f},
      {1920, 1080, 300 + 340 / 2.0f},  // wider: the band scales with the height
      {640, 960, (200 + (960 - 200) / 2.0f) / 1.5f},  // turned: the band scales with the width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    setScreen(c.width, c.height);
    DesignScreen::retake();
    EXPECT_NEAR(DesignScreen::current().middleUnder(300), c.middle, 1e-3);
  }
}

}  // namespace
