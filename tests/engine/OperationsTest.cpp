/*
 * Checks that component methods can be called by a string name once the class has registered them
 * in its static registerOperations. invoke works on one component and returns whether the call was
 * made, converting a number to the parameter's type if needed; sendMessage offers the name to the
 * components of an object.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"

using engine::GameObject;
using engine::World;

namespace {
struct Panel : engine::ComponentOf<Panel> {
  std::vector<std::string> calls;
  void close() { calls.push_back("close"); }
  static void registerOperations(engine::Operations<Panel>& ops) {
    ops.add("close", &Panel::close);
  }
};
// Naming Panel as the base brings in calls and close, and lets Panel's registered operations be
// found here without registering them again.
struct Controller : engine::ComponentOf<Controller, Panel> {
  GameObject* pressed = nullptr;
  int count = 0;
  std::string text;
  void addBanker() { calls.push_back("addBanker"); }
  void clickButton(GameObject* button) { pressed = button; }
  void setCount(int n) { count = n; }
  void setText(std::string t) { text = std::move(t); }
  static void registerOperations(engine::Operations<Controller>& ops) {
    ops.add("addBanker", &Controller::addBanker);
    ops.add("clickButton", &Controller::clickButton);
    ops.add("setCount", &Controller::setCount);
    ops.add("setText", &Controller::setText);
  }
};
}  // namespace

TEST(Operations, CalledByNameWithOrWithoutTheArgument) {
  World world;
  GameObject* obj = world.createObject("Controller");
  auto* c = obj->addComponent<Controller>();
  GameObject* button = world.createObject("BankerButton");

  EXPECT_TRUE(c->invoke("addBanker"));
  EXPECT_TRUE(c->invoke("clickButton", button));
  EXPECT_EQ(c->pressed, button);
  // The float 3.0 arrives at the int parameter as 3.
  EXPECT_TRUE(c->invoke("setCount", 3.0f)) << "numbers convert";
  EXPECT_EQ(c->count, 3);
  EXPECT_TRUE(c->invoke("setText", "hello"));
  EXPECT_EQ(c->text, "hello");
  EXPECT_TRUE(c->invoke("close")) << "operations of the base class are found";
  EXPECT_EQ(c->calls, (std::vector<std::string>{"addBanker", "close"}));

  EXPECT_FALSE(c->invoke("nothing"));
  EXPECT_FALSE(c->invoke("setCount", "three")) << "an argument of the wrong kind is refused";
  // A refused call leaves the component as it was, with the 3 from the earlier call.
  EXPECT_EQ(c->count, 3);
}

TEST(Operations, SendMessageReachesEveryComponentThatHasTheOperation) {
  World world;
  GameObject* obj = world.createObject("Obj");
  auto* a = obj->addComponent<Panel>();
  auto* b = obj->addComponent<Controller>();
  // Panel answers directly and Controller through its base, so each list grows by one.
  EXPECT_TRUE(obj->sendMessage("close"));
  EXPECT_EQ(a->calls.size(), 1u);
  EXPECT_EQ(b->calls.size(), 1u);
  EXPECT_FALSE(obj->sendMessage("missing"));
}
