#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Transform.h"
#include "ui/DesignScreen.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace frame {

// Scales a UI root laid out for one design size to the screen (as
// ui::DesignScreen holds it), and corrects
// selected children, a clipped panel and the labels below it.
//
// The creation hook runs apply() with whatever parameters the component has
// then. A scene builder that sets the parameters after adding the component
// calls apply() again: every application starts over from the values the
// root and the touched children had before the first one, so repeating it
// never compounds.
class CommonScaleMaker : public engine::ComponentOf<CommonScaleMaker> {
 public:
  using TransformList = std::vector<engine::Ref<engine::Transform>>;

  CommonScaleMaker() = default;
  // A root laid out for this design size, applied for it from the creation hook on.
  CommonScaleMaker(float designWidth, float designHeight)
      : _fHeight(designHeight), _fWidth(designWidth) {}

  float _fHeight = 960;
  float _fWidth = 640;
  bool _bStretchX = false;
  bool _bStretchY = false;
  bool _bIs3D = false;
  engine::Ref<ui::UIPanel> _panel;
  bool _bPanelPostionFixed = false;
  bool _bStretchClipRangeX = false;
  bool _bStretchClipRangeY = false;
  bool _bIgnoreLabelStretchX = false;
  bool _bIgnoreLabelStretchY = false;
  TransformList _trDontStretch;
  TransformList _trDontStretchPos;
  TransformList _trDontStretchX;
  TransformList _trOriginalSize;
  TransformList _trStretchX;
  // Kept for scenes that set them; neither changes anything.
  bool _bIgnoreLabelStretch = false;
  bool _bDontExpand = false;

  // Computed by apply().
  engine::Ref<engine::Transform> _trTrans;
  float _fBaseRatio = 1;
  float _fScreenRatio = 1;
  float _fWidthRatio = 1;
  float _fHeightRatio = 1;
  // The uniform ratio this root was scaled by (1 where the screen is the
  // design screen): what one design unit below it measures on the screen.
  float _fUniformRatio = 1;

  // The last uniform ratio applied by any CommonScaleMaker.
  static inline float _fRatio = 1;

  // Reads the screen, computes the ratios, scales and activates the object.
  void apply();
  void scaleSetting();

  static float getRatio(float width, float height);
  bool checkIsWide() const { return _fBaseRatio <= _fScreenRatio; }
  // The uniform ratio for this screen from the ratios apply() computed; on
  // a screen turned against the design, the smaller of the two.
  float uniformRatio(const ui::DesignScreen& screen) const;
  static float getRatioOfThisResolution() { return _fRatio; }

 protected:
  void onCreated() override { apply(); }

 private:
  // What one transform (and its sprite, or the panel's clip range) was
  // before the first application.
  struct Saved {
    engine::Ref<engine::Transform> transform;
    glm::vec3 scale{1};
    glm::vec3 position{0};
    engine::Ref<ui::UIWidget> sprite;
    int width = 0, height = 0;
    engine::Ref<ui::UIPanel> panel;
    glm::vec4 clipRange{0};
  };
  void save(engine::Transform& t);
  void restore();

  std::vector<Saved> _saved;
};

}  // namespace frame
