/*
 * Builds the settings popup's object tree and hands the widgets the popup changes later to its
 * PopupSettings component. buildSettingsPopup makes the frame, sizes the component's lists, then
 * runs the Settings helper over the header and the five pages. The page methods take labels from
 * caption and onOff and file them with put in their page's list. Captions start empty and pages
 * hidden, so what appears is left to the component, which is also the target of the taps.
 */
#include "scenes/SettingsPopupBuilder.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/World.h"
#include "frame/Settings/PopupSettings.h"
#include "scenes/PopupFrame.h"
#include "scenes/SceneWidgets.h"
#include "ui/UIWidget.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::World;
using frame::PopupSettings;
using glm::vec2;

using namespace popup;

constexpr vec2 kSettingsFace{640, 540};
constexpr float kHeaderY = kSettingsFace.y / 2 - 42;
constexpr vec2 kRowSize{kSettingsFace.x - 48, 76};
// Rows are 84 apart and 76 high, which leaves 8 between them. The first row's top is 136 + 38 =
// 174, 20 under the header's divider at 228 - 34 = 194.
constexpr float kRowY[] = {136, 52, -32, -116};
constexpr float kTitleX = -196;      // the centre of a row's caption column
// An on/off button spans 214 - 60 = 154 to 274, which ends 22 short of the row's right edge at 592
// / 2 = 296.
constexpr float kControlX = 214;     // an on/off button or a value
// Shifted, the buttons stand at -32, 91 and 214, so the last one shares its centre with kControlX.
constexpr float kTypeGroupX = -100;  // puts the type buttons' x {68, 191, 314} in the row
constexpr vec2 kOnOffSize{120, 48};

using SS = frame::SETTING_STATUS;
using BK = PopupSettings::BUTTON_KIND;

// Files the label under its enum's numeric value. The index is unchecked, so the list must already
// be long enough.
template <class E>
void put(std::vector<engine::Ref<ui::UILabel>>& list, E index, ui::UILabel* label) {
  list[static_cast<std::size_t>(index)] = label;
}

// Holds references only, for the length of one build call. The methods write into the popup's
// lists by index and never grow them.
struct Settings {
  World& world;
  PopupSettings& popup;

  // A page is created inactive, the main one too, and nothing here switches it on. The popup
  // reaches it through settingDetailList at the page's status.
  GameObject* page(Transform& pages, SS status, const std::string& name) {
    GameObject* object = addObject(world, pages, name, {0, 0});
    object->setActive(false);
    popup.settingDetailList[static_cast<std::size_t>(status)] = object;
    return object;
  }

  // Returns the row's own transform, so what is put on the row is placed from its centre. The
  // index picks from kRowY, hence 0 to 3.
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
    // Picture and text start in the off state. The label is returned for the caller to file, as
    // the pages keep their labels in different lists.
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
    // The touch square has twice the icon's side. Centred at 320 - 44 = 276 it ends at 308, still
    // inside the panel's half width of 320.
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
      // One number serves as the cell's name and as its caption's slot in _lbMain. It must lie
      // below LABEL_MAIN::MAX and can't be 0, which would replace the header's title.
      const auto number = static_cast<std::size_t>(cells[i]);
      Transform& cell = row(*main, i, std::to_string(number));
      // The four cells share one operation, so only their names tell the taps apart.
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
      // Slots alternate between caption and button: row 0 fills 0 and 1, row 1 fills 2 and 3, row
      // 2 fills 4 and 5. LABEL_SOUNDS has to keep that order, and the order of kinds.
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
    // The positions are the popup's own, so buttons and marker start from the numbers it holds.
    // The sizes assume even spacing: 191 - 68 = 123 gives a track 3 x 123 + 8 = 377 wide, centred
    // on the middle button.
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
      // A touch area is 123 - 4 = 119 wide, which keeps a strip of 4 between neighbours.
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
    // -100 + 191 = 91 centres the button under the middle one of the type group.
    ui::UISprite* key =
        addSprite(world, r, "ColorButton", "popup_input", {kTypeGroupX + 191, 0}, kSize, kDepthKey);
    makeTappable(key->gameObject(), kSize, &popup, "clickChangePBColor");
    Transform& k = key->transform();
    // Centred 72 either side and 130 wide, the two labels stop 7 from the middle, which leaves
    // room for the divider.
    popup._lbColorBanker =
        addLabel(world, k, "Banker", "", {-72, 0}, 130, 21, kInk, kDepthText, kLineGap);
    popup._lbColorPlayer =
        addLabel(world, k, "Player", "", {72, 0}, 130, 21, kInk, kDepthText, kLineGap);
    // The list refers to the same two labels as the named fields, so a change through either shows
    // in both.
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
    // The keys' y is -270 + 66 = -204. Their tops at -172 are 18 below the last row's bottom at
    // -116 - 38 = -154.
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
    // The direction is a plain label where the rows above have a button, so it has no entry in
    // _arButtonObject.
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

}  // namespace

GameObject* buildSettingsPopup(World& world) {
  const Frame frame = makeFrame(world, "PopupSettings", kPopupCameraDepth, kDim);
  auto* popup = frame.root->addComponent<PopupSettings>();
  // The lists are sized before any helper runs, since page, onOff, header, mainPage and put all
  // assign by index.
  popup->settingDetailList.resize(static_cast<std::size_t>(SS::MAX));
  popup->_arButtonObject.resize(static_cast<std::size_t>(BK::MAX));
  popup->_lbMain.resize(static_cast<std::size_t>(PopupSettings::LABEL_MAIN::MAX));
  popup->_lbSounds.resize(static_cast<std::size_t>(PopupSettings::LABEL_SOUNDS::MAX));
  popup->_lbScoreBoard.resize(static_cast<std::size_t>(PopupSettings::LABEL_SCOREBOARD::MAX));
  popup->_lbSqueeze.resize(static_cast<std::size_t>(PopupSettings::LABEL_SQUEEZE::MAX));
  popup->_lbVersion.resize(static_cast<std::size_t>(PopupSettings::LABEL_VERSION::MAX));

  GameObject* panel = addPanel(world, *frame.content, kSettingsFace);
  // child(0) is whatever addPanel created first, so it is read before the header and pages join
  // the panel.
  popup->_trPanelBG = panel->transform().child(0);
  Settings settings{world, *popup};
  settings.header(panel->transform());
  // The pages share one origin at the panel's centre, so two active at once would be drawn over
  // each other.
  GameObject* pages = addObject(world, panel->transform(), "Pages", {0, 0});
  settings.mainPage(pages->transform());
  settings.soundPage(pages->transform());
  settings.scoreboardPage(pages->transform());
  settings.squeezePage(pages->transform());
  settings.versionPage(pages->transform());
  return frame.root;
}

}  // namespace scenes
