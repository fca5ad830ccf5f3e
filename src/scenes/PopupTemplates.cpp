/*
 * Builds the popup templates as object trees and stores them in the slots of the popup and loading
 * managers. Each builder in this code starts from makeFrame, adds its component to the frame's
 * root, and fills that component's references with the labels, buttons and sprites it creates.
 * buildPopupTemplates runs these builders along with those of the other popups, and replace swaps
 * each result into its slot, destroying the template that was there. openPopupForPreview then goes
 * through the popup manager, so the templates must have been built before it can show one.
 */
#include "scenes/PopupTemplates.h"
#include "art/ControlArt.h"
#include "scenes/HistoryListBuilder.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "scenes/SettingsPopupBuilder.h"
#include "scenes/ShareBuilder.h"
#include "scenes/VaroMenuBuilder.h"
#include "scenes/WebViewBuilder.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Loading/DataLoadingManager.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupAlertAds.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIInput.h"
#include "ui/UIRoot.h"
#include "ui/UIScrollView.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::World;
using glm::vec2;

using namespace popup;

// --- alerts -------------------------------------------------------------------

constexpr vec2 kAlertFace{540, 300};
// The buttons' centre line, measured from the panel's centre: -150 + 28 + 30 = -92, which leaves
// 28 units between the buttons and the lower edge of the face.
constexpr float kAlertButtonsY = -kAlertFace.y / 2 + 28 + kButtonHeight / 2;
// 540 less 32 on each side gives 476.
constexpr float kFullWidth = kAlertFace.x - 2 * kPadding;
// Two buttons with a gap of 16 share the full width: (476 - 16) / 2 = 230.
constexpr float kHalfWidth = (kFullWidth - 16) / 2;
// Half a button plus half the gap: 123. The pair then covers -238 to -8 and 8 to 238, flush with
// the ends of a lone button.
constexpr float kHalfX = (kHalfWidth + 16) / 2;

// The alert's lone and paired buttons, all inactive: index 0 lone OK, 1 lone
// Cancel, 2 and 3 the pair (Cancel on the left, the action on the right).
void addAlertButtons(World& world, Transform& panel, frame::PopupAlert& alert) {
  struct Place {
    const char* name;
    float x, width;
    bool action;
  };
  // The order here is the index in both _goButtons and _lbButtons, so rows can't be moved without
  // changing what the alert finds there.
  const Place places[] = {{"ButtonOK", 0, kFullWidth, true},
                          {"ButtonCancel", 0, kFullWidth, false},
                          {"ButtonPairOK", kHalfX, kHalfWidth, true},
                          {"ButtonPairCancel", -kHalfX, kHalfWidth, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Place& p = places[i];
    const Button b =
        addButton(world, panel, p.name, {p.x, kAlertButtonsY}, {p.width, kButtonHeight},
                  p.action ? kAccent : kSecondary, p.action ? kWhite : kInk);
    // All four overlap in one row, so none may show until the alert's kind is known.
    b.object->setActive(false);
    alert._goButtons[i] = b.object;
    alert._lbButtons[i] = b.label;
  }
}

// Adds the text field, hidden like the buttons. As built it covers y -44 to 0, which keeps it 18
// units above the buttons' top edge at -62.
void addAlertInput(World& world, Transform& panel, frame::PopupAlert& alert) {
  constexpr vec2 kSize{kFullWidth, 44};
  ui::UISprite* field = addSprite(world, panel, "Input", "popup_input", {0, -22}, kSize, kDepthKey);
  field->gameObject().addComponent<ui::BoxCollider>()->size = glm::vec3(kSize, 0);
  ui::UILabel* text = addLabel(world, field->transform(), "Label", "", {0, 0},
                               static_cast<int>(kSize.x) - 24, 22, kInk, kDepthText, kLineGap);
  text->alignment = ui::UILabel::Alignment::Left;  // typed text grows from the left
  auto* input = field->gameObject().addComponent<ui::UIInput>();
  input->labelWidget = text;
  field->gameObject().setActive(false);
  // The field shares the _goButtons array with the buttons; its index comes from the enum, not
  // from the order of building.
  alert._goButtons[static_cast<int>(frame::PopupAlert::OBJECT_ALERT::AT_INPUT)] =
      &field->gameObject();
  alert._lbInput = text;
}

// The title and the message in a window that clips them and scrolls them
// when they are taller than it; a drag on either moves them.
void addAlertText(World& world, Transform& panel, frame::PopupAlert& alert) {
  // The window object carries both the clipping panel and the scroll view, and the two labels are
  // its children so that they are cut off and moved together.
  GameObject* window = addObject(world, panel, "Text", {0, 0});
  auto* clip = window->addComponent<ui::UIPanel>();
  clip->clipping = true;
  clip->depth = kDepthText;
  window->addComponent<ui::UIScrollView>()->movement = ui::UIScrollView::Movement::Vertical;
  const int textWidth = static_cast<int>(kAlertFace.x - 2 * kPadding);
  alert._lbTitle = addLabel(world, window->transform(), "Title", "", {0, 0}, textWidth, 28, kInk,
                            kDepthText, kLineGap);
  alert._lbMsg = addLabel(world, window->transform(), "Message", "", {0, 0}, textWidth, 21,
                          kInkSoft, kDepthText, kLineGap);
  alert._lbMsg->spacingY = 6;
  // Both labels wrap at the text width, so longer text adds height rather than width. Each has its
  // own collider and drag component, which is what lets a drag begin on the title as well as on
  // the message.
  for (ui::UILabel* label : {alert._lbTitle.get(), alert._lbMsg.get()}) {
    label->wrap = true;
    label->gameObject().addComponent<ui::BoxCollider>();
    label->gameObject().addComponent<ui::UIDragScrollView>();
  }
  alert._textWindow = clip;
}

GameObject* buildAlert(World& world) {
  const Frame frame = makeFrame(world, "PopupAlert", kPopupCameraDepth, kDim);
  auto* alert = frame.root->addComponent<frame::PopupAlert>();
  GameObject* panel = addPanel(world, *frame.content, kAlertFace);
  Transform& p = panel->transform();
  addAlertText(world, p, *alert);
  addAlertButtons(world, p, *alert);
  addAlertInput(world, p, *alert);
  alert->_trPanel = &p;
  alert->_cam = frame.camera;
  // Looked up by the name addPanel gives the sprite and used without a null check, so the two
  // names must stay the same.
  alert->_sprBackground = panel->findChild("Background")->getComponent<ui::UISprite>();
  frame::PopupAlert::Layout& layout = alert->_layout;
  layout.width = kAlertFace.x;
  layout.minHeight = kAlertFace.y;
  layout.buttonHeight = kButtonHeight;
  layout.shadow = art::kPopupShadowMargin;
  // Runs last, once the labels, buttons, input, panel and layout measures it can draw on are all
  // set.
  alert->fitText();
  return frame.root;
}

constexpr vec2 kAdsFace{540, 240};

// A simpler alert with a fixed face: a message and one pair of buttons, without a title, an input
// or a scrolling window. It can reuse kHalfX and kHalfWidth because its face is 540 wide too.
GameObject* buildAlertAds(World& world) {
  const Frame frame = makeFrame(world, "PopupAlertAds", kPopupCameraDepth, kDim);
  auto* alert = frame.root->addComponent<frame::PopupAlertAds>();
  GameObject* panel = addPanel(world, *frame.content, kAdsFace);
  Transform& p = panel->transform();
  alert->_lbMsg =
      addLabel(world, p, "Message", "", {0, 40}, static_cast<int>(kAdsFace.x - 2 * kPadding), 23,
               kInk, kDepthText, kLineGap);
  alert->_lbMsg->wrap = true;
  alert->_lbMsg->spacingY = 6;
  // -120 + 32 + 30 - 2 = -60, so the buttons end 30 units above the lower edge of the face.
  const float y = -kAdsFace.y / 2 + kPadding + kButtonHeight / 2 - 2;
  const Button ok =
      addButton(world, p, "ButtonOK", {kHalfX, y}, {kHalfWidth, kButtonHeight}, kAccent, kWhite);
  const Button cancel = addButton(world, p, "ButtonCancel", {-kHalfX, y},
                                  {kHalfWidth, kButtonHeight}, kSecondary, kInk);
  // Index 0 is OK and 1 is Cancel, both in _goButtons and in _lbButtons.
  const Button buttons[] = {ok, cancel};
  for (std::size_t i = 0; i < 2; ++i) {
    buttons[i].object->setActive(false);
    alert->_goButtons[i] = buttons[i].object;
    alert->_lbButtons[i] = buttons[i].label;
  }
  alert->_trPanel = &p;
  return frame.root;
}

// --- the busy indicator -------------------------------------------------------

// Its own place in the world, clear of the scene and of every popup.
constexpr float kLoadingX = -frame::PopupObjectManager::kPopupSpacing;

// The spinner sits on a dark card, with the label's box just below it: the card's face ends at y
// -60, and the box, 28 high and centred on -80, starts at -66. The overlay gets the backdrop and
// the spinner as separate objects, so it can switch them independently.
GameObject* buildLoading(World& world) {
  const Frame frame = makeFrame(world, "PopupLoading", kLoadingCameraDepth, {0, 0, 0, 0.45f});
  frame.root->transform().localPosition = {kLoadingX, 0, 0};
  auto* overlay = frame.root->addComponent<frame::DataLoading>();
  overlay->_goBackground = frame.backdrop;
  addSprite(world, *frame.content, "Card", "popup_panel", {0, 0},
            vec2(120 + 2 * art::kPopupShadowMargin), kDepthPanel, {0.13f, 0.14f, 0.16f, 0.92f});
  overlay->_goWaiting =
      &addSprite(world, *frame.content, "Waiting", "spinner", {0, 0}, vec2(56), kDepthIcon)
           ->gameObject();
  overlay->_lbLoading =
      addLabel(world, *frame.content, "Label", "", {0, -80}, 300, 20, kWhite, kDepthText, kLineGap);
  return frame.root;
}

// Puts a new template into a slot and destroys the one it held. An empty slot is simply filled,
// and passing the object already there leaves it alive. The new template is built before this is
// called, so for a moment both exist in the world.
void replace(engine::Ref<GameObject>& slot, GameObject* made) {
  if (GameObject* old = slot.get(); old && old != made) old->world().destroy(old);
  slot = made;
}

}  // namespace

void buildPopupTemplates(World& world) {
  using frame::POPUP_LIST;
  frame::PopupObjectManager* manager = frame::PopupObjectManager::instance();
  auto& list = manager->_arPopupList;
  // Sized before any slot is indexed. On a later run the resize keeps the earlier entries, which
  // is how replace finds the old templates to destroy.
  list.resize(static_cast<std::size_t>(POPUP_LIST::MAX));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_ALERT)], buildAlert(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_ALERTADS)], buildAlertAds(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_SETTING)], buildSettingsPopup(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::VARO_MENU)], buildVaroMenuPopup(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_GAMEHISTORY)], buildGameHistoryPopup(world));
  installWebViewPopup(world);
  replace(list[static_cast<std::size_t>(POPUP_LIST::Share)], buildSharePopup(world));

  frame::DataLoadingManager* loading = frame::DataLoadingManager::instance();
  GameObject* indicator = buildLoading(world);
  // Both slots share one object, so only this one goes through replace; the second is just
  // overwritten, and the old indicator is destroyed once.
  replace(loading->_goIndicator, indicator);
  // The scoreboard has no lobby; the lobby's indicator is the same one.
  loading->_goIndicator2 = indicator;
}

// The managers live in the current World, which the preview's is.
GameObject* openPopupForPreview(World& /*world*/, frame::POPUP_LIST kind) {
  frame::PopupObjectManager* manager = frame::PopupObjectManager::instance();
  const frame::TextManager& texts = *frame::TextManager::Instance();
  // The two alerts need texts and operation names, so they have their own create calls; the other
  // kinds are opened by kind alone. The target is null, so the sample buttons have no receiver for
  // their operations.
  switch (kind) {
    case frame::POPUP_LIST::PL_ALERT:
      return manager->createAlertPopup(frame::ALERT_TYPE::AT_OK_CANCEL, texts._strAppTitle,
                                       texts._strRequestContactusUDID, nullptr, "clickButton",
                                       "clickCancel", false, "", "", true, false);
    case frame::POPUP_LIST::PL_ALERTADS:
      return manager->createAlertAdsPopup(
          frame::LocalizationManager::instance()->localizedString("STR_ADS_MESSAGE"), nullptr,
          "clickButton", "clickCancel", false, "", "", true, false);
    default:
      return manager->createPopup(kind, true, false);
  }
}

}  // namespace scenes
