#pragma once

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Popup/PopupBase.h"
#include "frame/Popup/SettingStatus.h"
#include "frame/SettingManager.h"
#include "ui/UIInput.h"
#include "ui/UIWidget.h"

namespace frame {

// The settings popup: pages of settings, one per SETTING_STATUS, a back
// button on detail pages, and the buttons that change the scoreboard's
// settings, open the help page and write to the maker. It keeps the colour
// and sound icons of the scoreboard's settings sub-menu in step. It opens on
// the page the popup manager's SettingPopupStatus names, showing the stored
// settings, and shows them again on every SettingHasChanged while it is
// open: its buttons only write the store.
class PopupSettings : public engine::ComponentOf<PopupSettings, PopupBase> {
 public:
  enum class BUTTON_KIND {
    BK_SOUND__VOICE = 0,
    BK_SOUND_EFFECT,
    BK_SOUND__VIBRATION,
    BK_COLOR,
    BK_AUTO,
    BK_TIEMARK,
    BK_GUIDE,
    BK_EFFECT,
    BK_CARDDIRECTION,
    BK_UPDATE,
    BK_ALARM,
    MAX
  };
  enum class LABEL_MAIN {
    LM_MAINTITLE = 0,
    LM_TITLE_CELL0,
    LM_TITLE_CELL1,
    LM_TITLE_CELL2,
    LM_TITLE_CELL3,
    LM_TITLE_CELL4,
    LM_TITLE_CELL5,
    LM_TITLE_CELL6,
    MAX
  };
  enum class LABEL_SOUNDS {
    LS_TITLE_CELL0 = 0,
    LS_BUTTON_CELL0,
    LS_TITLE_CELL1,
    LS_BUTTON_CELL1,
    LS_TITLE_CELL2,
    LS_BUTTON_CELL2,
    MAX
  };
  enum class LABEL_SCOREBOARD {
    LS_TITLE_CELL0 = 0,
    LS_SELECT0_CELL0,
    LS_SELECT1_CELL0,
    LS_SELECT2_CELL0,
    LS_TITLE_CELL1,
    LS_BANKER_CELL1,
    LS_PLAYER_CELL1,
    LS_TITLE_CELL2,
    LS_BUTTON_CELL2,
    LS_TITLE_CELL3,
    LS_BUTTON_CELL3,
    MAX
  };
  enum class LABEL_SQUEEZE {
    LS_TITLE_CELL0 = 0,
    LS_BUTTON_CELL0,
    LS_TITLE_CELL1,
    LS_BUTTON_CELL1,
    LS_TITLE_CELL2,
    LS_DIRECTION_CELL2,
    LS_TITLE_CELL3,
    MAX
  };
  enum class LABEL_VERSION {
    LV_TITLE_CELL0 = 0,
    LV_VERSION_CELL0,
    LV_BUTTON_CELL0,
    LV_TITLE_CELL1,
    LV_VERSION_CELL1,
    MAX
  };
  enum class LABEL_HOTKEYS {
    LH_INPUT_CELL0 = 0,
    LH_INPUT_CELL1,
    LH_INPUT_CELL2,
    LH_INPUT_CELL3,
    LH_INPUT_CELL4,
    MAX
  };

  // The sprites and texts of an on/off button (children "Background" and
  // "LabelButtonCell") and of the sub-menu's icons.
  static constexpr const char* kSpriteOn = "settings_button_green";
  static constexpr const char* kSpriteOff = "settings_button_gray";
  static constexpr const char* kTextOn = "ON";
  static constexpr const char* kTextOff = "OFF";
  static constexpr const char* kIconSoundOn = "button_sound_on_icon";
  static constexpr const char* kIconSoundOff = "button_sound_off_icon";
  static constexpr float kTypeSlideSeconds = 0.3f;

  // --- set on the template (a list may be shorter than its enumeration, and
  // any entry empty: pages the scoreboard does not use are not built)
  std::vector<engine::Ref<ui::UILabel>> _lbMain;        // by LABEL_MAIN
  std::vector<engine::Ref<ui::UILabel>> _lbSounds;      // by LABEL_SOUNDS
  std::vector<engine::Ref<ui::UILabel>> _lbScoreBoard;  // by LABEL_SCOREBOARD
  std::vector<engine::Ref<ui::UILabel>> _lbSqueeze;     // by LABEL_SQUEEZE
  std::vector<engine::Ref<ui::UILabel>> _lbVersion;     // by LABEL_VERSION
  std::vector<engine::Ref<ui::UIInput>> _inputHotKeys;  // by LABEL_HOTKEYS
  engine::Ref<engine::GameObject> _goButtonGoBack;
  engine::Ref<ui::UILabel> _lbButtonGoBack;
  engine::Ref<engine::GameObject> _goButtonCancel;
  std::vector<engine::Ref<engine::GameObject>> settingDetailList;  // by SETTING_STATUS
  std::vector<engine::Ref<engine::GameObject>> _arButtonObject;    // by BUTTON_KIND
  engine::Ref<engine::Transform> _trSelectedScoreboardType;
  engine::Ref<engine::Transform> _trPanelBG;
  // The popup's own colour control: "Banker" and "Player" in their colours.
  engine::Ref<ui::UILabel> _lbColorBanker;
  engine::Ref<ui::UILabel> _lbColorPlayer;

  // The marker's local x under BASIC, ADVANCED and EXPERT.
  std::array<float, 3> _arFloatPositionXScoreboardType = {68, 191, 314};

  // --- button handlers
  void clickChangeType(engine::GameObject* selectedType);
  void clickChangePBColor();
  void clickAutoDisplay(engine::GameObject* button);
  void clickTieMark(engine::GameObject* button);
  void clickHelp();
  void clickRequestContact();
  void updateContactEmail();
  void clickCancelAlert(engine::GameObject* button);
  void clickBefore();
  void clickCancel();
  // A cell of the main page: opens the page named by the cell's number.
  void clickPage(engine::GameObject* cell);
  void isTweenDone();

  // --- operations
  bool setOnOff(bool value, engine::GameObject* button, bool isInit);
  void changePBLabelColor(bool isInit);
  void initPBLabelColor();
  void initSoundOnOff();
  void initSettingValue();
  // Every control of the popup and the sub-menu's icons show the stored
  // settings (the type marker once it has stopped sliding).
  void showSettings();
  void initLabel();
  void displayScreen(SETTING_STATUS status);
  void changeScreenTo(SETTING_STATUS type);
  void activeButtonGoBack(bool on);
  ui::UILabel* findLabel(LABEL_MAIN index) const;
  ui::UILabel* findLabel(LABEL_SOUNDS index) const;
  ui::UILabel* findLabel(LABEL_SCOREBOARD index) const;
  ui::UILabel* findLabel(LABEL_SQUEEZE index) const;
  ui::UILabel* findLabel(LABEL_VERSION index) const;
  ui::UIInput* findInput(LABEL_HOTKEYS index) const;

  SETTING_STATUS status() const { return _eStatus; }
  bool isDetailType() const { return _bIsDetailType; }
  bool tweening() const { return isTweening; }
  engine::GameObject* page(SETTING_STATUS status) const;
  engine::GameObject* button(BUTTON_KIND kind) const;

  static void registerOperations(engine::Operations<PopupSettings>& ops);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  void findSubMenu();
  void showPage(SETTING_STATUS status, bool shown);
  void setMainTitle(const std::string& text);
  void showColorScheme(SETTING_SCORECARD_PLAYERCOLOR color);
  static void setSprite(const engine::Ref<ui::UISprite>& sprite, const char* name);

  SETTING_STATUS _eStatus = SETTING_STATUS::SS_MAIN;
  bool _bIsDetailType = false;
  bool isTweening = false;
  bool _bIsPlayerRed = false;
  engine::Ref<SettingManager> _cSettingManager;
  engine::Ref<LocalizationManager> _cLocalizationManager;
  // The scoreboard's settings sub-menu; empty while it is not in the scene.
  engine::Ref<ui::UISprite> _sprPBColor;
  engine::Ref<ui::UISprite> _sprSoundOnOff;
  engine::Ref<ui::UILabel> _lbPBText;
};

}  // namespace frame
