/*
 * Exercises the ways a component class gets its one instance: made on demand, registered when
 * added to an object, or found in the scene. The init counter tells the paths apart, since an
 * instance that is merely found is not initialised. A last test covers the helper that fires an
 * optional callback.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "frame/ComponentSingleton.h"
#include "frame/EventHelper.h"

using engine::World;

namespace {
struct Manager : frame::ComponentSingleton<Manager> {
  int inits = 0;
  void init() override { ++inits; }
};
}  // namespace

TEST(ComponentSingleton, CreatesAnObjectNamedAfterTheClassOnFirstUse) {
  World world;
  Manager* m = Manager::instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name(), "Manager");
  EXPECT_EQ(m->inits, 1) << "init ran before instance returned";
  EXPECT_EQ(Manager::instance(), m);
}

TEST(ComponentSingleton, TheFirstOfTwoIsReturnedEverAfter) {
  World world;
  auto* first = world.createObject("One")->addComponent<Manager>();
  auto* second = world.createObject("Two")->addComponent<Manager>();
  EXPECT_EQ(Manager::instance(), first);
  EXPECT_EQ(first->inits, 1);
  // The second component finds the place taken, so its creation hook leaves it uninitialised.
  EXPECT_EQ(second->inits, 0);
}

TEST(ComponentSingleton, FoundInTheSceneItIsRegisteredWithoutInit) {
  World world;
  // Made while another instance was registered, so its creation hook did nothing.
  Manager* old = Manager::instance();
  auto* later = world.createObject("Later")->addComponent<Manager>();
  // Destroying the registered instance and stepping once leaves the other as the one to be found.
  world.destroy(&old->gameObject());
  world.step(0.016f);
  EXPECT_EQ(Manager::instance(), later);
  EXPECT_EQ(later->inits, 0);
}

TEST(ComponentSingleton, ReadDuringTeardownAfterQuitMakesANewInstance) {
  World world;
  Manager* m = Manager::instance();
  world.quit();
  world.destroy(&m->gameObject());  // the scene is being taken down
  Manager* fresh = Manager::instance();
  EXPECT_NE(fresh, m);
  EXPECT_EQ(fresh->inits, 1);
  EXPECT_EQ(fresh->gameObject().name(), "Manager");
}

TEST(EventHelper, FiresOnlyWhenSet) {
  int calls = 0;
  // An empty callback is accepted and does nothing.
  frame::EventHelper::fire({});
  frame::EventHelper::fire([&] { ++calls; });
  EXPECT_EQ(calls, 1);
}
