#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIWidget.h"

namespace frame {

// The backdrop of the busy indicator.
enum class LOADING_BG { LB_BLACK = 0, LB_WHITE, MAX };

// The busy indicator's overlay: a spinning graphic over a backdrop.
class DataLoading : public engine::ComponentOf<DataLoading> {
 public:
  // One turn per second, clockwise; the engine's frame time is the game's time.
  static constexpr float kSecondsPerTurn = 1.0f;

  engine::Ref<engine::GameObject> _goWaiting;     // spins
  engine::Ref<engine::GameObject> _goBackground;  // the backdrop sprite's object
  engine::Ref<ui::UILabel> _lbLoading;

  // LB_WHITE hides the backdrop sprite; LB_BLACK leaves it shown.
  void setBackgroundImage(LOADING_BG type);
  engine::Routine LoadingDelay(float delayTime);
  // After delaytime, scales obj by `scale` on x and y over playtime, elastic.
  engine::Routine scaleByLogoCo(engine::Ref<engine::GameObject> obj, float scale, float playtime,
                                float delaytime);

 public:
  // The spinner turns on every frame.
  bool busy() const override { return _bSpinning && _goWaiting; }

 protected:
  void onStarted() override;
  void onFrame() override;

 private:
  bool _bSpinning = false;
  float _fSpinTime = 0;
};

}  // namespace frame
