/*
 * Fixes the rules for looking up objects in a World and for moving them between parents. Searches
 * through the world see only active objects, while findChild also reaches inactive ones. The last
 * test shows that setParent rewrites the local position so that the world position stays, and that
 * activity follows the new parent.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::GameObject;
using engine::World;

TEST(Find, ByNameAndPathSeesActiveObjectsOnly) {
  World world;
  GameObject* root = world.createObject("2D Marking Card");
  GameObject* panel = world.createObject("Panel", &root->transform());
  GameObject* label = world.createObject("Count", &panel->transform());
  GameObject* hidden = world.createObject("Hidden", &root->transform());
  hidden->setActive(false);

  struct Case {
    const char* query;
    GameObject* expected;
  };
  // A bare name matches at any depth. A path may begin below the root, as Panel/Count does, but a
  // leading slash ties it to a root, so /Panel finds nothing.
  for (const Case& c : {Case{"2D Marking Card", root}, Case{"Count", label},
                        Case{"Panel/Count", label}, Case{"2D Marking Card/Panel/Count", label},
                        Case{"/2D Marking Card/Panel", panel}, Case{"/Panel", nullptr},
                        Case{"Root/Count", nullptr}, Case{"Hidden", nullptr}, Case{"", nullptr}}) {
    EXPECT_EQ(world.find(c.query), c.expected) << c.query;
  }
  EXPECT_EQ(root->findChild("Hidden"), hidden) << "a child path finds inactive children too";
  EXPECT_EQ(root->findChild("Panel/Count"), label);
  EXPECT_EQ(root->findChild("Panel/Nope"), nullptr);
}

TEST(Find, ByTagAndByComponentType) {
  World world;
  GameObject* a = world.createObject("A");
  GameObject* b = world.createObject("B");
  a->setTag("Chip");
  b->setTag("Chip");
  b->addComponent<Recorder>();
  // Both objects carry the tag; the one created first is returned.
  EXPECT_EQ(world.findWithTag("Chip"), a);
  EXPECT_EQ(world.findAllWithTag("Chip").size(), 2u);
  EXPECT_EQ(world.findObjectOfType<Recorder>(), b->getComponent<Recorder>());
  b->setActive(false);
  EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(world.findAllWithTag("Chip").size(), 1u);
}

TEST(Find, ReparentingKeepsTheWorldPlaceAndUpdatesActivity) {
  World world;
  GameObject* a = world.createObject("A");
  a->transform().localPosition = {10, 0, 0};
  a->transform().localScale = {2, 2, 2};
  GameObject* b = world.createObject("B");
  b->transform().localPosition = {14, 4, 0};
  // Seen from a parent at (10, 0, 0) with scale 2, the world position (14, 4, 0) becomes ((14 -
  // 10) / 2, 4 / 2, 0) = (2, 2, 0).
  b->transform().setParent(&a->transform());
  EXPECT_NEAR(b->transform().localPosition.x, 2.0f, 1e-5f);
  EXPECT_NEAR(b->transform().localPosition.y, 2.0f, 1e-5f);
  EXPECT_NEAR(b->transform().position().x, 14.0f, 1e-5f);
  a->setActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  // b was inactive only through its parent, so detaching it is enough to make it active again.
  b->transform().setParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(a->transform().childCount(), 0);
}
