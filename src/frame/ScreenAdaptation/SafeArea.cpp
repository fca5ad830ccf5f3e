/*
 * Turns the left inset into a shrink factor for the anchor and a delayed vertical offset for a
 * second object, remembering that offset so the next application can subtract it.
 */
#include "frame/ScreenAdaptation/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/Services.h"

namespace frame {

SafeArea::Rect SafeArea::GetSafeArea() {
  const engine::ScreenInfo s = engine::Services::deviceInfo().screen();
  return {static_cast<float>(s.safeX), static_cast<float>(s.safeY), static_cast<float>(s.safeWidth),
          static_cast<float>(s.safeHeight)};
}

void SafeArea::SetIPhoneX(const Rect& safeArea) {
  if (_pendingMove) {
    stopCoroutine(_pendingMove);
    _pendingMove = nullptr;
  }
  if (_moved) _moved->localPosition.y -= _movedBy;
  _moved = nullptr;
  _movedBy = 0;

  // Assumes equal insets on both sides: x 100 in a width of 1000 gives 0.8, and the offset below
  // becomes 0.2 * 443 * 0.5 = 44.3.
  const float f = safeArea.width != 0 ? (safeArea.width - 2 * safeArea.x) / safeArea.width : 1.0f;
  if (pos_Y_Reposition) _pendingMove = startCoroutine(moveDown((1 - f) * DEAULT_Y_POS * 0.5f));
  if (anchor) anchor->localScale = {f, f, 1};
}

engine::Routine SafeArea::moveDown(float offset) {
  co_yield nullptr;
  // Checked again because the target may have gone during the frame's wait.
  if (!pos_Y_Reposition) co_return;
  pos_Y_Reposition->localPosition.y += offset;
  _moved = pos_Y_Reposition;
  _movedBy = offset;
}

}  // namespace frame
