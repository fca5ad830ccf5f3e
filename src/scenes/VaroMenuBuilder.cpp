/*
 * Puts the menu popup's template together: a frame with the popup component on its root, a panel
 * inside it, a header, and one row for each entry of a constant table. Labels are created with
 * empty text and filed in the component's _lbPopup by slot number, so that list must have its full
 * size before the header or a row is added. Taps reach the component through operation names kept
 * as strings, so a renamed operation has to be renamed here too.
 */
#include "scenes/VaroMenuBuilder.h"

#include <string>

#include "engine/World.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "scoreboard/PopupVAROMenu.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;
using scoreboard::PopupVAROMenu;
using Slot = PopupVAROMenu::labels;

using namespace popup;

// The other measures derive from this one. Coordinates run from the panel's centre, so x spans
// -320 to 320 and y -267 to 267.
constexpr vec2 kFace{640, 534};
constexpr float kHeaderY = kFace.y / 2 - 42;
constexpr vec2 kRowSize{kFace.x - 48, 98};
constexpr float kRowStep = kRowSize.y + 10;
// 34 down to the divider, a gap of 12, then half a row: 225 - 34 - 12 - 49 = 130. With a step of
// 108 the four rows centre on 130, 22, -86 and -194. The last ends at -243, which leaves 24 below
// it, the same margin as at the sides; a fifth row needs a taller kFace.
constexpr float kFirstRowY = kHeaderY - 34 - 12 - kRowSize.y / 2;
constexpr vec2 kTileSize{60, 60};
constexpr float kTileX = -kRowSize.x / 2 + 16 + kTileSize.x / 2;
// The text column: from beside the tile to before the chevron.
constexpr float kTextLeft = kTileX + kTileSize.x / 2 + 20;
// Ends at 236. The chevron, 32 wide and centred on 262, starts at 246, so the text stays 10 short
// of it.
constexpr float kTextRight = kRowSize.x / 2 - 60;
constexpr float kTextWidth = kTextRight - kTextLeft;
constexpr float kTextX = (kTextLeft + kTextRight) / 2;
// The title above, the explanation below; a two-line explanation grows
// about its centre and still clears the title.
constexpr float kTitleY = 23;
constexpr float kMessageY = -16;

struct Row {
  const char* name;
  const char* icon;
  const char* operation;
  Slot title;
  Slot message;
};
constexpr Row kRows[] = {
    {"ButtonNew", "icon_new", "clickNew", Slot::NEW_TITLE, Slot::NEW_MSG},
    {"ButtonOpen", "icon_history", "clickOpen", Slot::OPEN_TITLE, Slot::OPEN_MSG},
    {"ButtonShare", "icon_share", "clickShare", Slot::SHARE_TITLE, Slot::SHARE_MSG},
    {"ButtonSettings", "icon_settings", "clickSettings", Slot::SETTINGS_TITLE, Slot::SETTINGS_MSG},
};

// Indexes without a bounds check: _lbPopup must already hold Slot::MAX entries.
void put(PopupVAROMenu& menu, Slot slot, ui::UILabel* label) {
  menu._lbPopup[static_cast<std::size_t>(slot)] = label;
}

ui::UILabel* leftLabel(World& world, Transform& row, const std::string& name, float y, int fontSize,
                       engine::Color color) {
  ui::UILabel* label = addLabel(world, row, name, "", {kTextX, y}, static_cast<int>(kTextWidth),
                                fontSize, color, kDepthText, kLineGap);
  label->alignment = ui::UILabel::Alignment::Left;
  return label;
}

void addRow(World& world, Transform& panel, PopupVAROMenu& menu, const Row& r, float y) {
  // The row's background is both the tap target and the parent of its parts, so their positions
  // count from the row's centre and not the panel's.
  ui::UISprite* key =
      addSprite(world, panel, r.name, "popup_button", {0, y}, kRowSize, kDepthRow, kRow);
  makeTappable(key->gameObject(), kRowSize, &menu, r.operation);
  Transform& row = key->transform();
  ui::UISprite* tile =
      addSprite(world, row, "Tile", "popup_button", {kTileX, 0}, kTileSize, kDepthKey, kWhite);
  addSprite(world, tile->transform(), "Icon", r.icon, {0, 0}, vec2(32), kDepthIcon, kAccent);
  put(menu, r.title, leftLabel(world, row, "Title", kTitleY, 22, kInk));
  ui::UILabel* message = leftLabel(world, row, "Message", kMessageY, 17, kInkSoft);
  message->wrap = true;
  message->spacingY = 4;
  put(menu, r.message, message);
  addSprite(world, row, "Chevron", "icon_forward", {kRowSize.x / 2 - 34, 0}, vec2(32), kDepthIcon,
            kInkSoft);
}

void addHeader(World& world, Transform& panel, PopupVAROMenu& menu) {
  put(menu, Slot::TITLE,
      addLabel(world, panel, "Title", "", {0, kHeaderY}, 420, 28, kInk, kDepthText, kLineGap));
  constexpr vec2 kTouch{64, 64};
  GameObject* close = addObject(world, panel, "ButtonClose", {kFace.x / 2 - 44, kHeaderY});
  addSprite(world, close->transform(), "Icon", "icon_close", {0, 0}, vec2(32), kDepthIcon,
            kInkSoft);
  makeTappable(*close, kTouch, &menu, "clickCancel");
  addSprite(world, panel, "Divider", "popup_backdrop", {0, kHeaderY - 34}, {kFace.x - 48, 2},
            kDepthRow, kDivider);
}

}  // namespace

GameObject* buildVaroMenuPopup(World& world) {
  const Frame frame = makeFrame(world, "PopupVAROMenu", kPopupCameraDepth, kDim);
  auto* menu = frame.root->addComponent<PopupVAROMenu>();
  menu->_lbPopup.resize(static_cast<std::size_t>(Slot::MAX));
  GameObject* panel = addPanel(world, *frame.content, kFace);
  addHeader(world, panel->transform(), *menu);
  float y = kFirstRowY;
  for (const Row& r : kRows) {
    addRow(world, panel->transform(), *menu, r, y);
    y -= kRowStep;
  }
  return frame.root;
}

}  // namespace scenes
