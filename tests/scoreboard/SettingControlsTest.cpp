// Every control that shows a setting shows the stored one, whichever control
// changed it: the colour scheme on every mark of every paper, the keys, the
// captions and the colour controls; the level on the Graph drawer; the tie
// switches' ticks.

#include "ScreenFixture.h"

#include <map>
#include <set>

#include "frame/DefineManager/RoadColors.h"
#include "frame/SettingManager.h"
#include "scoreboard/BaccaratMarkingCardUI.h"
#include "ui/UIWidget.h"

using namespace screentest;
using roads::DisplayType;
using roads::MarkType;
using roads::PBColorSetting;

namespace {

constexpr const char* kBlueP = "PBlue_BRed";
constexpr const char* kRedP = "PRed_BBlue";
constexpr DisplayType kLevels[] = {DisplayType::Basic, DisplayType::Advanced, DisplayType::Expert};

class SettingControlsTest : public ScreenFixture {
 protected:
  scoreboard::BaccaratMarkingCardUI& menu() const {
    return *world->findObjectOfType<scoreboard::BaccaratMarkingCardUI>();
  }
  // Drawers out of sight are inactive: found by path from the menu.
  engine::GameObject* objectAt(std::string_view path) const {
    engine::GameObject* object = world->find(path);
    return object ? object : menu().gameObject().findChild(path);
  }
  ui::UISprite* spriteAt(std::string_view path) const {
    engine::GameObject* object = objectAt(path);
    return object ? object->getComponent<ui::UISprite>() : nullptr;
  }
  ui::UILabel* labelAt(std::string_view path) const {
    engine::GameObject* object = objectAt(path);
    return object ? object->getComponent<ui::UILabel>() : nullptr;
  }
  void openDrawer(std::string_view key) {
    tap(key);
    for (int i = 0; i < 300 && menu().isTweening(); ++i) frame();
  }

  // The scheme a Player (or Banker) colour belongs to.
  static std::string schemeOfPlayer(const engine::Color& c) {
    return c == roads::kColorBlue ? kBlueP : c == roads::kColorRed ? kRedP : "neither";
  }
  static std::string schemeOfBanker(const engine::Color& c) {
    return c == roads::kColorRed ? kBlueP : c == roads::kColorBlue ? kRedP : "neither";
  }
  static std::string schemeOfIcon(const std::string& sprite) {
    return sprite == "button_colorchange_player_icon"   ? kBlueP
           : sprite == "button_colorchange_banker_icon" ? kRedP
                                                        : sprite;
  }

  // The schemes the drawn Player and Banker marks of a road are in ("PBlue_BRed
  // PRed_BBlue" when it mixes them).
  static std::string markSchemes(const roads::MarkList& road) {
    std::set<std::string> seen;
    for (const roads::MarkEntry& entry : road) {
      const MarkType type = entry.model.TypeOfMark();
      if (type != MarkType::Player && type != MarkType::Banker) continue;
      const engine::GameObject* mark =
          entry.gameObject ? entry.gameObject->findChild("Mark") : nullptr;
      const auto* sprite = mark ? mark->getComponent<ui::UISprite>() : nullptr;
      if (!sprite) continue;
      seen.insert(type == MarkType::Player ? schemeOfPlayer(sprite->color)
                                           : schemeOfBanker(sprite->color));
    }
    std::string out;
    for (const std::string& s : seen) out += (out.empty() ? "" : " ") + s;
    return out;
  }

  // What every road and every colour control shows, by name.
  std::map<std::string, std::string> shownSchemes() const {
    std::map<std::string, std::string> shown;
    for (DisplayType level : kLevels)
      shown["paper " + std::to_string(static_cast<int>(level))] =
          markSchemes(paper(level).originalMarksList);
    shown["six-card road"] = markSchemes(roads::BaccaratMarkingCard::sixCardMarksList);
    shown["Banker key"] = schemeOfBanker(spriteAt("Button Banker/Sprite (Mark)")->color);
    shown["Player key"] = schemeOfPlayer(spriteAt("Button Player/Sprite (Mark)")->color);
    shown["B Pair caption"] = schemeOfBanker(labelAt("Button BPair/Label")->color);
    shown["P Pair caption"] = schemeOfPlayer(labelAt("Button PPair/Label")->color);
    const std::string caption = screen().switchColorLabel->text;
    shown["switch caption"] = caption.find(kRedP) != std::string::npos    ? kRedP
                              : caption.find(kBlueP) != std::string::npos ? kBlueP
                                                                          : caption;
    shown["switch icon"] = schemeOfIcon(spriteAt("Button ColorSwitch/Icon")->spriteName);
    shown["menu icon"] =
        schemeOfIcon(spriteAt("Sub Menu/3.SettingsMenu/1.Color Button/Icon")->spriteName);
    shown["graph legend"] = schemeOfPlayer(labelAt("Sub Menu/4.GraphMenu/Player")->color) + " " +
                            schemeOfBanker(labelAt("Sub Menu/4.GraphMenu/Banker")->color);
    shown["prediction captions"] =
        schemeOfPlayer(paper(DisplayType::Expert)._lbPredictionP->color) + " " +
        schemeOfBanker(paper(DisplayType::Expert)._lbPredictionB->color);
    return shown;
  }

  // Every entry shows `scheme`.
  static std::string otherThan(const std::map<std::string, std::string>& shown,
                               const std::string& scheme) {
    std::string wrong;
    for (const auto& [control, value] : shown) {
      const bool pair = control == "graph legend" || control == "prediction captions";
      if (value != (pair ? scheme + " " + scheme : scheme)) wrong += control + ": " + value + "; ";
    }
    return wrong;
  }

  frame::SettingManager& settings() const { return *frame::SettingManager::instance(); }
};

}  // namespace

// The live screen's switch recolours what is drawn, what comes next, the keys
// and every caption at once, and the next change of another setting keeps it.
TEST_F(SettingControlsTest, TheScreensColourSwitchRecoloursEveryPaperKeyAndCaption) {
  start();
  hands("P Bb Pp T B");
  settle();
  ASSERT_EQ(otherThan(shownSchemes(), kBlueP), "");

  tap("Button ColorSwitch");
  frame();
  EXPECT_EQ(settings().MarkingColor(),
            frame::SETTING_SCORECARD_PLAYERCOLOR::eSSCORECARD_PCOLOR_RED);
  EXPECT_EQ(otherThan(shownSchemes(), kRedP), "");
  hands("P B");
  settle();
  EXPECT_EQ(otherThan(shownSchemes(), kRedP), "") << "later hands";

  settings().setPairMark(false);
  frame();
  EXPECT_EQ(otherThan(shownSchemes(), kRedP), "") << "after another setting's change";

  tap("Button ColorSwitch");
  frame();
  EXPECT_EQ(otherThan(shownSchemes(), kBlueP), "") << "and back";
}

// Each colour control does the same to everything the other two show.
struct ColourControl {
  const char* name;
  std::vector<const char*> taps;  // "3.Settings" opens its drawer
};
void PrintTo(const ColourControl& control, std::ostream* out) {
  *out << control.name;
}

class EveryColourControlTest : public SettingControlsTest,
                               public ::testing::WithParamInterface<ColourControl> {};

TEST_P(EveryColourControlTest, RecoloursEverything) {
  start();
  hands("P B Bb");
  settle();
  for (const char* key : GetParam().taps)
    std::string_view(key) == "3.Settings" ? openDrawer(key) : tap(key);
  frame();
  EXPECT_EQ(otherThan(shownSchemes(), kRedP), "");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, EveryColourControlTest,
    ::testing::Values(
        ColourControl{"ScreenSwitch", {"Button ColorSwitch"}},
        ColourControl{"MenuButton", {"3.Settings", "Sub Menu/3.SettingsMenu/1.Color Button"}},
        ColourControl{"SettingsPopup",
                      {"3.Settings", "Sub Menu/3.SettingsMenu/5.Settings Button",
                       "PopupSettings(Clone)/Content/Panel/Pages/Scoreboard/Color/ColorButton"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings popup's choices of level and colours show on the Graph
// drawer, its legend and the screen, with the level's paper.
TEST_F(SettingControlsTest, ThePopupsChoicesShowOnTheGraphDrawerAndTheScreen) {
  start();
  hands("P B");
  settle();
  const engine::Color marked = menu()._sprGraphLevel[2]->color;  // Expert, at start
  ASSERT_NE(menu()._sprGraphLevel[0]->color, marked);
  openDrawer("3.Settings");
  tap("Sub Menu/3.SettingsMenu/5.Settings Button");
  frame();
  const std::string board = "PopupSettings(Clone)/Content/Panel/Pages/Scoreboard/";
  tap(board + "Type/TypeGroup/0");
  tap(board + "Color/ColorButton");
  frames(30);
  tap("PopupSettings(Clone)/Content/Panel/ButtonCancel");
  frame();

  EXPECT_EQ(menu()._sprGraphLevel[0]->color, marked) << "Basic is marked";
  EXPECT_NE(menu()._sprGraphLevel[2]->color, marked) << "Expert is not";
  EXPECT_TRUE(paper(DisplayType::Basic).isMarkingCardDisplaying());
  EXPECT_FALSE(paper(DisplayType::Expert).isMarkingCardDisplaying());
  EXPECT_EQ(otherThan(shownSchemes(), kRedP), "");
}

// Both tie switches are ticked exactly while ties are drawn, whichever of
// them was tapped.
TEST_F(SettingControlsTest, TheTieSwitchesTicksShowWhetherTiesAreDrawn) {
  start();
  const char* screenTick = "Button TieSwitch/Sprite (Tick)";
  const char* menuTick = "Sub Menu/3.SettingsMenu/3.Tie Button/Icon";
  auto ticks = [&] {
    return spriteAt(screenTick)->spriteName + " " + spriteAt(menuTick)->spriteName;
  };
  EXPECT_EQ(ticks(), "icon_check icon_check");
  tap("Button TieSwitch");
  EXPECT_FALSE(settings().TieMark());
  EXPECT_EQ(ticks(), "icon_check_off icon_check_off");
  openDrawer("3.Settings");
  tap("Sub Menu/3.SettingsMenu/3.Tie Button");
  EXPECT_TRUE(settings().TieMark());
  EXPECT_EQ(ticks(), "icon_check icon_check");
  tap("Sub Menu/3.SettingsMenu/3.Tie Button");
  EXPECT_EQ(ticks(), "icon_check_off icon_check_off");
  EXPECT_EQ(spriteAt(menuTick)->color, menu()._colorTieDisable) << "and greyed";
}
