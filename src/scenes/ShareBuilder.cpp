/*
 * Builds the share popup: a titled panel with four keys in two rows and a cancel button under
 * them. buildSharePopup puts the PopupShare component on the frame's root first, since bind then
 * points each button's tap at it and collects the hit areas there. Captions are read from the
 * TextManager instance during the build.
 */
#include "scenes/ShareBuilder.h"

#include <string>

#include "engine/World.h"
#include "frame/Localization/TextManager.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "services/PopupShare.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::GameObject;
using glm::vec2;
using services::PopupShare;

using namespace popup;

constexpr vec2 kFace{560, 372};
constexpr float kHeaderY = kFace.y / 2 - 42;
constexpr vec2 kKeySize{(kFace.x - 2 * kPadding - 16) / 2, 72};
constexpr float kKeyX = (kKeySize.x + 16) / 2;
// The first row starts 20 under the divider, so its centre is 144 - 34 - 20 - 36 = 54; the second
// row's is 54 - 72 - 16 = -34.
constexpr float kFirstRowY = kHeaderY - 34 - 20 - kKeySize.y / 2;
constexpr float kSecondRowY = kFirstRowY - kKeySize.y - 16;
constexpr float kCancelY = -kFace.y / 2 + 28 + kButtonHeight / 2;

// The key calls `operation` on the popup; its hit area goes in _collButtons.
void bind(const Button& key, PopupShare& share, const char* operation) {
  // The object must already carry its UIButton and BoxCollider. Hit areas are appended in call
  // order, so cancel's comes last.
  auto* button = key.object->getComponent<ui::UIButton>();
  button->target = &share;
  button->operation = operation;
  share._collButtons.push_back(key.object->getComponent<ui::BoxCollider>());
}

struct Key {
  const char* name;
  const char* operation;
  // A pointer to member: the table only names the text, and the loop reads it from the manager
  // with texts.*k.caption.
  std::string frame::TextManager::*caption;
  vec2 at;
};

}  // namespace

GameObject* buildSharePopup(engine::World& world) {
  const Frame frame = makeFrame(world, "PopupShare", kPopupCameraDepth, kDim);
  auto* share = frame.root->addComponent<PopupShare>();
  GameObject* panel = addPanel(world, *frame.content, kFace);
  engine::Transform& p = panel->transform();
  const frame::TextManager& texts = *frame::TextManager::Instance();
  addLabel(world, p, "Title", texts._strSharePaper, {0, kHeaderY}, 420, 28, kInk, kDepthText,
           kLineGap);
  addSprite(world, p, "Divider", "popup_backdrop", {0, kHeaderY - 34}, {kFace.x - 48, 2}, kDepthRow,
            kDivider);

  using T = frame::TextManager;
  const Key keys[] = {
      {"ButtonFacebook", "clickFacebook", &T::_strFacebook, {-kKeyX, kFirstRowY}},
      {"ButtonTwitter", "clickTwitter", &T::_strTwitter, {kKeyX, kFirstRowY}},
      {"ButtonMessage", "clickMessage", &T::_strMessage, {-kKeyX, kSecondRowY}},
      {"ButtonEmail", "clickEmail", &T::_strEmail, {kKeyX, kSecondRowY}},
  };
  for (const Key& k : keys) {
    const Button b = addButton(world, p, k.name, k.at, kKeySize, kAccent, kWhite, texts.*k.caption);
    bind(b, *share, k.operation);
  }
  const Button cancel =
      addButton(world, p, "ButtonCancel", {0, kCancelY}, {kFace.x - 2 * kPadding, kButtonHeight},
                kSecondary, kInk, texts._strCancel);
  bind(cancel, *share, "clickCancel");
  return frame.root;
}

}  // namespace scenes
