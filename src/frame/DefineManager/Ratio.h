#pragma once

namespace DefineManager {

// Screen factors against the landscape design size 960 x 640, taken from the
// screen the first time any of them is read and frozen from then on.
class Ratio {
 public:
  static float Width();        // screen width / 960
  static float Height();       // screen height / 640
  static float ratio();        // screen width / screen height
  static float ResizeScale();  // the smaller of Width and Height

  // Tests: forget the frozen values, so that the next read takes the screen again.
  static void resetForTests();
};

}  // namespace DefineManager
