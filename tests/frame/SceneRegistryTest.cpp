// The scene registry: scenes by name for the loading manager, and by start
// name for a run's first scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/World.h"
#include "frame/Loading/SceneRegistry.h"

namespace {

using frame::SceneRegistry;

class SceneRegistryTest : public testing::Test {
 protected:
  ~SceneRegistryTest() override {
    for (const char* name : {"T1_First", "T2_Second", "T3_Plain"}) SceneRegistry::remove(name);
  }
  // A builder that leaves its name in the world.
  static SceneRegistry::Builder named(const std::string& name) {
    return [name](engine::World& world) { world.createObject(name); };
  }
  // The name the builder leaves; "" for none.
  std::string built(const SceneRegistry::Builder* build) {
    if (!build) return "";
    engine::World world;
    (*build)(world);
    return world.find("first") ? "first" : world.find("again") ? "again" : "other";
  }
};

TEST_F(SceneRegistryTest, AStartNameFindsTheSceneAndItsWayToBuildItAgain) {
  SceneRegistry::add("T1_First", {named("first"), named("again"), "first-start"});
  SceneRegistry::add("T2_Second", {named("other"), {}, "second-start"});
  SceneRegistry::add("T3_Plain", named("other"));
  EXPECT_EQ(built(SceneRegistry::findStart("first-start")), "first");
  EXPECT_EQ(built(SceneRegistry::findStart("first-start", /*again*/ true)), "again");
  EXPECT_EQ(built(SceneRegistry::findStart("second-start", true)), "other") << "built as at first";
  EXPECT_EQ(built(SceneRegistry::find("T1_First")), "first");
  for (const char* name : {"T1_First", "T3_Plain", "", "First-start"})
    EXPECT_EQ(SceneRegistry::findStart(name), nullptr) << name;
}

TEST_F(SceneRegistryTest, StartNamesComeInTheOrderTheirScenesWereFirstAdded) {
  SceneRegistry::add("T2_Second", {named("other"), {}, "b"});
  SceneRegistry::add("T1_First", {named("first"), {}, "a"});
  SceneRegistry::add("T2_Second", {named("other"), {}, "b"});  // replaced, not moved
  const std::vector<std::string> names = SceneRegistry::startNames();
  const auto a = std::find(names.begin(), names.end(), "a");
  const auto b = std::find(names.begin(), names.end(), "b");
  ASSERT_NE(a, names.end());
  ASSERT_NE(b, names.end());
  EXPECT_LT(b, a);
}

}  // namespace
