#pragma once

#include "engine/Component.h"

namespace ui {

// The top of a tree of widgets laid out in pixels. Cameras have an
// orthographic size of 1, so the world spans 2 units from the bottom of the
// screen to its top; a root scales its object by 2 / (the screen height at
// start-up), making one local unit one pixel. Popups are roots of their own:
// moved 300 world units apart, each is far outside the others' cameras.
//
// Content laid out for the 960 x 640 design screen sits under a child that
// a frame::CommonScaleMaker scales to the screen.
class UIRoot : public engine::ComponentOf<UIRoot> {
 public:
  // World units per pixel on the design screen (ui::DesignScreen).
  static float worldPerPixel();
  // Reads the screen again on next use: for a scene about to be laid out
  // anew at a new window size.
  static void retake();
  // Tests: the same, between screens.
  static void resetForTests() { retake(); }

 protected:
  void onCreated() override;
};

}  // namespace ui
