#include "scenes/MainMenuBuilder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "art/ControlArt.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "scenes/ScoreboardScreenBuilder.h"
#include "scoreboard/BaccaratMarkingCardUI.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;
using glm::vec3;
using popup::kDivider;
using popup::kInk;
using popup::kInkSoft;
using popup::kRow;
using popup::kWhite;
using scoreboard::BaccaratMarkingCardUI;
using scoreboard::VARO_SUBMENU;

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// --- the main menu: a 2 x 2 grid in units of its own, scaled to the block ---------

constexpr vec2 kCell{70, 88};
constexpr float kCellGap = 4;
// The keys as a 2 x 2 grid, or (on a portrait screen, where the block is tall)
// in a column of four, whichever draws them larger.
constexpr vec2 kGrid{2 * kCell.x + kCellGap, 2 * kCell.y + kCellGap};
constexpr vec2 kColumn{kCell.x, 4 * kCell.y + 3 * kCellGap};
// The Open key's badge is 42 units; the viewer swaps it for its 64-unit
// close badge, which still clears the caption.
constexpr vec2 kBadge{42, 42};
constexpr vec2 kBadgeIcon{26, 26};
constexpr float kBadgeY = 14;
constexpr float kCaptionY = -28;
constexpr int kCaptionFont = 16;
// The colour "button_add_icon" is drawn in, given to the other badges.
constexpr Color kBadgeColor{0.20f, 0.23f, 0.28f, 1};

constexpr int kDepthFace = 1;
constexpr int kDepthBadge = 2;
constexpr int kDepthIcon = 3;
constexpr int kDepthText = 4;

// --- the drawers: each in design units, scaled into "Sub Menu" ---------------------

// 100 units of "Sub Menu" are this many design units on screen.
constexpr float kDrawerWidth = 200;
// The face runs on past the screen's edge, so that its right corners are cut off.
constexpr float kFaceOverhang = 24;
constexpr float kDrawerBottomGap = 4;
// The papers are laid out on the 640-unit design screen around their root.
constexpr float kPaperTop = 320;
// Keys are 53 units high and more: 44 pixels where a unit is smallest (0.83
// pixels, on a portrait 800 x 1280).
constexpr float kMinKey = 53;
constexpr float kHeader = 56;
constexpr float kRowHeight = kMinKey;
constexpr float kRowGap = 6;
constexpr float kBottomPad = 10;
constexpr float kLegendHeight = 28;
constexpr float kRowWidth = kDrawerWidth - 20;
constexpr float kRowLeft = -kRowWidth / 2;
constexpr float kRowIconSize = 24;
constexpr float kRowIconX = kRowLeft + 10 + kRowIconSize / 2;
constexpr float kRowTextLeft = kRowIconX + kRowIconSize / 2 + 10;
constexpr float kRowTextRight = kRowWidth / 2 - 8;
constexpr int kRowFont = 15;
constexpr int kTitleFont = 17;
constexpr vec2 kSwitchSize{52, 28};
constexpr Color kSwitchText = kWhite;
// Over the papers' panels (the live half's touch guard stays above it).
constexpr int kSubMenuPanelDepth = 20;

constexpr int kDepthDrawer = 0;
constexpr int kDepthRow = 1;
constexpr int kDepthRowIcon = 2;
constexpr int kDepthRowText = 3;

// The menu being filled in, and the keys that are to call it.
struct Parts {
  World& world;
  BaccaratMarkingCardUI menu{};
  std::vector<GameObject*> keys{};
};

GameObject* addKey(Parts& p, Transform& parent, const std::string& name, vec2 at, vec2 size,
                   const std::string& operation, bool passPressedObject = false) {
  GameObject* key = addObject(p.world, parent, name, at);
  key->addComponent<ui::BoxCollider>()->size = vec3(size, 0);
  auto* button = key->addComponent<ui::UIButton>();
  button->operation = operation;
  button->passPressedObject = passPressedObject;
  p.keys.push_back(key);
  return key;
}

// --- Main Menu ------------------------------------------------------------------------

struct MainKey {
  const char* name;
  const char* operation;
  const char* icon;  // on a badge; none for Open, whose badge is its icon
  const char* caption;
};
constexpr MainKey kMainKeys[] = {
    {"1.Open", "clickMainMenuOpen", nullptr, "STR_MENU_OPEN"},
    {"2.Share", "clickMainMenuShare", "icon_share", "STR_SHAREPAPER"},
    {"3.Settings", "clickMainMenuSettings", "icon_settings", "STR_SETTINGS"},
    {"4.Graph", "clickMainMenuGraph", "icon_graph", "STR_GRAPH"},
};

void addMainKey(Parts& p, Transform& menu, const MainKey& k, vec2 at) {
  GameObject* key = addKey(p, menu, k.name, at, kCell, k.operation);
  Transform& t = key->transform();
  addSprite(p.world, t, "Face", "button_key", {0, 0}, kCell, kDepthFace);
  if (!k.icon) {
    addSprite(p.world, t, "Background", "button_add_icon", {0, kBadgeY}, kBadge, kDepthBadge);
  } else {
    ui::UISprite* badge = addSprite(p.world, t, "Background", "button_round", {0, kBadgeY}, kBadge,
                                    kDepthBadge, kBadgeColor);
    addSprite(p.world, badge->transform(), "Icon", k.icon, {0, 0}, kBadgeIcon, kDepthIcon);
  }
  addLabel(p.world, t, "Label", text(k.caption), {0, kCaptionY}, kCell.x - 4, kCaptionFont, kInk,
           kDepthText);
}

GameObject* buildMainMenuBlock(Parts& p, Transform& card) {
  const glm::vec4 block = mainMenuBlock();
  GameObject* menu = addObject(p.world, card, "Main Menu", glm::vec2(0));
  const float gridFit = std::min(block.z / kGrid.x, block.w / kGrid.y);
  const float columnFit = std::min(block.z / kColumn.x, block.w / kColumn.y);
  const bool column = columnFit > gridFit;
  const float fit = std::max(gridFit, columnFit);
  menu->transform().localScale = vec3(fit, fit, 1);
  const float s = scaleToScreen(*menu)._fUniformRatio;
  const vec2 centre = roomCentre() + vec2(block.x, block.y) * s;
  menu->transform().localPosition = vec3(centre, 0) - vec3(vec2(card.localPosition), 0);
  const vec2 step = kCell + vec2(kCellGap);
  for (std::size_t i = 0; i < std::size(kMainKeys); ++i) {
    const vec2 at = column ? vec2(0, (1.5f - static_cast<float>(i)) * step.y)
                           : vec2((static_cast<float>(i % 2) - 0.5f) * step.x,
                                  (0.5f - static_cast<float>(i / 2)) * step.y);
    addMainKey(p, menu->transform(), kMainKeys[i], at);
  }
  return menu;
}

// --- Sub Menu -------------------------------------------------------------------------

struct Drawer {
  GameObject* object;
  Transform* content;  // the drawer, in design units, its bottom centre the origin
  float height;
};

float drawerHeight(int rows, float extra) {
  return kHeader + extra + static_cast<float>(rows) * kRowHeight +
         static_cast<float>(rows - 1) * kRowGap + kBottomPad;
}

// The y of row `i`, below the header and `extra`.
float rowY(const Drawer& d, int i, float extra = 0) {
  return d.height - kHeader - extra - kRowHeight / 2 -
         static_cast<float>(i) * (kRowHeight + kRowGap);
}

Drawer addDrawer(Parts& p, Transform& subMenu, const std::string& name, const char* titleKey,
                 const char* closeOperation, float height) {
  GameObject* drawer =
      addObject(p.world, subMenu, name, glm::vec2(BaccaratMarkingCardUI::kHiddenX, 0));
  // Its keys are laid out in design units; its own place is in the menu's.
  const float toDesign = 100 / kDrawerWidth;
  drawer->transform().localScale = vec3(toDesign, toDesign, 1);
  Transform& c = drawer->transform();

  // The face takes the taps that miss its keys, so that none reach the paper.
  const vec2 face(kDrawerWidth + kFaceOverhang, height);
  ui::UISprite* panel =
      addSprite(p.world, c, "Face", "popup_panel", {kFaceOverhang / 2, height / 2},
                face + vec2(2 * art::kPopupShadowMargin), kDepthDrawer);
  panel->gameObject().addComponent<ui::BoxCollider>()->size = vec3(face, 0);

  const float titleY = height - kHeader / 2;
  const float titleLeft = -kDrawerWidth / 2 + 14, titleRight = kDrawerWidth / 2 - kMinKey - 4;
  ui::UILabel* title =
      addLabel(p.world, c, "Title", text(titleKey), {(titleLeft + titleRight) / 2, titleY},
               titleRight - titleLeft, kTitleFont, kInk, kDepthRowText);
  title->bold = true;
  title->alignment = ui::UILabel::Alignment::Left;
  GameObject* close =
      addKey(p, c, "Close", {kDrawerWidth / 2 - kMinKey / 2 - 2, titleY}, vec2(kMinKey),
             closeOperation);
  addSprite(p.world, close->transform(), "Icon", "icon_close", {0, 0}, vec2(20), kDepthRowIcon,
            kInkSoft);
  addSprite(p.world, c, "Divider", "popup_backdrop", {0, height - kHeader + 2},
            {kDrawerWidth - 20, 1}, kDepthRow, kDivider);
  return {drawer, &c, height};
}

struct Row {
  GameObject* key;
  ui::UISprite* icon;
  ui::UILabel* label;
  ui::UISprite* face;
};

// A key across the drawer: its icon, then its caption, then its face, so
// that the first sprite and label under it are the icon and the caption.
Row addRow(Parts& p, const Drawer& d, const std::string& name, float y, const char* icon,
           const std::string& caption, const std::string& operation,
           float textRight = kRowTextRight, bool passPressedObject = false) {
  GameObject* key =
      addKey(p, *d.content, name, {0, y}, {kRowWidth, kRowHeight}, operation, passPressedObject);
  Transform& t = key->transform();
  Row row{key, nullptr, nullptr, nullptr};
  float left = kRowTextLeft;
  if (icon) {
    row.icon = addSprite(p.world, t, "Icon", icon, {kRowIconX, 0}, vec2(kRowIconSize),
                         kDepthRowIcon, kInk);
  } else {
    left = kRowLeft + 10;
  }
  row.label = addLabel(p.world, t, "Label", caption, {(left + textRight) / 2, 0}, textRight - left,
                       kRowFont, kInk, kDepthRowText);
  row.label->alignment = icon ? ui::UILabel::Alignment::Left : ui::UILabel::Alignment::Center;
  row.face = addSprite(p.world, t, "Face", "popup_button", {0, 0}, {kRowWidth, kRowHeight},
                       kDepthRow, kRow);
  return row;
}

void buildOpenDrawer(Parts& p, Transform& subMenu) {
  const Drawer d = addDrawer(p, subMenu, "1.OpenMenu", "STR_MENU_OPEN", "clickCloseOpenMenu",
                             drawerHeight(2, 0));
  p.menu._goButtonNew =
      addRow(p, d, "1.New Button", rowY(d, 0), "icon_new", text("STR_NEWPAPER"), "clickNew").key;
  addRow(p, d, "2.Open Button", rowY(d, 1), "icon_list", text("STR_OPENPAPER"), "clickOpen");
  p.menu._goVaroMenu.emplace_back(d.object);
}

void buildShareDrawer(Parts& p, Transform& subMenu) {
  const Drawer d = addDrawer(p, subMenu, "2.ShareMenu", "STR_SHAREPAPER", "clickCloseShareMenu",
                             drawerHeight(1, 0));
  addRow(p, d, "1.Share Button", rowY(d, 0), "icon_share", text("STR_SHAREPAPER"), "clickShare");
  p.menu._goVaroMenu.emplace_back(d.object);
}

// The pair switch: a pill at the row's right end, its "Background" and
// "Label" set by the menu.
void addPairSwitch(Parts& p, const Row& row) {
  const float x = kRowWidth / 2 - 8 - kSwitchSize.x / 2;
  GameObject* pill = addObject(p.world, row.key->transform(), "Switch", glm::vec2(x, 0));
  addSprite(p.world, pill->transform(), "Background", "popup_button", {0, 0}, kSwitchSize,
            kDepthRowIcon, kInk);
  ui::UILabel* state = addLabel(p.world, pill->transform(), "Label", "", {0, 0}, kSwitchSize.x, 15,
                                kSwitchText, kDepthRowText);
  state->bold = true;
  p.menu._goPairOnOff = pill;
}

void buildSettingsDrawer(Parts& p, Transform& subMenu) {
  const Drawer d = addDrawer(p, subMenu, "3.SettingsMenu", "STR_SETTINGS", "clickCloseSettingsMenu",
                             drawerHeight(7, 0));
  BaccaratMarkingCardUI& m = p.menu;
  // The caption is filled in by the menu; the settings popup finds these
  // two keys by name.
  const Row color = addRow(p, d, "1.Color Button", rowY(d, 0), "button_colorchange_player_icon", "",
                           "clickChangePBColor");
  color.icon->color = kWhite;
  m._sprPBColor.emplace_back(color.icon);
  const Row sound = addRow(p, d, "2. Sound Button", rowY(d, 1), "button_sound_on_icon",
                           text("STR_SETTING_SOUND"), "clickSoundOnOff");
  m._sprSound.emplace_back(sound.icon);
  const Row tie = addRow(p, d, "3.Tie Button", rowY(d, 2), "icon_check", text("STR_TIE"),
                         "clickTieSetting", kRowTextRight, true);
  m._lbTie.emplace_back(tie.label);
  m._sprTie.emplace_back(tie.icon);
  const Row pair = addRow(p, d, "4.Pair Button", rowY(d, 3), "icon_pairs", text("STR_PAIR_MARK"),
                          "clickPairMarkOnOff", kRowWidth / 2 - 14 - kSwitchSize.x);
  addPairSwitch(p, pair);
  addRow(p, d, "5.Settings Button", rowY(d, 4), "icon_settings", text("STR_SETTINGS"),
         "clickSettings");
  addRow(p, d, "6.Help Button", rowY(d, 5), "icon_help", text("STR_HELP"), "clickHelp");
  addRow(p, d, "7.Contact Button", rowY(d, 6), "icon_mail", text("STR_CONTACT"),
         "clickRequestContact");
  m._goVaroMenu.emplace_back(d.object);
}

void buildGraphDrawer(Parts& p, Transform& subMenu) {
  const float legend = kLegendHeight + kRowGap;
  const Drawer d = addDrawer(p, subMenu, "4.GraphMenu", "STR_GRAPH", "clickCloseGraphMenu",
                             drawerHeight(3, legend));
  const float legendY = d.height - kHeader - kLegendHeight / 2;
  // Their colours are the paper's: the menu sets them.
  ui::UILabel* player =
      addLabel(p.world, *d.content, "Player", text("STR_PLAYER"), {-kRowWidth / 4, legendY},
               kRowWidth / 2, kRowFont, kInk, kDepthRowText);
  ui::UILabel* banker =
      addLabel(p.world, *d.content, "Banker", text("STR_BANKER"), {kRowWidth / 4, legendY},
               kRowWidth / 2, kRowFont, kInk, kDepthRowText);
  player->bold = banker->bold = true;
  p.menu._arLabelGraphPlayer.emplace_back(player);
  p.menu._arLabelGraphBanker.emplace_back(banker);
  struct Level {
    const char* name;
    const char* caption;
    const char* operation;
  };
  const Level levels[] = {
      {"1.Basic Button", "STR_SETTING_BASIC", "clickGraphBasic"},
      {"2.Advanced Button", "STR_SETTING_ADVANCED", "clickGraphAdvanced"},
      {"3.Expert Button", "STR_SETTING_EXPERT", "clickGraphExpert"},
  };
  for (int i = 0; i < 3; ++i) {
    const Level& l = levels[i];
    const Row row = addRow(p, d, l.name, rowY(d, i, legend), nullptr, text(l.caption), l.operation);
    p.menu._sprGraphLevel.emplace_back(row.face);
  }
  p.menu._goVaroMenu.emplace_back(d.object);
}

// Its local x runs from -50 to 50 across a drawer's width on screen, the
// right end on the screen's right edge; its y from the paper's bottom up.
GameObject* buildSubMenu(Parts& p, Transform& card) {
  GameObject* sub = addObject(p.world, card, "Sub Menu", glm::vec2(0));
  sub->transform().localScale = vec3(kDrawerWidth / 100, kDrawerWidth / 100, 1);
  const frame::CommonScaleMaker& maker = scaleToScreen(*sub);
  const float s = maker._fUniformRatio;
  const float unit = sub->transform().localScale.x;  // pixels per unit
  const float right = 480 * maker._fWidthRatio - card.localPosition.x;
  const float bottom = (kPaperTop - kPaperHeight + kDrawerBottomGap) * s;
  sub->transform().localPosition = vec3(right - 50 * unit, bottom, 0);
  auto* clip = sub->addComponent<ui::UIPanel>();
  clip->depth = kSubMenuPanelDepth;
  // Up to the paper's top.
  const float height = (kPaperHeight - kDrawerBottomGap) / unit * s;
  clip->clipRange = {0, height / 2, 100, height};
  buildOpenDrawer(p, sub->transform());
  buildShareDrawer(p, sub->transform());
  buildSettingsDrawer(p, sub->transform());
  buildGraphDrawer(p, sub->transform());
  return sub;
}

}  // namespace

BaccaratMarkingCardUI* buildMainMenu(World& world, GameObject& markingCard) {
  Parts parts{world};
  Transform& card = markingCard.transform();
  GameObject* menu = buildMainMenuBlock(parts, card);
  GameObject* sub = buildSubMenu(parts, card);
  setLayerInChildren(*menu, markingCard.layer());
  setLayerInChildren(*sub, markingCard.layer());
  // Last: its creation hook finds the halves and sets every switch.
  auto* component = markingCard.addComponent<BaccaratMarkingCardUI>(std::move(parts.menu));
  for (GameObject* key : parts.keys) key->getComponent<ui::UIButton>()->target = component;
  return component;
}

}  // namespace scenes
