// Alerts as the app makes them: which buttons each type shows, their
// captions, whom they call, and how an alert closes.

#include "frame/Popup/PopupAlert.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/EnumName.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlertAds.h"
#include "frame/Popup/PopupObjectManager.h"
#include "scenes/PopupTemplates.h"

using engine::GameObject;
using frame::ALERT_TYPE;
using frame::PopupAlert;
using frame::PopupObjectManager;

namespace {

// Receives the alerts' button messages.
class Answers : public engine::ComponentOf<Answers> {
 public:
  // Keeps the messages in the order they arrive, so one comparison checks both who was called and
  // in what sequence.
  std::vector<std::string> calls;
  void yes() { calls.push_back("yes"); }
  // Takes the sender, unlike yes(), so the record shows which button the message came from. A null
  // sender is recorded as a bare "no:" instead of crashing the test.
  void no(GameObject* button) { calls.push_back("no:" + (button ? button->name() : "")); }
  // Alerts name their messages as strings, so these names must match the "yes" and "no" that
  // alert() and the advertisement test pass.
  static void registerOperations(engine::Operations<Answers>& ops) {
    ops.add("yes", &Answers::yes);
    ops.add("no", &Answers::no);
  }
};

class PopupAlertTest : public PopupFixture {
 protected:
  // The captions are replaced before any test body runs, so each alert a test makes is created
  // with them already in place.
  PopupAlertTest() {
    scenes::buildPopupTemplates(world);
    manager = PopupObjectManager::instance();
    // Texts of their own, so that a caption typed into the template shows.
    frame::TextManager::Instance()->_strOK = "Sure";
    frame::TextManager::Instance()->_strCancel = "Never mind";
  }
  // The text table is shared by the whole process, so the captions are put back for the tests that
  // run afterwards. They are written as literals, not saved beforehand: a change of the table's
  // defaults has to be repeated here.
  ~PopupAlertTest() override {
    frame::TextManager::Instance()->_strOK = "OK";
    frame::TextManager::Instance()->_strCancel = "Cancel";
  }

  // Without a target the alert gets the messages "clickButton" and "clickCancel" and answers them
  // itself; with one, the target must have operations named "yes" and "no". An empty `ok` or
  // `cancel` leaves the caption to the text table. The result is null when the manager makes no
  // popup.
  PopupAlert* alert(ALERT_TYPE type, GameObject* target = nullptr, const std::string& ok = "",
                    const std::string& cancel = "", bool positioning = false) {
    GameObject* popup = manager->createAlertPopup(
        type, "Title", "Message", target, target ? "yes" : "clickButton",
        target ? "no" : "clickCancel", positioning, ok, cancel, true, false);
    return popup ? popup->getComponent<PopupAlert>() : nullptr;
  }

  // The shown elements by OBJECT_ALERT index, "-" for a hidden one, a
  // button's caption for a shown one and "input" for the field.
  static std::array<std::string, 5> shown(const PopupAlert& a) {
    std::array<std::string, 5> out;
    for (std::size_t i = 0; i < 5; ++i) {
      // Reads the element's own flag only, so an element under an inactive parent would still
      // count as shown.
      if (!a._goButtons[i]->activeSelf())
        out[i] = "-";
      else
        out[i] = i < 4 ? a._lbButtons[i]->text : "input";
    }
    return out;
  }

  PopupObjectManager* manager = nullptr;
};

}  // namespace

// A lone OK sits at index 0, a lone Cancel at 1, and the pair uses separate buttons at 2 and 3.
// The input type is the pair plus the field at 4, so AT_INPUT differs from AT_OK_CANCEL in the
// last entry only.
TEST_F(PopupAlertTest, EachTypeShowsItsButtonsWithTheTextTablesCaptions) {
  using Shown = std::array<std::string, 5>;
  const struct {
    ALERT_TYPE type;
    Shown expected;
  } cases[] = {
      {ALERT_TYPE::AT_ONLY_OK, {"Sure", "-", "-", "-", "-"}},
      {ALERT_TYPE::AT_ONLY_CANCEL, {"-", "Never mind", "-", "-", "-"}},
      {ALERT_TYPE::AT_OK_CANCEL, {"-", "-", "Sure", "Never mind", "-"}},
      {ALERT_TYPE::AT_INPUT, {"-", "-", "Sure", "Never mind", "input"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(engine::enumName(c.type)));
    PopupAlert* a = alert(c.type);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->gameObject().name(), "PopupAlert(Clone)");
    EXPECT_EQ(shown(*a), c.expected);
    EXPECT_EQ(a->_lbTitle->text, "Title");
    EXPECT_EQ(a->_lbMsg->text, "Message");
    // Checked for all four types, so a field that grabs the focus while hidden fails as well.
    EXPECT_EQ(a->input()->isSelected(), c.type == ALERT_TYPE::AT_INPUT)
        << "the field has the focus";
    // Closes the alert and runs a frame before the next type is opened, so that each case begins
    // without the popup of the one before.
    manager->clearObjects();
    frame();
  }
}

// Only the captions change: the pair still appears at 2 and 3, with "Save" and "Discard" in place
// of "Sure" and "Never mind".
TEST_F(PopupAlertTest, NamedCaptionsReplaceTheDefaults) {
  PopupAlert* a = alert(ALERT_TYPE::AT_OK_CANCEL, nullptr, "Save", "Discard");
  EXPECT_EQ(shown(*a), (std::array<std::string, 5>{"-", "-", "Save", "Discard", "-"}));
}

TEST_F(PopupAlertTest, AnAlertThatIsItsOwnTargetClosesOnEitherButton) {
  const struct {
    ALERT_TYPE type;
    const char* button;
  } cases[] = {{ALERT_TYPE::AT_ONLY_OK, "ButtonOK"},
               {ALERT_TYPE::AT_ONLY_CANCEL, "ButtonCancel"},
               {ALERT_TYPE::AT_OK_CANCEL, "ButtonPairOK"},
               {ALERT_TYPE::AT_OK_CANCEL, "ButtonPairCancel"}};
  // The lone buttons and the pair are different objects in the template, so each is tapped by its
  // own path. After the frame both the object and the manager's record of it must be gone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    PopupAlert* a = alert(c.type);
    EXPECT_TRUE(tap(a->gameObject(), std::string("Content/Panel/") + c.button));
    frame();
    EXPECT_EQ(world.find("PopupAlert(Clone)"), nullptr);
    EXPECT_FALSE(manager->isPopupDisplaying());
  }
}

// Both buttons are tapped on the same alert: the first tap must neither close it nor block the
// second. The order of `calls` follows the taps, and "no" carries the name of the tapped button.
TEST_F(PopupAlertTest, ButtonsCallTheTargetAndTheAlertStaysUntilTheTargetClosesIt) {
  auto* answers = world.createObject("Controller")->addComponent<Answers>();
  PopupAlert* a = alert(ALERT_TYPE::AT_OK_CANCEL, &answers->gameObject());
  EXPECT_TRUE(tap(a->gameObject(), "Content/Panel/ButtonPairOK"));
  EXPECT_TRUE(tap(a->gameObject(), "Content/Panel/ButtonPairCancel"));
  frame();
  EXPECT_EQ(answers->calls, (std::vector<std::string>{"yes", "no:ButtonPairCancel"}));
  EXPECT_TRUE(world.find("PopupAlert(Clone)"));
}

// The whole vector is compared: only y takes the constant, while x and z stay 0.
TEST_F(PopupAlertTest, PositioningRaisesThePanelAndKeepsItsX) {
  PopupAlert* a = alert(ALERT_TYPE::AT_INPUT, nullptr, "", "", /*positioning*/ true);
  EXPECT_EQ(a->_trPanel->localPosition, glm::vec3(0, frame::kPositionedPanelY, 0));
}

// An alert underneath stays in place with its camera switched off. Closing the upper one must
// switch that camera on again and make the first alert the manager's top object.
TEST_F(PopupAlertTest, AnAlertOverAnotherTakesItsInputAndGivesItBackWhenClosed) {
  PopupAlert* first = alert(ALERT_TYPE::AT_ONLY_OK);
  PopupAlert* second = alert(ALERT_TYPE::AT_ONLY_OK);
  EXPECT_FALSE(first->_cam->enabled());
  EXPECT_TRUE(tap(second->gameObject(), "Content/Panel/ButtonOK"));
  frame();
  EXPECT_TRUE(first->_cam->enabled());
  EXPECT_EQ(manager->peekObject(), &first->gameObject());
}

// This popup has only two buttons, so its labels are at 0 and 1. The empty OK caption falls back
// to the table's "Sure", while "Later" is used as given. Both taps reach the target, with the same
// message forms as for an ordinary alert.
TEST_F(PopupAlertTest, TheAdvertisementOfferShowsItsMessageAndBothButtons) {
  auto* answers = world.createObject("Controller")->addComponent<Answers>();
  GameObject* popup = manager->createAlertAdsPopup("Watch a video?", &answers->gameObject(), "yes",
                                                   "no", false, "", "Later", false, false);
  auto* ads = popup->getComponent<frame::PopupAlertAds>();
  EXPECT_EQ(popup->name(), "PopupAlertAds(Clone)");
  EXPECT_EQ(ads->_lbMsg->text, "Watch a video?");
  EXPECT_EQ(ads->_lbButtons[0]->text, "Sure");
  EXPECT_EQ(ads->_lbButtons[1]->text, "Later");
  EXPECT_TRUE(tap(*popup, "Content/Panel/ButtonOK"));
  EXPECT_TRUE(tap(*popup, "Content/Panel/ButtonCancel"));
  EXPECT_EQ(answers->calls, (std::vector<std::string>{"yes", "no:ButtonCancel"}));
}
