/*
 * Builds the page popup's template and keeps the current one in the slot that PopupWebView owns.
 * The builder hands the popup component its title, address and button labels, the first two with
 * empty text, and ties the Done key to closeWebView by name. Installing builds a fresh template,
 * destroys the one the slot held and then stores the new one.
 */
#include "scenes/WebViewBuilder.h"

#include "engine/World.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "services/PopupWebView.h"
#include "ui/UIButton.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using glm::vec2;
using namespace popup;

constexpr vec2 kFace{600, 300};
constexpr float kTitleY = kFace.y / 2 - 42;
// Keeps the key's lower edge 28 above the panel's bottom at -150, whatever kButtonHeight is.
constexpr float kButtonY = -kFace.y / 2 + 28 + kButtonHeight / 2;
constexpr int kTextWidth = static_cast<int>(kFace.x - 2 * kPadding);

}  // namespace

engine::GameObject* buildWebViewPopup(engine::World& world) {
  const Frame frame = makeFrame(world, "PopupWebView", kPopupCameraDepth, kDim);
  frame.root->setTag(services::PopupWebView::kTag);
  auto* popup = frame.root->addComponent<services::PopupWebView>();
  engine::GameObject* panel = addPanel(world, *frame.content, kFace);
  engine::Transform& p = panel->transform();
  popup->_lbTitle =
      addLabel(world, p, "Title", "", {0, kTitleY}, kTextWidth, 28, kInk, kDepthText, kLineGap);
  addSprite(world, p, "Divider", "popup_backdrop", {0, kTitleY - 34}, {kFace.x - 48, 2}, kDepthRow,
            kDivider);
  ui::UILabel* address =
      addLabel(world, p, "Address", "", {0, 10}, kTextWidth, 19, kInkSoft, kDepthText, kLineGap);
  address->wrap = true;
  address->supportEncoding = false;  // the server's address, shown as sent
  popup->_lbAddress = address;
  const Button done = addButton(world, p, "ButtonDone", {0, kButtonY},
                                {kFace.x - 2 * kPadding, kButtonHeight}, kAccent, kWhite);
  auto* button = done.object->getComponent<ui::UIButton>();
  // The key calls the operation by its string name on this component; a renamed operation has to
  // be changed here as well.
  button->target = popup;
  button->operation = "closeWebView";
  popup->_lbButton = done.label;
  return frame.root;
}

void installWebViewPopup(engine::World& world) {
  engine::Ref<engine::GameObject>& slot = services::PopupWebView::templateSlot();
  engine::GameObject* made = buildWebViewPopup(world);
  // The old template is destroyed through its own world, not the one passed in. An empty slot
  // leaves nothing to destroy.
  if (engine::GameObject* old = slot.get(); old && old != made) old->world().destroy(old);
  slot = made;
}

}  // namespace scenes
