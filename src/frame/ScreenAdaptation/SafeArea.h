#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace frame {

// Keeps content inside the device's safe area: shrinks an anchor by the
// share of the width the side insets take, and lowers an object by the
// matching part of its design height one frame later (after the layout of
// the first frame has placed it).
//
// The creation hook runs apply(); a scene builder that sets `anchor` or
// `pos_Y_Reposition` afterwards calls apply() again. A repeated application
// cancels a move still waiting and takes back one already made, so the
// object is lowered once.
class SafeArea : public engine::ComponentOf<SafeArea> {
 public:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
  };

  static constexpr float DEAULT_Y_POS = 443;

  engine::Ref<engine::Transform> anchor;
  engine::Ref<engine::Transform> pos_Y_Reposition;

  void apply() { SetIPhoneX(GetSafeArea()); }
  void SetIPhoneX(const Rect& safeArea);
  // The platform's safe area, in pixels.
  static Rect GetSafeArea();

 protected:
  void onCreated() override { apply(); }

 private:
  engine::Routine moveDown(float offset);

  engine::CoroutineHandle _pendingMove;
  engine::Ref<engine::Transform> _moved;  // what the last move lowered, and by how much
  float _movedBy = 0;
};

}  // namespace frame
