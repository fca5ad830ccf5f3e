#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace ui {

// Input routing of the widget toolkit. Touches that hit no widget go to the
// fall-through receiver, when one is set.
class UICamera {
 public:
  static inline engine::Ref<engine::GameObject> fallThrough;
};

// Marks the engine::Camera on the same object as one that takes taps. Of the
// enabled marked cameras only the highest in depth does, so a popup's camera
// silences the ones beneath it.
//
// By default it takes taps on what its own camera draws. A non-zero
// `eventMask` names the layers it takes taps on instead, of which only those
// some enabled camera draws: a half of a screen drawn by a camera of its own
// takes taps on the parts it shares with the other half too.
class UICameraInput : public engine::ComponentOf<UICameraInput> {
 public:
  unsigned eventMask = 0;
};

}  // namespace ui
