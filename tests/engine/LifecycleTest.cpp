#include <gtest/gtest.h>

#include "Recorder.h"

using engine::GameObject;
using engine::World;
using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* obj = world.createObject("A");
  obj->addComponent<Recorder>(&j);
  EXPECT_EQ(j, (Journal{"created", "enabled"}));  // at once, when added

  world.step(0.016f);
  world.step(0.016f);
  world.pause(true);
  world.pause(false);
  engine::Ref<GameObject> ref = obj;
  world.destroy(obj);
  world.destroy(obj);  // twice: still one set of hooks
  EXPECT_TRUE(ref) << "destruction is deferred to the end of the frame";
  EXPECT_TRUE(obj->isDestroyed());
  EXPECT_EQ(world.find("A"), nullptr) << "searches skip what is being destroyed";
  EXPECT_EQ(j.back(), "resume");
  world.step(0.016f);
  EXPECT_FALSE(ref);
  world.quit();
  EXPECT_EQ(j, (Journal{"created", "enabled", "started", "frame", "frame", "pause", "resume",
                        "frame", "disabled", "destroyed"}));
  EXPECT_EQ(world.find("A"), nullptr);
}

TEST(Lifecycle, DestroyedInsideAFrameStillFinishesThatFrame) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* a = world.createObject("A");
  auto* ra = a->addComponent<Recorder>(&j, "a");
  GameObject* b = world.createObject("B");
  b->addComponent<Recorder>(&j, "b");
  world.step(0.016f);
  j.clear();
  // Destroy B from A's frame hook: B still gets its frame hook this frame.
  struct Killer : engine::ComponentOf<Killer> {
    GameObject* victim = nullptr;
    void onFrame() override { world().destroy(victim); }
  };
  a->addComponent<Killer>()->victim = b;
  world.step(0.016f);  // Killer starts this frame, so it kills on this frame's frame pass
  EXPECT_EQ(j, (Journal{"a:frame", "b:frame", "b:disabled", "b:destroyed"}));
  EXPECT_EQ(ra->frames, 2);
}

TEST(Lifecycle, ActivationDrivesEnableAndDisable) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* parent = world.createObject("P");
  GameObject* child = world.createObject("C", &parent->transform());
  auto* rec = child->addComponent<Recorder>(&j);
  world.step(0.016f);
  j.clear();

  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  world.step(0.016f);  // no frame hook while inactive
  parent->setActive(true);
  rec->setEnabled(false);
  world.step(0.016f);
  rec->setEnabled(true);
  world.step(0.016f);
  EXPECT_EQ(j, (Journal{"disabled", "enabled", "disabled", "enabled", "frame"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectStartsWhenFirstActivated) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* obj = world.createObject("Hidden");
  obj->setActive(false);
  obj->addComponent<Recorder>(&j);
  world.step(0.016f);
  EXPECT_EQ(j, (Journal{"created"}));
  obj->setActive(true);
  world.step(0.016f);
  EXPECT_EQ(j, (Journal{"created", "enabled", "started", "frame"}));
}

TEST(Lifecycle, TemplatesRunNoHooksAndAreNeverFound) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* tpl = world.createTemplate("Mark");
  tpl->addComponent<Recorder>(&j);
  world.createObject("Child", &tpl->transform());
  world.step(0.016f);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(world.find("Mark"), nullptr);
  EXPECT_EQ(world.find("Mark/Child"), nullptr);
  EXPECT_EQ(world.findObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(tpl->findChild("Child"), nullptr);
}

TEST(Lifecycle, DestroyingAComponentAloneKeepsItsObject) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* obj = world.createObject("A");
  auto* rec = obj->addComponent<Recorder>(&j);
  world.destroy(rec);
  EXPECT_EQ(obj->getComponent<Recorder>(), nullptr)
      << "a component being destroyed is no longer returned";
  world.step(0.016f);
  EXPECT_EQ(j, (Journal{"created", "enabled", "started", "frame", "disabled", "destroyed"}));
  EXPECT_EQ(world.find("A"), obj);
}

TEST(Lifecycle, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
  Journal j;  // outlives the world, whose teardown still runs hooks
  World world;
  GameObject* kept = world.createObject("Kept");
  GameObject* keptChild = world.createObject("KeptChild", &kept->transform());
  keptChild->addComponent<Recorder>(&j, "kept");
  world.keepAcrossLoads(*keptChild);  // marks its root
  world.createObject("Gone")->addComponent<Recorder>(&j, "gone");
  world.loadScene([](World& w) { w.createObject("New"); });
  EXPECT_NE(world.find("Kept/KeptChild"), nullptr);
  EXPECT_EQ(world.find("Gone"), nullptr);
  EXPECT_NE(world.find("New"), nullptr);
  EXPECT_EQ(j, (Journal{"kept:created", "kept:enabled", "gone:created", "gone:enabled",
                        "gone:disabled", "gone:destroyed"}));
}

TEST(Lifecycle, SceneLoadRequestedInAFrameHappensAtItsEnd) {
  World world;
  struct Loader : engine::ComponentOf<Loader> {
    void onFrame() override {
      world().loadScene([](World& w) { w.createObject("Next"); });
      stillHere = world().find("Loader") != nullptr;
    }
    bool stillHere = false;
  };
  world.createObject("Loader")->addComponent<Loader>();
  world.step(0.016f);
  EXPECT_EQ(world.find("Loader"), nullptr);
  EXPECT_NE(world.find("Next"), nullptr);
}

namespace {
// Frame hooks overridden in every way a class can: publicly, privately, in a
// class between, and not at all; each writes its name and hook.
class Ticker : public engine::ComponentOf<Ticker> {
 public:
  explicit Ticker(Journal* j = nullptr, std::string id = "") : j(j), id(std::move(id)) {}
  Journal* j;
  std::string id;
  void onLateFrame() override { j->push_back(id + ":late"); }

 protected:
  void onFrame() override { j->push_back(id + ":frame"); }
};
class PrivateTicker : public engine::ComponentOf<PrivateTicker> {
 public:
  explicit PrivateTicker(Journal* j = nullptr) : j(j) {}
  Journal* j;

 private:
  void onFixedStep() override { j->push_back("private:fixed"); }
};
class InheritedTicker : public engine::ComponentOf<InheritedTicker, Ticker> {
 public:
  using ComponentOf::ComponentOf;
};
class Quiet : public engine::ComponentOf<Quiet> {};
}  // namespace

TEST(Lifecycle, EveryOverriddenFrameHookRunsInOrderOfCreation) {
  Journal j;
  World world;
  GameObject* o = world.createObject("A");
  o->addComponent<Quiet>();
  o->addComponent<Ticker>(&j, "own");
  o->addComponent<PrivateTicker>(&j);
  o->addComponent<Quiet>();
  o->addComponent<InheritedTicker>(&j, "inherited");
  world.step(0.02f);
  EXPECT_EQ(
      j, (Journal{"private:fixed", "own:frame", "inherited:frame", "own:late", "inherited:late"}));
  // Destroying one redoes the lists; the others keep their hooks and order.
  world.destroy(o->getComponents<Quiet>().front());
  world.step(0.02f);
  j.clear();
  GameObject* copy = world.instantiate(*o);
  world.step(0.02f);
  EXPECT_EQ(
      j, (Journal{"private:fixed", "private:fixed", "own:frame", "inherited:frame", "own:frame",
                  "inherited:frame", "own:late", "inherited:late", "own:late", "inherited:late"}))
      << "the copy's hooks follow the original's";
  EXPECT_NE(copy, nullptr);
}
