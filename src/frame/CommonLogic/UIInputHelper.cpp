#include "frame/CommonLogic/UIInputHelper.h"

#include <string>

#include "engine/World.h"

namespace CommonLogic {

void UIInputHelper::startBlinkingCarat(ui::UIInput* inputWidget, float blinkInterval) {
  stopBlinkingCarat();
  _blinkTask = std::make_unique<frame::CoroutineTask>(blinkCarat(inputWidget, blinkInterval), true);
}

engine::Routine UIInputHelper::blinkCarat(engine::Ref<ui::UIInput> inputWidget,
                                          float blinkInterval) {
  float timer = 0;
  // The task runs on the shared runner, not on the input, so it has to notice
  // the input going away itself.
  while (inputWidget) {
    // Compared before this frame's duration is added, so the frame that
    // toggles already counts towards the next blink.
    if (timer >= blinkInterval) {
      std::string& carat = inputWidget->caratChar;
      if (carat == "|")
        carat.clear();
      else
        carat.assign(1, '|');  // not = "|": GCC 12 warns falsely (-Wrestrict) on that
      inputWidget->updateLabel();
      timer = 0;
    }
    timer += engine::World::current().time().deltaTime;
    co_yield nullptr;
  }
}

void UIInputHelper::stopBlinkingCarat() {
  if (!_blinkTask) return;
  _blinkTask->Stop();
  _blinkTask.reset();
}

}  // namespace CommonLogic
