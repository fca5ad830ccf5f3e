#pragma once

namespace DefineManager {

// Screen factors against the landscape design size 960 x 640: the names the
// layouts know them by, read from ui::DesignScreen.
class Ratio {
 public:
  static float Width();        // screen width / 960
  static float Height();       // screen height / 640
  static float ratio();        // screen width / screen height
  static float ResizeScale();  // the smaller of Width and Height

  // Forgets the frozen values, so that the next read takes the screen again:
  // for a scene about to be laid out anew at a new window size.
  static void retake();
  // Tests: the same, between screens.
  static void resetForTests() { retake(); }
};

}  // namespace DefineManager
