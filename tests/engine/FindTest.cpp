/*
 * Checks how a World looks up objects and components: by name or path, by tag, by component type,
 * and in walk order. Each test builds its own World, changes it by activation, reparenting,
 * copying, renaming or destruction, and asks again. Lookups with a quicker route are held against
 * a slower or hand-written answer: the type index against the full search, and walksBefore against
 * a list in the expected order. Destruction is checked both right after destroy() and after the
 * step() that completes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  // A path may start at any depth, so "Panel/Count" matches below the root; a leading slash ties
  // it to a root, so "/Panel" finds nothing because Panel is a child.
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
  EXPECT_EQ(world.findWithTag("Chip"), a);
  EXPECT_EQ(world.findAllWithTag("Chip").size(), 2u);
  EXPECT_EQ(world.findObjectOfType<Recorder>(), b->getComponent<Recorder>());
  b->setActive(false);
  // Deactivating B hides its component from the type search and B itself from the tag search,
  // which leaves only A.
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
  // The local position is worked out anew so the world position stays: x is (14 - 10) / 2 = 2 and
  // y is (4 - 0) / 2 = 2, from A's position and scale.
  b->transform().setParent(&a->transform());
  EXPECT_NEAR(b->transform().localPosition.x, 2.0f, 1e-5f);
  EXPECT_NEAR(b->transform().localPosition.y, 2.0f, 1e-5f);
  EXPECT_NEAR(b->transform().position().x, 14.0f, 1e-5f);
  a->setActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  // B was inactive only through A, so leaving A makes it active again without a setActive call on
  // B.
  b->transform().setParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_EQ(a->transform().childCount(), 0);
}

namespace {
template <class T>
std::vector<T*> sorted(std::vector<T*> v) {
  // Sorting by address makes the comparison ignore the order of the results, while a missing or
  // doubled entry still shows.
  std::sort(v.begin(), v.end());
  return v;
}
}  // namespace

// The index agrees with the full search through every way an object or a
// component comes and goes.
TEST(Find, TheTypeIndexFollowsObjectsAsTheyComeAndGo) {
  World world;
  GameObject* a = world.createObject("A");
  a->addComponent<Recorder>();
  auto same = [&](const char* when) {
    EXPECT_EQ(sorted(world.indexedObjectsOfType<Recorder>()),
              sorted(world.findObjectsOfType<Recorder>()))
        << when;
  };
  // This first query builds the index; the later calls check that it keeps up with changes made
  // after that.
  same("built on first use");
  GameObject* b = world.createObject("B", &a->transform());
  b->addComponent<Recorder>();
  same("added");
  a->setActive(false);
  same("parent deactivated");
  // Agreement alone would not show that both are right, so the expected result is checked too: A
  // is inactive and takes B with it.
  EXPECT_TRUE(world.indexedObjectsOfType<Recorder>().empty());
  a->setActive(true);
  same("reactivated");
  GameObject* tpl = world.createTemplate("T");
  tpl->addComponent<Recorder>();
  // B takes its Recorder out of the results by moving under a template, and becomes part of what
  // instantiate copies below.
  b->transform().setParent(&tpl->transform());
  same("moved under a template");
  GameObject* copy = world.instantiate(*tpl);
  same("a template copied");
  EXPECT_EQ(world.indexedObjectsOfType<Recorder>().size(), 3u) << "A, the copy and its child";
  copy->findChild("B")->getComponent<Recorder>()->setEnabled(false);
  same("a disabled component is still found, as by the full search");
  EXPECT_EQ(world.indexedObjectsOfType<Recorder>().size(), 3u);
  world.destroy(copy);
  same("destroyed, before the frame ends");
  world.step(0.016f);
  same("destroyed, after the frame");
  // With the copy gone and B under the template, A's Recorder is the last one to be found, so the
  // index must end up empty.
  world.destroy(a->getComponent<Recorder>());
  world.step(0.016f);
  same("a component destroyed alone");
  EXPECT_TRUE(world.indexedObjectsOfType<Recorder>().empty());
}

TEST(Find, ByNameFollowsRenamesCopiesAndDestruction) {
  World world;
  GameObject* first = world.createObject("Button");
  GameObject* second = world.createObject("Button");
  EXPECT_EQ(world.find("Button"), first) << "of two of one name, the one made first";
  // The rename must move the object between names: "Button" passes on to the second object, and
  // "Key" finds the first.
  first->setName("Key");
  EXPECT_EQ(world.find("Button"), second);
  EXPECT_EQ(world.find("Key"), first);
  GameObject* tpl = world.createTemplate("Row");
  world.createObject("Cell", &tpl->transform());
  GameObject* copy = world.instantiate(*tpl);
  EXPECT_EQ(world.find("Row(Clone)"), copy);
  EXPECT_EQ(world.find("Row"), nullptr) << "the template is never found";
  EXPECT_EQ(world.find("Row(Clone)/Cell"), copy->findChild("Cell"));
  // Unlike find(), objectsNamed() includes objects under templates, so the template's Cell still
  // counts after the copy is destroyed.
  EXPECT_EQ(world.objectsNamed("Cell").size(), 2u) << "the template's and the copy's";
  world.destroy(copy);
  EXPECT_EQ(world.find("Row(Clone)"), nullptr);
  world.step(0.016f);
  EXPECT_EQ(world.objectsNamed("Cell").size(), 1u);
  EXPECT_TRUE(world.objectsNamed("Row(Clone)").empty());
}

TEST(Find, TheWalkOrderIsRootsInOrderThenDepthFirst) {
  World world;
  GameObject* r1 = world.createObject("R1");
  GameObject* r2 = world.createObject("R2");
  GameObject* a = world.createObject("A", &r1->transform());
  GameObject* aa = world.createObject("AA", &a->transform());
  GameObject* b = world.createObject("B", &r1->transform());
  GameObject* c = world.createObject("C", &r2->transform());
  // Made after C, but a child of R1 and moved before A.
  GameObject* z = world.createObject("Z", &r1->transform());
  z->transform().setSiblingIndex(0);
  // All 49 ordered pairs are tried, so an object paired with itself must give false, and each pair
  // of different objects must hold in one direction only.
  const std::vector<GameObject*> walk{r1, z, a, aa, b, r2, c};
  for (std::size_t i = 0; i < walk.size(); ++i)
    for (std::size_t j = 0; j < walk.size(); ++j)
      EXPECT_EQ(world.walksBefore(*walk[i], *walk[j]), i < j)
          << walk[i]->name() << " before " << walk[j]->name();
}
