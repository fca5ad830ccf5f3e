#pragma once

#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/CoroutineTask.h"
#include "ui/UIInput.h"

namespace CommonLogic {

// The blinking caret of the one input being edited.
class UIInputHelper {
 public:
  // Replaces the current blink task (stopping it) by one on inputWidget.
  static void startBlinkingCarat(ui::UIInput* inputWidget, float blinkInterval);
  // Runs until stopped, or until the input is destroyed: toggles the caret
  // every blinkInterval seconds and redraws the label.
  static engine::Routine blinkCarat(engine::Ref<ui::UIInput> inputWidget, float blinkInterval);
  static void stopBlinkingCarat();

  static inline std::unique_ptr<frame::CoroutineTask> _blinkTask;
};

}  // namespace CommonLogic
