#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"
#include "frame/Popup/SettingStatus.h"

namespace frame {

// The popup kinds, by index into the manager's template list.
enum class POPUP_LIST {
  REFILL = 0,
  PL_INFORMATION,
  PL_PROFILE,
  GAMEHISTORY_DETAIL,
  PL_PURCHASECHIPS,
  PL_LUCKYBONUS,
  PL_GAMEHISTORY,
  PL_PURCHASELOG,
  PL_SETTING,
  PL_ACTIONSHEET,
  PL_ALERT,
  PASSWORD,
  MENU,
  Share,
  VARO_MENU,
  PL_ALERTADS,
  MAX
};

// Which buttons an alert shows.
enum class ALERT_TYPE { AT_ONLY_OK = 0, AT_ONLY_CANCEL, AT_OK_CANCEL, AT_INPUT, MAX };

// Makes every popup from its template and keeps the open ones on a stack:
// the newest takes the input; the one under it is silenced (no input) or
// hidden (no input, not drawn), and gets both back when the newer one goes.
// Each popup draws through cameras of its own: it is moved 300 world units
// further along x per stack level, out of every other camera's view, and its
// cameras draw that many levels later.
class PopupObjectManager : public ComponentSingleton<PopupObjectManager> {
 public:
  static constexpr int kPopupSpacing = 300;

  void init() override;

  // The manager if one is registered and alive; never makes one (popups
  // being destroyed ask for it).
  static PopupObjectManager* existing();

  // One template per POPUP_LIST value; kinds without a template stay empty.
  std::vector<engine::Ref<engine::GameObject>> _arPopupList;
  // The stack; the last element is the top.
  std::vector<engine::Ref<engine::GameObject>> _arPopups;
  SETTING_STATUS _eSettingPopupStatus = SETTING_STATUS::SS_MAIN;

  SETTING_STATUS SettingPopupStatus() const { return _eSettingPopupStatus; }
  void setSettingPopupStatus(SETTING_STATUS status) { _eSettingPopupStatus = status; }

  // Whether the kind has a template to copy.
  bool hasTemplate(POPUP_LIST kind) const;
  // A copy of the kind's template on top of the stack; nullptr (logged) when
  // the kind has no template. `aboutPurchase` is accepted and not used.
  engine::GameObject* createPopup(POPUP_LIST kind, bool onlyOne, bool aboutPurchase);
  // An alert whose buttons call functionOK / functionCancel on `target` (the
  // alert itself when null); empty button names take the texts "OK" and
  // "Cancel" of the text table.
  engine::GameObject* createAlertPopup(ALERT_TYPE type, const std::string& title,
                                       const std::string& msg, engine::GameObject* target,
                                       const std::string& functionOK,
                                       const std::string& functionCancel, bool positioning,
                                       const std::string& okButtonName,
                                       const std::string& cancelButtonName, bool onlyOne,
                                       bool aboutPurchase);
  // An alert with OK only, which just closes it; the message is shown as
  // written (a path or an address in it is never read for colour tags).
  engine::GameObject* createNoticeAlert(const std::string& title, const std::string& msg);
  // The title-less two-button alert of the advertisement offer.
  engine::GameObject* createAlertAdsPopup(const std::string& msg, engine::GameObject* target,
                                          const std::string& functionOK,
                                          const std::string& functionCancel, bool positioning,
                                          const std::string& okButtonName,
                                          const std::string& cancelButtonName, bool onlyOne,
                                          bool aboutPurchase);

  // Silences the top (hides it too with onlyOne), then pushes the popup.
  void addPopupInStack(engine::GameObject* popup, bool onlyOne);
  // Called by a popup being destroyed: takes it off the stack and gives the
  // new top its input and drawing back.
  void peekNextPopupInStack(engine::GameObject* popup);
  // Switches the popup's first event camera and first drawing camera.
  static void activeSetting(engine::GameObject* popup, bool on);
  void setPositionPopup(engine::GameObject* popup, bool aboutPurchase);
  void setCameradepth(engine::GameObject* popup, bool aboutPurchase);

  void pushObject(engine::GameObject* popup);
  // The top, taken off the stack; nullptr when the stack is empty.
  engine::GameObject* popObject();
  // The top; nullptr when the stack is empty.
  engine::GameObject* peekObject() const;
  // Removes the popup wherever it is; a popup not on the stack changes nothing.
  void removeObject(engine::GameObject* popup);
  // At index, clamped to the stack.
  void insertPopupAtIndex(int index, engine::GameObject* popup);
  bool isPopupDisplaying() const { return !_arPopups.empty(); }
  // Closes the top popup as its own close key does (the back key's meaning):
  // presses the first of its keys named in kCloseKeys that shows and is on.
  // False when no popup shows or the top one offers no such key now.
  bool closeTopPopup();
  static constexpr const char* kCloseKeys[] = {"ButtonCancel", "ButtonPairCancel", "ButtonClose",
                                               "ButtonGoBack", "ButtonDone",       "ButtonOK"};
  // Destroys every popup on the stack and empties it at once.
  void clearObjects();

  // Hides (does not destroy or unstack) the popup after 5 seconds.
  engine::Routine autodestroyPopup(engine::Ref<engine::GameObject> popup);
  void saveDevicetoken(const std::string& token);

 private:
  static void setEventCamera(engine::GameObject* popup, bool on);

  static inline engine::Ref<PopupObjectManager> _registered;
};

}  // namespace frame
