// The popup templates as built: each a root with a camera of its own, a
// backdrop over the whole screen, its content inside its panel, and every
// button naming an operation its target has.

#include "art/ControlArt.h"
#include "art/GameArt.h"
#include "scenes/PopupTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Loading/DataLoadingManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/SettingManager.h"
#include "frame/Settings/PopupSettings.h"
#include "table/BaccaratTableManager.h"
#include "ui/BoxCollider.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using engine::GameObject;
using frame::POPUP_LIST;

namespace {

// A device whose safe area equals the full screen, so layouts that respect the safe area get no
// inset.
class Screen final : public engine::DeviceInfo {
 public:
  explicit Screen(int w, int h) {
    info.width = info.safeWidth = w;
    info.height = info.safeHeight = h;
  }
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return info; }
  engine::ScreenInfo info;
};

// A box held as its lower and upper corners, with a tolerance of 0.01 in both tests: touching
// edges count as inside, but not as overlapping.
struct Box {
  glm::vec2 min, max;
  bool inside(const Box& o) const {
    return min.x >= o.min.x - 0.01f && min.y >= o.min.y - 0.01f && max.x <= o.max.x + 0.01f &&
           max.y <= o.max.y + 0.01f;
  }
  bool overlaps(const Box& o) const {
    return min.x < o.max.x - 0.01f && o.min.x < max.x - 0.01f && min.y < o.max.y - 0.01f &&
           o.min.y < max.y - 0.01f;
  }
};

// A box of the object's space (centre and size) in the space of `frame`.
Box boxIn(const GameObject& frame, const GameObject& object, glm::vec2 centre, glm::vec2 size) {
  const glm::mat4 m =
      frame.transform().worldToLocalMatrix() * object.transform().localToWorldMatrix();
  const glm::vec2 a(m * glm::vec4(centre - size / 2.0f, 0, 1));
  const glm::vec2 b(m * glm::vec4(centre + size / 2.0f, 0, 1));
  // A negative scale swaps the corners, so they are sorted per axis again.
  return {glm::min(a, b), glm::max(a, b)};
}

// Holds the screen and the store that the services point to. Each test makes its own world as a
// local, so that world is gone before this fixture is torn down.
class PopupTemplatesTest : public ::testing::Test {
 protected:
  PopupTemplatesTest() { use(960, 640); }
  // Withdraws the pointers to the screen and the store before those members are destroyed, and
  // clears the static state that would outlast the test.
  ~PopupTemplatesTest() override {
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  // Switches the test to another screen size. The resets follow the installation so that the scale
  // factors and the root's values are worked out from the new size. Call it before building
  // templates, since their layout depends on the screen.
  void use(int w, int h) {
    screen = std::make_unique<Screen>(w, h);
    engine::Services::setDeviceInfo(screen.get());
    engine::Services::setKeyValueStore(&store);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  // Gathers the popup list's filled slots and then the loading indicator, which is kept by a
  // different manager. Call it after buildPopupTemplates, as the indicator is followed without a
  // null check by the tests.
  std::vector<GameObject*> templates() {
    std::vector<GameObject*> out;
    for (const auto& t : frame::PopupObjectManager::instance()->_arPopupList)
      if (t) out.push_back(t.get());
    out.push_back(frame::DataLoadingManager::instance()->_goIndicator.get());
    return out;
  }

  std::unique_ptr<Screen> screen;
  engine::MemoryKeyValueStore store;
};

}  // namespace

TEST_F(PopupTemplatesTest, EachTemplateIsARootWithItsOwnInputCameraAndAScreenWideBackdrop) {
  // A screen wider than the design one: the backdrop still covers it.
  use(1280, 640);
  engine::World world;
  frame::SettingManager::instance();
  scenes::buildPopupTemplates(world);
  // Compared as a whole set at the end, so a missing template and an unexpected extra one both
  // fail.
  const std::set<std::string> names = {"PopupAlert",   "PopupAlertAds", "PopupSettings",
                                       "PopupLoading", "PopupVAROMenu", "PopupGameHistory",
                                       "PopupShare"};
  std::set<std::string> found;
  for (GameObject* t : templates()) {
    SCOPED_TRACE(t->name());
    found.insert(t->name());
    EXPECT_TRUE(t->isTemplate());
    EXPECT_EQ(t->transform().parent(), nullptr);
    EXPECT_TRUE(t->getComponent<ui::UIRoot>());
    // The input component and the camera must be on the same object, and that camera must also be
    // the first one a search from the root finds.
    auto* input = t->getComponentInChildren<ui::UICameraInput>(true);
    ASSERT_TRUE(input);
    auto* camera = input->gameObject().getComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(t->getComponentInChildren<engine::Camera>(true), camera) << "the first camera";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1);

    GameObject* content = t->findChild("Content");
    GameObject* backdrop = content->findChild("Backdrop");
    ASSERT_TRUE(backdrop);
    const auto* collider = backdrop->getComponent<ui::BoxCollider>();
    ASSERT_TRUE(collider);
    // The backdrop's touch area is measured in the content's space. The test below is the reverse
    // of the usual one: the screen must lie inside the backdrop, which may be larger.
    const Box cover = boxIn(*content, *backdrop, {0, 0}, collider->size);
    // 1280 x 640 pixels are 1280 x 640 design units at a resize scale of 1.
    EXPECT_TRUE((Box{{-640, -320}, {640, 320}}).inside(cover));
  }
  EXPECT_EQ(found, names);
}

// Every widget and touch area of a popup lies on its panel's face, and the
// buttons shown together never overlap, so a tap lands on one of them.
TEST_F(PopupTemplatesTest, ContentStaysOnThePanelAndButtonsShownTogetherDoNotOverlap) {
  engine::World world;
  frame::SettingManager::instance();
  scenes::buildPopupTemplates(world);
  for (GameObject* t : templates()) {
    SCOPED_TRACE(t->name());
    GameObject* content = t->findChild("Content");
    GameObject* panel = content->findChild("Panel");
    if (!panel) continue;  // the indicator has none
    auto* face = panel->findChild("Background")->getComponent<ui::UISprite>();
    // The background sprite is larger than the visible face by the margin on each side, so twice
    // the margin comes off both dimensions.
    const glm::vec2 faceSize =
        glm::vec2(face->width, face->height) - glm::vec2(2 * art::kPopupShadowMargin);
    const Box onFace = boxIn(*content, *panel, {0, 0}, faceSize);
    for (auto* widget : panel->getComponentsInChildren<ui::UIWidget>(true)) {
      // The background itself is skipped because, margin included, it is larger than the face it
      // is compared with.
      if (widget == face) continue;
      SCOPED_TRACE(widget->gameObject().name());
      EXPECT_TRUE(
          boxIn(*content, widget->gameObject(), {0, 0}, glm::vec2(widget->width, widget->height))
              .inside(onFace));
    }
    // Touch areas by the group shown together: the header with each page,
    // and the alert's lone buttons, pair and field.
    std::vector<std::vector<GameObject*>> groups;
    // Settings pages are not compared with each other, since each forms a separate group with the
    // cancel button. The go-back button is paired with cancel in a group of its own. Popups of
    // other kinds add no group and get only the widget check.
    if (auto* settings = t->getComponent<frame::PopupSettings>()) {
      for (const auto& page : settings->settingDetailList)
        if (page) groups.push_back({page.get(), settings->_goButtonCancel.get()});
      groups.push_back({settings->_goButtonGoBack.get(), settings->_goButtonCancel.get()});
    } else if (auto* alert = t->getComponent<frame::PopupAlert>()) {
      groups.push_back(
          {alert->_goButtons[2].get(), alert->_goButtons[3].get(), alert->_goButtons[4].get()});
    }
    for (const auto& group : groups) {
      std::vector<Box> boxes;
      // Colliders of all parts go into one list, so overlaps are found within a part as well as
      // between parts. A collider has its own centre and size, which can differ from those of its
      // widget.
      for (GameObject* part : group)
        for (auto* c : part->getComponentsInChildren<ui::BoxCollider>(true))
          boxes.push_back(boxIn(*content, c->gameObject(), c->center, c->size));
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(boxes[i].inside(onFace)) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
          EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << i << " and " << j;
      }
    }
  }
}

TEST_F(PopupTemplatesTest, EveryButtonNamesAnOperationOfItsTargetAndEverySpriteIsDrawn) {
  engine::World world;
  frame::SettingManager::instance();
  scenes::buildPopupTemplates(world);
  const ui::SpriteAtlas atlas = art::gameAtlas(1.0f);
  int wired = 0;
  for (GameObject* t : templates()) {
    SCOPED_TRACE(t->name());
    for (auto* button : t->getComponentsInChildren<ui::UIButton>(true)) {
      if (button->operation.empty()) continue;  // an alert's, wired when it opens
      ASSERT_TRUE(button->target) << button->gameObject().name();
      // The operation is stored as text, so a misspelt name would compile; looking it up on the
      // target catches it here.
      EXPECT_TRUE(button->target->hasOperation(button->operation)) << button->operation;
      // The target must sit on the template's root object, not on a child or on another popup.
      EXPECT_EQ(&button->target->gameObject(), t) << "a template's buttons call into its copy";
      ++wired;
    }
    for (auto* sprite : t->getComponentsInChildren<ui::UISprite>(true))
      EXPECT_TRUE(atlas.find(sprite->spriteName)) << sprite->spriteName;
  }
  // Buttons without an operation are skipped above, so this lower limit keeps the test from
  // passing when hardly any were wired.
  EXPECT_GT(wired, 10);
}

TEST_F(PopupTemplatesTest, ThePreviewOpensEveryKindThatHasATemplate) {
  engine::World world;
  frame::SettingManager::instance();
  scenes::buildPopupTemplates(world);
  auto* manager = frame::PopupObjectManager::instance();
  // Walks the kinds by number up to MAX, using the same number as index into the popup list.
  for (int i = 0; i < static_cast<int>(POPUP_LIST::MAX); ++i) {
    const auto kind = static_cast<POPUP_LIST>(i);
    SCOPED_TRACE(std::string(engine::enumName(kind)));
    GameObject* popup = scenes::openPopupForPreview(world, kind);
    // Works in both directions: a kind with a template must open, and a kind with an empty slot
    // must give null.
    EXPECT_EQ(popup != nullptr, manager->_arPopupList[static_cast<std::size_t>(i)] != nullptr);
    if (kind == POPUP_LIST::PL_ALERT) {
      auto* alert = popup->getComponent<frame::PopupAlert>();
      EXPECT_TRUE(alert->_goButtons[2]->activeSelf() && alert->_goButtons[3]->activeSelf())
          << "OK and Cancel";
      EXPECT_FALSE(alert->_lbTitle->text.empty());
      EXPECT_FALSE(alert->_lbMsg->text.empty());
    }
    // Each popup is cleared, and a frame run, before the next kind is opened.
    manager->clearObjects();
    world.step(0.016f);
  }
}

TEST_F(PopupTemplatesTest, ACopyTakesOnePixelPerUnitAndTheScreensScaleForItsContent) {
  use(1440, 960);  // 1.5 times the design screen
  engine::World world;
  frame::SettingManager::instance();
  scenes::buildPopupTemplates(world);
  GameObject* popup = scenes::openPopupForPreview(world, POPUP_LIST::PL_ALERT);
  // The root's scale makes 960 pixels of height equal to 2 world units, the height seen by a
  // camera whose orthographic size is 1. The content then carries the resize factor separately,
  // 960 / 640 = 1.5.
  EXPECT_FLOAT_EQ(popup->transform().localScale.x, 2.0f / 960);
  EXPECT_FLOAT_EQ(popup->findChild("Content")->transform().localScale.x, 1.5f);
}

// On a portrait screen the saved-shoe list takes the screen's height: more
// rows show, and the panel stays on the screen; a landscape one keeps its size.
TEST_F(PopupTemplatesTest, TheSavedShoeListUsesAPortraitScreensHeight) {
  struct Case {
    int w, h;
    float rowsAtLeast, rowsAtMost;
  };
  for (const Case& c : {Case{960, 640, 4, 4.5f}, Case{1920, 1080, 4, 4.5f},
                        Case{800, 1280, 12, 15}, Case{1080, 2400, 12, 15}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The size is set before the world and templates of this pass are created, because the list's
    // height is settled from the screen.
    use(c.w, c.h);
    engine::World world;
    frame::SettingManager::instance();
    scenes::buildPopupTemplates(world);
    GameObject* popup = frame::PopupObjectManager::instance()->createPopup(
        POPUP_LIST::PL_GAMEHISTORY, true, false);
    ASSERT_TRUE(popup);
    // One frame runs before anything is measured, so the popup's first update is included.
    world.step(1 / 60.0f);
    const GameObject* window = popup->findChild("Content/Panel/ScrollView");
    ASSERT_TRUE(window);
    const auto* clip = window->getComponent<ui::UIPanel>();
    // Dividing the window's height by 98 expresses it in rows. The landscape limits of 4 and 4.5
    // mean 392 to 441 units, the portrait ones of 12 and 15 mean 1176 to 1470.
    EXPECT_GE(clip->clipRange.w / 98, c.rowsAtLeast);
    EXPECT_LE(clip->clipRange.w / 98, c.rowsAtMost);
    // The panel's face, in the popup root's pixels, inside the screen.
    const GameObject* face = popup->findChild("Content/Panel/Background");
    const auto* sprite = face->getComponent<ui::UISprite>();
    // Measured in the popup root's space, where one unit is one pixel, so the content's scale is
    // already included and the screen is simply half its width and height to each side.
    const Box box = boxIn(*popup, *face, {0, 0},
                          {static_cast<float>(sprite->width), static_cast<float>(sprite->height)});
    const Box screenBox{{-c.w / 2.0f, -c.h / 2.0f}, {c.w / 2.0f, c.h / 2.0f}};
    EXPECT_TRUE(box.inside(screenBox));
    // The window lies on the face.
    const Box shown = boxIn(*popup, *window, {clip->clipRange.x, clip->clipRange.y},
                            {clip->clipRange.z, clip->clipRange.w});
    EXPECT_TRUE(shown.inside(box));
    frame::PopupObjectManager::instance()->clearObjects();
    world.step(1 / 60.0f);
  }
}
