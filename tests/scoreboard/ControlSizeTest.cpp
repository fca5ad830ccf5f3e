// Every control a player can tap is at least 44 pixels high and wide, and
// every caption on one at least 12 pixels high, at every screen size from a
// portrait phone to a 4K monitor: on the live screen, in each drawer, in the
// popups and in the viewer of a saved shoe.

#include <sstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "frame/Popup/PopupObjectManager.h"
#include "history/PopupGameHistory.h"
#include "history/PopupScoreBoard.h"
#include "ui/BoxCollider.h"
#include "ui/UIEventCamera.h"
#include "ui/UIInput.h"
#include "ui/UIWidget.h"

namespace screentest {
namespace {

constexpr float kMinControl = 44;  // pixels
constexpr float kMinCaption = 12;  // pixels

struct Size {
  int w, h;
  friend void PrintTo(const Size& s, std::ostream* out) { *out << s.w << "x" << s.h; }
};

class ControlSizeTest : public ScreenFixture, public ::testing::WithParamInterface<Size> {
 protected:
  float pixelsPerUnit() const { return static_cast<float>(GetParam().h) / 2.0f; }

  // Whether a world point is in the view of the camera that takes the taps.
  bool onScreen(glm::vec2 point) const {
    const engine::Camera* camera = ui::UIEventCamera::inputCamera(*world);
    if (!camera) return false;
    const float halfW = static_cast<float>(GetParam().w) / GetParam().h;
    const glm::vec2 d = point - glm::vec2(camera->transform().position());
    return std::abs(d.x) <= halfW && std::abs(d.y) <= 1;
  }

  // The controls a tap reaches now (topmost at their centre, on the
  // screen) that are too small, or whose captions are.
  std::vector<std::string> tooSmall(const std::string& where) {
    std::vector<std::string> out;
    for (ui::BoxCollider* collider : world->findObjectsOfType<ui::BoxCollider>()) {
      if (!collider->enabled()) continue;
      const engine::GameObject& object = collider->gameObject();
      if (!object.getComponent<ui::UIButton>() && !object.getComponent<ui::UIInput>()) continue;
      const engine::Transform& t = object.transform();
      const glm::vec2 centre(t.transformPoint(collider->center));
      if (!onScreen(centre) || ui::UIEventCamera::hit(*world, centre) != collider) continue;
      const glm::vec2 scale(glm::abs(glm::vec2(t.lossyScale())));
      const glm::vec2 size = glm::vec2(collider->size) * scale * pixelsPerUnit();
      std::ostringstream name;
      name << where << ": " << object.name();
      if (size.x < kMinControl - 0.5f || size.y < kMinControl - 0.5f)
        out.push_back(name.str() + " is " + std::to_string(static_cast<int>(size.x)) + "x" +
                      std::to_string(static_cast<int>(size.y)));
      for (const ui::UILabel* label : object.getComponentsInChildren<ui::UILabel>()) {
        if (label->text.empty() || !label->visible()) continue;
        const float px = label->fontSize * std::abs(label->transform().lossyScale().y) *
                         pixelsPerUnit();
        if (px < kMinCaption - 0.5f)
          out.push_back(name.str() + " caption \"" + label->text + "\" is " +
                        std::to_string(px) + " px");
      }
    }
    return out;
  }

  void untilIdle() {
    for (int i = 0; i < 600; ++i) {
      const auto* viewer = world->findObjectOfType<history::PopupScoreBoard>();
      if (!(viewer && viewer->busy()) && !screen().busy()) break;
      frame();
    }
    frames(60);
  }
};

TEST_P(ControlSizeTest, EveryControlAndCaptionIsLargeEnoughToTapAndRead) {
  device.resize(GetParam().w, GetParam().h);
  // Each state from a fresh start: a saved shoe and a live one.
  auto begin = [&] {
    start();
    hands("P P Bb T B");
    screen().saveVaroHistory();
    hands("B T");
    settle();
  };
  std::vector<std::string> small;
  auto check = [&](const std::string& where) {
    for (const std::string& s : tooSmall(where)) small.push_back(s);
  };
  begin();
  check("live screen");
  for (const char* key : {"1.Open", "2.Share", "3.Settings", "4.Graph"}) {
    begin();
    tap(key);
    frames(60);
    check(std::string("drawer of ") + key);
  }
  using frame::POPUP_LIST;
  for (POPUP_LIST kind : {POPUP_LIST::PL_SETTING, POPUP_LIST::VARO_MENU, POPUP_LIST::PL_GAMEHISTORY}) {
    begin();
    frame::PopupObjectManager::instance()->createPopup(kind, true, false);
    frames(30);
    check(std::string(engine::enumName(kind)));
  }
  begin();
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_OK_CANCEL, "Scoreboard", "Begin a new shoe?", nullptr, "clickButton",
      "clickCancel", false, "", "", true, false);
  frames(30);
  check("alert");

  // The viewer of the saved shoe.
  begin();
  frame::PopupObjectManager::instance()->createPopup(POPUP_LIST::PL_GAMEHISTORY, true, false);
  frames(30);
  auto* list = world->findObjectOfType<history::PopupGameHistory>();
  ASSERT_TRUE(list);
  list->clickCellHistory(&list->cells().front()->gameObject());
  untilIdle();
  check("viewer");

  std::string all;
  for (const std::string& s : small) all += "\n  " + s;
  EXPECT_TRUE(small.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlSizeTest,
                         ::testing::Values(Size{800, 1280}, Size{960, 640}, Size{1024, 768},
                                           Size{1280, 720}, Size{1080, 2400}, Size{1920, 1080},
                                           Size{2560, 1440}, Size{3840, 2160}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace screentest
