#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "frame/SettingManager.h"
#include "ui/UIWidget.h"

namespace scoreboard {

class DriveMarkingCard;

// The submenus, in the order of BaccaratMarkingCardUI::_goVaroMenu.
enum class VARO_SUBMENU { OPEN = 0, SHARE = 1, SETTINGS = 2, GRAPH = 3, MAX = 4 };

// The scoreboard's main menu, on "2D Marking Card": four keys that slide
// their drawers in from the right edge (one slide at a time: a key tapped
// meanwhile ends the slide under way and acts), and the keys
// in the drawers that act at once: a new shoe behind a question, the saved
// shoes, the switches that mirror the settings store (tie, pairs, colours,
// sound), the paper level, help and the contact mail.
//
// It also switches the scene's two halves: the live half "2D Marking
// Card_UI" and the saved-shoe viewer "LoadHistoryUI", each seen through the
// cameras on its child "Camera". The history list and viewer reach it by
// named operations only. While the viewer shows, "New" is not offered: the
// paper then holds a saved shoe, not the live one.
//
// The scene fills the references below and adds the component last, once
// both halves exist: its creation hook finds them and brings every switch in
// line with the settings. The switches only write the settings store; while
// the component is enabled every SettingHasChanged, from whatever control,
// shows the stored settings on all of them again.
class BaccaratMarkingCardUI : public engine::ComponentOf<BaccaratMarkingCardUI> {
 public:
  // Raised when a new scoreboard is confirmed through openNewScoreBoard.
  static inline engine::Event<> showNewScoreBoard;

  // Where a drawer stands, in the local x of its parent.
  static constexpr float kShownX = 0;
  static constexpr float kHiddenX = 100;

  // --- set by the scene
  std::vector<engine::Ref<engine::GameObject>> _goVaroMenu;  // in VARO_SUBMENU order
  std::vector<engine::Ref<ui::UISprite>> _sprPBColor;
  std::vector<engine::Ref<ui::UISprite>> _sprSound;
  std::vector<engine::Ref<ui::UILabel>> _lbTie;
  std::vector<engine::Ref<ui::UISprite>> _sprTie;
  engine::Color _colorTieDisable{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  engine::Ref<engine::GameObject> _goPairOnOff;  // children "Background" and "Label"
  std::vector<engine::Ref<ui::UILabel>> _arLabelGraphPlayer, _arLabelGraphBanker;
  // The Open drawer's New key, greyed while the viewer shows.
  engine::Ref<engine::GameObject> _goButtonNew;
  // The Graph drawer's level keys' faces, Basic, Advanced, Expert; the
  // shown level's is marked.
  std::vector<engine::Ref<ui::UISprite>> _sprGraphLevel;

  // --- found when the component is made
  engine::Ref<engine::Transform> _trMarkingCardUI, _trLoadHistoryUI;
  engine::Ref<ui::UILabel> _lbPBText;

  bool isTweening() const { return _bIsTweening; }
  // The viewer half's cameras are on: the paper shows a saved shoe.
  bool viewerShown() const;

  // --- the drawers
  void clickMainMenuOpen();
  void clickMainMenuShare();
  void clickMainMenuSettings();
  void clickMainMenuGraph();
  void clickCloseOpenMenu();
  void clickCloseShareMenu();
  void clickCloseSettingsMenu();
  void clickCloseGraphMenu();
  void animationMovingMenu(VARO_SUBMENU menu, bool isShowing);
  // Slides out the drawer on top of any other that is in or coming in, as
  // its close key does; false when none is.
  bool closeTopDrawer();
  void completeTweening();

  // --- new scoreboard
  void clickNew();
  void setClearPaper();
  void clickCancelAlert(engine::GameObject* button);
  // A new scoreboard that switches to the viewer half; no key leads here.
  void openNewScoreBoard(engine::GameObject* button);

  // --- the keys that act at once
  void clickOpen();
  void clickShare();
  void clickSettings();
  void clickTieSetting(engine::GameObject* button);
  void enableTie(bool enable);
  void clickPairMarkOnOff();
  void checkPairOnOff();
  void clickChangePBColor();
  void changePBColor(bool isInit);
  void changeColorGraph();
  void clickSoundOnOff();
  void changeSoundSprite(bool enable);
  void clickHelp();
  void clickRequestContact();
  void updateContactEmail(engine::GameObject* button);
  void clickGraphBasic();
  void clickGraphAdvanced();
  void clickGraphExpert();

  // --- the halves
  void enableCameraMarkingUI(bool enable);
  void enableCameraHistoryUI(bool enable);

  void initSettings();
  // Every switch, key face and legend shows the stored setting.
  void showSettings();

  static void registerOperations(engine::Operations<BaccaratMarkingCardUI>& ops);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  void findHalves();
  void initColorCaption();
  void showColorIcons();
  void slideMenu(VARO_SUBMENU menu, bool isShowing);
  // Whether the slide under way is that drawer going that way.
  bool slidingAs(VARO_SUBMENU menu, bool isShowing) const;
  // Ends the slide under way now, the drawer where it was going.
  void finishSlide();
  void enableShareComponent(bool enable);
  void enableCameras(engine::Transform* half, bool enable);
  void showGraphLevel(frame::SCOREBOARD_TYPE level);
  void setGraphLevel(frame::SCOREBOARD_TYPE level);
  void greyNewKey(bool grey);
  DriveMarkingCard* controller() const;
  void destroyRootOf(engine::GameObject* button);

  bool _bIsTweening = false;
  // The drawer of the slide under way; one sliding out is put away at its end.
  engine::Ref<engine::GameObject> _slidingDrawer;
  bool _slidingOut = false;
};

}  // namespace scoreboard
