/*
 * Tests helpers for colours, vectors, instantiation, a blinking caret and trigger contacts. The
 * colour and vector helpers are plain functions and need no World; the other tests use the one in
 * the fixture. Blinking and trigger events keep static state that outlasts a single test, so the
 * fixture clears it at the end. The caret tests step frame by frame and note in which frames the
 * caret changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/World.h"
#include "frame/CommonLogic/ColorModifier.h"
#include "frame/CommonLogic/Colors.h"
#include "frame/CommonLogic/CommonTriggerEvents.h"
#include "frame/CommonLogic/InstantiateHelper.h"
#include "frame/CommonLogic/UIInputHelper.h"
#include "frame/CommonLogic/VectorModifier.h"
#include "ui/UIInput.h"

using namespace CommonLogic;
using engine::Color;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

class CommonLogicTest : public ::testing::Test {
 protected:
  // This body runs before the member world is destroyed, so the blink task is stopped while its
  // world still exists. Clearing the events drops handlers bound to a test's local objects, which
  // are gone by now and must not be called by the next test.
  ~CommonLogicTest() override {
    UIInputHelper::stopBlinkingCarat();
    CommonTriggerEvents::triggerEventOnEnter.clear();
    CommonTriggerEvents::triggerEventOnExit.clear();
  }
  engine::World world;
};
}  // namespace

TEST(Colors, ToUnitColorScalesOnlyChannelsAboveOneAndBelow256) {
  // Pairs of input and expected output. Values between 1 and 256 are divided by 255, so 128 gives
  // about 0.502, while the others come back unchanged. An input of 1 already counts as full and
  // does not become 1/255.
  const std::pair<float, float> cases[] = {
      {1, 1},     {255, 1},     {128, 128.0f / 255}, {300, 300},
      {256, 256}, {0.5f, 0.5f}, {1.5f, 1.5f / 255},  {0, 0},
      {-4, -4}};
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(Colors::ToUnitColor(in), out) << in;
  EXPECT_NEAR(Colors::ToUnitColor(128), 0.502f, 0.001f);
}

TEST(Colors, EachTableHasItsOpaqueColourAndOtherIndexesAreBlack) {
  const Color expected[] = {{0.074f, 0.423f, 0.0f, 1},   {0.458f, 0.121f, 0.266f, 1},
                            {0.098f, 0.317f, 0.439f, 1}, {0.521f, 0.011f, 0.0f, 1},
                            {0.466f, 0.466f, 0.466f, 1}, {0.58f, 0.517f, 0.396f, 1}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Colors::colorForTable(i), expected[i]) << i;
  // The tables are 0 to 5; an index just past them, a negative one and a distant one give opaque
  // black.
  for (int i : {6, -1, 100}) EXPECT_EQ(Colors::colorForTable(i), (Color{0, 0, 0, 1})) << i;
}

TEST(Colors, TagsMarkTheLocalPlayerAndTheWhiteButton) {
  using table::AVATAR_TYPE;
  EXPECT_EQ(Colors::ColorTagForChatMessage(AVATAR_TYPE::AvatarPlayer), "[00ffff]");
  for (AVATAR_TYPE other : {AVATAR_TYPE::Avatar1, AVATAR_TYPE::Avatar5, AVATAR_TYPE::AvatarDealer})
    EXPECT_EQ(Colors::ColorTagForChatMessage(other), "[ffffff]");
  EXPECT_EQ(Colors::ColorTagForPurchaseButton(true), "[ffffff]");
  EXPECT_EQ(Colors::ColorTagForPurchaseButton(false), "[ffdb0d]");
}

TEST(ColorModifier, TheOriginalColourDoesNotEnterTheResult) {
  // The first colour shares no channel value with the four numbers after it, so a trace of it in
  // the result would show.
  EXPECT_EQ(ColorModifier::modifiedColor({0.9f, 0.8f, 0.7f, 0.6f}, 0.1f, 0.2f, 0.3f, 0.4f),
            (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(VectorModifier, ReplacesOnlyTheNamedComponents) {
  // The old values 1 to 4 differ from each other and from the new 7 and 8, so a swapped or wrongly
  // written component cannot go unnoticed.
  const glm::vec2 v2(1, 2);
  const glm::vec3 v3(1, 2, 3);
  const glm::vec4 v4(1, 2, 3, 4);
  EXPECT_EQ(VectorModifier::modifyX(v2, 7), glm::vec2(7, 2));
  EXPECT_EQ(VectorModifier::modifyY(v2, 7), glm::vec2(1, 7));
  EXPECT_EQ(VectorModifier::modifyXY(v2, 7, 8), glm::vec2(7, 8));
  EXPECT_EQ(VectorModifier::modifyPositionX(v3, 7), glm::vec3(7, 2, 3));
  EXPECT_EQ(VectorModifier::modifyPositionY(v3, 7), glm::vec3(1, 7, 3));
  EXPECT_EQ(VectorModifier::modifyPositionZ(v3, 7), glm::vec3(1, 2, 7));
  EXPECT_EQ(VectorModifier::modifyPositionXY(v3, 7, 8), glm::vec3(7, 8, 3));
  EXPECT_EQ(VectorModifier::modifyRangeX(v4, 7), glm::vec4(7, 2, 3, 4));
  EXPECT_EQ(VectorModifier::modifyRangeY(v4, 7), glm::vec4(1, 7, 3, 4));
  EXPECT_EQ(VectorModifier::modifyRangeXY(v4, 7, 8), glm::vec4(7, 8, 3, 4));
  // Writes the second and fourth components and leaves z between them alone.
  EXPECT_EQ(VectorModifier::modifyRangeYW(v4, 7, 8), glm::vec4(1, 7, 3, 8));
}

TEST_F(CommonLogicTest, InstantiateAsChildOfPlacesTheCopyAtTheParentsOrigin) {
  engine::GameObject* parent = world.createObject("Row");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localScale = glm::vec3(2);
  engine::GameObject* cell = world.createTemplate("Cell");
  // Place, turn and scale are all set away from their defaults, to prove that the copy does not
  // take them over from the template.
  cell->transform().localPosition = {5, 6, 7};
  cell->transform().setLocalEulerAngles({0, 90, 0});
  cell->transform().localScale = glm::vec3(3);
  engine::GameObject* mark = world.createObject("Mark", &cell->transform());
  mark->transform().localPosition = {0, 1, 0};

  engine::GameObject* made = InstantiateHelper::instantiateAsChildOf(parent, *cell);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Cell(Clone)");
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_EQ(made->transform().localPosition, glm::vec3(0));
  // glm::quat takes w first, so this is the identity rotation.
  EXPECT_EQ(made->transform().localRotation, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(made->transform().localScale, glm::vec3(1));
  // The local position is zero, so the parent's scale of 2 has nothing to act on and the copy sits
  // at the parent's origin.
  EXPECT_EQ(made->transform().position(), glm::vec3(10, 0, 0));
  ASSERT_NE(made->findChild("Mark"), nullptr);
  EXPECT_EQ(made->findChild("Mark")->transform().localPosition, glm::vec3(0, 1, 0))
      << "only the copy's own place is reset";
  EXPECT_EQ(cell->transform().localPosition, glm::vec3(5, 6, 7)) << "the template is untouched";
  EXPECT_EQ(world.find("Row/Cell(Clone)"), made);
}

namespace {
// The frames in which the input's caret changed, over the given frames.
std::vector<long> caretChanges(engine::World& world, const ui::UIInput& input, int frames) {
  std::vector<long> changes;
  // Starts from the present caret, so changes made before the call do not count. The results are
  // the world's own frame numbers, not offsets from the call.
  std::string last = input.caratChar;
  for (int i = 0; i < frames; ++i) {
    world.step(kFrame);
    if (input.caratChar != last) changes.push_back(world.time().frameCount);
    last = input.caratChar;
  }
  return changes;
}
}  // namespace

TEST_F(CommonLogicTest, TheCaretBlinksOnceTheTimerBeforeTheFrameReachesTheInterval) {
  auto* input = world.createObject("Name")->addComponent<ui::UIInput>();
  input->value = "kim";
  input->setSelected(true);  // the caret shows in the field with the focus
  // 0.04 s is reached by the third frame's 1/60 s; the blinking work begins
  // the frame after it is started, and the toggling frame counts again.
  UIInputHelper::startBlinkingCarat(input, 0.04f);
  // After frames 1 to 3 the timer stands at about 0.017, 0.033 and 0.05, so frame 4 finds it past
  // 0.04 and toggles. That frame counts towards the next interval, which puts the later toggles
  // three frames apart.
  EXPECT_EQ(caretChanges(world, *input, 10), (std::vector<long>{4, 7, 10}));
  // Three toggles leave the caret empty, so it began as shown; the fourth, in frame 13, brings it
  // back for the last check.
  EXPECT_EQ(input->caratChar, "");
  EXPECT_EQ(input->label, "kim") << "the label is redrawn with each toggle";
  world.step(kFrame);
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(input->label, "kim|");
}

TEST_F(CommonLogicTest, StartingAgainStopsTheFirstBlinkAndStopStopsTheSecond) {
  UIInputHelper::stopBlinkingCarat();  // none yet: nothing happens
  auto* first = world.createObject("First")->addComponent<ui::UIInput>();
  auto* second = world.createObject("Second")->addComponent<ui::UIInput>();
  UIInputHelper::startBlinkingCarat(first, 0.04f);
  world.step(kFrame);
  UIInputHelper::startBlinkingCarat(second, 0.04f);
  // Read after the switch: whatever state the first caret was left in, it has to keep it for the
  // next ten frames.
  const std::string firstCaret = first->caratChar;
  // This blink starts after frame 1, so its toggles fall in frames 5, 8 and 11, the last one just
  // inside the ten frames watched.
  EXPECT_EQ(caretChanges(world, *second, 10).size(), 3u);
  EXPECT_EQ(first->caratChar, firstCaret) << "the first task no longer blinks";

  UIInputHelper::stopBlinkingCarat();
  EXPECT_TRUE(caretChanges(world, *second, 10).empty());
  // Stopping also empties the static slot, whereas a task that ends because its input is destroyed
  // stays in it, as the next test shows.
  EXPECT_FALSE(UIInputHelper::_blinkTask);
}

TEST_F(CommonLogicTest, ABlinkingInputThatIsDestroyedEndsTheTask) {
  auto* input = world.createObject("Name")->addComponent<ui::UIInput>();
  // The interval is shorter than a frame of about 0.017 s, so the task is already toggling when
  // its input goes.
  UIInputHelper::startBlinkingCarat(input, 0.01f);
  world.step(kFrame);
  world.step(kFrame);
  world.destroy(&input->gameObject());
  // The first step carries out the deferred destruction; the next ones give the task frames in
  // which to find its input gone and end.
  world.step(kFrame);
  world.step(kFrame);
  world.step(kFrame);
  ASSERT_TRUE(UIInputHelper::_blinkTask);
  EXPECT_FALSE(UIInputHelper::_blinkTask->Running());
}

TEST_F(CommonLogicTest, TriggerContactsAreAnnouncedWithTheObjectsNameAndTheOtherCollider) {
  struct Contacts {
    std::vector<std::pair<std::string, engine::GameObject*>> enter, exit;
    void entered(std::string name, engine::GameObject* other) { enter.emplace_back(name, other); }
    void exited(std::string name, engine::GameObject* other) { exit.emplace_back(name, other); }
  } contacts;
  using H = engine::Handler<std::string, engine::GameObject*>;
  auto* trigger = world.createObject("Pocket")->addComponent<CommonTriggerEvents>();
  engine::GameObject* ball = world.createObject("Ball");
  // Raising an event without subscribers does nothing, and the contact is not kept for later:
  // enter holds one entry below although this method is called twice.
  trigger->onTriggerEnter(ball);  // nobody listens yet

  // The events are static and shared by all triggers, so a handler learns from the name which one
  // was touched.
  CommonTriggerEvents::triggerEventOnEnter.subscribe(H::of(&contacts, &Contacts::entered));
  CommonTriggerEvents::triggerEventOnExit.subscribe(H::of(&contacts, &Contacts::exited));
  trigger->onTriggerEnter(ball);
  // Sent by name, so this also proves that onTriggerExit is registered as an operation.
  EXPECT_TRUE(trigger->gameObject().sendMessage("onTriggerExit", ball));

  using Seen = std::vector<std::pair<std::string, engine::GameObject*>>;
  EXPECT_EQ(contacts.enter, (Seen{{"Pocket", ball}}));
  EXPECT_EQ(contacts.exit, (Seen{{"Pocket", ball}}));
}
