/*
 * Unstacks a destroyed popup through the manager, without creating one during teardown.
 */
#include "frame/Popup/PopupBase.h"

#include "frame/Popup/PopupObjectManager.h"

namespace frame {

void PopupBase::onDestroyed() {
  if (PopupObjectManager* manager = PopupObjectManager::existing())
    manager->peekNextPopupInStack(&gameObject());
}

}  // namespace frame
