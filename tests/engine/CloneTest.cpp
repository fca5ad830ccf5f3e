/*
 * Builds a template with two children and a component full of references, instantiates it and
 * compares the copy with the original. References that point inside the tree must lead into the
 * copy, while one that points outside keeps its target. The other tests read the hooks of two
 * copies from a shared journal, and show that a Ref reads as null once its object is gone.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {
struct Label : engine::ComponentOf<Label> {
  std::string text;
};
// Holds one field for each kind of reference a copy has to handle: object, component, list,
// outside target and the component itself.
struct MarkSetting : engine::ComponentOf<MarkSetting> {
  Ref<GameObject> pairDot;
  Ref<Label> label;
  Ref<GameObject> outside;
  std::vector<Ref<Label>> labels;
  Ref<MarkSetting> self;
};
}  // namespace

TEST(Clone, CopiesTheTreeAndPointsInternalReferencesIntoTheCopy) {
  World world;
  GameObject* elsewhere = world.createObject("Elsewhere");
  GameObject* tpl = world.createTemplate("Mark");
  GameObject* dot = world.createObject("PPair", &tpl->transform());
  GameObject* text = world.createObject("WinningNumber", &tpl->transform());
  dot->transform().localPosition = {3, 4, 0};
  // Position and activity are set away from their defaults, so freshly made children would not
  // pass for copies.
  dot->setActive(false);
  auto* label = text->addComponent<Label>();
  label->text = "7";
  auto* setting = tpl->addComponent<MarkSetting>();
  setting->pairDot = dot;
  setting->label = label;
  setting->outside = elsewhere;
  setting->labels = {label, label};
  setting->self = setting;

  GameObject* parent = world.createObject("Road");
  GameObject* copy = world.instantiate(*tpl, &parent->transform());
  EXPECT_EQ(copy->name(), "Mark(Clone)");
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(world.find("Road/Mark(Clone)"), copy);

  auto* copied = copy->getComponent<MarkSetting>();
  ASSERT_NE(copied, nullptr);
  GameObject* copiedDot = copy->findChild("PPair");
  ASSERT_NE(copiedDot, nullptr);
  EXPECT_NE(copiedDot, dot);
  EXPECT_EQ(copied->pairDot.get(), copiedDot);
  EXPECT_EQ(copied->label.get(), copy->findChild("WinningNumber")->getComponent<Label>());
  EXPECT_EQ(copied->label->text, "7");
  // Both list entries named the same label, and the copied entry must be the very label that the
  // single reference leads to.
  EXPECT_EQ(copied->labels[1].get(), copied->label.get());
  EXPECT_EQ(copied->self.get(), copied);
  EXPECT_EQ(copied->outside.get(), elsewhere) << "references outside the tree are kept";
  EXPECT_EQ(copiedDot->transform().localPosition, glm::vec3(3, 4, 0));
  EXPECT_FALSE(copiedDot->activeSelf());
  // The template itself is untouched.
  EXPECT_EQ(setting->pairDot.get(), dot);
}

TEST(Clone, TheCopyRunsHooksAndTheTemplateStaysSilent) {
  std::vector<std::string> j;
  World world;
  GameObject* tpl = world.createTemplate("Popup");
  tpl->addComponent<Recorder>(&j);
  world.instantiate(*tpl);
  world.instantiate(*tpl);
  world.step(0.016f);
  // Creation and enabling happen inside each instantiate call, while both starts wait for the step
  // and come before both frame hooks. A template that ran hooks would add a third set.
  EXPECT_EQ(j, (std::vector<std::string>{"created", "enabled", "created", "enabled", "started",
                                         "started", "frame", "frame"}));
}

TEST(Clone, ReferencesToADestroyedObjectReadAsNull) {
  World world;
  GameObject* target = world.createObject("T");
  Ref<GameObject> ref = target;
  EXPECT_TRUE(ref);
  world.destroy(target);
  // Destruction waits for the end of the frame, so the reference empties only after a step.
  world.step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}
