/*
 * Builds the saved-shoe list popup as a tree of widgets and hands the ones that change later to
 * the PopupGameHistory component on its root. The spare screen height is worked out first and kept
 * in that component, because the panel, header, delete-all row and list window all take their size
 * or place from it. The list starts with an empty grid and one inactive row to copy. Most texts
 * are left blank here, and taps are routed to the component by method name.
 */
#include "scenes/HistoryListBuilder.h"

#include <algorithm>

#include "engine/World.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "history/PopupGameHistory.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "ui/BoxCollider.h"
#include "ui/DesignScreen.h"
#include "ui/UIButton.h"
#include "ui/UIGrid.h"
#include "ui/UIPanel.h"
#include "ui/UIScrollView.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;
using history::PopupGameHistory;

using namespace popup;

constexpr Color kDanger{0.86f, 0.25f, 0.24f, 1};

constexpr vec2 kFace{880, 560};
// Positions are measured from the panel's centre, y up. The face's top edge is at 560 / 2 = 280,
// so the header's centre lies 48 units below it.
constexpr float kHeaderY = 232;
constexpr float kListWidth = 840;
// Widgets are whole units high: rows tile the column only at a whole height.
constexpr float kRowHeight = 98;
// Left edge of a row's texts, and the room they have.
constexpr float kTextLeft = -400;
// Texts run from -400 to 240, which keeps them clear of the chevron, whose left edge is at 420 -
// 80 - 14 = 326.
constexpr int kTextWidth = 640;
// The delete-all row fills the room the window gives up in edit mode.
constexpr float kDeleteAllY = 134;
// Centred at 134, the row spans 92 to 176, just under the header's divider at 232 - 50 = 182.
constexpr vec2 kDeleteAllSize{kListWidth, 84};

// A label whose text starts at `left`.
ui::UILabel* addLeftLabel(World& world, Transform& parent, const char* name, float left, float y,
                          int fontSize, Color color) {
  // A label is placed by its centre, so half the width is added: a left edge of -400 puts the
  // centre at -80.
  ui::UILabel* label = addLabel(world, parent, name, "", {left + kTextWidth / 2.0f, y}, kTextWidth,
                                fontSize, color, kDepthText, kLineGap);
  label->alignment = ui::UILabel::Alignment::Left;
  return label;
}

// The panel is kFace on a landscape screen; on a taller one it takes the
// screen's height, but for the margin, and the list window grows with it.
constexpr float kScreenMargin = 40;
// The rows the window shows at most: the list recycles twenty.
constexpr float kMostRowsShown = 15;

float extraHeight(const Frame& frame) {
  const auto* maker = frame.content->gameObject().getComponent<frame::CommonScaleMaker>();
  // Without a scale maker or a positive ratio the screen cannot be measured in design units, so
  // the panel keeps its plain height.
  if (!maker || maker->_fUniformRatio <= 0) return 0;
  const float screen = ui::DesignScreen::current().inUnits(maker->_fUniformRatio).y;
  const float most = kMostRowsShown * kRowHeight - PopupGameHistory::kNormalLayout.clipHeight;
  // A screen 640 units high gives 640 - 80 - 560 = 0, and one of 1000 gives 360. The upper bound
  // must not fall below zero, so the fifteen rows together have to stay at least as high as the
  // normal window.
  return std::clamp(screen - 2 * kScreenMargin - kFace.y, 0.0f, most);
}

void header(World& world, Transform& panel, PopupGameHistory& popup, float extra) {
  // The panel grows about its centre, so its top edge rises by half the extra height. The header
  // moves with it and keeps its distance from the edge.
  const float headerY = kHeaderY + extra / 2;
  ui::UILabel* title =
      addLabel(world, panel, "Title", "", {0, headerY}, 440, 28, kInk, kDepthText, kLineGap);
  title->bold = true;
  const Button edit = addButton(world, panel, "ButtonEdit", {-kFace.x / 2 + 96, headerY},
                                {128, 52}, kSecondary, kInk);
  makeTappable(*edit.object, {128, 56}, &popup, "clickEdit");
  // The title comes first and the edit key's caption second; both are empty until the popup fills
  // them in.
  popup._arTitleLabels = {title, edit.label};
  popup._goEditButton = edit.object;

  GameObject* close = addObject(world, panel, "ButtonCancel", {kFace.x / 2 - 48, headerY});
  addSprite(world, close->transform(), "Icon", "icon_close", {0, 0}, vec2(32), kDepthIcon,
            kInkSoft);
  makeTappable(*close, {64, 64}, &popup, "clickCancel");
  addSprite(world, panel, "Divider", "popup_backdrop", {0, headerY - 50}, {kListWidth, 2},
            kDepthRow, kDivider);
}

void deleteAllRow(World& world, Transform& panel, PopupGameHistory& popup, float extra) {
  ui::UISprite* row = addSprite(world, panel, "DeleteAllCell", "popup_button",
                                {0, kDeleteAllY + extra / 2}, kDeleteAllSize, kDepthRow, kRow);
  makeTappable(row->gameObject(), kDeleteAllSize, &popup, "clickDeleteAllCell");
  popup._lbDeleteAll = addLabel(world, row->transform(), "LabelDeleteAll", "", {0, 0}, 600, 23,
                                kDanger, kDepthText, kLineGap);
  popup._goDeleteAllCell = &row->gameObject();
}

// The red key with a minus, hidden until edit mode shows it.
void deleteKey(World& world, Transform& row) {
  ui::UISprite* key =
      addSprite(world, row, "ButtonDelete", "button_delete", {0, 0}, vec2(34), kDepthKey);
  GameObject& object = key->gameObject();
  object.addComponent<ui::BoxCollider>()->size = {60, 60, 0};
  object.addComponent<ui::UIButton>()->passPressedObject = true;
  object.addComponent<ui::UIDragScrollView>();
  // The sprite and the collider are switched separately, so showing the key takes both. Hiding the
  // sprite alone would leave an unseen 60-unit square over the row that still took its taps.
  key->setVisible(false);
  object.getComponent<ui::BoxCollider>()->setEnabled(false);
}

// The template hangs under the panel rather than the grid, so it never counts as a row of the
// list. Its buttons have no target or operation yet; these must be set on the copies.
GameObject* rowTemplate(World& world, Transform& panel) {
  ui::UISprite* row = addSprite(world, panel, "RowTemplate", "popup_backdrop", {0, 0},
                                {kListWidth, kRowHeight}, kDepthRow, kWhite);
  Transform& r = row->transform();
  GameObject& object = row->gameObject();
  object.addComponent<ui::BoxCollider>()->size = {kListWidth, kRowHeight, 0};
  object.addComponent<ui::UIButton>()->passPressedObject = true;
  object.addComponent<ui::UIDragScrollView>();
  // A saved title is user text, so markup codes in it are shown literally.
  addLeftLabel(world, r, "LabelTitle", kTextLeft, 14, 24, kInk)->supportEncoding = false;
  addLeftLabel(world, r, "LabelDate", kTextLeft, -20, 18, kInkSoft);
  addSprite(world, r, "Chevron", "icon_forward", {kListWidth / 2 - 80, 0}, vec2(28), kDepthIcon,
            kInkSoft);
  // The line is 2 units thick and centred 1 above the row's bottom edge, so it stays inside its
  // own row when rows are tiled.
  addSprite(world, r, "Divider", "popup_backdrop", {0, -kRowHeight / 2 + 1}, {kListWidth, 2},
            kDepthTrack, kDivider);
  deleteKey(world, r);
  object.setActive(false);
  return &object;
}

void list(World& world, Transform& panel, PopupGameHistory& popup) {
  // Reads the extra height from the popup, not from an argument, so it must have been stored
  // before this call.
  const PopupGameHistory::EditLayout normal =
      PopupGameHistory::taller(PopupGameHistory::kNormalLayout, popup._fExtraHeight);
  GameObject* window = addObject(world, panel, "ScrollView", {0, normal.panelY});
  auto* clip = window->addComponent<ui::UIPanel>();
  clip->clipRange = {0, 0, kListWidth, normal.clipHeight};
  clip->depth = 1;
  auto* view = window->addComponent<ui::UIScrollView>();
  view->movement = ui::UIScrollView::Movement::Vertical;
  view->restrictWithinPanel = false;  // the list recycles its rows when a drag ends
  GameObject* gridObject = addObject(world, window->transform(), "Grid", {0, normal.gridY});
  auto* grid = gridObject->addComponent<ui::UIGrid>();
  grid->arrangement = ui::UIGrid::Arrangement::Vertical;
  grid->cellWidth = kListWidth;
  // The pitch equals the template's height, so rows meet with neither gap nor overlap.
  grid->cellHeight = kRowHeight;

  popup._gridInReuseScrollView = grid;
  popup._draggablePanelInReuseScrollView = view;
  popup._panelInReuseScrollView = clip;
  popup._trGrid = &gridObject->transform();
  popup.cellTemplate = rowTemplate(world, panel);
}

// Stands in the middle of the list window, while there are no rows.
void emptyNote(World& world, Transform& panel, PopupGameHistory& popup) {
  const auto& normal = PopupGameHistory::kNormalLayout;
  // The note is a child of the panel, not of the scroll window, so dragging the list does not move
  // it and the window does not clip it.
  ui::UILabel* note = addLabel(world, panel, "LabelEmpty", "", {0, normal.panelY}, kTextWidth, 24,
                               kInkSoft, kDepthText, kLineGap);
  note->wrap = true;
  note->gameObject().setActive(false);
  popup._lbEmpty = note;
}

}  // namespace

GameObject* buildGameHistoryPopup(World& world) {
  const Frame frame = makeFrame(world, "PopupGameHistory", kPopupCameraDepth, kDim);
  auto* popup = frame.root->addComponent<PopupGameHistory>();
  popup->type = PopupGameHistory::HISTORY_TYPE::VARO;
  // Needs the frame's content for its scale, and must come before list(), which reads the stored
  // value.
  popup->_fExtraHeight = extraHeight(frame);
  const float extra = popup->_fExtraHeight;
  // Only the height grows; the width stays at 880, so the horizontal places of the header's keys
  // and the rows hold on every screen.
  GameObject* panel = addPanel(world, *frame.content, kFace + vec2(0, extra));
  header(world, panel->transform(), *popup, extra);
  deleteAllRow(world, panel->transform(), *popup, extra);
  list(world, panel->transform(), *popup);
  emptyNote(world, panel->transform(), *popup);
  return frame.root;
}

}  // namespace scenes
