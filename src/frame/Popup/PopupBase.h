#pragma once

#include "engine/Component.h"

namespace frame {

// The component on the root of a popup: when the popup is destroyed, however
// that happens, it takes itself off the popup stack so that the popup under
// it gets its input back. Popup components derive from it.
class PopupBase : public engine::ComponentOf<PopupBase> {
 protected:
  void onDestroyed() override;
};

}  // namespace frame
