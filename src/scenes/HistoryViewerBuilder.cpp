#include "scenes/HistoryViewerBuilder.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/ScreenAdaptation/CommonScaleMaker.h"
#include "history/PopupScoreBoard.h"
#include "scenes/SceneWidgets.h"
#include "scenes/ScoreboardScreenBuilder.h"
#include "ui/BoxCollider.h"
#include "ui/DesignScreen.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIInput.h"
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

// Design units, y up, the origin at the centre of the room left of the main
// menu. The panel keeps to kMaxHeight, a row and four lines of memo, so that
// it fits above the keyboard once moved up for editing, on every screen shape.
constexpr float kMaxHeight = 150;
constexpr float kMaxWidth = 900;
constexpr float kMargin = 8;
constexpr float kGap = 8;
constexpr float kRowHeight = 53;  // 44 pixels where a unit is smallest (portrait 800 x 1280)
constexpr float kDateWidth = 150;
constexpr float kShareWidth = 116;
// Room for "Memo" at the caption's size; a longer caption shrinks into it.
constexpr float kMemoCaptionWidth = 44;
constexpr float kMemoGap = 6;
constexpr float kMemoTop = 6;  // from the frame's top edge to the first line's
constexpr float kFieldInset = 12;

constexpr Color kInk{0.13f, 0.14f, 0.16f, 1};
constexpr Color kInkSoft{0.38f, 0.40f, 0.44f, 1};
constexpr Color kOnFelt{1, 1, 1, 0.92f};

constexpr int kDepthFace = 1;
constexpr int kDepthIcon = 2;
constexpr int kDepthText = 3;

// The sizes the live half already opens, so that no face is added for this one.
constexpr int kTitleFont = 16;
constexpr int kMemoFont = 14;
constexpr int kCaptionFont = 15;

struct Box {
  vec2 centre{0};
  vec2 size{0};
};

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

// User text: shown literally, left-aligned.
ui::UILabel* addTextLabel(World& world, Transform& parent, const std::string& name, vec2 at,
                          float width, int fontSize, const Color& color) {
  ui::UILabel* label = addLabel(world, parent, name, "", at, width, fontSize, color, kDepthText);
  label->alignment = ui::UILabel::Alignment::Left;
  label->supportEncoding = false;
  return label;
}

// A framed field that takes the focus when tapped; its label is the child "Label".
ui::UIInput* addField(World& world, Transform& parent, const std::string& name, const Box& box,
                      vec2 labelAt, float labelWidth, int fontSize, std::size_t limit) {
  GameObject* field = addObject(world, parent, name, box.centre);
  addSprite(*field, "popup_input", box.size, kDepthFace);
  field->addComponent<ui::BoxCollider>()->size = vec3(box.size, 0);
  auto* input = field->addComponent<ui::UIInput>();
  input->characterLimit = limit;
  input->activeColor = kInk;
  input->defaultColor = kInkSoft;
  input->labelWidget =
      addTextLabel(world, field->transform(), "Label", labelAt, labelWidth, fontSize, kInk);
  input->updateLabel();
  return input;
}

ui::UIInput* addTitleField(World& world, Transform& parent, const Box& box) {
  ui::UIInput* input =
      addField(world, parent, "Input Title", box, {0, 0}, box.size.x - 2 * kFieldInset, kTitleFont,
               history::PopupScoreBoard::kTitleLimit);
  input->labelWidget->bold = true;
  // Forty wide characters draw smaller rather than run into the date.
  input->labelWidget->shrinkToFit = true;
  return input;
}

// The caption stands on the left; the memo starts on its line just beside
// it and wraps below, clipped to the frame should a long one in wide
// characters outgrow it.
ui::UIInput* addMemoField(World& world, Transform& parent, const Box& box) {
  GameObject* field = addObject(world, parent, "Input Memo", box.centre);
  addSprite(*field, "popup_input", box.size, kDepthFace);
  field->addComponent<ui::BoxCollider>()->size = vec3(box.size, 0);
  const float left = -box.size.x / 2 + kFieldInset;
  // Both from the same top edge, so that caption and first line share a line.
  const float top = box.size.y / 2 - kMemoTop, bottom = -box.size.y / 2 + 2;
  const float middle = (top + bottom) / 2, height = top - bottom;
  ui::UILabel* caption =
      addTextLabel(world, field->transform(), "Caption", {left + kMemoCaptionWidth / 2, middle},
                   kMemoCaptionWidth, kCaptionFont, kInkSoft);
  caption->text = text("STR_MEMO");
  caption->height = static_cast<int>(height);
  caption->verticalAlignment = ui::UILabel::VerticalAlignment::Top;
  caption->shrinkToFit = true;
  const float textLeft = left + kMemoCaptionWidth + kMemoGap;
  const vec2 window{box.size.x / 2 - kFieldInset - textLeft, height};
  GameObject* clip =
      addObject(world, field->transform(), "Clip", {textLeft + window.x / 2, middle});
  clip->addComponent<ui::UIPanel>()->clipRange = {0, 0, window.x, window.y};
  auto* input = field->addComponent<ui::UIInput>();
  input->characterLimit = history::PopupScoreBoard::kMemoLimit;
  input->activeColor = kInk;
  input->defaultColor = kInkSoft;
  input->labelWidget =
      addTextLabel(world, clip->transform(), "Label", {0, 0}, window.x, kMemoFont, kInk);
  input->labelWidget->wrap = true;
  input->labelWidget->height = static_cast<int>(window.y);
  input->labelWidget->verticalAlignment = ui::UILabel::VerticalAlignment::Top;
  input->updateLabel();
  return input;
}

// A light key, the share icon beside its caption; greyed by the viewer
// until the shoe is drawn.
GameObject* addShareKey(World& world, Transform& parent, const Box& box) {
  GameObject* key = addObject(world, parent, "Button Share", box.centre);
  key->addComponent<ui::BoxCollider>()->size = vec3(box.size, 0);
  key->addComponent<ui::UIButton>()->operation = "clickShare";
  Transform& t = key->transform();
  addSprite(*addObject(world, t, "Sprite (Face)", {0, 0}), "button_key", box.size, kDepthFace);
  constexpr float kIcon = 22;
  constexpr float lift = 2;  // the face's lip is along its bottom
  const float iconX = -box.size.x / 2 + 14 + kIcon / 2;
  addSprite(*addObject(world, t, "Icon", {iconX, lift}), "icon_share", vec2(kIcon), kDepthIcon,
            kInk);
  const float textLeft = iconX + kIcon / 2 + 6;
  const float textWidth = box.size.x / 2 - 8 - textLeft;
  addLabel(*addObject(world, t, "Label", {textLeft + textWidth / 2, lift}), text("STR_SHAREPAPER"),
           static_cast<int>(textWidth), kTitleFont, kInk, kDepthText);
  return key;
}

struct ViewerLayout {
  Box title, memo, date, share;
};

// A row of the title, the date and the share key over the memo, at the top
// of the room, under the paper (a tall portrait room leaves the rest free).
ViewerLayout layoutFor(ScreenRoom room) {
  const float width = std::min(room.width - 2 * kMargin, kMaxWidth);
  const float height = std::min(room.height - 2 * kMargin, kMaxHeight);
  const float left = -width / 2, right = width / 2;
  const float top = std::max(height / 2, room.height / 2 - kMargin);
  const float rowY = top - kRowHeight / 2;
  ViewerLayout l;
  l.share = {{right - kShareWidth / 2, rowY}, {kShareWidth, kRowHeight}};
  l.date = {{l.share.centre.x - kShareWidth / 2 - kGap - kDateWidth / 2, rowY},
            {kDateWidth, kRowHeight}};
  const float titleWidth = width - kShareWidth - kDateWidth - 2 * kGap;
  l.title = {{left + titleWidth / 2, rowY}, {titleWidth, kRowHeight}};
  const float memoHeight = height - kRowHeight - kGap;
  l.memo = {{0, top - height + memoHeight / 2}, {width, memoHeight}};
  return l;
}

// Off at start: the list turns it on with a shoe.
void addViewerCamera(World& world, GameObject& half) {
  engine::Camera* camera =
      addHalfCamera(world, half, DefineManager::CustomLayers::loadHistoryUILayer(),
                    DefineManager::CustomLayers::markingCardUILayer());
  camera->setEnabled(false);
  if (auto* input = camera->gameObject().getComponent<ui::UICameraInput>())
    input->setEnabled(false);
}

// Focus lowers the panel; return, or leaving the field, ends the edit.
void wireField(ui::UIInput& field, history::PopupScoreBoard& viewer) {
  field.submitTarget = &viewer;
  field.submitOperation = "setInputSuccess";
  field.focusTarget = &viewer;
  field.focusOperation = "moveCamera";
  field.blurOperation = "setInputSuccess";
}

}  // namespace

history::PopupScoreBoard* buildHistoryViewer(World& world, Transform& uiRoot) {
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  const float h = screen.heightFactor();
  history::PopupScoreBoard viewer;
  viewer._fMarkingCardBackgroundImageHeight = kPaperHeight;

  GameObject* half = world.createObject("LoadHistoryUI", &uiRoot);
  // As the live half: the panel at -repositionUI() in units of the screen's
  // height from its top edge, the controls in design units under it.
  GameObject* top =
      addObject(world, half->transform(), "Screen Top", {0, screen.pixelHeight() / 2});
  top->transform().localScale = vec3(h, h, 1);
  GameObject* panel = addObject(world, top->transform(), "Panel", {0, -viewer.repositionUI()});
  GameObject* controls = addObject(world, panel->transform(), "Controls", {0, 0});
  controls->transform().localScale = vec3(1 / h, 1 / h, 1);
  const float s = scaleToScreen(*controls)._fUniformRatio;
  controls->transform().localPosition.x = controlsOffsetX() * s / h;
  Transform& c = controls->transform();

  const ViewerLayout l = layoutFor(controlsRoom());
  ui::UIInput* title = addTitleField(world, c, l.title);
  ui::UIInput* memo = addMemoField(world, c, l.memo);
  ui::UILabel* date =
      addTextLabel(world, c, "Label Date", l.date.centre, l.date.size.x - 8, kMemoFont, kOnFelt);
  date->alignment = ui::UILabel::Alignment::Center;
  GameObject* share = addShareKey(world, c, l.share);

  viewer._trUIPanel = &panel->transform();
  viewer._inputTitle = title;
  viewer._inputMemo = memo;
  viewer._lbVaroTitle = title->labelWidget;
  viewer._lbMemo = memo->labelWidget;
  viewer._lbDate = date;
  viewer._goButtonShared = share;
  addViewerCamera(world, *half);

  auto* added = half->addComponent<history::PopupScoreBoard>(std::move(viewer));
  wireField(*title, *added);
  wireField(*memo, *added);
  share->getComponent<ui::UIButton>()->target = added;
  return added;
}

}  // namespace scenes
