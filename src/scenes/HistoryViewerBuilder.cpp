#include "scenes/HistoryViewerBuilder.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Localization/LocalizationManager.h"
#include "history/PopupScoreBoard.h"
#include "scenes/SceneWidgets.h"
#include "scenes/ScoreboardScreenBuilder.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIInput.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;
using glm::vec3;
using Ratio = DefineManager::Ratio;

// Design units, y up, the origin at the centre of the room left of the main
// menu. The panel keeps to kMaxHeight so that it fits above the keyboard
// once lowered for editing, on every screen shape.
constexpr float kMaxHeight = 200;
constexpr float kMaxWidth = 900;
constexpr float kMargin = 8;
constexpr float kGap = 8;
constexpr float kSideWidth = 150;
constexpr float kTitleHeight = 40;
constexpr float kMaxShareHeight = 96;
constexpr float kFieldInset = 12;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.13f, 0.14f, 0.16f, 1};
constexpr Color kInkSoft{0.38f, 0.40f, 0.44f, 1};
constexpr Color kOnFelt{1, 1, 1, 0.92f};

constexpr int kDepthFace = 1;
constexpr int kDepthIcon = 2;
constexpr int kDepthText = 3;

// The sizes the live half already opens, so that no face is added for this one.
constexpr int kTitleFont = 16;
constexpr int kMemoFont = 14;
constexpr int kCaptionFont = 13;

struct Box {
  vec2 centre{0};
  vec2 size{0};
};

std::string text(const char* key) {
  return frame::LocalizationManager::instance()->localizedString(key);
}

GameObject* addObject(World& world, Transform& parent, const std::string& name, vec2 at) {
  return scenes::addObject(world, parent, name, vec3(at, 0));
}

// User text: shown literally, left-aligned.
ui::UILabel* addTextLabel(World& world, Transform& parent, const std::string& name, vec2 at,
                          float width, int fontSize, const Color& color) {
  ui::UILabel* label = scenes::addLabel(*addObject(world, parent, name, at), "",
                                        static_cast<int>(width), fontSize, color, kDepthText);
  label->alignment = ui::UILabel::Alignment::Left;
  label->supportEncoding = false;
  return label;
}

// A framed field that takes the focus when tapped; its label is the child "Label".
ui::UIInput* addField(World& world, Transform& parent, const std::string& name, const Box& box,
                      vec2 labelAt, float labelWidth, int fontSize, std::size_t limit) {
  GameObject* field = addObject(world, parent, name, box.centre);
  scenes::addSprite(*field, "popup_input", box.size, kDepthFace);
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
  return input;
}

// The memo wraps below its caption.
ui::UIInput* addMemoField(World& world, Transform& parent, const Box& box) {
  const float top = box.size.y / 2;
  const float captionHeight = kCaptionFont + 10.0f;
  const float width = box.size.x - 2 * kFieldInset;
  const vec2 memoAt{0, (-captionHeight) / 2};
  ui::UIInput* input = addField(world, parent, "Input Memo", box, memoAt, width, kMemoFont,
                                history::PopupScoreBoard::kMemoLimit);
  input->labelWidget->wrap = true;
  input->labelWidget->height = static_cast<int>(box.size.y - captionHeight - 6);
  ui::UILabel* caption =
      addTextLabel(world, input->transform(), "Caption", {0, top - 6 - kCaptionFont / 2.0f}, width,
                   kCaptionFont, kInkSoft);
  caption->text = text("STR_MEMO");
  return input;
}

// A light key with the share icon over its caption; greyed by the viewer
// until the shoe is drawn.
GameObject* addShareKey(World& world, Transform& parent, const Box& box) {
  GameObject* key = addObject(world, parent, "Button Share", box.centre);
  key->addComponent<ui::BoxCollider>()->size = vec3(box.size, 0);
  key->addComponent<ui::UIButton>()->operation = "clickShare";
  Transform& t = key->transform();
  scenes::addSprite(*addObject(world, t, "Sprite (Face)", {0, 0}), "button_key", box.size,
                    kDepthFace);
  const float icon = std::min(26.0f, box.size.y - 40);
  const float captionHeight = kCaptionFont * 1.45f;
  scenes::addSprite(*addObject(world, t, "Icon", {0, 2 + captionHeight / 2}), "icon_share",
                    vec2(icon), kDepthIcon, kInk);
  scenes::addLabel(*addObject(world, t, "Label", {0, 2 - icon / 2}), text("STR_SHAREPAPER"),
                   static_cast<int>(box.size.x - 8), kCaptionFont, kInk, kDepthText);
  return key;
}

struct ViewerLayout {
  Box title, memo, date, share;
};

// The fields on the left, the title over the memo; the date and the share
// key on the right.
ViewerLayout layoutFor(ScreenRoom room) {
  const float width = std::min(room.width - 2 * kMargin, kMaxWidth);
  const float height = std::min(room.height - 2 * kMargin, kMaxHeight);
  const float left = -width / 2, top = height / 2;
  const float fieldsWidth = width - kSideWidth - kGap;
  const float memoHeight = height - kTitleHeight - kGap;
  ViewerLayout l;
  l.title = {{left + fieldsWidth / 2, top - kTitleHeight / 2}, {fieldsWidth, kTitleHeight}};
  l.memo = {{l.title.centre.x, top - kTitleHeight - kGap - memoHeight / 2},
            {fieldsWidth, memoHeight}};
  const float sideX = width / 2 - kSideWidth / 2;
  l.date = {{sideX, l.title.centre.y}, {kSideWidth, kTitleHeight}};
  const float shareHeight = std::min(memoHeight, kMaxShareHeight);
  l.share = {{sideX, -height / 2 + shareHeight / 2}, {kSideWidth, shareHeight}};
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
  const float s = Ratio::ResizeScale();
  const float h = Ratio::Height();
  history::PopupScoreBoard viewer;
  viewer._fMarkingCardBackgroundImageHeight = kPaperHeight;

  GameObject* half = world.createObject("LoadHistoryUI", &uiRoot);
  // As the live half: the panel at -repositionUI() in units of the screen's
  // height from its top edge, the controls in design units under it.
  GameObject* top = addObject(world, half->transform(), "Screen Top", {0, 320 * h});
  top->transform().localScale = vec3(h, h, 1);
  GameObject* panel = addObject(world, top->transform(), "Panel", {0, -viewer.repositionUI()});
  GameObject* controls =
      addObject(world, panel->transform(), "Controls", {controlsOffsetX() * s / h, 0});
  controls->transform().localScale = vec3(s / h, s / h, 1);
  Transform& c = controls->transform();

  const ViewerLayout l = layoutFor(controlsRoom());
  ui::UIInput* title = addTitleField(world, c, l.title);
  ui::UIInput* memo = addMemoField(world, c, l.memo);
  ui::UILabel* date =
      addTextLabel(world, c, "Label Date", l.date.centre, l.date.size.x - 8, kMemoFont, kOnFelt);
  date->alignment = ui::UILabel::Alignment::Right;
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
