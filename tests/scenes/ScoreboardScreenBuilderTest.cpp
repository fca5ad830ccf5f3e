// The scoreboard screen as built on screens of four shapes, in the three
// languages: every control is there, on top where it is drawn, inside the
// screen, clear of the others and of the paper, its captions fitting it;
// the controller has every widget it refers to.

#include "scenes/ScoreboardScreenBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "frame/SettingManager.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/PaperBuilder.h"
#include "scoreboard/DriveMarkingCard.h"
#include "table/BaccaratTableManager.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIEventCamera.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using engine::GameObject;
using roads::BaccaratMarkingCard;
using scoreboard::DriveMarkingCard;

namespace {

class Device final : public engine::DeviceInfo {
 public:
  Device(int w, int h, std::string language) : _language(std::move(language)) {
    _info.width = _info.safeWidth = w;
    _info.height = _info.safeHeight = h;
  }
  std::string preferredLanguage() const override { return _language; }
  engine::ScreenInfo screen() const override { return _info; }

 private:
  std::string _language;
  engine::ScreenInfo _info;
};

struct Size {
  int w, h;
};
std::string nameOf(const Size& s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}
const Size kSizes[] = {{960, 640}, {1920, 1080}, {1024, 768}, {800, 1280}};
const char* const kLanguages[] = {"en", "zh-CN", "zh-TW"};

// The named controls and the operation each calls.
struct Control {
  const char* name;
  const char* operation;
};
const Control kControls[] = {
    {"Button Banker", "addBanker"},
    {"Button Player", "addPlayer"},
    {"Button Tie", "addTie"},
    {"Button BPair", "addBPair"},
    {"Button PPair", "addPPair"},
    {"Button Natural", "addNatural"},
    {"Button Win", "addWin"},
    {"Button Undo", "cancelOneStep"},
    {"Button Menu", "clickSetting"},
    {"AD", "clickAdvertisement"},
    {"Button TieSwitch", "clickTieSwitch"},
    {"Button ColorSwitch", "switchColor"},
};

// A box in the UI root's pixels, y up.
struct Box {
  glm::vec2 min, max;
  glm::vec2 centre() const { return (min + max) / 2.0f; }
  bool inside(const Box& o, float slack = 0.01f) const {
    return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack &&
           max.y <= o.max.y + slack;
  }
  bool overlaps(const Box& o) const {
    return min.x < o.max.x - 0.01f && o.min.x < max.x - 0.01f && min.y < o.max.y - 0.01f &&
           o.min.y < max.y - 0.01f;
  }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// A box of the object's space, centred on `centre`, in the space of `frame`.
Box boxIn(const GameObject& frame, const GameObject& object, glm::vec2 centre, glm::vec2 size) {
  const glm::mat4 m =
      frame.transform().worldToLocalMatrix() * object.transform().localToWorldMatrix();
  const glm::vec2 a(m * glm::vec4(centre - size / 2.0f, 0, 1));
  const glm::vec2 b(m * glm::vec4(centre + size / 2.0f, 0, 1));
  return {glm::min(a, b), glm::max(a, b)};
}

// Widths of the app's face (Noto Sans CJK) in ems, by kind of character:
// a fixed estimate a little above the widest of each kind in bold, as the
// text renderer is not reachable from these tests.
float ems(std::string_view text) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE0) {  // three bytes and more: the Chinese characters
      width += 1.0f;
      i += c >= 0xF0 ? 4 : 3;
      continue;
    }
    if (c >= 0x80) {  // other non-ASCII letters
      width += 0.72f;
      i += 2;
      continue;
    }
    width += c == ' ' ? 0.28f : (c >= 'A' && c <= 'Z') ? 0.72f : 0.62f;
    ++i;
  }
  return width;
}

// The box a label's text takes, in its own object's space: each line as
// wide as estimated, as high as the renderer's line (1.45 ems).
glm::vec4 textBox(const ui::UILabel& label) {
  std::vector<std::string> lines;
  std::stringstream in(label.text);
  for (std::string line; std::getline(in, line, '\n');) lines.push_back(line);
  float width = 0;
  for (const std::string& line : lines) width = std::max(width, ems(line) * label.fontSize);
  const float height = 1.45f * label.fontSize * static_cast<float>(lines.size()) +
                       label.spacingY * static_cast<float>(lines.size() - 1);
  float x = 0;
  if (label.alignment == ui::UILabel::Alignment::Left) x = (width - label.width) / 2.0f;
  return {x, 0, width, height};
}

class ScoreboardScreenTest : public ::testing::Test {
 protected:
  ~ScoreboardScreenTest() override { tearDown(); }

  // The papers and the screen on a device of this size and language, as the
  // scoreboard scene puts them together, started by one frame.
  void build(Size size, const char* language = "en") {
    tearDown();
    device = std::make_unique<Device>(size.w, size.h, language);
    engine::Services::setDeviceInfo(device.get());
    engine::Services::setKeyValueStore(&store);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    world = std::make_unique<engine::World>();
    world->loadScene([this](engine::World& w) {
      frame::SettingManager::instance();
      GameObject* root = w.createObject("UI Root");
      root->addComponent<ui::UIRoot>();
      GameObject* camera = w.createObject("Camera", &root->transform());
      camera->addComponent<engine::Camera>();
      camera->addComponent<ui::UICameraInput>();
      papers = scenes::buildPapers(w, &root->transform());
      controller = scenes::buildScoreboardScreen(w, root->transform(), papers);
      uiRoot = root;
    });
    world->step(1 / 60.0f);
    screenBox = {{-size.w / 2.0f, -size.h / 2.0f}, {size.w / 2.0f, size.h / 2.0f}};
  }

  void tearDown() {
    world.reset();
    BaccaratMarkingCard::sixCardMarksList.clear();
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  GameObject& control(const char* name) {
    GameObject* object = world->find(name);
    if (!object) throw std::runtime_error(std::string("no ") + name);
    return *object;
  }

  Box colliderBox(const GameObject& object) {
    const auto* collider = object.getComponent<ui::BoxCollider>();
    return boxIn(*uiRoot, object, glm::vec2(collider->center), glm::vec2(collider->size));
  }

  Box widgetBox(const ui::UIWidget& widget) {
    return boxIn(*uiRoot, widget.gameObject(), {0, 0},
                 {static_cast<float>(widget.width), static_cast<float>(widget.height)});
  }

  Box textBoxOf(const ui::UILabel& label) {
    const glm::vec4 t = textBox(label);
    return boxIn(*uiRoot, label.gameObject(), {t.x, t.y}, {t.z, t.w});
  }

  Box paperBox() {
    BaccaratMarkingCard* expert = papers.back();
    const GameObject* background = expert->gameObject().findChild("PaperBackground");
    return colliderBox(*background);
  }

  engine::MemoryKeyValueStore store;
  std::unique_ptr<Device> device;
  std::unique_ptr<engine::World> world;
  std::vector<BaccaratMarkingCard*> papers;
  DriveMarkingCard* controller = nullptr;
  GameObject* uiRoot = nullptr;
  Box screenBox{};
};

// Every control is a button that calls its operation, is shown, lies inside
// the screen below the paper, and is what a tap at its centre hits.
TEST_F(ScoreboardScreenTest, EveryControlIsTheTopmostTouchAreaAtItsCentreInsideTheScreen) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(nameOf(size));
    build(size);
    const Box paper = paperBox();
    // It keeps 2.5 design units clear of the top edge.
    EXPECT_NEAR(paper.max.y, size.h / 2.0f, 3 * DefineManager::Ratio::ResizeScale())
        << "the paper stands at the top";
    for (const Control& c : kControls) {
      SCOPED_TRACE(c.name);
      GameObject& object = control(c.name);
      EXPECT_TRUE(object.activeInHierarchy());
      auto* button = object.getComponent<ui::UIButton>();
      ASSERT_TRUE(button);
      EXPECT_EQ(button->operation, c.operation);
      ASSERT_TRUE(button->target);
      EXPECT_TRUE(button->target->hasOperation(c.operation));
      ASSERT_TRUE(object.getComponent<ui::BoxCollider>());
      const Box box = colliderBox(object);
      EXPECT_TRUE(box.inside(screenBox)) << box;
      EXPECT_FALSE(box.overlaps(paper)) << box << " under the paper " << paper;
      const glm::vec2 centre(uiRoot->transform().transformPoint(glm::vec3(box.centre(), 0)));
      EXPECT_EQ(ui::UIEventCamera::hit(*world, centre), object.getComponent<ui::BoxCollider>());
      // What the control shows lies on its touch area.
      for (const ui::UISprite* sprite : object.getComponentsInChildren<ui::UISprite>(true))
        EXPECT_TRUE(widgetBox(*sprite).inside(box, 0.6f)) << sprite->gameObject().name();
    }
  }
}

TEST_F(ScoreboardScreenTest, NoTwoControlsNorTheTagsOverlap) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(nameOf(size));
    build(size);
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Control& c : kControls) boxes.emplace_back(c.name, colliderBox(control(c.name)));
    for (const ui::UILabel* tag :
         {controller->_lbPreBankerBar.get(), controller->_lbPrePlayerBar.get()}) {
      boxes.emplace_back(tag->gameObject().transform().parent()->gameObject().name(),
                         textBoxOf(*tag));
      EXPECT_TRUE(boxes.back().second.inside(screenBox));
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(boxes[i].second.overlaps(boxes[j].second))
            << boxes[i].first << " " << boxes[i].second << " and " << boxes[j].first << " "
            << boxes[j].second;
  }
}

// Captions are measured with a fixed estimate per kind of character (see
// ems). Each fits its control, and stays clear of the icons beside it.
TEST_F(ScoreboardScreenTest, EveryCaptionFitsItsControlInEveryLanguage) {
  for (const char* language : kLanguages) {
    for (const Size& size : kSizes) {
      SCOPED_TRACE(std::string(language) + " " + nameOf(size));
      build(size, language);
      for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        GameObject& object = control(c.name);
        const Box key = colliderBox(object);
        const auto labels = object.getComponentsInChildren<ui::UILabel>(true);
        ASSERT_FALSE(labels.empty());
        for (const ui::UILabel* label : labels) {
          ASSERT_FALSE(label->text.empty()) << label->gameObject().name();
          const Box text = textBoxOf(*label);
          EXPECT_TRUE(text.inside(key)) << '"' << label->text << "\" " << text << " in " << key;
          for (const ui::UISprite* sprite : object.getComponentsInChildren<ui::UISprite>()) {
            const Box icon = widgetBox(*sprite);
            // The key's face (on the key itself, or as large as its touch
            // area), and a mark that its letter is written in.
            if (&sprite->gameObject() == &object) continue;
            if (icon.inside(key, 1) && key.inside(icon, 1)) continue;
            if (glm::distance(icon.centre(), text.centre()) < 0.5f) continue;
            EXPECT_FALSE(text.overlaps(icon))
                << '"' << label->text << "\" and " << sprite->gameObject().name();
          }
        }
      }
    }
  }
}

TEST_F(ScoreboardScreenTest, TheControllerHasEveryWidgetItUses) {
  build({960, 640});
  const DriveMarkingCard& c = *controller;
  EXPECT_EQ(&c.gameObject(), world->find("2D Marking Card_UI"));
  EXPECT_EQ(c.gameObject().transform().parent(), &uiRoot->transform());
  ASSERT_EQ(c.baccaratPapers.size(), 3u);
  EXPECT_EQ(c.baccaratPapers[0]->_eDisplayType, roads::DisplayType::Basic);
  EXPECT_EQ(c.baccaratPapers[1]->_eDisplayType, roads::DisplayType::Advanced);
  EXPECT_EQ(c.baccaratPapers[2]->_eDisplayType, roads::DisplayType::Expert);
  EXPECT_EQ(world->find("Button Menu")->getComponent<ui::UIButton>()->target.get(),
            c.baccaratPapers[2].get());

  const std::pair<const engine::Ref<GameObject>&, const char*> toggles[] = {
      {c._goButtonBPair, "Button BPair"},
      {c._goButtonPPair, "Button PPair"},
      {c._goButtonNatural, "Button Natural"},
      {c._goButtonWin, "Button Win"}};
  for (const auto& [toggle, name] : toggles) {
    ASSERT_TRUE(toggle) << name;
    EXPECT_EQ(toggle->name(), name);
  }
  for (const auto* label :
       {&c._lbBPair, &c._lbPPair, &c._lbNatural, &c._lbWin, &c._AD, &c._lbPreBankerBar,
        &c._lbPrePlayerBar, &c.tieToggleLable, &c._lbGraphTieToggle, &c.switchColorLabel})
    EXPECT_TRUE(*label);
  EXPECT_TRUE(c._sprGraphTieToggle && c._sprTieToggleLable);
  EXPECT_EQ(c._lbBPair->gameObject().transform().parent(), &c._goButtonBPair->transform());
  EXPECT_EQ(c._lbWin->gameObject().transform().parent(), &c._goButtonWin->transform());
  EXPECT_EQ(c._lbNatural->text, "Natural");
  EXPECT_EQ(c._lbWin->text, "Win");
  EXPECT_EQ(c.tieToggleLable->text, "Tie");
  EXPECT_EQ(c.switchColorLabel->text, "Color:\nPBlue_BRed");
  EXPECT_EQ(c._lbPreBankerBar->text, "B -");

  ASSERT_EQ(c._goBPTButtons.size(), 2u);
  EXPECT_EQ(c._goBPTButtons[0]->name(), "Button Banker");
  EXPECT_EQ(c._goBPTButtons[1]->name(), "Button Player");
  for (const auto& button : c._goBPTButtons)
    EXPECT_TRUE(button->findChild("Sprite (Mark)")->getComponent<ui::UISprite>());
  ASSERT_EQ(c._sprBPairs.size(), 2u);
  ASSERT_EQ(c._sprPPairs.size(), 2u);
  for (const auto* pairs : {&c._sprBPairs, &c._sprPPairs})
    for (const auto& dot : *pairs) {
      ASSERT_TRUE(dot);
      EXPECT_FALSE(dot->visible());
    }

  ASSERT_EQ(c._goBankerObjects.size(), 2u);
  ASSERT_EQ(c._goPlayerObjects.size(), 2u);
  EXPECT_EQ(c._vec3TempLocalPosition.size(), 2u);
  EXPECT_EQ(c._goBankerObjects[0].get(), c._goBPTButtons[0].get());
  EXPECT_EQ(c._goPlayerObjects[0].get(), c._goBPTButtons[1].get());

  EXPECT_FLOAT_EQ(c._fMarkingCardBackgroundImageHeight, scenes::kPaperHeight);
  ASSERT_TRUE(c.panel && c.AD);
  EXPECT_EQ(c.AD->gameObject().name(), "AD");
  EXPECT_EQ(c.AD->gameObject().getComponent<ui::UISprite>()->spriteName, "game_banner_en01");
  ASSERT_EQ(c.Buttons.size(), 2u);
  EXPECT_EQ(c.Buttons[0]->gameObject().name(), "Button Undo");
  EXPECT_EQ(c.Buttons[1]->gameObject().name(), "Button Menu");
  ASSERT_TRUE(c._colBoxCollider);
  EXPECT_FALSE(c._colBoxCollider->enabled());
}

// The panel's parent stands at the top edge scaled by the screen's height, so
// that the controller's -repositionUI() puts the panel's centre in the middle
// of the room below the paper.
TEST_F(ScoreboardScreenTest, ThePanelSitsInTheMiddleOfTheRoomBelowThePaper) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(nameOf(size));
    build(size);
    const engine::Transform& panel = *controller->panel;
    const engine::Transform& top = *panel.parent();
    const float h = DefineManager::Ratio::Height();
    EXPECT_EQ(top.localScale, glm::vec3(h, h, 1));
    EXPECT_FLOAT_EQ(panel.localPosition.y, -controller->repositionUI());
    const glm::vec3 centre = uiRoot->transform().inverseTransformPoint(panel.position());
    const float roomCentre = (paperBox().min.y - size.h / 2.0f) / 2;
    EXPECT_NEAR(centre.y, roomCentre, 3);
  }
}

// The entry controls are laid out on the design screen and scaled by a scale
// maker alone: one design unit is the screen's uniform ratio in pixels, the
// smaller of its two ratios on every shape (a turned screen included).
TEST_F(ScoreboardScreenTest, TheControlsAreADesignRootScaledToTheScreen) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(nameOf(size));
    build(size);
    const GameObject& controls = control("Controls");
    const auto* maker = controls.getComponent<frame::CommonScaleMaker>();
    ASSERT_TRUE(maker);
    EXPECT_EQ(glm::vec2(maker->_fWidth, maker->_fHeight), glm::vec2(960, 640));
    const engine::Transform& root = uiRoot->transform();
    const glm::vec3 o = root.inverseTransformPoint(controls.transform().transformPoint({0, 0, 0}));
    const glm::vec3 x = root.inverseTransformPoint(controls.transform().transformPoint({1, 0, 0}));
    EXPECT_NEAR(x.x - o.x, std::min(size.w / 960.0f, size.h / 640.0f), 1e-4f);
  }
}

// The controller trades the places of the Banker and Player objects once it
// starts: Banker then stands left of Player, each tag over its own key, and
// the pair dots on their own keys.
TEST_F(ScoreboardScreenTest, OnceStartedBankerStandsLeftOfPlayerWithItsTag) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(nameOf(size));
    build(size);
    const Box banker = colliderBox(control("Button Banker"));
    const Box player = colliderBox(control("Button Player"));
    EXPECT_LT(banker.max.x, player.min.x);
    const Box bankerTag = textBoxOf(*controller->_lbPreBankerBar);
    const Box playerTag = textBoxOf(*controller->_lbPrePlayerBar);
    EXPECT_TRUE(bankerTag.min.x >= banker.min.x && bankerTag.max.x <= banker.max.x) << bankerTag;
    EXPECT_TRUE(playerTag.min.x >= player.min.x && playerTag.max.x <= player.max.x) << playerTag;
    EXPECT_GT(bankerTag.min.y, banker.max.y);
    EXPECT_TRUE(widgetBox(*controller->_sprBPairs[1]).inside(banker));
    EXPECT_TRUE(widgetBox(*controller->_sprPPairs[1]).inside(player));
  }
}

// The first sprite among a toggle's children is its face: a tap turns it on.
TEST_F(ScoreboardScreenTest, ATappedToggleShowsItsOnFaceAndThePairDots) {
  build({960, 640});
  const auto face = [&](const char* name) {
    return control(name).findChild("Sprite (Face)")->getComponent<ui::UISprite>()->spriteName;
  };
  EXPECT_EQ(face("Button BPair"), "button_bpair_off");
  EXPECT_EQ(face("Button Natural"), "button_natural_off");
  for (const char* name : {"Button BPair", "Button Natural"})
    EXPECT_TRUE(control(name).getComponent<ui::UIButton>()->click());
  EXPECT_EQ(face("Button BPair"), "button_bpair");
  EXPECT_EQ(face("Button Natural"), "button_natural");
  for (const auto& dot : controller->_sprBPairs) EXPECT_TRUE(dot->visible());
  for (const auto& dot : controller->_sprPPairs) EXPECT_FALSE(dot->visible());
}

// While a shoe is drawn back, the guard over the whole screen takes every tap.
TEST_F(ScoreboardScreenTest, TheGuardOnceOnIsTopmostOverEveryControl) {
  build({1920, 1080});
  controller->_colBoxCollider->setEnabled(true);
  for (const Control& c : kControls) {
    const glm::vec2 centre(
        uiRoot->transform().transformPoint(glm::vec3(colliderBox(control(c.name)).centre(), 0)));
    EXPECT_EQ(ui::UIEventCamera::hit(*world, centre), controller->_colBoxCollider.get()) << c.name;
  }
}

}  // namespace
