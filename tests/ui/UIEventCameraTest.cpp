// Taps, drags and the back key: from pixels on screen to operations on
// components.

#include "ui/UIEventCamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace {

using engine::GameObject;

// Records the operations it receives, in order.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  std::vector<std::string> calls;
  GameObject* pressed = nullptr;
  glm::vec2 dragged{0, 0};

  void pick(GameObject* object) {
    calls.push_back("pick:" + object->name());
    pressed = object;
  }
  void onClick() { calls.push_back("onClick"); }
  void onDrag(glm::vec2 delta) {
    calls.push_back("onDrag");
    dragged += delta;
  }
  void onDragEnd() { calls.push_back("onDragEnd"); }

  static void registerOperations(engine::Operations<Recorder>& ops) {
    ops.add("pick", &Recorder::pick);
    ops.add("onClick", &Recorder::onClick);
    ops.add("onDrag", &Recorder::onDrag);
    ops.add("onDragEnd", &Recorder::onDragEnd);
  }
};

// A screen that is neither the design size nor the design aspect, drawn at
// two pixels per unit, so that a wrong origin or scale misses.
constexpr int kW = 1000;
constexpr int kH = 700;
constexpr float kScale = 2;

glm::vec2 pixel(float x, float y) {
  return {kW / 2.0f + x * kScale, kH / 2.0f - y * kScale};
}

class UIEventCameraTest : public ::testing::Test {
 protected:
  void TearDown() override { ui::UICamera::fallThrough = nullptr; }

  // A button sending `operation` to the recorder, its 40 x 40 collider at (x, y).
  GameObject* button(const std::string& name, float x, float y,
                     engine::Transform* parent = nullptr) {
    GameObject* o = world.createObject(name, parent);
    o->transform().localPosition = {x, y, 0};
    o->addComponent<ui::BoxCollider>()->size = {40, 40, 0};
    auto* b = o->addComponent<ui::UIButton>();
    b->target = recorder;
    b->operation = "pick";
    b->passPressedObject = true;
    return o;
  }

  void frame(const std::function<void()>& events) {
    input.beginFrame();
    events();
    camera.process(world, input, kScale, kW, kH);
  }
  // Down and up in separate frames, as a real click comes.
  void tap(float x, float y) {
    frame([&] { input.pointerDown(engine::Input::kMouse, pixel(x, y)); });
    frame([&] { input.pointerUp(engine::Input::kMouse, pixel(x, y)); });
  }
  std::vector<std::string> taken() { return std::exchange(recorder->calls, {}); }

  engine::World world;
  engine::Input input;
  ui::UIEventCamera camera;
  Recorder* recorder = world.createObject("Recorder")->addComponent<Recorder>();
};

using Calls = std::vector<std::string>;

TEST_F(UIEventCameraTest, ColliderBoxFollowsWorldPositionAndScale) {
  GameObject* parent = world.createObject("Parent");
  parent->transform().localPosition = {100, 50, 0};
  parent->transform().localScale = {2, 2, 1};
  GameObject* b = button("b", 0, 0, &parent->transform());
  b->getComponent<ui::BoxCollider>()->center = {5, 0, 0};
  // Centre at 100 + 5 * 2 = 110, half width 40 * 2 / 2 = 40: x in [70, 150].
  struct Case {
    float x, y;
    bool hits;
  } cases[] = {{110, 50, true}, {145, 85, true},  {155, 50, false},
               {65, 50, false}, {110, 95, false}, {0, 0, false}};
  for (const Case& c : cases) {
    tap(c.x, c.y);
    EXPECT_EQ(taken(), c.hits ? Calls{"pick:b"} : Calls{}) << c.x << "," << c.y;
  }
}

TEST_F(UIEventCameraTest, TopmostColliderWins) {
  struct Case {
    int panelA, widgetA, panelB, widgetB;
    const char* winner;
  } cases[] = {
      {0, 0, 0, 0, "pick:B"},  // a tie: the later in scene order
      {0, 5, 0, 0, "pick:A"},  // the higher widget
      {2, 0, 1, 9, "pick:A"},  // the higher panel, over any widget depth
      {0, 9, 3, 0, "pick:B"},
  };
  for (const Case& c : cases) {
    GameObject* root = world.createObject("Root");
    auto side = [&](const char* name, int panel, int widget) {
      GameObject* holder = world.createObject(std::string(name) + "Panel", &root->transform());
      holder->addComponent<ui::UIPanel>()->depth = panel;
      button(name, 0, 0, &holder->transform())->addComponent<ui::UISprite>()->depth = widget;
    };
    side("A", c.panelA, c.widgetA);
    side("B", c.panelB, c.widgetB);
    tap(0, 0);
    EXPECT_EQ(taken(), Calls{c.winner}) << c.panelA << c.widgetA << c.panelB << c.widgetB;
    root->setActive(false);
  }
}

TEST_F(UIEventCameraTest, DisabledColliderOrInactiveObjectTakesNoTap) {
  button("under", 0, 0);
  GameObject* over = button("over", 0, 0);
  over->getComponent<ui::BoxCollider>()->setEnabled(false);
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{"pick:under"});

  over->getComponent<ui::BoxCollider>()->setEnabled(true);
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{"pick:over"});

  over->setActive(false);
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{"pick:under"});
}

TEST_F(UIEventCameraTest, OnlyTheHighestInputCameraTakesTaps) {
  constexpr int kPopupLayer = 5;
  auto makeCamera = [&](const char* name, float depth, unsigned mask) {
    GameObject* o = world.createObject(name);
    auto* c = o->addComponent<engine::Camera>();
    c->depth = depth;
    c->cullingMask = mask;
    c->orthographicSize = kH / (2 * kScale);  // kScale pixels per unit
    o->addComponent<ui::UICameraInput>();
    return c;
  };
  makeCamera("Table", 0, engine::Layers::mask(0));
  engine::Camera* popupCamera = makeCamera("Popup", 1, engine::Layers::mask(kPopupLayer));
  // A camera that draws everything but takes no input changes nothing.
  world.createObject("Overlay")->addComponent<engine::Camera>()->depth = 5;

  button("table", 0, 0);
  button("popup", 100, 0)->setLayer(kPopupLayer);

  tap(100, 0);
  EXPECT_EQ(taken(), Calls{"pick:popup"});
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{}) << "the table beneath the popup stays silent";

  popupCamera->setEnabled(false);
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{"pick:table"});
  tap(100, 0);
  EXPECT_EQ(taken(), Calls{}) << "the table's camera does not draw the popup's layer";
}

// A half of the screen drawn by a camera of its own takes taps on the shared
// layer too, but not on what no enabled camera draws.
TEST_F(UIEventCameraTest, AnEventMaskTakesTapsOnSharedLayersThatAreDrawn) {
  constexpr int kShared = 3;
  constexpr int kHalf = 6;
  constexpr int kOtherHalf = 7;
  auto makeCamera = [&](const char* name, float depth, int layer) {
    auto* c = world.createObject(name)->addComponent<engine::Camera>();
    c->depth = depth;
    c->cullingMask = engine::Layers::mask(layer);
    c->orthographicSize = kH / (2 * kScale);
    return c;
  };
  engine::Camera* shared = makeCamera("Paper", 0, kShared);
  engine::Camera* half = makeCamera("Half", 1, kHalf);
  makeCamera("Other", 2, kOtherHalf)->setEnabled(false);
  half->gameObject().addComponent<ui::UICameraInput>()->eventMask =
      engine::Layers::mask(kShared) | engine::Layers::mask(kHalf);
  button("menu", 0, 0)->setLayer(kShared);
  button("key", 100, 0)->setLayer(kHalf);
  button("viewer", -100, 0)->setLayer(kOtherHalf);

  tap(0, 0);
  tap(100, 0);
  tap(-100, 0);
  EXPECT_EQ(taken(), (Calls{"pick:menu", "pick:key"}));
  shared->setEnabled(false);
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{}) << "the shared layer is not drawn now";
}

// A popup far along x is seen through its own camera: the screen's centre is
// the camera's position, the scale its size.
TEST_F(UIEventCameraTest, TapsLandAroundTheInputCamerasPosition) {
  GameObject* popup = world.createObject("Popup");
  popup->transform().localPosition = {300, 0, 0};
  auto* c = world.createObject("Camera", &popup->transform())->addComponent<engine::Camera>();
  c->orthographicSize = kH / (2 * kScale);
  c->gameObject().addComponent<ui::UICameraInput>();
  button("ok", 10, -20, &popup->transform());
  button("table", 10, -20);
  tap(10, -20);
  EXPECT_EQ(taken(), Calls{"pick:ok"});
}

// A widget scrolled out of its panel's window is not there to be touched.
TEST_F(UIEventCameraTest, ClippingPanelsHideTheirCollidersOutsideTheWindow) {
  GameObject* panelObject = world.createObject("Panel");
  auto* panel = panelObject->addComponent<ui::UIPanel>();
  panel->clipRange = {0, 0, 100, 100};
  button("inside", 0, 0, &panelObject->transform());
  button("outside", 120, 0, &panelObject->transform());
  tap(0, 0);
  tap(120, 0);
  EXPECT_EQ(taken(), Calls{"pick:inside"});
  panel->clipOffset = {120, 0};  // scrolled: the window moved onto the second one
  tap(120, 0);
  EXPECT_EQ(taken(), Calls{"pick:outside"});
}

TEST_F(UIEventCameraTest, TapOnNothingReachesFallThrough) {
  button("b", 0, 0);
  ui::UICamera::fallThrough = &recorder->gameObject();
  tap(200, 200);
  EXPECT_EQ(taken(), Calls{"onClick"});

  // Pressed on the button, released off it (or the reverse): nobody's tap.
  frame([&] { input.pointerDown(0, pixel(0, 0)); });
  frame([&] { input.pointerUp(0, pixel(3, 0)); });  // within the slop, still on it
  EXPECT_EQ(taken(), Calls{"pick:b"});
  frame([&] {
    input.pointerDown(0, pixel(18, 0));
    input.pointerUp(0, pixel(22, 0));  // 8 pixels on, now off the button
  });
  EXPECT_EQ(taken(), Calls{});
}

TEST_F(UIEventCameraTest, ButtonSendsItsOperationWithOrWithoutThePressedObject) {
  GameObject* b = button("b", 0, 0);
  auto* uiButton = b->getComponent<ui::UIButton>();
  tap(0, 0);
  EXPECT_EQ(recorder->pressed, b);
  EXPECT_EQ(taken(), Calls{"pick:b"});

  uiButton->operation = "onClick";
  uiButton->passPressedObject = false;
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{"onClick"});

  uiButton->isEnabled = false;
  tap(0, 0);
  EXPECT_EQ(taken(), Calls{});
}

TEST_F(UIEventCameraTest, ButtonWarnsWhenTheTargetLacksTheOperation) {
  std::vector<std::string> warnings;
  auto previous = engine::Log::setSink([&](engine::LogLevel level, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  auto* uiButton = button("b", 0, 0)->getComponent<ui::UIButton>();
  uiButton->operation = "missing";
  EXPECT_FALSE(uiButton->click());
  engine::Log::setSink(previous);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("missing"), std::string::npos);
}

TEST_F(UIEventCameraTest, PressMoveReleaseBeyondTheSlopIsADrag) {
  GameObject* b = button("b", 0, 0);
  b->addComponent<Recorder>();  // the dragged object's own components get the drag
  auto* onObject = b->getComponent<Recorder>();
  frame([&] { input.pointerDown(0, pixel(0, 0)); });
  frame([&] { input.pointerMove(0, pixel(4, 0)); });  // still a tap so far
  EXPECT_EQ(onObject->calls, Calls{});
  frame([&] { input.pointerMove(0, pixel(15, 10)); });
  EXPECT_EQ(onObject->calls, Calls{"onDrag"}) << "the drag follows the pointer, not the release";
  frame([&] { input.pointerUp(0, pixel(15, 10)); });
  EXPECT_EQ(onObject->calls, (Calls{"onDrag", "onDragEnd"}));
  EXPECT_EQ(onObject->dragged, glm::vec2(15, 10)) << "in design units, y up";
  EXPECT_EQ(taken(), Calls{}) << "a drag is no tap";

  // A release far away with no move before it is still a drag.
  onObject->calls.clear();
  onObject->dragged = {};
  frame([&] {
    input.pointerDown(0, pixel(0, 0));
    input.pointerUp(0, pixel(-8, 0));
  });
  EXPECT_EQ(onObject->calls, (Calls{"onDrag", "onDragEnd"}));
  EXPECT_EQ(onObject->dragged, glm::vec2(-8, 0));
  EXPECT_EQ(taken(), Calls{});
}

TEST_F(UIEventCameraTest, FingersArePressedIndependently) {
  button("a", -100, 0);
  button("b", 100, 0);
  frame([&] {
    input.pointerDown(7, pixel(-100, 0));
    input.pointerDown(9, pixel(100, 0));
  });
  frame([&] {
    input.pointerUp(9, pixel(100, 0));
    input.pointerUp(7, pixel(-100, 0));
  });
  EXPECT_EQ(taken(), (Calls{"pick:b", "pick:a"}));
}

TEST(InputTest, BackAndTextLastOneFrame) {
  engine::Input input;
  EXPECT_EQ(engine::Input::currentOrNull(), &input);
  input.beginFrame();
  input.pressBack();
  input.addText("猫");
  input.addText("a");
  input.pointerDown(0, {1, 2});
  EXPECT_TRUE(input.backPressed());
  EXPECT_EQ(input.text(), "猫a");
  input.beginFrame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_EQ(input.text(), "");
  EXPECT_TRUE(input.pointerEvents().empty());
}

}  // namespace
