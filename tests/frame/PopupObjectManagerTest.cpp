// The popup stack: which popup takes the taps and which are drawn, where
// each sits and how its cameras stack, as popups open, close and are cleared.

#include "frame/Popup/PopupObjectManager.h"

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "frame/Popup/PopupBase.h"
#include "ui/UICamera.h"
#include "ui/UIEventCamera.h"

using engine::GameObject;
using frame::POPUP_LIST;
using frame::PopupObjectManager;

namespace {

// Opening a popup adds its level to this depth, so the first one's input camera draws at 11 and
// the second one's at 12.
constexpr float kTemplateDepth = 10;

class PopupStackTest : public PopupFixture {
 protected:
  PopupStackTest() {
    manager = PopupObjectManager::instance();
    // The list is indexed by the value of the kind. Only three kinds get a template, and the rest
    // stay empty, which the test for a missing template relies on.
    manager->_arPopupList.resize(static_cast<std::size_t>(POPUP_LIST::MAX));
    for (POPUP_LIST kind : {POPUP_LIST::PL_SETTING, POPUP_LIST::PL_GAMEHISTORY, POPUP_LIST::Share})
      manager->_arPopupList[static_cast<std::size_t>(kind)] = makeTemplate(kind);
  }

  // A popup root with the input camera first and a second drawing camera,
  // so that a depth change or a switch that reaches the wrong one shows.
  GameObject* makeTemplate(POPUP_LIST kind) {
    // The template is named after its enumerator, which is why the tests look for clones such as
    // "PL_SETTING(Clone)".
    GameObject* root = world.createTemplate(std::string(engine::enumName(kind)));
    root->addComponent<frame::PopupBase>();
    GameObject* eye = world.createObject("Camera", &root->transform());
    eye->addComponent<engine::Camera>()->depth = kTemplateDepth;
    eye->addComponent<ui::UICameraInput>();
    // Half a step above the input camera, so the overlay of one level still lies below the input
    // camera of the next: 11.5 against 12.
    world.createObject("Overlay", &root->transform())->addComponent<engine::Camera>()->depth =
        kTemplateDepth + 0.5f;
    return root;
  }

  GameObject* open(POPUP_LIST kind, bool onlyOne = true) {
    return manager->createPopup(kind, onlyOne, false);
  }

  static engine::Camera* eye(GameObject* popup) {
    return popup->findChild("Camera")->getComponent<engine::Camera>();
  }
  static bool takesTaps(GameObject* popup) {
    // Both switches count: a hidden popup has its camera off, while a silenced one keeps the
    // camera and loses only its input.
    return eye(popup)->enabled() &&
           popup->findChild("Camera")->getComponent<ui::UICameraInput>()->enabled();
  }
  static bool drawn(GameObject* popup) { return eye(popup)->enabled(); }
  static std::vector<float> depths(GameObject* popup) {
    std::vector<float> out;
    // The cameras come in the order of the children, the input camera first and the overlay
    // second, and the expected lists are written in that order.
    for (auto* camera : popup->getComponentsInChildren<engine::Camera>())
      out.push_back(camera->depth);
    return out;
  }
  // Listed from the bottom of the stack to the top, so the popup in charge is the last entry.
  std::vector<GameObject*> stack() const {
    std::vector<GameObject*> out;
    for (const auto& p : manager->_arPopups) out.push_back(p.get());
    return out;
  }

  PopupObjectManager* manager = nullptr;
};

}  // namespace

TEST_F(PopupStackTest, AnOnlyOnePopupHidesTheOneBelowUntilItIsDestroyed) {
  GameObject* a = open(POPUP_LIST::PL_SETTING);
  GameObject* b = open(POPUP_LIST::PL_GAMEHISTORY);
  EXPECT_EQ(a->name(), "PL_SETTING(Clone)");
  // Each level sits 300 further along x, so the first popup is at 300 and the second at 600. Both
  // cameras of a popup move by the same amount: 10 and 10.5 become 11 and 11.5 on the first level.
  EXPECT_FLOAT_EQ(a->transform().position().x, 300);
  EXPECT_FLOAT_EQ(b->transform().position().x, 600);
  EXPECT_EQ(depths(a), (std::vector<float>{11, 11.5f}));
  EXPECT_EQ(depths(b), (std::vector<float>{12, 12.5f}));
  EXPECT_FALSE(drawn(a));
  EXPECT_FALSE(takesTaps(a));
  EXPECT_TRUE(takesTaps(b));
  EXPECT_EQ(ui::UIEventCamera::inputCamera(world), eye(b));

  world.destroy(b);
  EXPECT_EQ(stack().size(), 2u)
      << "destruction, and the unstacking with it, waits for the frame's end";
  frame();
  EXPECT_EQ(stack(), std::vector<GameObject*>{a});
  EXPECT_TRUE(drawn(a));
  EXPECT_TRUE(takesTaps(a));
  EXPECT_EQ(ui::UIEventCamera::inputCamera(world), eye(a));
}

TEST_F(PopupStackTest, APopupThatIsNotOnlyOneSilencesTheOneBelowButLeavesItDrawn) {
  GameObject* a = open(POPUP_LIST::PL_SETTING);
  GameObject* b = open(POPUP_LIST::PL_GAMEHISTORY, /*onlyOne*/ false);
  // The camera stays on and only the input is off, so the lower popup remains visible around the
  // new one but the taps go to the top.
  EXPECT_TRUE(drawn(a));
  EXPECT_FALSE(takesTaps(a));
  EXPECT_EQ(ui::UIEventCamera::inputCamera(world), eye(b));
  world.destroy(b);
  frame();
  EXPECT_TRUE(takesTaps(a));
}

TEST_F(PopupStackTest, DestroyingAPopupBelowTheTopLeavesTheTopInCharge) {
  GameObject* a = open(POPUP_LIST::PL_SETTING);
  GameObject* b = open(POPUP_LIST::PL_GAMEHISTORY);
  GameObject* c = open(POPUP_LIST::Share);
  // The popup removed is neither top nor bottom. Its departure must close the gap without waking
  // the one beneath, because another popup still covers it.
  world.destroy(b);
  frame();
  EXPECT_EQ(stack(), (std::vector<GameObject*>{a, c}));
  EXPECT_TRUE(takesTaps(c));
  EXPECT_FALSE(drawn(a)) << "still under the top";
}

TEST_F(PopupStackTest, ClearObjectsDestroysEveryPopupAndTheNextStartsAtTheFirstLevel) {
  for (POPUP_LIST kind : {POPUP_LIST::PL_SETTING, POPUP_LIST::PL_GAMEHISTORY, POPUP_LIST::Share})
    open(kind);
  // The stack is emptied by the call itself, but the objects live until the frame ends. When they
  // are then destroyed they are no longer on the stack, and that must not disturb it.
  manager->clearObjects();
  EXPECT_FALSE(manager->isPopupDisplaying()) << "emptied at once";
  frame();
  EXPECT_FALSE(manager->isPopupDisplaying());
  for (const char* name : {"PL_SETTING(Clone)", "PL_GAMEHISTORY(Clone)", "Share(Clone)"})
    EXPECT_EQ(world.find(name), nullptr) << name;

  // Position and depth follow the current size of the stack, not a running count, so after three
  // popups the next one is back at 300 and 11.
  GameObject* next = open(POPUP_LIST::Share);
  EXPECT_FLOAT_EQ(next->transform().position().x, 300);
  EXPECT_EQ(depths(next), (std::vector<float>{11, 11.5f}));
  EXPECT_TRUE(takesTaps(next));
}

TEST_F(PopupStackTest, AKindWithoutATemplateGivesNothingAndSaysSo) {
  GameObject* a = open(POPUP_LIST::PL_SETTING);
  EXPECT_EQ(open(POPUP_LIST::REFILL), nullptr);
  EXPECT_EQ(manager->createAlertPopup(frame::ALERT_TYPE::AT_ONLY_OK, "t", "m", nullptr, "", "",
                                      false, "", "", true, false),
            nullptr);
  EXPECT_EQ(stack(), std::vector<GameObject*>{a});
  EXPECT_TRUE(takesTaps(a)) << "nothing opened over it";
  // One message for each of the two refused requests. A failed open must not touch the popup
  // already shown, which still takes the taps.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("REFILL"), std::string::npos);
}

TEST_F(PopupStackTest, TakingOffWhatIsNotOnTheStackChangesNothing) {
  EXPECT_EQ(manager->popObject(), nullptr);
  EXPECT_EQ(manager->peekObject(), nullptr);
  GameObject* a = open(POPUP_LIST::PL_SETTING);
  GameObject* stray = world.createObject("Stray");
  // The stray object was never pushed, so neither this nor the next call may find a neighbour to
  // remove or wake by mistake.
  manager->removeObject(stray);
  manager->peekNextPopupInStack(stray);
  EXPECT_EQ(stack(), std::vector<GameObject*>{a});
  // A negative index is clamped to 0, which puts the object at the bottom and moves the existing
  // popup up to index 1.
  manager->insertPopupAtIndex(-3, stray);
  EXPECT_EQ(stack(), (std::vector<GameObject*>{stray, a})) << "clamped to the bottom";
}

TEST_F(PopupStackTest, AutodestroyHidesThePopupAfterFiveSecondsAndKeepsItStacked) {
  GameObject* a = open(POPUP_LIST::PL_SETTING);
  manager->startCoroutine(manager->autodestroyPopup(a));
  // The steps add up to about 4.9 s and then 5.1 s, one on each side of the five seconds, with
  // enough margin for the rounding of the frame times.
  frames(4.9f);
  EXPECT_TRUE(a->activeSelf());
  frames(0.2f);
  EXPECT_FALSE(a->activeSelf());
  // The popup is only made inactive. Leaving the stack is tied to destruction, so it still holds
  // its place there.
  EXPECT_FALSE(a->isDestroyed());
  EXPECT_EQ(stack(), std::vector<GameObject*>{a});
}
