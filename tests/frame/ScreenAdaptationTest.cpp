/*
 * Checks how roots, their children, panels, labels, cameras and safe-area anchors are adapted from
 * a design size to the size of a fake screen. A test first sets the screen, then builds a root
 * whose scale maker is configured and applied, and finally reads the resulting transforms and
 * sizes. In the comments rX and rY are screen width and height divided by the design's, and r is
 * the uniform ratio chosen from them. The device service, the multi-touch switch and the last
 * ratio are shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/ScreenAdaptation/CommonCameraSizeMaker.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "frame/ScreenAdaptation/DeviceInfo.h"
#include "frame/ScreenAdaptation/SafeArea.h"
#include "frame/ScreenAdaptation/ScoreBorderInitialize.h"
#include "ui/DesignScreen.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

using frame::CommonScaleMaker;

namespace {

// Answers with whatever `info` holds at the time of the call, so a test can change the screen
// between two cases without installing a new device.
class FakeScreen final : public engine::DeviceInfo {
 public:
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return info; }
  engine::ScreenInfo info;
};

class ScreenAdaptationTest : public ::testing::Test {
 protected:
  ScreenAdaptationTest() {
    engine::Services::setDeviceInfo(&fake);
    // The ratio is static and outlives each root; without this, a test would start with the value
    // the previous one left.
    CommonScaleMaker::_fRatio = 1;
  }
  ~ScreenAdaptationTest() override {
    // The service points at `fake`, a member that is destroyed after this body, so the pointer has
    // to be cleared first.
    engine::Services::setDeviceInfo(nullptr);
    // ScoreBorderInitialize switches multi-touch off for the whole process; this puts it back for
    // the tests that follow.
    engine::Input::setMultiTouchEnabled(true);
  }

  // The new size must be in place before retake(), which takes the screen's measures again.
  // Density and safe area are not touched, so tests that need them write to `fake.info`
  // themselves.
  void setScreen(int width, int height) {
    fake.info.width = width;
    fake.info.height = height;
    ui::DesignScreen::retake();
  }
  // A root with a scale maker added as a scene would: parameters are set
  // after the creation hook has already run once, then applied again.
  CommonScaleMaker* makeRoot(const std::function<void(CommonScaleMaker&)>& configure = {}) {
    // `root` is replaced before `configure` runs, so child() called inside it already attaches to
    // the new root. Roots from earlier cases stay in the world, but nothing is added to them any
    // more.
    root = world.createObject("Root");
    auto* maker = root->addComponent<CommonScaleMaker>();
    if (configure) configure(*maker);
    maker->apply();
    return maker;
  }
  // Attaches to the latest root, or to none when makeRoot() has not been called yet.
  engine::Transform* child(const char* name, glm::vec3 scale = glm::vec3(1)) {
    engine::GameObject* o = world.createObject(name, root ? &root->transform() : nullptr);
    o->transform().localScale = scale;
    return &o->transform();
  }

  FakeScreen fake;
  engine::World world;
  engine::GameObject* root = nullptr;
};

constexpr float kEps = 1e-4f;

struct RootCase {
  int width, height;
  bool stretchX, stretchY, is3D;
  glm::vec3 scale;
  // The value the static ratio must have afterwards. With one axis stretched it is that axis's own
  // ratio, otherwise the uniform one.
  float lastRatio;
};

// The default design is 640 x 960. At 1080 x 2160, rX = 1080 / 640 = 1.6875 and rY = 2160 / 960 =
// 2.25. The long side is at least 1.5 times the short one, so r is rY; on a squarer screen such as
// 1536 x 2048 it is rX = 2.4. Stretching an axis gives that axis its own ratio in place of r, and
// z follows r only for a 3D root.
TEST_F(ScreenAdaptationTest, RootScaleFollowsTheScreen) {
  const RootCase cases[] = {
      {640, 960, false, false, false, {1, 1, 1}, 1},  // the design screen: untouched
      {1080, 2160, false, false, false, {2.25f, 2.25f, 1}, 2.25f},
      {1080, 2160, false, false, true, {2.25f, 2.25f, 2.25f}, 2.25f},
      {1080, 2160, true, false, false, {1.6875f, 2.25f, 1}, 1.6875f},
      {1080, 2160, false, true, false, {2.25f, 2.25f, 1}, 2.25f},
      // Squarer than the design: the width ratio rules.
      {1536, 2048, false, false, false, {2.4f, 2.4f, 1}, 2.4f},
      {1536, 2048, false, true, false, {2.4f, 2048.0f / 960, 1}, 2048.0f / 960},
      // A landscape screen counts by its long side, too.
      {2160, 1080, false, false, false, {1.125f, 1.125f, 1}, 1.125f},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " stretch " << c.stretchX
                                    << c.stretchY << " 3D " << c.is3D);
    setScreen(c.width, c.height);
    // Reset for each case, because a root at the design size does not write the ratio and would
    // otherwise show the one before.
    CommonScaleMaker::_fRatio = 1;
    CommonScaleMaker* m = makeRoot([&](CommonScaleMaker& m) {
      m._bStretchX = c.stretchX;
      m._bStretchY = c.stretchY;
      m._bIs3D = c.is3D;
    });
    const glm::vec3 s = root->transform().localScale;
    EXPECT_NEAR(s.x, c.scale.x, kEps);
    EXPECT_NEAR(s.y, c.scale.y, kEps);
    EXPECT_NEAR(s.z, c.scale.z, kEps);
    EXPECT_NEAR(CommonScaleMaker::getRatioOfThisResolution(), c.lastRatio, kEps);
    // Wide means the long side is at least 1.5 times the short one, whichever way the screen is
    // turned. Exactly 3:2 counts, so 640 x 960 is wide here, whereas
    // DeviceInfo::checkWideDisplay() excludes it.
    EXPECT_EQ(m->checkIsWide(), c.width * 1.5f <= c.height || c.height * 1.5f <= c.width);
  }
}

// The scenes' design is 960 x 640; its roots must land at the smaller of the
// two ratios, the scale the rest of the layout counts with, and fit the screen.
TEST_F(ScreenAdaptationTest, ALandscapeDesignFitsEveryScreenAtTheSmallerRatio) {
  struct Case {
    int width, height;
    // The smaller of width / 960 and height / 640. For 1920 x 1080 these are 2 and 1.6875, for 800
    // x 1280 they are 0.8333 and 2.
    float ratio;
  };
  const Case cases[] = {
      {960, 640, 1},          // the design screen
      {1920, 1080, 1.6875f},  // wider: the height rules
      {1024, 768, 1024.0f / 960},
      {800, 1280, 800.0f / 960},  // turned: the width rules, not the long side
      {2400, 1080, 1.6875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    setScreen(c.width, c.height);
    CommonScaleMaker* m = makeRoot([](CommonScaleMaker& m) {
      m._fWidth = 960;
      m._fHeight = 640;
    });
    const glm::vec3 s = root->transform().localScale;
    EXPECT_NEAR(s.x, c.ratio, kEps);
    EXPECT_NEAR(s.y, c.ratio, kEps);
    EXPECT_NEAR(m->_fUniformRatio, c.ratio, kEps);
    // At 1920 x 1080 the design takes up 960 * 1.6875 = 1620 by 1080, so it fills the height and
    // leaves room at the sides. The larger ratio would make it 1280 high and cut it off.
    EXPECT_LE(960 * s.x, c.width + kEps);
    EXPECT_LE(640 * s.y, c.height + kEps);
  }
}

// apply() must start from the original scales each time, since it may run more than once on a
// root. The child's factor is 2.25 / 1.6875 = 1.3333; multiplying it in a second time would give
// 1.7778.
TEST_F(ScreenAdaptationTest, ApplyingAgainDoesNotCompound) {
  setScreen(1080, 2160);
  engine::Transform* dont = nullptr;
  CommonScaleMaker* m = makeRoot([&](CommonScaleMaker& m) {
    m._bStretchX = true;
    dont = child("Dont");
    m._trDontStretchX = {dont};
  });
  m->apply();
  m->apply();
  EXPECT_NEAR(root->transform().localScale.x, 1.6875f, kEps);
  EXPECT_NEAR(root->transform().localScale.y, 2.25f, kEps);
  EXPECT_NEAR(dont->localScale.x, 2.25f / 1.6875f, kEps);
}

TEST_F(ScreenAdaptationTest, TheDesignScreenLeavesTheLastRatioAlone) {
  setScreen(1080, 2160);
  makeRoot();
  setScreen(640, 960);
  makeRoot();
  EXPECT_NEAR(CommonScaleMaker::getRatioOfThisResolution(), 2.25f, kEps);
}

TEST_F(ScreenAdaptationTest, AnInactiveRootIsActivated) {
  setScreen(640, 960);
  root = world.createObject("Root");
  root->setActive(false);
  // The test makes no call to apply(): adding the component alone has to activate the object.
  root->addComponent<CommonScaleMaker>();
  EXPECT_TRUE(root->activeSelf());
}

// The root is 1.6875 wide and 2.25 high, which would squeeze its children. Scaling a child's x by
// 2.25 / 1.6875 brings it back to 2.25 on both axes, and a scale of its own is kept as a factor: 2
// becomes 2.6667. For this list a sprite is scaled as well and its pixel width stays at 80.
TEST_F(ScreenAdaptationTest, DontStretchXUndoesTheWidthStretchOnScaleOnly) {
  setScreen(1080, 2160);
  engine::Transform *plain = nullptr, *sprite = nullptr;
  makeRoot([&](CommonScaleMaker& m) {
    m._bStretchX = true;
    plain = child("Plain", {2, 1, 1});
    sprite = child("Sprite");
    sprite->gameObject().addComponent<ui::UISprite>()->width = 80;
    m._trDontStretchX = {plain, sprite};
  });
  EXPECT_NEAR(plain->localScale.x, 2 / 1.6875f * 2.25f, kEps);
  EXPECT_NEAR(plain->localScale.y, 1, kEps);
  EXPECT_NEAR(sprite->localScale.x, 2.25f / 1.6875f, kEps);
  EXPECT_EQ(sprite->gameObject().getComponent<ui::UISprite>()->width, 80);
}

// rX = 2 and rY = 2 on a 1280 x 1920 screen; r = 2 as well.
TEST_F(ScreenAdaptationTest, ChildListsResizeSpritesInWholePixelsAndScaleTheRest) {
  struct Case {
    const char* list;
    bool stretchX, stretchY;
    // Sizes are cut to whole pixels, not rounded: 101 / 2 = 50.5 gives 50 and 51 / 2 = 25.5 gives
    // 25.
    int spriteW, spriteH;  // from 101 x 51
    glm::vec2 scale;       // from (1, 1)
  };
  const Case cases[] = {
      {"original", true, false, 50, 51, {0.5f, 1}},
      {"original", false, true, 101, 25, {1, 0.5f}},
      {"original", false, false, 101, 51, {1, 1}},
      {"dontStretch", true, true, 101, 51, {1, 1}},  // r / rX = 1 here
      {"stretchX", false, false, 101, 51, {1, 1}},
  };
  // An original-size child is divided by the ratio only on the axes that are stretched, so with
  // both flags off it stays as it was. The other two lists work with the quotient of r and rX,
  // which is 1 on this screen.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list << " " << c.stretchX << c.stretchY);
    setScreen(1280, 1920);
    engine::Transform *sprite = nullptr, *plain = nullptr;
    makeRoot([&](CommonScaleMaker& m) {
      m._bStretchX = c.stretchX;
      m._bStretchY = c.stretchY;
      sprite = child("Sprite");
      auto* w = sprite->gameObject().addComponent<ui::UISprite>();
      w->width = 101;
      w->height = 51;
      plain = child("Plain");
      const std::string list = c.list;
      // All three lists have the same type, so the expression yields a reference to the maker's
      // own list and the assignment below reaches it. Any name other than the first two selects
      // _trStretchX.
      auto& target = list == "original"      ? m._trOriginalSize
                     : list == "dontStretch" ? m._trDontStretch
                                             : m._trStretchX;
      target = {sprite, plain};
    });
    auto* w = sprite->gameObject().getComponent<ui::UISprite>();
    EXPECT_EQ(w->width, c.spriteW);
    EXPECT_EQ(w->height, c.spriteH);
    EXPECT_NEAR(plain->localScale.x, c.scale.x, kEps);
    EXPECT_NEAR(plain->localScale.y, c.scale.y, kEps);
    EXPECT_NEAR(sprite->localScale.x, 1, kEps) << "sprites keep their scale";
  }
}

// r differs from rX and rY here: 1080 x 2160 gives r = 2.25, rX = 1.6875, rY = 2.25.
TEST_F(ScreenAdaptationTest, DontStretchPosAndStretchXUseBothRatios) {
  // The two lists are opposites. _trDontStretchPos multiplies by r / rX = 1.3333 and moves x along
  // with it, while _trStretchX multiplies by rX / r = 0.75, which under the uniform root of 2.25
  // comes to 1.6875, the screen's own width ratio.
  setScreen(1080, 2160);
  engine::Transform *pos = nullptr, *posSprite = nullptr, *wide = nullptr, *wideSprite = nullptr;
  makeRoot([&](CommonScaleMaker& m) {
    pos = child("Pos");
    pos->localPosition = {100, 40, 5};
    posSprite = child("PosSprite");
    posSprite->localPosition = {27, 0, 0};
    auto* s = posSprite->gameObject().addComponent<ui::UISprite>();
    s->width = 100;
    s->height = 100;
    wide = child("Wide");
    wideSprite = child("WideSprite");
    wideSprite->gameObject().addComponent<ui::UISprite>()->width = 100;
    // A plain child takes the factor on its scale, a sprite on its pixel width. Both have their x
    // position multiplied: 100 becomes 133.33 and 27 becomes 36.
    m._trDontStretchPos = {pos, posSprite};
    m._trStretchX = {wide, wideSprite};
  });
  EXPECT_NEAR(pos->localScale.x, 2.25f / 1.6875f, kEps);
  EXPECT_NEAR(pos->localScale.y, 1, kEps);
  EXPECT_NEAR(pos->localPosition.x, 100 / 1.6875f * 2.25f, 1e-3f);
  EXPECT_NEAR(pos->localPosition.y, 40, kEps);
  EXPECT_NEAR(pos->localPosition.z, 5, kEps);
  // 100 * 1.3333 is cut to 133 whole pixels; the height is not part of this list's work.
  EXPECT_EQ(posSprite->gameObject().getComponent<ui::UISprite>()->width, 133);  // 133.33
  EXPECT_EQ(posSprite->gameObject().getComponent<ui::UISprite>()->height, 100);
  EXPECT_NEAR(posSprite->localPosition.x, 36, 1e-3f);
  EXPECT_NEAR(posSprite->localScale.x, 1, kEps);
  EXPECT_NEAR(wide->localScale.x, 1.6875f / 2.25f, kEps);
  EXPECT_EQ(wideSprite->gameObject().getComponent<ui::UISprite>()->width, 75);
}

TEST_F(ScreenAdaptationTest, PanelPositionAndClipSizeFollowTheRatio) {
  struct Case {
    bool fixed, clipX, clipY;
    glm::vec2 position;  // from (100, 40)
    // The first two numbers are the clip area's centre and must not change; only the last two, its
    // size, are scaled.
    glm::vec4 clip;      // from (10, 20, 200, 80)
  };
  // 1080 x 2160: r = 2.25, rX = 1.6875, rY = 2.25.
  const Case cases[] = {
      {false, false, false, {225, 90}, {10, 20, 450, 180}},
      {false, true, false, {168.75f, 90}, {10, 20, 337.5f, 180}},
      {true, false, false, {100, 40}, {10, 20, 450, 180}},
  };
  // Without flags everything follows r: x goes from 100 to 225 and the clip width from 200 to 450.
  // With the x flag both use rX and become 168.75 and 337.5. A fixed panel keeps its position, but
  // its clip area still grows.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fixed << c.clipX << c.clipY);
    setScreen(1080, 2160);
    ui::UIPanel* panel = nullptr;
    makeRoot([&](CommonScaleMaker& m) {
      engine::Transform* t = child("Panel");
      t->localPosition = {100, 40, 0};
      panel = t->gameObject().addComponent<ui::UIPanel>();
      panel->clipRange = {10, 20, 200, 80};
      m._panel = panel;
      m._bPanelPostionFixed = c.fixed;
      m._bStretchClipRangeX = c.clipX;
      m._bStretchClipRangeY = c.clipY;
    });
    const glm::vec3 p = panel->transform().localPosition;
    EXPECT_NEAR(p.x, c.position.x, 1e-3f);
    EXPECT_NEAR(p.y, c.position.y, 1e-3f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(panel->clipRange[i], c.clip[i], 1e-3f) << i;
  }
}

// The search for labels has to go down through all levels and include inactive objects. A label
// skipped while hidden would appear squeezed as soon as it is switched on.
TEST_F(ScreenAdaptationTest, LabelsBelowTheRootUndoTheStretchEvenWhenInactive) {
  setScreen(1080, 2160);
  ui::UILabel *shown = nullptr, *hidden = nullptr;
  CommonScaleMaker* m = makeRoot([&](CommonScaleMaker& m) {
    m._bStretchX = true;
    m._bIgnoreLabelStretchX = true;
    engine::Transform* group = child("Group");
    shown = group->gameObject().addComponent<ui::UILabel>();
    engine::GameObject* off = world.createObject("Off", group);
    hidden = off->addComponent<ui::UILabel>();
    off->setActive(false);
  });
  for (ui::UILabel* label : {shown, hidden}) {
    EXPECT_NEAR(label->transform().localScale.x, 2.25f / 1.6875f, kEps);
    EXPECT_NEAR(label->transform().localScale.y, 1, kEps);
  }
  // The test sets only _bIgnoreLabelStretchX; the maker has to switch this flag on by itself.
  EXPECT_TRUE(m->_bIgnoreLabelStretch);
}

TEST_F(ScreenAdaptationTest, CameraSizeFitsTheScreen) {
  struct Case {
    int width, height;
    float size;  // from 5
  };
  const Case cases[] = {
      {960, 640, 5},
      {2400, 1080, 5 / 1.6875f},  // flatter than the design: height rules
      {1920, 1440, 5 / 2.0f},     // squarer: width rules
      {1920, 1280, 5 / 2.0f},     // same shape, other size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    setScreen(c.width, c.height);
    engine::GameObject* o = world.createObject("Camera");
    auto* cam = o->addComponent<engine::Camera>();
    // Must be set before the maker is added: adding it finds the camera on the same object and
    // changes the size at once, with no call to apply().
    cam->orthographicSize = 5;
    auto* maker = o->addComponent<frame::CommonCameraSizeMaker>();
    EXPECT_EQ(maker->_cam.get(), cam);
    EXPECT_NEAR(cam->orthographicSize, c.size, kEps);
    maker->apply();
    EXPECT_NEAR(cam->orthographicSize, c.size, kEps) << "applying again does not compound";
  }
}

// The factor is the safe width less the inset on both sides, divided by the safe width: (724 - 2 *
// 44) / 724 = 0.8785. With no inset it is 1, and neither the scale nor the position changes.
TEST_F(ScreenAdaptationTest, SafeAreaScalesTheAnchorAtOnceAndMovesOneFrameLater) {
  struct Case {
    int safeX, safeWidth;
    float f;
  };
  const Case cases[] = {{0, 960, 1}, {44, 724, (724 - 88) / 724.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.safeX);
    fake.info.safeX = c.safeX;
    fake.info.safeWidth = c.safeWidth;
    engine::GameObject* o = world.createObject("Safe");
    engine::Transform* anchor = &world.createObject("Anchor")->transform();
    engine::Transform* moved = &world.createObject("Moved")->transform();
    moved->localPosition.y = 10;
    auto* safe = o->addComponent<frame::SafeArea>();
    // The targets are assigned after the component has been added, so apply() has to be called by
    // hand to reach them.
    safe->anchor = anchor;
    safe->pos_Y_Reposition = moved;
    safe->apply();
    safe->apply();  // a repeat must not move twice
    EXPECT_NEAR(anchor->localScale.x, c.f, kEps);
    EXPECT_NEAR(anchor->localScale.y, c.f, kEps);
    EXPECT_NEAR(anchor->localScale.z, 1, kEps);
    EXPECT_NEAR(moved->localPosition.y, 10, kEps) << "not before the next frame";
    world.step(1 / 60.0f);
    // For the second case 1 - f = 0.1215, so y goes from 10 to about 36.92. Two calls of apply()
    // must give this shift once, not twice.
    const float lowered = 10 + (1 - c.f) * 443 * 0.5f;
    EXPECT_NEAR(moved->localPosition.y, lowered, 1e-3f);
    world.step(1 / 60.0f);
    // A call in a later frame, after the move is done, must not add the shift again either.
    safe->apply();
    world.step(1 / 60.0f);
    EXPECT_NEAR(moved->localPosition.y, lowered, 1e-3f);
  }
}

TEST_F(ScreenAdaptationTest, ScoreBorderSetsItsPolicyWhenItStarts) {
  world.createObject("Init")->addComponent<frame::ScoreBorderInitialize>();
  // The policy is set when the component starts, so a step of the world is needed before it can be
  // read.
  world.step(1 / 60.0f);
  EXPECT_FALSE(frame::ScoreBorderInitialize::multiTouchEnabled());
  EXPECT_EQ(frame::ScoreBorderInitialize::targetFrameRate(), 300);
}

// The density check begins above 250: 250 fails and 251 passes. The shape is width divided by
// height and must exceed 1.5, so 960 x 640 is not wide, 1920 x 1080 is, and the same screen turned
// to 1080 x 1920 is not.
TEST_F(ScreenAdaptationTest, DeviceInfoChecksDensityAndShape) {
  struct Case {
    int width, height;
    float dpi;
    bool retina, wide;
  };
  const Case cases[] = {
      {960, 640, 250, false, false},  // exactly 3:2 is not wide
      {1920, 1080, 251, true, true},
      {1080, 1920, 96, false, false},
  };
  for (const Case& c : cases) {
    setScreen(c.width, c.height);
    // setScreen() writes only the size, so the density is set separately and carries over to the
    // next case unless it is overwritten.
    fake.info.dpi = c.dpi;
    EXPECT_EQ(frame::DeviceInfo::checkLetinaDisplay(), c.retina) << c.dpi;
    EXPECT_EQ(frame::DeviceInfo::checkWideDisplay(), c.wide) << c.width << "x" << c.height;
  }
}

}  // namespace
