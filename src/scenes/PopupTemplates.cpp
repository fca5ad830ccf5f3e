#include "scenes/PopupTemplates.h"
#include "scenes/HistoryListBuilder.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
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
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupAlertAds.h"
#include "frame/Settings/PopupSettings.h"
#include "frame/TextManager.h"
#include "ui/BoxCollider.h"
#include "ui/SpriteAtlas.h"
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
using frame::PopupSettings;
using glm::vec2;

using namespace popup;

// --- alerts -------------------------------------------------------------------

constexpr vec2 kAlertFace{540, 300};
constexpr float kAlertButtonsY = -kAlertFace.y / 2 + 28 + kButtonHeight / 2;
constexpr float kFullWidth = kAlertFace.x - 2 * kPadding;
constexpr float kHalfWidth = (kFullWidth - 16) / 2;
constexpr float kHalfX = (kHalfWidth + 16) / 2;

// The alert's lone and paired buttons, all inactive: index 0 lone OK, 1 lone
// Cancel, 2 and 3 the pair (Cancel on the left, the action on the right).
void addAlertButtons(World& world, Transform& panel, frame::PopupAlert& alert) {
  struct Place {
    const char* name;
    float x, width;
    bool action;
  };
  const Place places[] = {{"ButtonOK", 0, kFullWidth, true},
                          {"ButtonCancel", 0, kFullWidth, false},
                          {"ButtonPairOK", kHalfX, kHalfWidth, true},
                          {"ButtonPairCancel", -kHalfX, kHalfWidth, false}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Place& p = places[i];
    const Button b =
        addButton(world, panel, p.name, {p.x, kAlertButtonsY}, {p.width, kButtonHeight},
                  p.action ? kAccent : kSecondary, p.action ? kWhite : kInk);
    b.object->setActive(false);
    alert._goButtons[i] = b.object;
    alert._lbButtons[i] = b.label;
  }
}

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
  alert._goButtons[static_cast<int>(frame::PopupAlert::OBJECT_ALERT::AT_INPUT)] =
      &field->gameObject();
  alert._lbInput = text;
}

// The title and the message in a window that clips them and scrolls them
// when they are taller than it; a drag on either moves them.
void addAlertText(World& world, Transform& panel, frame::PopupAlert& alert) {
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
  alert->_sprBackground = panel->findChild("Background")->getComponent<ui::UISprite>();
  frame::PopupAlert::Layout& layout = alert->_layout;
  layout.width = kAlertFace.x;
  layout.minHeight = kAlertFace.y;
  layout.buttonHeight = kButtonHeight;
  layout.shadow = ui::kPopupShadowMargin;
  alert->fitText();
  return frame.root;
}

constexpr vec2 kAdsFace{540, 240};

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
  const float y = -kAdsFace.y / 2 + kPadding + kButtonHeight / 2 - 2;
  const Button ok =
      addButton(world, p, "ButtonOK", {kHalfX, y}, {kHalfWidth, kButtonHeight}, kAccent, kWhite);
  const Button cancel = addButton(world, p, "ButtonCancel", {-kHalfX, y},
                                  {kHalfWidth, kButtonHeight}, kSecondary, kInk);
  const Button buttons[] = {ok, cancel};
  for (std::size_t i = 0; i < 2; ++i) {
    buttons[i].object->setActive(false);
    alert->_goButtons[i] = buttons[i].object;
    alert->_lbButtons[i] = buttons[i].label;
  }
  alert->_trPanel = &p;
  return frame.root;
}

// --- the settings popup -------------------------------------------------------

constexpr vec2 kSettingsFace{640, 540};
constexpr float kHeaderY = kSettingsFace.y / 2 - 42;
constexpr vec2 kRowSize{kSettingsFace.x - 48, 76};
constexpr float kRowY[] = {136, 52, -32, -116};
constexpr float kTitleX = -196;      // the centre of a row's caption column
constexpr float kControlX = 214;     // an on/off button or a value
constexpr float kTypeGroupX = -100;  // puts the type buttons' x {68, 191, 314} in the row
constexpr vec2 kOnOffSize{120, 48};

using SS = frame::SETTING_STATUS;
using BK = PopupSettings::BUTTON_KIND;

template <class E>
void put(std::vector<engine::Ref<ui::UILabel>>& list, E index, ui::UILabel* label) {
  list[static_cast<std::size_t>(index)] = label;
}

struct Settings {
  World& world;
  PopupSettings& popup;

  GameObject* page(Transform& pages, SS status, const std::string& name) {
    GameObject* object = addObject(world, pages, name, {0, 0});
    object->setActive(false);
    popup.settingDetailList[static_cast<std::size_t>(status)] = object;
    return object;
  }

  Transform& row(GameObject& page, int index, const std::string& name) {
    return addSprite(world, page.transform(), name, "popup_button", {0, kRowY[index]}, kRowSize,
                     kDepthRow, kRow)
        ->transform();
  }

  // Row captions line up on their left edge.
  ui::UILabel* caption(Transform& row, const std::string& name) {
    ui::UILabel* label =
        addLabel(world, row, name, "", {kTitleX + 24, 0}, 190, 21, kInk, kDepthText, kLineGap);
    label->alignment = ui::UILabel::Alignment::Left;
    return label;
  }

  // An on/off button: "Background" and "LabelButtonCell"; `operation` empty
  // for one that only shows its setting.
  ui::UILabel* onOff(Transform& row, BK kind, const std::string& operation) {
    GameObject* button = addObject(world, row, "OnOff", {kControlX, 0});
    addSprite(world, button->transform(), "Background", PopupSettings::kSpriteOff, {0, 0},
              kOnOffSize, kDepthKey);
    ui::UILabel* label =
        addLabel(world, button->transform(), "LabelButtonCell", PopupSettings::kTextOff, {0, 0},
                 100, 20, kWhite, kDepthText, kLineGap);
    if (!operation.empty()) makeTappable(*button, kOnOffSize, &popup, operation);
    popup._arButtonObject[static_cast<std::size_t>(kind)] = button;
    return label;
  }

  void header(Transform& panel) {
    popup._lbMain[0] =
        addLabel(world, panel, "Title", "", {0, kHeaderY}, 420, 28, kInk, kDepthText, kLineGap);
    constexpr vec2 kTouch{64, 64};
    const float x = kSettingsFace.x / 2 - 44;
    GameObject* back = addObject(world, panel, "ButtonGoBack", {-x, kHeaderY});
    addSprite(world, back->transform(), "Icon", "icon_back", {0, 0}, vec2(32), kDepthIcon,
              kInkSoft);
    makeTappable(*back, kTouch, &popup, "clickBefore");
    back->setActive(false);
    popup._goButtonGoBack = back;
    GameObject* cancel = addObject(world, panel, "ButtonCancel", {x, kHeaderY});
    addSprite(world, cancel->transform(), "Icon", "icon_close", {0, 0}, vec2(32), kDepthIcon,
              kInkSoft);
    makeTappable(*cancel, kTouch, &popup, "clickCancel");
    popup._goButtonCancel = cancel;
    addSprite(world, panel, "Divider", "popup_backdrop", {0, kHeaderY - 34},
              {kSettingsFace.x - 48, 2}, kDepthRow, kDivider);
  }

  // Cells named by their page's number, each opening its page.
  void mainPage(Transform& pages) {
    GameObject* main = page(pages, SS::SS_MAIN, "Main");
    const SS cells[] = {SS::SS_SOUND, SS::SS_SCOREBOARD, SS::SS_SQUEEZE, SS::SS_VERSION};
    for (int i = 0; i < 4; ++i) {
      const auto number = static_cast<std::size_t>(cells[i]);
      Transform& cell = row(*main, i, std::to_string(number));
      makeTappable(cell.gameObject(), kRowSize, &popup, "clickPage");
      popup._lbMain[number] =
          addLabel(world, cell, "Title", "", {0, 0}, 400, 22, kInk, kDepthText, kLineGap);
      addSprite(world, cell, "Chevron", "icon_forward", {kRowSize.x / 2 - 34, 0}, vec2(32),
                kDepthIcon, kInkSoft);
    }
  }

  void soundPage(Transform& pages) {
    using L = PopupSettings::LABEL_SOUNDS;
    GameObject* sound = page(pages, SS::SS_SOUND, "Sound");
    const BK kinds[] = {BK::BK_SOUND__VOICE, BK::BK_SOUND_EFFECT, BK::BK_SOUND__VIBRATION};
    for (int i = 0; i < 3; ++i) {
      Transform& r = row(*sound, i, "Row" + std::to_string(i));
      put(popup._lbSounds, static_cast<L>(2 * i), caption(r, "Title"));
      put(popup._lbSounds, static_cast<L>(2 * i + 1), onOff(r, kinds[i], ""));
    }
  }

  // The type selector: the three type buttons named "0", "1", "2" over a
  // track, the marker sliding under the selected one.
  void typeRow(Transform& r) {
    using L = PopupSettings::LABEL_SCOREBOARD;
    put(popup._lbScoreBoard, L::LS_TITLE_CELL0, caption(r, "Title"));
    GameObject* group = addObject(world, r, "TypeGroup", {kTypeGroupX, 0});
    const auto& xs = popup._arFloatPositionXScoreboardType;
    const float step = xs[1] - xs[0];
    addSprite(world, group->transform(), "Track", "popup_button", {xs[1], 0}, {3 * step + 8, 56},
              kDepthTrack, kTrack);
    popup._trSelectedScoreboardType =
        &addSprite(world, group->transform(), "SelectedType", "settings_type_marker", {xs[0], 0},
                   {step + 4, 56}, kDepthKey)
             ->transform();
    for (int i = 0; i < 3; ++i) {
      GameObject* type = addObject(world, group->transform(), std::to_string(i), {xs[i], 0});
      makeTappable(*type, {step - 4, 52}, &popup, "clickChangeType");
      put(popup._lbScoreBoard, static_cast<L>(1 + i),
          addLabel(world, type->transform(), "Label", "", {0, 0}, static_cast<int>(step) - 8, 19,
                   kInk, kDepthText, kLineGap));
    }
  }

  // "Banker" and "Player" in the colours they are drawn in; a tap swaps them.
  void colorRow(Transform& r) {
    using L = PopupSettings::LABEL_SCOREBOARD;
    put(popup._lbScoreBoard, L::LS_TITLE_CELL1, caption(r, "Title"));
    constexpr vec2 kSize{300, 52};
    ui::UISprite* key =
        addSprite(world, r, "ColorButton", "popup_input", {kTypeGroupX + 191, 0}, kSize, kDepthKey);
    makeTappable(key->gameObject(), kSize, &popup, "clickChangePBColor");
    Transform& k = key->transform();
    popup._lbColorBanker =
        addLabel(world, k, "Banker", "", {-72, 0}, 130, 21, kInk, kDepthText, kLineGap);
    popup._lbColorPlayer =
        addLabel(world, k, "Player", "", {72, 0}, 130, 21, kInk, kDepthText, kLineGap);
    put(popup._lbScoreBoard, L::LS_BANKER_CELL1, popup._lbColorBanker.get());
    put(popup._lbScoreBoard, L::LS_PLAYER_CELL1, popup._lbColorPlayer.get());
    addSprite(world, k, "Divider", "popup_backdrop", {0, 0}, {2, 28}, kDepthIcon, kDivider);
  }

  void scoreboardPage(Transform& pages) {
    using L = PopupSettings::LABEL_SCOREBOARD;
    GameObject* board = page(pages, SS::SS_SCOREBOARD, "Scoreboard");
    typeRow(row(*board, 0, "Type"));
    colorRow(row(*board, 1, "Color"));
    Transform& autoRow = row(*board, 2, "AutoDisplay");
    put(popup._lbScoreBoard, L::LS_TITLE_CELL2, caption(autoRow, "Title"));
    put(popup._lbScoreBoard, L::LS_BUTTON_CELL2, onOff(autoRow, BK::BK_AUTO, "clickAutoDisplay"));
    Transform& soundRow = row(*board, 3, "Sound");
    put(popup._lbScoreBoard, L::LS_TITLE_CELL3, caption(soundRow, "Title"));
    put(popup._lbScoreBoard, L::LS_BUTTON_CELL3, onOff(soundRow, BK::BK_TIEMARK, "clickTieMark"));

    // Help and the contact request, as icons under the rows.
    const float y = -kSettingsFace.y / 2 + 66;
    const struct {
      const char* name;
      const char* icon;
      float x;
      const char* operation;
    } keys[] = {{"ButtonHelp", "icon_help", -44, "clickHelp"},
                {"ButtonContact", "icon_mail", 44, "clickRequestContact"}};
    for (const auto& k : keys) {
      constexpr vec2 kSize{64, 64};
      ui::UISprite* key = addSprite(world, board->transform(), k.name, "popup_button", {k.x, y},
                                    kSize, kDepthKey, kRow);
      makeTappable(key->gameObject(), kSize, &popup, k.operation);
      addSprite(world, key->transform(), "Icon", k.icon, {0, 0}, vec2(32), kDepthIcon, kInkSoft);
    }
  }

  void squeezePage(Transform& pages) {
    using L = PopupSettings::LABEL_SQUEEZE;
    GameObject* squeeze = page(pages, SS::SS_SQUEEZE, "Squeeze");
    Transform& guide = row(*squeeze, 0, "Guide");
    put(popup._lbSqueeze, L::LS_TITLE_CELL0, caption(guide, "Title"));
    put(popup._lbSqueeze, L::LS_BUTTON_CELL0, onOff(guide, BK::BK_GUIDE, ""));
    Transform& effect = row(*squeeze, 1, "Effect");
    put(popup._lbSqueeze, L::LS_TITLE_CELL1, caption(effect, "Title"));
    put(popup._lbSqueeze, L::LS_BUTTON_CELL1, onOff(effect, BK::BK_EFFECT, ""));
    Transform& direction = row(*squeeze, 2, "CardDirection");
    put(popup._lbSqueeze, L::LS_TITLE_CELL2, caption(direction, "Title"));
    put(popup._lbSqueeze, L::LS_DIRECTION_CELL2,
        addLabel(world, direction, "Direction", "", {kControlX, 0}, 160, 20, kInkSoft, kDepthText,
                 kLineGap));
  }

  void versionPage(Transform& pages) {
    using L = PopupSettings::LABEL_VERSION;
    GameObject* version = page(pages, SS::SS_VERSION, "Version");
    Transform& current = row(*version, 0, "Current");
    put(popup._lbVersion, L::LV_TITLE_CELL0, caption(current, "Title"));
    put(popup._lbVersion, L::LV_VERSION_CELL0,
        addLabel(world, current, "Version", "", {kControlX, 0}, 160, 20, kInkSoft, kDepthText,
                 kLineGap));
  }
};

GameObject* buildSettings(World& world) {
  const Frame frame = makeFrame(world, "PopupSettings", kPopupCameraDepth, kDim);
  auto* popup = frame.root->addComponent<PopupSettings>();
  popup->settingDetailList.resize(static_cast<std::size_t>(SS::MAX));
  popup->_arButtonObject.resize(static_cast<std::size_t>(BK::MAX));
  popup->_lbMain.resize(static_cast<std::size_t>(PopupSettings::LABEL_MAIN::MAX));
  popup->_lbSounds.resize(static_cast<std::size_t>(PopupSettings::LABEL_SOUNDS::MAX));
  popup->_lbScoreBoard.resize(static_cast<std::size_t>(PopupSettings::LABEL_SCOREBOARD::MAX));
  popup->_lbSqueeze.resize(static_cast<std::size_t>(PopupSettings::LABEL_SQUEEZE::MAX));
  popup->_lbVersion.resize(static_cast<std::size_t>(PopupSettings::LABEL_VERSION::MAX));

  GameObject* panel = addPanel(world, *frame.content, kSettingsFace);
  popup->_trPanelBG = panel->transform().child(0);
  Settings settings{world, *popup};
  settings.header(panel->transform());
  GameObject* pages = addObject(world, panel->transform(), "Pages", {0, 0});
  settings.mainPage(pages->transform());
  settings.soundPage(pages->transform());
  settings.scoreboardPage(pages->transform());
  settings.squeezePage(pages->transform());
  settings.versionPage(pages->transform());
  return frame.root;
}

// --- the busy indicator -------------------------------------------------------

// Its own place in the world, clear of the scene and of every popup.
constexpr float kLoadingX = -frame::PopupObjectManager::kPopupSpacing;

GameObject* buildLoading(World& world) {
  const Frame frame = makeFrame(world, "PopupLoading", kLoadingCameraDepth, {0, 0, 0, 0.45f});
  frame.root->transform().localPosition = {kLoadingX, 0, 0};
  auto* overlay = frame.root->addComponent<frame::DataLoading>();
  overlay->_goBackground = frame.backdrop;
  addSprite(world, *frame.content, "Card", "popup_panel", {0, 0},
            vec2(120 + 2 * ui::kPopupShadowMargin), kDepthPanel, {0.13f, 0.14f, 0.16f, 0.92f});
  overlay->_goWaiting =
      &addSprite(world, *frame.content, "Waiting", "spinner", {0, 0}, vec2(56), kDepthIcon)
           ->gameObject();
  overlay->_lbLoading =
      addLabel(world, *frame.content, "Label", "", {0, -80}, 300, 20, kWhite, kDepthText, kLineGap);
  return frame.root;
}

void replace(engine::Ref<GameObject>& slot, GameObject* made) {
  if (GameObject* old = slot.get(); old && old != made) old->world().destroy(old);
  slot = made;
}

}  // namespace

void buildPopupTemplates(World& world) {
  using frame::POPUP_LIST;
  frame::PopupObjectManager* manager = frame::PopupObjectManager::instance();
  auto& list = manager->_arPopupList;
  list.resize(static_cast<std::size_t>(POPUP_LIST::MAX));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_ALERT)], buildAlert(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_ALERTADS)], buildAlertAds(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_SETTING)], buildSettings(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::VARO_MENU)], buildVaroMenuPopup(world));
  replace(list[static_cast<std::size_t>(POPUP_LIST::PL_GAMEHISTORY)], buildGameHistoryPopup(world));
  installWebViewPopup(world);
  replace(list[static_cast<std::size_t>(POPUP_LIST::Share)], buildSharePopup(world));

  frame::DataLoadingManager* loading = frame::DataLoadingManager::instance();
  GameObject* indicator = buildLoading(world);
  replace(loading->_goIndicator, indicator);
  // The scoreboard has no lobby; the lobby's indicator is the same one.
  loading->_goIndicator2 = indicator;
}

// The managers live in the current World, which the preview's is.
GameObject* openPopupForPreview(World& /*world*/, frame::POPUP_LIST kind) {
  frame::PopupObjectManager* manager = frame::PopupObjectManager::instance();
  const frame::TextManager& texts = *frame::TextManager::Instance();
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
