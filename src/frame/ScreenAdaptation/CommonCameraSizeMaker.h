#pragma once

#include <optional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace frame {

// Fits an orthographic camera laid out for one design size to the screen.
//
// The creation hook runs apply(); a scene builder that sets the design size
// or the camera's size afterwards calls apply() again. Each application
// starts from the size the camera had before the first one, unless that
// size was changed by someone else in between, in which case the new size
// is taken as the base.
class CommonCameraSizeMaker : public engine::ComponentOf<CommonCameraSizeMaker> {
 public:
  float _fDeviceWidth = 960;
  float _fDeviceHeight = 640;
  engine::Ref<engine::Camera> _cam;

  // Takes the camera of this object and sets its size.
  void apply();
  void setCameraSize();

 protected:
  void onCreated() override { apply(); }

 private:
  std::optional<float> _baseSize;  // the size before the first application
  float _appliedSize = 0;          // the size this component last set
};

}  // namespace frame
