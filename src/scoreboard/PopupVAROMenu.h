#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/Popup/PopupBase.h"
#include "ui/UIWidget.h"

namespace scoreboard {

class DriveMarkingCard;

// The small menu a paper opens from its own menu key: new scoreboard, the
// saved shoes, share and settings, each with a line about what it does.
// "New" asks first, then begins a new shoe as the main menu does: every
// paper cleared, the shoe saved, the toggles reset. The other keys open
// their popup over this one and leave it on the stack (Share once a frame
// without this menu is drawn, so that the shared picture is of the board).
class PopupVAROMenu : public engine::ComponentOf<PopupVAROMenu, frame::PopupBase> {
 public:
  // The label slots of _lbPopup.
  enum class labels {
    TITLE = 0,
    NEW_TITLE,
    OPEN_TITLE,
    SHARE_TITLE,
    SETTINGS_TITLE,
    NEW_MSG,
    OPEN_MSG,
    SHARE_MSG,
    SETTINGS_MSG,
    MAX
  };
  // The text key of each slot, in slot order.
  static constexpr std::array<const char*, static_cast<std::size_t>(labels::MAX)> kTextKeys = {
      "STR_MENU",          "STR_NEWPAPER",       "STR_OPENPAPER",
      "STR_SHAREPAPER",    "STR_SETTINGS",       "STR_NEWPAPER_MSG",
      "STR_OPENPAPER_MSG", "STR_SHAREPAPER_MSG", "STR_SETTINGS_MSG"};

  // Raised when a new scoreboard is confirmed here.
  static inline engine::Event<> showNewScoreBoard;

  // --- set on the template: label k shows text k; missing slots are skipped
  std::vector<engine::Ref<ui::UILabel>> _lbPopup;

  // --- found when the popup is made
  engine::Ref<engine::GameObject> _goMarkingCardUI;
  std::vector<std::string> _strLabelText;

  void clickNew();
  // The alert's OK: the new shoe, then every popup closes.
  void openNewScoreBoard(engine::GameObject* button);
  void clickCancelAlert(engine::GameObject* button);
  void clickOpen();
  void clickShare();
  void clickSettings();
  void clickCancel();
  void initLabelSettings();

  static void registerOperations(engine::Operations<PopupVAROMenu>& ops);

 protected:
  void onCreated() override;

 private:
  engine::Routine openShare();
  DriveMarkingCard* controller() const;
  void destroyRootOf(engine::GameObject* button);
};

}  // namespace scoreboard
