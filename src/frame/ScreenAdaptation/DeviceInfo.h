#pragma once

namespace frame {

// Two questions about the display, answered from the platform's screen.
class DeviceInfo {
 public:
  // More than 250 dots per inch.
  static bool checkLetinaDisplay();
  // Wider than 3 : 2.
  static bool checkWideDisplay();
};

}  // namespace frame
