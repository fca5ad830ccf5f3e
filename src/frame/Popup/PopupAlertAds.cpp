/*
 * Fills the advertisement offer in one pass: the message, then for both buttons the caption and
 * the operation, and last the raised position if asked for. The captions' defaults and the event
 * wiring are shared with PopupAlert, so a change to buttonCaption or setButtonEvent acts on both
 * popups.
 */
#include "frame/Popup/PopupAlertAds.h"

#include "engine/World.h"
#include "frame/Localization/TextManager.h"
#include "frame/Popup/PopupAlert.h"

namespace frame {

void PopupAlertAds::setPopupType(const std::string& msg, engine::GameObject* target,
                                 const std::string& okFunctionName,
                                 const std::string& cancelFunctionName, bool positioning,
                                 const std::string& okButtonName,
                                 const std::string& cancelButtonName) {
  if (_lbMsg) _lbMsg->text = msg;
  const TextManager& texts = *TextManager::Instance();
  // Both arrays follow OBJECT_ALERT, OK at 0 and cancel at 1, because the loop uses one index for
  // them, the buttons and the labels.
  const std::string captions[] = {buttonCaption(okButtonName, texts._strOK),
                                  buttonCaption(cancelButtonName, texts._strCancel)};
  const std::string functions[] = {okFunctionName, cancelFunctionName};
  engine::GameObject* receiver = target ? target : &gameObject();
  for (std::size_t i = 0; i < _goButtons.size(); ++i) {
    if (engine::GameObject* button = _goButtons[i]) button->setActive(true);
    if (_lbButtons[i]) _lbButtons[i]->text = captions[i];
    PopupAlert::setButtonEvent(_goButtons[i], receiver, functions[i]);
  }
  if (positioning) setPositioning();
}

// A fixed height: unlike PopupAlert, nothing here measures the panel, so there is no limit by
// screen height.
void PopupAlertAds::setPositioning() {
  if (_trPanel) _trPanel->localPosition.y = kPositionedPanelY;
}

void PopupAlertAds::clickButton() {
  world().destroy(&gameObject());
}

void PopupAlertAds::clickCancel() {
  world().destroy(&gameObject());
}

void PopupAlertAds::registerOperations(engine::Operations<PopupAlertAds>& ops) {
  ops.add("clickButton", &PopupAlertAds::clickButton);
  ops.add("clickCancel", &PopupAlertAds::clickCancel);
}

}  // namespace frame
