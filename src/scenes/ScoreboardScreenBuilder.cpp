#include "scenes/ScoreboardScreenBuilder.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "frame/DefineManager/RoadColors.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "roads/BaccaratMarkingCard.h"
#include "scenes/SceneWidgets.h"
#include "scoreboard/DriveMarkingCard.h"
#include "ui/BoxCollider.h"
#include "ui/DesignScreen.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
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

// Everything below is in design units, y up, the origin at the centre of the
// room below the paper, drawn at ResizeScale pixels a unit.

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.13f, 0.14f, 0.16f, 1};
constexpr Color kTagInk{1, 1, 1, 0.92f};  // "B -" and "P -" on the felt

constexpr int kDepthFace = 1;
constexpr int kDepthIcon = 2;
constexpr int kDepthText = 3;
constexpr int kDepthDot = 4;
// Over the papers' panels, so that the guard takes every tap while it is on.
constexpr int kGuardPanelDepth = 100;

// The banner pictures are drawn at 320 x 60; the caption goes over the room
// the picture leaves between its cards and its road chart.
constexpr vec2 kBannerSize{320, 60};
constexpr float kBannerCaptionX = -2;  // the middle of that room, from the centre
constexpr float kBannerCaptionWidth = 150;
constexpr float kBannerMaxScale = 1.25f;  // beyond it the picture turns soft
// The least a touch area measures across and up.
constexpr float kMinTouchPixels = 44;

// The room the controller's layout offsets assume the papers take.
constexpr float kDesignHalfHeight = 320;

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// --- boxes -------------------------------------------------------------------

struct Box {
  vec2 centre{0};
  vec2 size{0};
  float left() const { return centre.x - size.x / 2; }
  float right() const { return centre.x + size.x / 2; }
  float top() const { return centre.y + size.y / 2; }
  float bottom() const { return centre.y - size.y / 2; }
};

Box boxOf(float left, float bottom, float right, float top) {
  return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

// Takes a strip `height` high off the top of `area`, and `gap` below it.
Box takeTop(Box& area, float height, float gap) {
  const Box strip = boxOf(area.left(), area.top() - height, area.right(), area.top());
  area = boxOf(area.left(), area.bottom(), area.right(), area.top() - height - gap);
  return strip;
}

// Side by side (or stacked from the top), sized by their weights, `gap` apart.
std::vector<Box> split(const Box& area, std::initializer_list<float> weights, float gap,
                       bool across) {
  float sum = 0;
  for (float w : weights) sum += w;
  const float length =
      (across ? area.size.x : area.size.y) - gap * static_cast<float>(weights.size() - 1);
  std::vector<Box> out;
  float at = across ? area.left() : area.top();
  for (float w : weights) {
    const float part = length * w / sum;
    out.push_back(across ? boxOf(at, area.bottom(), at + part, area.top())
                         : boxOf(area.left(), at - part, area.right(), at));
    at += across ? part + gap : -(part + gap);
  }
  return out;
}
std::vector<Box> splitRow(const Box& area, std::initializer_list<float> weights, float gap) {
  return split(area, weights, gap, true);
}
std::vector<Box> splitColumn(const Box& area, std::initializer_list<float> weights, float gap) {
  return split(area, weights, gap, false);
}

// The banner at the largest size the box allows, centred in it.
Box bannerIn(const Box& box) {
  const float scale =
      std::min({box.size.x / kBannerSize.x, box.size.y / kBannerSize.y, kBannerMaxScale});
  return {box.centre, kBannerSize * scale};
}

// --- arrangements ---------------------------------------------------------------

// Every size and weight of text opens a face of its own in the text
// renderer, at a cost at start-up: the screen keeps to a few of them, and
// its small captions share the paper's regular 13, 14 and 16.
struct Font {
  int size;
  bool bold;
};
constexpr bool kBold = true, kRegular = false;

struct Fonts {
  Font letter, name;  // Banker and Player: the short letter over the name
  Font tieLetter, tieName;
  Font toggle, key, tag, tieSwitch, banner;
  Font markLetter;  // in the tie switch's small road mark
  float icon, dot;
  Font colorCaption{13, false};  // the colour switch's two lines
};

// Where every control goes. The result keys and their tags are where they
// end up once the controller has started (Banker on the left).
struct Layout {
  Box banker, tie, player;
  Box bankerTag, playerTag;
  Box bankerPair, playerPair, natural, win;
  Box tieSwitch, colorSwitch, undo, menu, banner;
  Fonts fonts;
};

// Banker, Tie and Player side by side under a row for their tags.
void placeResultsInRow(Layout& l, Box block, float tagHeight, float keyGap,
                       std::initializer_list<float> weights) {
  const Box tags = takeTop(block, tagHeight, 4);
  const std::vector<Box> keys = splitRow(block, weights, keyGap);
  l.banker = keys[0];
  l.tie = keys[1];
  l.player = keys[2];
  l.bankerTag = {{l.banker.centre.x, tags.centre.y}, {l.banker.size.x, tagHeight}};
  l.playerTag = {{l.player.centre.x, tags.centre.y}, {l.player.size.x, tagHeight}};
}

void placeToggleGrid(Layout& l, const Box& block, float gap) {
  const std::vector<Box> rows = splitColumn(block, {1, 1}, gap);
  const std::vector<Box> top = splitRow(rows[0], {1, 1}, gap);
  const std::vector<Box> bottom = splitRow(rows[1], {1, 1}, gap);
  l.bankerPair = top[0];
  l.playerPair = top[1];
  l.natural = bottom[0];
  l.win = bottom[1];
}

// A landscape screen of 3:2 or wider leaves a strip 159 high: one row of
// blocks, results, toggles, switches, undo and menu, and the banner.
Layout stripLayout(ScreenRoom room) {
  const Box area =
      boxOf(-room.width / 2 + 8, -room.height / 2 + 6, room.width / 2 - 8, room.height / 2 - 6);
  const std::vector<Box> blocks = splitRow(area, {268, 152, 96, 56, 212}, 10);
  Layout l;
  placeResultsInRow(l, blocks[0], 20, 6, {120, 78, 120});
  placeToggleGrid(l, blocks[1], 6);
  const std::vector<Box> switches = splitColumn(blocks[2], {1, 1}, 6);
  l.tieSwitch = switches[0];
  l.colorSwitch = switches[1];
  const std::vector<Box> keys = splitColumn(blocks[3], {1, 1}, 6);
  l.undo = keys[0];
  l.menu = keys[1];
  l.banner = bannerIn(blocks[4]);
  l.fonts = {
      {40, kBold},    {16, kBold}, {40, kBold},    {16, kBold},    {16, kBold}, {13, kRegular},
      {14, kRegular}, {16, kBold}, {13, kRegular}, {13, kRegular}, 26,          14};
  return l;
}

// Squarer screens (4:3) leave more height: the toggles and switches in a row
// along the top, the results, undo and menu and the banner below.
Layout rowsLayout(ScreenRoom room) {
  const float height = std::min(room.height - 16, 420.0f);
  Box area = boxOf(-room.width / 2 + 8, -height / 2, room.width / 2 - 8, height / 2);
  const Box top = takeTop(area, std::clamp(height * 0.27f, 56.0f, 84.0f), 10);
  // The switches stand apart from the toggles ([4] is the space between).
  const std::vector<Box> keys = splitRow(top, {1, 1, 1, 1, 0.15f, 1, 1}, 8);
  Layout l;
  l.bankerPair = keys[0];
  l.playerPair = keys[1];
  l.natural = keys[2];
  l.win = keys[3];
  l.tieSwitch = keys[5];
  l.colorSwitch = keys[6];
  const std::vector<Box> blocks = splitRow(area, {440, 84, 320}, 12);
  placeResultsInRow(l, blocks[0], 22, 8, {160, 104, 160});
  const std::vector<Box> undoMenu = splitColumn(blocks[1], {1, 1}, 8);
  l.undo = undoMenu[0];
  l.menu = undoMenu[1];
  l.banner = bannerIn(blocks[2]);
  l.fonts = {
      {48, kBold},    {18, kBold}, {48, kBold},    {18, kBold},    {18, kBold}, {14, kRegular},
      {16, kRegular}, {18, kBold}, {13, kRegular}, {13, kRegular}, 30,          16};
  return l;
}

// A portrait screen leaves most of its height: rows from the top, the
// toggles, the tags, Banker and Player, Tie, undo, menu and the switches, the
// banner. Banker and Player take what is left, up to 400; the rest of the
// room spreads between the rows.
constexpr float kTallRows = 104 + 40 + 150 + 116 + 90 + 6;
constexpr float kTallGap = 14;
constexpr float kTallMinResults = 200;

Layout tallLayout(ScreenRoom room) {
  Box area =
      boxOf(-room.width / 2 + 8, -room.height / 2 + 8, room.width / 2 - 8, room.height / 2 - 8);
  const float free = area.size.y - kTallRows - 4 * kTallGap;
  const float results = std::min(free, 400.0f);
  const float gap = kTallGap + (free - results) / 4;
  Layout l;
  const std::vector<Box> toggles = splitRow(takeTop(area, 104, gap), {1, 1, 1, 1}, 14);
  l.bankerPair = toggles[0];
  l.playerPair = toggles[1];
  l.natural = toggles[2];
  l.win = toggles[3];
  const Box tags = takeTop(area, 40, 6);
  const std::vector<Box> sides = splitRow(takeTop(area, results, gap), {1, 1}, 14);
  l.banker = sides[0];
  l.player = sides[1];
  l.bankerTag = {{l.banker.centre.x, tags.centre.y}, {l.banker.size.x, tags.size.y}};
  l.playerTag = {{l.player.centre.x, tags.centre.y}, {l.player.size.x, tags.size.y}};
  l.tie = takeTop(area, 150, gap);
  const std::vector<Box> keys = splitRow(takeTop(area, 116, gap), {1, 1, 1, 1}, 14);
  l.undo = keys[0];
  l.menu = keys[1];
  l.tieSwitch = keys[2];
  l.colorSwitch = keys[3];
  l.banner = bannerIn(takeTop(area, 90, 0));
  l.fonts = {{120, kBold}, {40, kBold}, {60, kBold},    {40, kBold},    {28, kBold}, {28, kBold},
             {28, kBold},  {28, kBold}, {16, kRegular}, {16, kRegular}, 40,          26,
             {16, kRegular}};
  return l;
}

Layout layoutFor(ScreenRoom room) {
  if (room.height - 16 - kTallRows - 4 * kTallGap >= kTallMinResults) return tallLayout(room);
  if (room.height >= 200) return rowsLayout(room);
  return stripLayout(room);
}

// --- widgets --------------------------------------------------------------------

// A label in one of the screen's fonts.
ui::UILabel* addFontLabel(World& world, Transform& parent, const std::string& name,
                          const std::string& caption, vec2 at, float width, Font font,
                          const Color& color) {
  ui::UILabel* label =
      addLabel(world, parent, name, caption, at, width, font.size, color, kDepthText);
  label->bold = font.bold;
  return label;
}

constexpr float kLineSpacing = 2;

// How high a line of text stands, as the label draws it.
float lineHeight(Font font) {
  return 1.45f * static_cast<float>(font.size);
}

// A tappable key at `box`: its collider covers the box; the controller is
// set as the target once it exists.
GameObject* addKey(World& world, Transform& parent, const std::string& name, const Box& box,
                   const std::string& operation) {
  GameObject* key = addObject(world, parent, name, box.centre);
  key->addComponent<ui::BoxCollider>()->size = vec3(box.size, 0);
  key->addComponent<ui::UIButton>()->operation = operation;
  return key;
}

// The face is the child "Sprite (Mark)" that the controller colours with
// the side's colour; the letter of the side stands over its name.
GameObject* addResultKey(World& world, Transform& parent, const std::string& name, const Box& box,
                         const std::string& operation, const Color& color, const char* letterKey,
                         const char* nameKey, Font letterFont, Font nameFont) {
  GameObject* key = addKey(world, parent, name, box, operation);
  Transform& t = key->transform();
  addSprite(world, t, "Sprite (Mark)", "button_result", {0, 0}, box.size, kDepthFace, color);
  const float letterHeight = lineHeight(letterFont) * 0.9f;
  const float nameHeight = lineHeight(nameFont);
  const float lift = 2;  // the face's lip is along its bottom
  addFontLabel(world, t, "Letter", text(letterKey), {0, lift + nameHeight / 2}, box.size.x - 12,
               letterFont, kWhite);
  addFontLabel(world, t, "Label", text(nameKey), {0, lift - letterHeight / 2}, box.size.x - 12,
               nameFont, kWhite);
  return key;
}

// A toggle: its face is its first child sprite, which the controller swaps
// for the on and off pictures; the caption the controller colours.
ui::UILabel* addToggle(World& world, Transform& parent, GameObject*& key, const std::string& name,
                       const Box& box, const std::string& operation, const char* offSprite,
                       const std::string& caption, const Color& color, Font font) {
  key = addKey(world, parent, name, box, operation);
  addSprite(world, key->transform(), "Sprite (Face)", offSprite, {0, 0}, box.size, kDepthFace);
  return addFontLabel(world, key->transform(), "Label", caption, {0, 2}, box.size.x - 8, font,
                      color);
}

// A light key with an icon over its caption, or beside it when the key is
// too low for both; the caption may have several lines.
ui::UILabel* addIconKey(World& world, Transform& parent, GameObject*& key, const std::string& name,
                        const Box& box, const std::string& operation, const char* icon,
                        const Color& iconColor, const std::string& caption, int lines, Font font,
                        float iconSize) {
  key = addKey(world, parent, name, box, operation);
  Transform& t = key->transform();
  addSprite(world, t, "Sprite (Face)", "button_key", {0, 0}, box.size, kDepthFace);
  const float captionHeight =
      lineHeight(font) * static_cast<float>(lines) + kLineSpacing * static_cast<float>(lines - 1);
  const float lift = 2;
  ui::UILabel* label = nullptr;
  if (iconSize + captionHeight + 6 <= box.size.y) {
    addSprite(world, t, "Icon", icon, {0, lift + captionHeight / 2}, vec2(iconSize), kDepthIcon,
              iconColor);
    label = addFontLabel(world, t, "Label", caption, {0, lift - iconSize / 2}, box.size.x - 8, font,
                         kInk);
  } else {
    const float iconX = -box.size.x / 2 + 8 + iconSize / 2;
    addSprite(world, t, "Icon", icon, {iconX, lift}, vec2(iconSize), kDepthIcon, iconColor);
    const float textLeft = iconX + iconSize / 2 + 4;
    const float textWidth = box.size.x / 2 - 6 - textLeft;
    label = addFontLabel(world, t, "Label", caption, {textLeft + textWidth / 2, lift}, textWidth,
                         font, kInk);
  }
  label->spacingY = static_cast<int>(kLineSpacing);
  label->height = static_cast<int>(captionHeight);
  return label;
}

// The tie switch: a box with a tick, the "Tie" caption and a small road mark
// with its letter, all greyed by the controller while ties are not drawn.
GameObject* addTieSwitch(World& world, Transform& parent, scoreboard::DriveMarkingCard& controller,
                         const Box& box, Font font, Font markFont) {
  GameObject* key = addKey(world, parent, "Button TieSwitch", box, "clickTieSwitch");
  Transform& t = key->transform();
  addSprite(world, t, "Sprite (Face)", "button_key", {0, 0}, box.size, kDepthFace);
  const float lift = 2;
  const float size = static_cast<float>(font.size);
  const float tick = size * 1.3f;
  const float mark = size * 1.35f;
  // The three stand together in the middle of a wide key.
  const float reach = std::min(box.size.x / 2 - 7, size * 3.1f);
  const float tickX = -reach + tick / 2;
  const float markX = reach - mark / 2;
  controller._sprTieToggleLable = addSprite(world, t, "Sprite (Tick)", "icon_check", {tickX, lift},
                                            vec2(tick), kDepthIcon, kInk);
  const float captionLeft = tickX + tick / 2 + 3;
  const float captionRight = markX - mark / 2 - 3;
  controller.tieToggleLable =
      addFontLabel(world, t, "Label", text("STR_TIE"), {(captionLeft + captionRight) / 2, lift},
                   captionRight - captionLeft, font, kInk);
  controller._sprGraphTieToggle =
      addSprite(world, t, "Sprite (Graph)", "marking_original_mark_loss", {markX, lift}, vec2(mark),
                kDepthIcon, kInk);
  controller._lbGraphTieToggle = addFontLabel(world, t, "Label (Graph)", text("STR_MARKING_TIE"),
                                              {markX, lift}, mark, markFont, kInk);
  return key;
}

// "B -" with the pair indicator before it: a tag above its side's key.
GameObject* addTag(World& world, Transform& parent, const std::string& name, const Box& box,
                   ui::UILabel*& label, ui::UISprite*& dot, const char* dotSprite, const Fonts& f) {
  GameObject* tag = addObject(world, parent, name, box.centre);
  const float dotX = -box.size.x / 2 + 4 + f.dot / 2;
  dot = addSprite(world, tag->transform(), "Sprite (Pair)", dotSprite, {dotX, 0}, vec2(f.dot),
                  kDepthDot);
  dot->setVisible(false);
  const float left = dotX + f.dot / 2 + 6;
  const float width = box.size.x / 2 - left;
  label = addFontLabel(world, tag->transform(), "Label", "", {left + width / 2, 0}, width, f.tag,
                       kTagInk);
  label->alignment = ui::UILabel::Alignment::Left;
  return tag;
}

// The pair indicator on a corner of a result key: Banker's at the top left,
// Player's at the bottom right, where the roads draw them.
ui::UISprite* addCornerDot(World& world, GameObject& key, const Box& box, bool topLeft,
                           const char* sprite, float size) {
  const vec2 corner = box.size / 2.0f - vec2(size / 2 + 7);
  const vec2 at = topLeft ? vec2(-corner.x, corner.y) : vec2(corner.x, -corner.y + 3);
  ui::UISprite* dot =
      addSprite(world, key.transform(), "Sprite (Pair)", sprite, at, vec2(size), kDepthDot);
  dot->setVisible(false);
  return dot;
}

roads::BaccaratMarkingCard* expertOf(const std::vector<roads::BaccaratMarkingCard*>& papers) {
  for (roads::BaccaratMarkingCard* paper : papers)
    if (paper && paper->_eDisplayType == roads::DisplayType::Expert) return paper;
  return papers.empty() ? nullptr : papers.back();
}

// The papers are laid out on the 640-unit design screen around their root;
// the room below them is measured from the top, so their root is held to
// the screen's top edge on screens taller than 3:2.
void holdPapersToTop(Transform& uiRoot, const std::vector<roads::BaccaratMarkingCard*>& papers) {
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  const float s = screen.fitScale();
  const float top = screen.pixelHeight() / 2;
  for (roads::BaccaratMarkingCard* paper : papers) {
    Transform* root = paper ? &paper->transform() : nullptr;
    while (root && root->parent() != &uiRoot) root = root->parent();
    if (root) root->localPosition.y = top - kDesignHalfHeight * s;
  }
}

// The controller being filled in, and the keys that are to call it.
struct Parts {
  World& world;
  scoreboard::DriveMarkingCard controller{};
  std::vector<GameObject*> keys{};
};

void addResultKeys(Parts& p, Transform& c, const Layout& l) {
  World& world = p.world;
  scoreboard::DriveMarkingCard& controller = p.controller;
  const Fonts& f = l.fonts;
  // Banker and Player, with their tags, trade places when the controller
  // starts, so each is built where the other ends up: Banker then stands on
  // the left.
  GameObject* banker =
      addResultKey(world, c, "Button Banker", l.player, "addBanker", roads::kColorRed,
                   "STR_MARKING_BANKER", "STR_BANKER", f.letter, f.name);
  GameObject* player =
      addResultKey(world, c, "Button Player", l.banker, "addPlayer", roads::kColorBlue,
                   "STR_MARKING_PLAYER", "STR_PLAYER", f.letter, f.name);
  GameObject* tie = addResultKey(world, c, "Button Tie", l.tie, "addTie", roads::kColorGreen,
                                 "STR_MARKING_TIE", "STR_TIE", f.tieLetter, f.tieName);
  p.keys.insert(p.keys.end(), {banker, player, tie});
  controller._goBPTButtons = {banker, player};
  ui::UILabel* bankerTagLabel = nullptr;
  ui::UILabel* playerTagLabel = nullptr;
  ui::UISprite* bankerTagDot = nullptr;
  ui::UISprite* playerTagDot = nullptr;
  GameObject* bankerTag = addTag(world, c, "Tag Banker", l.playerTag, bankerTagLabel, bankerTagDot,
                                 "button_banker_pair", f);
  GameObject* playerTag = addTag(world, c, "Tag Player", l.bankerTag, playerTagLabel, playerTagDot,
                                 "button_player_pair", f);
  controller._lbPreBankerBar = bankerTagLabel;
  controller._lbPrePlayerBar = playerTagLabel;
  controller._sprBPairs = {
      bankerTagDot, addCornerDot(world, *banker, l.player, true, "button_banker_pair", f.dot)};
  controller._sprPPairs = {
      playerTagDot, addCornerDot(world, *player, l.banker, false, "button_player_pair", f.dot)};
  controller._goBankerObjects = {banker, bankerTag};
  controller._goPlayerObjects = {player, playerTag};
  controller._vec3TempLocalPosition.assign(2, vec3(0));
}

void addToggles(Parts& p, Transform& c, const Layout& l) {
  scoreboard::DriveMarkingCard& controller = p.controller;
  // Off at start, their captions in the colours the controller gives an off toggle.
  struct Toggle {
    const char* name;
    const Box& box;
    const char* operation;
    const char* offSprite;
    std::string caption;
    Color offColor;
    engine::Ref<GameObject>& button;
    engine::Ref<ui::UILabel>& label;
  };
  const Toggle toggles[] = {
      {"Button BPair", l.bankerPair, "addBPair", "button_bpair_off", text("BUTTON_MARK_BP"),
       roads::bankerColor(controller.PBColor()), controller._goButtonBPair, controller._lbBPair},
      {"Button PPair", l.playerPair, "addPPair", "button_ppair_off", text("BUTTON_MARK_PP"),
       roads::playerColor(controller.PBColor()), controller._goButtonPPair, controller._lbPPair},
      {"Button Natural", l.natural, "addNatural", "button_natural_off", text("BUTTON_MARK_NATURAL"),
       controller._colorNatural, controller._goButtonNatural, controller._lbNatural},
      {"Button Win", l.win, "addWin", "button_win_off", text("STR_WIN_TOGGLE"),
       controller._colorWin, controller._goButtonWin, controller._lbWin},
  };
  for (const Toggle& t : toggles) {
    GameObject* key = nullptr;
    t.label = addToggle(p.world, c, key, t.name, t.box, t.operation, t.offSprite, t.caption,
                        t.offColor, l.fonts.toggle);
    t.button = key;
    p.keys.push_back(key);
  }
}

void addSwitches(Parts& p, Transform& c, const Layout& l) {
  p.keys.push_back(
      addTieSwitch(p.world, c, p.controller, l.tieSwitch, l.fonts.tieSwitch, l.fonts.markLetter));
  GameObject* colorSwitch = nullptr;
  p.controller.switchColorLabel =
      addIconKey(p.world, c, colorSwitch, "Button ColorSwitch", l.colorSwitch, "switchColor",
                 "button_colorchange_player_icon", kWhite, "Color:\nPBlue_BRed", 2, l.fonts.colorCaption,
                 l.fonts.icon * 0.85f);
  if (GameObject* icon = colorSwitch->findChild("Icon"))
    p.controller._sprSwitchColor = icon->getComponent<ui::UISprite>();
  p.keys.push_back(colorSwitch);
}

// Undo and the menu beside the banner. The controller spreads the banner and
// the two keys apart by repositionAD() on wide screens: they start that
// much closer together and land in their places.
void addBannerAndKeys(Parts& p, Transform& c, const Layout& l, roads::BaccaratMarkingCard* expert) {
  World& world = p.world;
  const Fonts& f = l.fonts;
  const float spread = p.controller.repositionAD();
  GameObject* undo = nullptr;
  GameObject* menu = nullptr;
  addIconKey(world, c, undo, "Button Undo", l.undo, "cancelOneStep", "icon_undo", kInk,
             text("STR_UNDO"), 1, f.key, f.icon);
  addIconKey(world, c, menu, "Button Menu", l.menu, "clickSetting", "icon_menu", kInk,
             text("STR_MENU"), 1, f.key, f.icon);
  undo->transform().localPosition.x += spread;
  menu->transform().localPosition.x += spread;
  p.keys.push_back(undo);
  // The menu opens from the Expert paper.
  menu->getComponent<ui::UIButton>()->target = expert;
  p.controller.Buttons = {&undo->transform(), &menu->transform()};

  GameObject* banner = addKey(world, c, "AD", l.banner, "clickAdvertisement");
  // A thin banner still takes taps 44 pixels high.
  auto* touch = banner->getComponent<ui::BoxCollider>();
  touch->size =
      glm::max(touch->size, vec3(kMinTouchPixels / ui::DesignScreen::current().fitScale()));
  banner->transform().localPosition.x -= spread;
  addSprite(*banner, "game_banner_en01", l.banner.size, kDepthFace);
  const float bannerScale = l.banner.size.x / kBannerSize.x;
  p.controller._AD = addFontLabel(world, banner->transform(), "Label", text("STR_AD"),
                                  {kBannerCaptionX * bannerScale, 0},
                                  kBannerCaptionWidth * bannerScale, f.banner, kWhite);
  // A small banner leaves the caption less room than one line of it needs.
  p.controller._AD->wrap = true;
  p.controller._AD->spacingY = 0;
  p.controller.AD = &banner->transform();
  p.keys.push_back(banner);
}

// Taps are kept off the whole screen while a shoe is drawn back: a box over
// it, in a panel above every other, off until then.
void addTouchGuard(Parts& p, GameObject& screen) {
  GameObject* guard = addObject(p.world, screen.transform(), "Touch Guard", {0, 0});
  auto* panel = guard->addComponent<ui::UIPanel>();
  panel->clipping = false;
  panel->depth = kGuardPanelDepth;
  auto* collider = guard->addComponent<ui::BoxCollider>();
  const vec2 pixels = ui::DesignScreen::current().inUnits(1);
  collider->size = vec3(pixels + vec2(2), 0);
  collider->setEnabled(false);
  p.controller._colBoxCollider = collider;
}

}  // namespace

void setLayerInChildren(GameObject& object, int layer) {
  object.setLayer(layer);
  for (Transform* child : object.transform().children())
    setLayerInChildren(child->gameObject(), layer);
}

engine::Camera* addHalfCamera(World& world, GameObject& half, int layer, int otherHalfLayer) {
  GameObject* cameraObject = addObject(world, half.transform(), "Camera", {0, 0});
  auto* camera = cameraObject->addComponent<engine::Camera>();
  camera->depth = kHalfCameraDepth;
  camera->cullingMask = engine::Layers::mask(layer);
  cameraObject->addComponent<ui::UICameraInput>()->eventMask =
      ~engine::Layers::mask(otherHalfLayer);
  setLayerInChildren(half, layer);
  return camera;
}

ScreenRoom screenRoom() {
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  const vec2 units = screen.inUnits(screen.fitScale());
  return {units.x, units.y - kPaperHeight};
}

ScreenRoom controlsRoom() {
  const ScreenRoom room = screenRoom();
  return {room.width - kMainMenuWidth - kMainMenuGap, room.height};
}

float controlsOffsetX() {
  return -(kMainMenuWidth + kMainMenuGap) / 2;
}

glm::vec4 mainMenuBlock() {
  const ScreenRoom room = screenRoom();
  constexpr float kMargin = 6;
  const float height = std::min(room.height - 2 * kMargin, 420.0f);
  return {room.width / 2 - kMargin - kMainMenuWidth / 2, 0, kMainMenuWidth, height};
}

glm::vec2 roomCentre() {
  return {0, -kPaperHeight / 2 * ui::DesignScreen::current().fitScale()};
}

scoreboard::DriveMarkingCard* buildScoreboardScreen(
    World& world, Transform& uiRoot, std::vector<roads::BaccaratMarkingCard*> papers,
    bool resumeShoe) {
  holdPapersToTop(uiRoot, papers);
  const ui::DesignScreen& design = ui::DesignScreen::current();
  const float h = design.heightFactor();
  const Layout l = layoutFor(controlsRoom());

  Parts parts{world};
  parts.controller._fMarkingCardBackgroundImageHeight = kPaperHeight;
  parts.controller._bResumeShoeOfThisRun = resumeShoe;
  GameObject* screen = world.createObject("2D Marking Card_UI", &uiRoot);
  // The controller moves the panel to -repositionUI() in units of the
  // screen's height, from the top edge: the centre of the room below the paper.
  GameObject* top =
      addObject(world, screen->transform(), "Screen Top", {0, design.pixelHeight() / 2});
  top->transform().localScale = vec3(h, h, 1);
  GameObject* panel =
      addObject(world, top->transform(), "Panel", {0, -parts.controller.repositionUI()});
  parts.controller.panel = &panel->transform();
  // Design units under the screen-height units of the panel.
  GameObject* controls = addObject(world, panel->transform(), "Controls", {0, 0});
  controls->transform().localScale = vec3(1 / h, 1 / h, 1);
  const float s = scaleToScreen(*controls)._fUniformRatio;
  controls->transform().localPosition.x = controlsOffsetX() * s / h;

  addResultKeys(parts, controls->transform(), l);
  addToggles(parts, controls->transform(), l);
  addSwitches(parts, controls->transform(), l);
  addBannerAndKeys(parts, controls->transform(), l, expertOf(papers));
  addTouchGuard(parts, *screen);
  for (roads::BaccaratMarkingCard* paper : papers)
    parts.controller.baccaratPapers.emplace_back(paper);

  addHalfCamera(world, *screen, DefineManager::CustomLayers::markingCardUILayer(),
                DefineManager::CustomLayers::loadHistoryUILayer());
  // Last: the controller's creation hook lays out and colours what it refers to.
  auto* driver = screen->addComponent<scoreboard::DriveMarkingCard>(std::move(parts.controller));
  for (GameObject* key : parts.keys) key->getComponent<ui::UIButton>()->target = driver;
  return driver;
}

}  // namespace scenes
